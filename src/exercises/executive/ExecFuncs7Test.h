#pragma once

#include <optional>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Task switching: two panels stand side by side, each under its own question
// (the colour on the left, the shape on the right). In every trial a blue or
// orange circle or square flashes in one of them, and the user answers that
// panel's question with Yes or No before the ring runs out. Which panel is
// asked switches from trial to trial with a level-dependent chance.
class ExecFuncs7Test : public framework::GenericTest {
public:
    static constexpr int kTrialSequenceTag = 1000;
    static constexpr int kCircle = 1, kSquare = 2;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void timer(float dt) override;
    void waitAudioInstructions(float dt) override;
    void finishTest() override;

    void initElements();
    void posElements();
    void showItems();
    void hideItems();
    void contOmision();
    void manageResponse(bool answerYes);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // The rule of a trial: question 1 asks "blue?", question 2 "a circle?".
    static bool expectedAnswer(int question, bool blue, int shape);

    // --- what tests look at -------------------------------------------------
    int getCurrentQuestion() const { return currentQuestion_; }
    int getCurrentShape() const { return currentShape_; }
    bool isBlue() const { return blue_; }
    bool getExpectedAnswer() const { return expected_; }
    bool isStarted() const { return started_; }
    bool isWaitingStart() const { return waitingStart_; }
    bool isCountdownRunning() const { return countdownRunning_; }
    bool isShapeShown() const { return shapeShown_; }
    bool isAnswerOpen() const { return touchListener_ && touchListener_->isEnabled() && shapeShown_; }
    float getSwitchProbability() const { return switchProbability_; }
    float getLeadIn() const { return leadIn_; }
    float getAnswerWindow() const { return answerWindow_; }
    engine::Node* getPanel(int question) const { return (question == 1 ? panel1_ : panel2_).get(); }
    framework::Scale9Fake* getQuestionBox(int question) const { return (question == 1 ? questionBox1_ : questionBox2_).get(); }
    engine::Label* getQuestionLabel(int question) const { return (question == 1 ? questionLabel1_ : questionLabel2_).get(); }
    engine::Node* getYesButton() const { return yesButton_.get(); }
    engine::Node* getNoButton() const { return noButton_.get(); }
    engine::Sprite* getShape(int shape) const { return (shape == kCircle ? circle_ : square_).get(); }
    engine::ProgressTimer* getCountdown() const { return countdown_.get(); }
    int getSwitches() const { return switches_; }

protected:
    void onNextIteration() override;
    // A tap on Yes or No while the shape shows, open for what is left of the
    // window.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kAnswerDelayKey = "answerDelay";

    engine::Ref<framework::Scale9Fake> makeBox(engine::Size size, engine::Color3B colour, engine::Vec2 at, int z);
    engine::Ref<engine::Label> makeCaption(const std::string& text, float size, engine::Node* on);
    static bool inside(const engine::Node* box, engine::Vec2 point);
    void start();
    void stopShapes();

    int currentQuestion_ = 1;
    int currentShape_ = kCircle;
    bool blue_ = false;
    bool expected_ = false;
    bool started_ = false;
    bool waitingStart_ = false;
    bool countdownRunning_ = false;
    bool shapeShown_ = false;
    bool answeredCurrent_ = false;
    int switches_ = 0;

    float switchProbability_ = 0;
    float leadIn_ = 0;
    float answerWindow_ = 0;
    float pauseAfter_ = 0;

    engine::Ref<framework::Scale9Fake> panel1_, panel2_;
    engine::Ref<framework::Scale9Fake> questionBox1_, questionBox2_;
    engine::Ref<engine::Label> questionLabel1_, questionLabel2_;
    engine::Ref<engine::Sprite> circle_, square_;
    engine::Ref<framework::Scale9Fake> yesButton_, noButton_;
    engine::Ref<engine::Sprite> ringBack_, ringFront_;
    engine::Ref<engine::ProgressTimer> countdown_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace exercises
