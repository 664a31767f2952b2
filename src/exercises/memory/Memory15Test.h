#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/LayerColor.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/Memory15Tables.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The order of appearance of numbered squares. Each trial the user starts
// with the button in the middle; numbered squares pop up one after another
// at random places, then their numbers vanish and the user touches the
// squares in the order they appeared. A trial ends with the K-th answer, the
// response time or the bottom-right button; four trials. Memory exercises 14
// and 15, reported as exercise 45.
class Memory15Test : public framework::GenericTest {
public:
    static constexpr float kEndSeconds = 2;
    // The least room left between two squares, so that each reads as one.
    static constexpr float kSquareGap = 20;

    // Where `count` squares of `square` size go in an area of `area` size
    // (centres, in the area's space): none overlaps another or any of
    // `keepOut`. Random places, drawn again a bounded number of times; when
    // those never fit, random cells of a grid, each square jittered in its
    // cell. Every draw from the director's generator; it always ends.
    static std::vector<engine::Vec2> placeSquares(engine::Size area, engine::Size square, int count,
                                                  const std::vector<engine::Rect>& keepOut);

    enum class Direction { Left, Right, Up, Down };
    // The square the focus goes to from `current` (indices into `centres`):
    // among those lying that way whose offset along it exceeds the offset
    // across it, the nearest; `current` when there is none.
    static int nextElement(const std::vector<engine::Vec2>& centres, int current, Direction direction);

    Memory15Test();
    ~Memory15Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void menuPauseCallback(engine::Node* sender) override;
    void menuResumeCallback(engine::Node* sender) override;
    const engine::Node* moveOnButton() const override;

    void initElements();
    void posElements();
    void menuPushContinue(engine::Node* sender);
    void launchMemPhase();
    void launchEffect();
    void showStartLabel();
    void launchResponsePhase();
    void manageTouch(bool correct);
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const SquareOrderLevel& getLevel() const { return *level_; }
    float getResponseTime() const { return responseTime_; }
    const std::vector<engine::Ref<framework::Scale9Fake>>& getSquares() const { return squares_; }
    int getNextIndex() const { return next_; }
    int getTrialHits() const { return trialHits_; }
    float getResponseTimeUsed() const { return responseUsed_; }
    bool isAccepting() const { return accepting_; }
    bool isWaitingForStart() const { return waitingForStart_; }
    int getFocusIndex() const { return focus_; }
    engine::Node* getSquareArea() const { return area_.get(); }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::MenuItemSprite* getContinueButton() const { return continueButton_.get(); }
    engine::LayerColor* getFlash() const { return flash_.get(); }
    // Where square i's centre is on the screen.
    engine::Vec2 squareWorldPosition(int i) const;

protected:
    void onNextIteration() override;
    // While answers count: a tap on the square that appeared next.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kResponseKey = "launchResponsePhase";
    static constexpr const char* kTrialEndKey = "endOfTrial";

    bool continueShown() const;
    bool squareHolds(int i, engine::Vec2 world) const;
    void endWaitForStart();
    void focusSquare(int i);
    void holdSquares(bool held);
    std::vector<engine::Vec2> centres() const;

    const SquareOrderLevel* level_ = nullptr;
    float responseTime_ = 0;
    std::vector<engine::Ref<framework::Scale9Fake>> squares_;
    int next_ = 0;
    int trialHits_ = 0;
    float responseUsed_ = 0;
    bool accepting_ = false;
    bool waitingForStart_ = false;
    int focus_ = -1;

    engine::Ref<engine::Node> area_;
    engine::Ref<engine::LayerColor> flash_;
    engine::Ref<engine::Menu> continueMenu_;
    engine::Ref<engine::MenuItemSprite> continueButton_;
    engine::Ref<engine::Sprite> hand_;
};

} // namespace exercises
