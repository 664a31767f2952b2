#pragma once

#include <string>
#include <vector>

#include "engine/Color3B.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "exercises/attention/Atention13Color.h"
#include "exercises/attention/Atention13Letter.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// One row of the letter and colour recall's level table.
struct LetterRecallLevel {
    int trials;
    float display;     // D: the big letter shows, s
    float answerTime;  // A: for each of the two picks, s
    int letterOptions;
    int letterRows;
    int colourOptions;
};

inline constexpr LetterRecallLevel kLetterRecallLevels[10] = {
    // trials  D    A  letters rows colours
    {3, 3.0f, 10, 2, 1, 2},
    {3, 2.6f, 10, 2, 1, 2},
    {3, 2.3f, 10, 3, 1, 3},
    {3, 2.0f, 10, 3, 1, 3},
    {3, 1.5f, 8, 5, 1, 4},
    {3, 1.0f, 8, 5, 1, 4},
    {4, 0.75f, 8, 10, 2, 5},
    {4, 0.5f, 8, 10, 2, 5},
    {5, 0.35f, 6, 12, 2, 7},
    {5, 0.25f, 6, 12, 2, 7},
};

// Yellow, green, red, blue, pink, orange, purple.
inline constexpr engine::Color3B kRecallColours[7] = {
    {255, 235, 59}, {76, 175, 80}, {244, 67, 54}, {33, 150, 243}, {233, 30, 99}, {255, 152, 0}, {156, 39, 176},
};

// A self-administered planning gives this many times the answer time.
inline constexpr float kLetterRecallSelfAdministeredFactor = 100;
// The fewest letters the option draws need (twelve options at levels 9, 10).
inline constexpr int kLeastRecallLetters = 12;

// Letter and colour recall. One big coloured letter flashes; when it is
// gone the user picks that letter among letter boxes, then its colour among
// colour swatches, by touch or with the arrows and Enter. Each trial has two
// targets, each scored once: a hit, a fail, or an omission when the answer
// time runs out (or, in a self-administered planning, when the bottom-right
// button skips the pick). Attention number 13, exercise 29.
class Atention13Test : public framework::GenericTest {
public:
    enum class Phase { Instructions, Flash, Letters, LetterFeedback, Colours, ColourFeedback };

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void finishTest() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    void posElements();
    void showLetterOptions();
    void showColorOptions();
    void hideColorOptions();
    void runAudio2();
    void runAudio3();
    void waitAudio2(float dt);
    void waitAudio3(float dt);
    void onLetterChecked(Atention13Letter* option);
    void onColorChecked(Atention13Color* option);
    void countOmissions(bool colourPhase);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const LetterRecallLevel* getLevel() const { return level_; }
    const std::string& getAlphabet() const { return alphabet_; }
    int getTargetLetter() const { return targetLetter_; }
    int getTargetColour() const { return targetColour_; }
    const std::vector<engine::Ref<Atention13Letter>>& getLetterOptions() const { return letters_; }
    const std::vector<engine::Ref<Atention13Color>>& getColourOptions() const { return colours_; }
    engine::Label* getBigLetter() const { return bigLetter_.get(); }
    engine::Node* getLetterNode() const { return letterNode_.get(); }
    engine::Node* getColourNode() const { return colourNode_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocusIndex() const { return focusIndex_; }
    Phase getPhase() const { return phase_; }
    bool isLetterAnswered() const { return letterAnswered_; }
    bool isColourAnswered() const { return colourAnswered_; }
    // The seconds of feedback waits that ran (1 per letter pick, 2 per colour pick).
    float getFeedbackWaits() const { return feedbackWaits_; }
    engine::Vec2 getOptionWorldPosition(const engine::Node* option) const;

protected:
    void onNextIteration() override;
    // A tap on the right letter, then on the right colour, while each is asked.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kWaitAudio3Key = "waitAudio3";
    static constexpr int kLetterActionTag = 2901;
    static constexpr int kColourActionTag = 2902;
    static constexpr int kFeedbackActionTag = 2903;
    static constexpr float kKeyLockSeconds = 0.1f;
    // The feedback waits: after a letter pick; after a colour pick, then after the swatches go.
    static constexpr float kLetterPickWait = 1.0f, kColourPickWait = 1.0f, kColourHideWait = 1.0f;

    bool lettersAsked() const;
    bool coloursAsked() const;
    void setSkipShown(bool shown);
    // A hit, or a fail with the right option shown as well; the chosen one checked.
    void scorePick(Atention13Option& chosen, Atention13Option* right);
    void moveLetterFocus(engine::KeyCode key);
    void moveColourFocus(engine::KeyCode key);
    void focusColour(int index);
    void placeFocusFrame();
    static void setInputEnabled(bool on);

    const LetterRecallLevel* level_ = nullptr;
    float answerTime_ = 0;
    std::string alphabet_;
    int targetLetter_ = 0, targetColour_ = 0;
    std::vector<engine::Ref<Atention13Letter>> letters_;
    std::vector<engine::Ref<Atention13Color>> colours_;
    bool letterAnswered_ = false, colourAnswered_ = false;
    Phase phase_ = Phase::Instructions;
    float feedbackWaits_ = 0;
    engine::Ref<engine::Label> bigLetter_;
    engine::Ref<engine::Node> letterNode_, colourNode_;
    float letterScale_ = 1;
    float bandBottom_ = 0;
    int focusIndex_ = -1;
    engine::Ref<framework::Scale9Fake> focusFrame_;
};

} // namespace exercises
