#pragma once

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Ref.h"
#include "exercises/memory/PatternTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Pattern reconstruction from memory: coloured figures stand on an 8 × 8
// grid of dots on the left for 10 s (or, self-administered, until a touch),
// then fade; after the second instruction copies of them lie on the right
// and the user drags them back onto the dots. One figure, white, is already
// in place; at the higher levels distractors in colours the pattern does not
// use must stay on the right. Ends when everything is right, by the
// bottom-right button or at the time limit.
class Memory13Test : public PatternTest {
public:
    static constexpr int kTestId = 43;
    static constexpr const char* kPatternFile = "Memory13_patterns.plist";
    static constexpr float kMemorisationSeconds = 10;
    static constexpr float kAvaibleSeconds = 50;
    static constexpr float kSelfAdministeredFactor = 20;
    static constexpr float kAudio2Poll = 0.5f;

    struct Level {
        int set;
        int figures;
        int distractors;
    };
    static const Level& levelRow(int level);

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    void generateMatrixPoints();
    void initElements();
    void hideTestPieces();
    void verifyAudio2();
    void runAudio2();
    void waitAudio2(float dt);
    void calculateFails();

    // --- what tests look at -------------------------------------------------
    bool isWaitingForTouch() const { return waitingForTouch_; }
    bool isPatternShown() const { return patternShown_; }
    float getExcludedTime() const { return excludedTime_ + shownTime_; }
    float getSecondInstructionTime() const { return secondInstructionTime_; }
    framework::Scale9Fake* getBackdrop() const { return backdrop_.get(); }

protected:
    void onNextIteration() override;
    void calculateSolution() override;
    // A tap on the start strip while a self-administered show waits; then
    // the pieces, as the base says.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    bool onScreenTouched(engine::Touch* touch, engine::Event* event);

    engine::Ref<framework::Scale9Fake> backdrop_;
    engine::Ref<engine::EventListenerTouchOneByOne> showListener_;
    float excludedTime_ = 0;  // the time before the pattern
    float shownTime_ = 0;     // the time the pattern showed
    float secondInstructionTime_ = 0;
    bool waitingForTouch_ = false;
    bool patternShown_ = false;
    bool noPattern_ = false;
};

} // namespace exercises
