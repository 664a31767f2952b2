#pragma once

#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/memory/Memory6Tables.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The coloured button sequence with tones. Four coloured buttons light up one
// after another, each with its own piano tone; then a bell rings and the user
// presses them in the same order. At most levels a faultless trial makes the
// next sequence one step longer. A trial ends with its last press, the
// bottom-right button or the time limit. Memory exercises 5 and 6, reported
// as exercise 36.
class Memory6Test : public framework::GenericTest {
public:
    static constexpr float kFeedbackSeconds = 2;
    static constexpr float kAudio2Poll = 0.5f;

    // A button drawn after `previous` (-1: none): any of the four but that one.
    static int drawPosition(int previous);
    // A fresh sequence of button indices.
    static std::vector<int> freshSequence(int length);
    // The next trial's sequence: fresh unless growing; growing, the same
    // after a faulty trial and one step longer after a faultless one.
    static std::vector<int> nextSequence(const std::vector<int>& previous, int startLength, bool growing,
                                         bool faultless);

    Memory6Test();
    ~Memory6Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void menuPauseCallback(engine::Node* sender) override;
    void menuResumeCallback(engine::Node* sender) override;

    void generateSequence();
    void startButtonsAction(float t);
    void startUserAction();
    void playPianoSound(int index);
    void playBell();
    void runAudio2();
    void waitAudio2(float dt);
    void menuItemPressedCallback(engine::Node* button);
    int calculateExtraTargets() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const ToneLevel& getLevel() const { return *level_; }
    const std::vector<int>& getSequence() const { return sequence_; }
    int getNextPosition() const { return next_; }
    float getStartTimesSum() const { return startTimesSum_; }
    float getInstructionTime() const { return instructionTime_; }
    bool isAccepting() const { return accepting_; }
    bool isFaultless() const { return faultless_; }
    bool isScoring() const { return scoring_; }
    bool isWaitingForStart() const { return waitingForStart_; }
    int getFocusIndex() const { return focusIndex_; }
    engine::Menu* getButtonMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getButton(int index) const { return buttons_[index].get(); }
    engine::Sprite* getOverlay(int index) const { return overlays_[index].get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    // Where button `index`'s centre is on the screen.
    engine::Vec2 buttonWorldPosition(int index) const;

protected:
    void onNextIteration() override;
    // While presses are taken: a tap on the next button of the sequence.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kUserActionKey = "startUserAction";
    static constexpr const char* kAudio2Key = "waitAudio2";
    static constexpr const char* kTrialEndKey = "endOfTrial";
    static constexpr const char* kKeyLockKey = "activateKeyListener";

    void beginPressing();
    void light(int index);
    void moveFocus(engine::KeyCode key);
    void setHeld(bool held);
    static std::string demoKey(int position);

    const ToneLevel* level_ = nullptr;
    float responseTime_ = kToneResponseTime;
    std::vector<int> sequence_;
    int length_ = 0;
    int next_ = 0;
    float startTimesSum_ = 0;
    float instructionTime_ = 0;
    bool accepting_ = false;
    bool faultless_ = false;
    bool scoring_ = true;
    bool waitingForStart_ = false;
    int focusIndex_ = -1;

    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::MenuItemSprite> buttons_[4];
    engine::Ref<engine::Sprite> overlays_[4];
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace exercises
