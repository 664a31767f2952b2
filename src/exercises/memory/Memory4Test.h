#pragma once

#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/Memory4Tables.h"
#include "exercises/memory/TouchableLetterSprite.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The last letters of a running sequence. Each trial the user starts with
// the button in the middle; letters are shown one at a time, a sequence of
// unpredictable length, and when it stops the user touches the last K of
// them in the order they were shown, among letter buttons with distractors.
// A trial ends with the K-th answer, the bottom-right button or the time
// limit. Memory exercises 3 and 4, reported as exercise 34.
class Memory4Test : public framework::GenericTest {
public:
    static constexpr float kFeedbackSeconds = 2;
    static constexpr float kAudio2Poll = 0.5f;

    // One letter button of a trial: the letter (an index into the letters)
    // and whether it is one of the letters to recall.
    struct Button {
        int letter;
        bool rightTarget;
    };
    // A trial as drawn: the sequence (index 0 drawn first, shown last; the
    // first K are the letters to recall) and the buttons in grid order.
    struct Trial {
        std::vector<int> sequence;
        std::vector<Button> buttons;
    };
    // The letters the exercise draws from: the host's alphabet, or A to Z
    // when it holds fewer letters than the longest sequence.
    static std::string letterPool();
    // One trial of a level over `letterCount` letters (every draw from the
    // director's generator; none can run for ever).
    static Trial drawTrial(const LetterLevel& level, int letterCount);
    // The text with its first "$numberOfTargets" replaced by k (texts of 15
    // characters or fewer are left alone).
    static std::string withTargets(std::string text, int k);

    Memory4Test();
    ~Memory4Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void waitAudioInstructions(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void update(float dt) override;

    void initElements();
    void posElements();
    void posResults();
    void menuPushContinue(engine::Node* sender);
    void runAudio2();
    void waitAudio2(float dt);
    void waitVarAudio2(float dt);
    void waitVar2Audio2(float dt);
    void waitVarAudioInstructions(float dt);
    void waitVar2AudioInstructions(float dt);
    void onLetterChecked(TouchableLetterSprite* button);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const LetterLevel& getLevel() const { return *level_; }
    const std::string& getLetters() const { return letters_; }
    const Trial& getTrial() const { return trial_; }
    const std::vector<engine::Ref<TouchableLetterSprite>>& getButtons() const { return buttons_; }
    const std::vector<engine::Ref<engine::Label>>& getSequenceLabels() const { return labels_; }
    int getShownIndex() const { return shownIndex_; }
    int getAnswerCounter() const { return answerCounter_; }
    int getTrialHits() const { return trialHits_; }
    int getTrialFails() const { return trialFails_; }
    int getFocusIndex() const { return focusIndex_; }
    float getInstructionTime() const { return instructionTime_; }
    bool isAnswering() const { return answering_; }
    bool isAccepting() const { return accepting_; }
    bool isTrialLive() const { return trialLive_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    engine::Node* getSequenceNode() const { return sequenceNode_.get(); }
    engine::Node* getLettersArea() const { return lettersArea_.get(); }
    engine::Node* getResultsArea() const { return resultsArea_.get(); }
    engine::MenuItemSprite* getContinueButton() const { return continueButton_.get(); }
    engine::Sprite* getResultBox(int c) const;
    // Where a button's centre is on the screen.
    engine::Vec2 buttonWorldPosition(int index) const;
    // The letter of answer position c (1..K): the c-th of the last K shown.
    std::string letterToRecall(int c) const;

    const engine::Node* moveOnButton() const override;

protected:
    void onNextIteration() override;
    // While answers are taken: a tap on the button of the next letter.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kTrialEndKey = "endOfTrial";
    static constexpr const char* kVoiceChainKey = "waitVarAudioInstructions";
    static constexpr const char* kAudio2Key = "waitAudio2";
    static constexpr const char* kKeyLockKey = "activateKeyListener";

    std::string letterText(int letter) const;
    std::string instruction(const char* single, const char* many) const;
    bool continueShown() const;
    // Where button `index` sits in the letters area (columns filled bottom up).
    engine::Vec2 gridPosition(int index) const;
    void keepWatermarkClearOfButtons();
    // Whether the voice polled under `pollKey` has ended (the poll stops then).
    bool voiceEnded(const char* pollKey);
    // Says a voice and polls for its end every kAudio2Poll seconds.
    void sayNext(const char* textKey, const char* pollKey, void (Memory4Test::*poll)(float));
    void openAnswers();
    void endTrial();
    void turnResultBox(int c);
    void moveFocus(engine::KeyCode key);
    static void setInputEnabled(bool on);

    const LetterLevel* level_ = nullptr;
    std::string letters_;
    Trial trial_;
    std::vector<engine::Ref<TouchableLetterSprite>> buttons_;
    std::vector<engine::Ref<engine::Label>> labels_;
    int shownIndex_ = 0;
    float elapsed_ = 0;
    bool answering_ = false;
    bool accepting_ = false;
    // From the start of a trial until its end is decided; a trial ends once.
    bool trialLive_ = false;
    int answerCounter_ = 1;
    int trialHits_ = 0, trialFails_ = 0;
    float instructionTime_ = 0;
    int focusIndex_ = -1;

    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<engine::Node> sequenceNode_;
    engine::Ref<engine::Node> lettersArea_;
    engine::Ref<engine::Node> resultsArea_;
    engine::Ref<framework::Scale9Fake> backdrop_;
    engine::Ref<engine::Menu> continueMenu_;
    engine::Ref<engine::MenuItemSprite> continueButton_;
};

} // namespace exercises
