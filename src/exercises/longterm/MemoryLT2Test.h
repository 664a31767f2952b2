#pragma once

#include <string>
#include <vector>

#include "engine/EventListenerKeyboard.h"
#include "engine/KeyCode.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/longterm/SolutionInstrument.h"
#include "framework/GenericTest.h"
#include "engine/render/Scale9Sprite.h"

namespace exercises {

// One row of the instrument sequence's level table.
struct InstrumentSequenceLevel {
    int length;        // N, the sounds of the first trial
    int columns, rows; // the answer grid
    int inPlay;        // the first entries of the instrument table
    float answerTime;  // s
    bool growing;      // an all-right trial lengthens the next by one
};

inline constexpr InstrumentSequenceLevel kInstrumentSequenceLevels[10] = {
    // N  cols rows play time growing
    {1, 4, 1, 4, 10, false},
    {2, 4, 1, 4, 10, false},
    {3, 4, 1, 4, 10, false},
    {3, 3, 2, 6, 10, false},
    {4, 3, 2, 6, 10, false},
    {5, 3, 2, 6, 10, false},
    {4, 3, 2, 6, 15, true},
    {4, 3, 2, 6, 15, true},
    {5, 4, 2, 8, 15, true},
    {5, 4, 2, 8, 15, true},
};

struct Instrument {
    const char* picture;  // a frame, and the key whose text names the listening picture
    const char* sound;    // the key whose text names the sound file
};

inline constexpr Instrument kInstruments[8] = {
    {"tambor.png", "tambor_sound"},     {"guitarra.png", "guitarra_sound"}, {"piano.png", "piano_sound"},
    {"violin.png", "violin_sound"},     {"flauta.png", "flauta_sound"},     {"trompeta.png", "trompeta_sound"},
    {"armonica.png", "armonica_sound"}, {"acordeon.png", "acordeon_sound"},
};

// The instrument sequence: the sounds of a few instruments play one after
// another (with their pictures at levels 1 and 2), then the user touches the
// instruments' pictures in the same order, by touch or with the arrows and
// Enter. Numbered slots on a staff count the sounds and turn over to show
// each position's instrument as it is answered. Three trials; a trial ends
// when every position is answered, at the answer time or with the
// bottom-right button. Serves long-term memory number 2 and reports
// exercise 51.
class MemoryLT2Test : public framework::GenericTest {
public:
    static constexpr int kTrials = 3;
    // The staff holds this many slots: level 9's five, grown twice.
    static constexpr int kMaxLength = 7;
    static constexpr int kItemTag = 2000;
    static constexpr int kSlotTag = 3000;
    static constexpr float kAfterTrialSeconds = 2.0f;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    void posElements();
    void playInstruments();
    void waitInstruments(float dt);
    void runAudio2();
    void waitAudio2(float dt);
    void launchTimeOut();
    void selectInstrumentCallback(engine::Node* item);
    int calculateExtraTargets() const;
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    const InstrumentSequenceLevel& getLevel() const { return level_; }
    const std::vector<int>& getSequence() const { return sequence_; }
    int getCurrentLength() const { return currentN_; }
    int getPlayedIndex() const { return playedIndex_; }
    int getAnswerPosition() const { return answerPosition_; }
    int getRightCount() const { return rightCount_; }
    int getWrongCount() const { return wrongCount_; }
    float getAnswerTime() const { return answerTime_; }
    float getListeningTime() const { return listeningTime_; }
    float getSecondVoiceTime() const { return secondVoiceTime_; }
    const engine::Rect& getAnswerArea() const { return answerArea_; }
    engine::Node* getStaffStrip() const { return staffStrip_.get(); }
    engine::Sprite* getStaff() const { return staff_.get(); }
    engine::Menu* getAnswerMenu() const { return answerMenu_.get(); }
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getItems() const { return items_; }
    const std::vector<engine::Ref<SolutionInstrument>>& getSlots() const { return slots_; }
    engine::Sprite* getListeningPicture() const { return listenPicture_.get(); }
    engine::Vec2 getItemWorldPosition(int index) const;
    int getFocusIndex() const { return focusIndex_; }
    engine::Scale9Sprite* getFocusFrame() const { return focusFrame_.get(); }
    // The trial's grid takes answers now.
    bool isAnswering() const { return answering_; }

protected:
    void onNextIteration() override;
    // A tap on the instrument of the position to answer, within the time left.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kWaitInstrumentsKey = "waitInstruments";
    static constexpr const char* kWaitAudio2Key = "waitAudio2";
    static constexpr const char* kTimeOutKey = "launchTimeOut";
    static constexpr const char* kNextTrialKey = "nextTrial";
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr float kKeyLockSeconds = 0.1f;

    void openAnswering();
    // The trial takes no more answers: its controls go.
    void closeAnswering();
    void showListeningPicture(int instrument, float dx);
    void moveFocus(engine::KeyCode key);
    void showFocus();
    void setBottomButtonVisible(bool visible);
    static void setInputEnabled(bool on);

    InstrumentSequenceLevel level_{};
    std::vector<int> sequence_;
    int currentN_ = 0;
    int playedIndex_ = 0;
    int answerPosition_ = 0;
    int rightCount_ = 0, wrongCount_ = 0;
    int pictureChanges_ = 0;
    float answerTime_ = 0;
    float listeningTime_ = 0;
    float secondVoiceTime_ = 0;
    // Answering time of the trial before the answer being waited for.
    float answeredTime_ = 0;
    bool answering_ = false;
    engine::Rect answerArea_;
    engine::Ref<engine::Node> staffStrip_;
    engine::Ref<engine::Sprite> staff_;
    engine::Ref<engine::Menu> answerMenu_;
    std::vector<engine::Ref<engine::MenuItemSprite>> items_;
    std::vector<engine::Vec2> itemHomes_;
    std::vector<engine::Ref<SolutionInstrument>> slots_;
    engine::Ref<engine::Sprite> listenPicture_;
    int focusIndex_ = -1;
    engine::Ref<engine::Scale9Sprite> focusFrame_;
    engine::Ref<engine::EventListenerKeyboard> keyListener_;
};

} // namespace exercises
