#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "exercises/visuomotor/TouchableBall.h"
#include "framework/GenericTest.h"

namespace exercises {

// Hidden ball tracking: an orange ball travels back and forth along a short
// path over a 3 × 3 grid of dots, fades out but keeps moving unseen, then
// stops; a stop sign shows with a bell and the user touches where the hidden
// ball stopped. A touch within the level's radius of the ball is a hit, any
// other a fail; letting the answer window pass, or the bottom-right button,
// is an omission. A looping demonstration with a ghost ball and a pointing
// hand runs until the first touch.
class VisioMotor1Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 16;
    static constexpr float kRevealSeconds = 3.0f;
    static constexpr float kRevealFade = 0.2f;
    static constexpr float kMarkSeconds = 0.8f;  // the answer marks shrink away over this
    static constexpr float kSelfAdministeredFactor = 100;

    // One line of the level table.
    struct Level {
        int trials;
        float visible;  // s, the ball seen moving
        float hidden;   // s, moving unseen (it fades over the first half)
        float window;   // s, to answer
        float radiusFactor;
        float speed;    // units a second
        int points;     // of the path
        int rule;       // 0 one row, 1 a row or a column per leg, 2 any
    };
    static const Level& levelRow(int level);

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuPauseCallback(engine::Node* sender) override;
    void menuResumeCallback(engine::Node* sender) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    // A path of `count` distinct grid points (indices 3 × row + column) that
    // keeps the rule from each point to the next.
    static std::vector<int> calculaPuntos(int count, int rule);
    void runTutorial();
    void initElements();
    void runPrueba();
    void hideBall();
    void stopBall();
    void eleccion();
    void contOmision();
    bool onTutorialTouchBegan(engine::Touch* touch, engine::Event* event);
    bool onAnswerTouchBegan(engine::Touch* touch, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const Level& getLevel() const { return level_; }
    float getAnswerWindow() const { return window_; }
    float getHitRadius() const;
    engine::Layer* getPlayArea() const { return playArea_.get(); }
    const std::vector<engine::Ref<engine::Sprite>>& getGridPoints() const { return gridPoints_; }
    // Where grid point i lies in the play area.
    engine::Vec2 gridPosition(int index) const;
    const std::vector<int>& getPath() const { return path_; }
    TouchableBall* getBall() const { return ball_.get(); }
    // The ball on screen (design units).
    engine::Vec2 ballOnScreen() const;
    engine::Sprite* getStopSign() const { return stopSign_.get(); }
    bool isAnswering() const { return answering_; }
    bool isTutorialRunning() const { return tutorialRunning_; }
    int getTutorialRuns() const { return tutorialRuns_; }
    bool isHandShowing() const { return handShowing_; }
    engine::Label* getBanner() const { return banner_.get(); }
    engine::Sprite* getGhostBall() const { return ghost_.get(); }
    TouchableBall* getTutorialBall() const { return tutorialBall_.get(); }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Sprite* getHitMark() const { return hitMark_.get(); }
    bool isAnswerListenerEnabled() const { return answerListener_ && answerListener_->isEnabled(); }
    bool isTutorialListenerEnabled() const { return tutorialListener_ && tutorialListener_->isEnabled(); }

protected:
    void onNextIteration() override;
    // A tap on the stopped ball while the answer window is open.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    engine::Ref<engine::Action> pathMovement() const;
    void endTutorial();
    void clearTutorial();
    void showTutorialHand();
    // The stop sign and the bell.
    void showStop();
    void endAnswer();
    void windowRanOut();
    void showAnswerMarks(engine::Vec2 touch, bool hit);
    void replaceBall();

    Level level_{};
    float window_ = 0;
    engine::Ref<engine::Layer> playArea_;
    std::vector<engine::Ref<engine::Sprite>> gridPoints_;
    std::vector<int> path_;
    engine::Ref<TouchableBall> ball_;
    engine::Ref<engine::Sprite> stopSign_;
    engine::Ref<engine::EventListenerTouchOneByOne> tutorialListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> answerListener_;
    bool answering_ = false;

    engine::Ref<engine::Label> banner_;
    engine::Ref<engine::Sprite> ghost_;
    engine::Ref<TouchableBall> tutorialBall_;
    engine::Ref<engine::Sprite> hand_;
    engine::Ref<engine::Sprite> hitMark_;
    int tutorialRuns_ = 0;
    bool handShowing_ = false;
    bool tutorialRunning_ = false;
};

} // namespace exercises
