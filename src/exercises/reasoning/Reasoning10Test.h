#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "exercises/reasoning/HandPointer.h"
#include "exercises/reasoning/OddObject.h"
#include "exercises/reasoning/ReasoningTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Odd one out: a grid of coloured shapes, some marked with a letter, in which
// every shape shares each of its features with another one but for one shape
// whose form, colour or letter no other has. The user touches it (or points
// at it with the hand by the arrows and presses Enter). Boards follow one
// another within one timed run until the level's number of hits, or as many
// fails, or the time is over, or the bottom-right button ends it; two bars
// show the share of hits and of fails, a counter the seconds left.
class Reasoning10Test : public ReasoningTest {
public:
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kShapeScale = 2.0f;
    static constexpr float kSelfAdministeredFactor = 20;
    static constexpr int kValues = 6;

    enum class Feature { Form, Colour, Letter };

    // A shape by its table indices; letter -1: none.
    struct Shape {
        int form = 0;
        int colour = 0;
        int letter = -1;
    };
    struct Board {
        std::vector<Shape> shapes;
        int odd = 0;
        Feature oddFeature = Feature::Form;
        bool varies[3] = {false, false, false};
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    void loadPBarHits();
    void loadPBarFails();
    void initElements();
    void posElements();
    void manageResponse(bool correct);
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;

    // A board of `shapes` shapes with `features` varying features (1 to 3),
    // drawn from the director's generator, shuffled.
    static Board drawBoard(int shapes, int features);
    // The feature value of a shape (the letter -1 for none).
    static int valueOf(const Shape& s, Feature f);

    // --- what tests look at -------------------------------------------------
    const Board& getBoard() const { return board_; }
    const std::vector<engine::Ref<OddObject>>& getShapes() const { return shapes_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getTarget() const { return target_; }
    bool isTouchEnabled() const { return touchEnabled_; }
    int getFocusIndex() const { return focusIndex_; }
    HandPointer* getPointer() const { return pointer_.get(); }
    engine::Label* getSecondsLabel() const { return seconds_.get(); }
    framework::Scale9Fake* getSecondsBox() const { return secondsBox_.get(); }
    engine::ProgressTimer* getHitsBar() const { return hitsBar_.get(); }
    engine::ProgressTimer* getFailsBar() const { return failsBar_.get(); }
    engine::Node* getBoardNode() const { return boardNode_.get(); }
    // The feedback pauses run so far, cut short where the run ended in one.
    float getPauseSpent() const { return pauseSpent_; }
    engine::Vec2 shapeWorldPosition(int index) const;

protected:
    void onNextIteration() override;
    // A tap on the odd shape while the board is live.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kDealKey = "initElements";
    static constexpr const char* kNextKey = "nextIteration";
    static constexpr const char* kPauseClockKey = "feedbackPause";

    engine::Ref<engine::ProgressTimer> makeBar(const char* border, float x);
    bool onBoardTouched(engine::Touch* touch);
    void answer(int index);
    std::vector<engine::Vec2> positions() const;
    int nearest(DirectionalFocus::Move move) const;
    void focusShape(int index);
    void startPauseClock();
    void stopPauseClock();

    int columns_ = 2, rows_ = 2, shapeCount_ = 4, features_ = 1, target_ = 3;
    Board board_;
    std::vector<engine::Ref<OddObject>> shapes_;
    bool touchEnabled_ = false;
    int focusIndex_ = -1;
    float pauseSpent_ = 0;
    float pauseRunning_ = 0;
    engine::Ref<engine::Node> boardNode_;
    engine::Ref<HandPointer> pointer_;
    engine::Ref<framework::Scale9Fake> secondsBox_;
    engine::Ref<engine::Label> seconds_;
    engine::Ref<engine::ProgressTimer> hitsBar_;
    engine::Ref<engine::ProgressTimer> failsBar_;
    engine::Ref<engine::EventListenerTouchOneByOne> touch_;
};

} // namespace exercises
