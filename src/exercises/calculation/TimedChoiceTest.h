#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// What the coin and the expression exercises share: a question answered by
// one of a few buttons before a circular time bar runs out, with keyboard
// focus over the buttons. Each iteration ends once, by an answer, a skip
// (the bottom-right button) or the time-out, and the next one follows after
// two seconds of feedback that do not count as answering time.
class TimedChoiceTest : public framework::GenericTest {
public:
    // Tags of the buttons and their texts: the right one, and the others from kWrongTag + slot.
    static constexpr int kRightTag = 1;
    static constexpr int kWrongTag = 100;
    static constexpr int kFaceTag = 1000;
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kKeyLockSeconds = 0.1f;

    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    // One target per iteration, scored on hits alone.
    void generateResults() override;
    void finishTest() override;

    void menuItemPressedCallback(engine::Node* button);
    virtual void showRightSolution();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // --- what tests look at -------------------------------------------------
    engine::Menu* getAnswerMenu() const { return answerMenu_.get(); }
    bool isMenuActive() const { return answerMenu_ && answerMenu_->isVisible() && answerMenu_->isEnabled(); }
    const std::vector<engine::Ref<engine::Label>>& getOptionLabels() const { return optionLabels_; }
    engine::MenuItemSprite* buttonInSlot(int slot) const;
    int getRightSlot() const { return rightSlot_; }
    int getSlotCount() const { return static_cast<int>(buttons_.size()); }
    int getFocusIndex() const { return focusIndex_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    engine::ProgressTimer* getRing() const { return ring_.get(); }
    engine::Layer* getTimeBar() const { return timeBar_.get(); }
    // The iteration has ended (answered, skipped or timed out) and waits for the next.
    bool isIterationEnded() const { return ended_; }
    // Where a button's centre is on the screen.
    engine::Vec2 buttonWorldPosition(int slot) const;

protected:
    // Buttons stacked bottom to top (up and down move the focus) or in a row
    // left to right (left and right).
    enum class Axis { Vertical, Horizontal };

    TimedChoiceTest(Axis axis, bool skipRecordsOmission, engine::Color3B ringTrack, const char* font)
        : axis_(axis), skipRecordsOmission_(skipRecordsOmission), ringTrack_(ringTrack), font_(font)
    {
    }

    // The time-bar layer at `origin` (lower-left), of `size`, in `parent`.
    void loadTimeRing(engine::Node* parent, engine::Vec2 origin, engine::Size size);
    // The focus frame and the (disabled) answer menu, children of `holder`.
    void loadAnswerMenu(engine::Node* holder);
    // The exercise's own keys; bound to the exercise layer, so a pause (heard
    // first, on the veil) suspends them with it.
    void listenToKeys();
    // A fresh iteration: no end yet, no focus, the menu hidden and off.
    void resetChoice();
    // The options (option 0 the answer) put into slots in random order, each
    // slot drawn again while taken, and a button for each slot.
    void dealOptions(const int* options, int count, const std::function<std::string(int)>& text);
    // Buttons for the texts, one per slot; `rightSlot` holds the answer.
    void dealButtons(const std::vector<std::string>& slotTexts, int rightSlot);
    void removeButtons();
    // Buttons and the bottom-right button on, the ring full.
    void enableChoice();
    void setRingPercent(float percent);

    // How the screen takes the question away once the iteration has ended.
    virtual void leaveAfterEnd() = 0;
    // The chosen wrong button's own move, besides the tint.
    virtual void moveChosenWrong(engine::MenuItemSprite& button) = 0;

    engine::Node* labelWithTag(int tag) const;
    void tintFace(engine::MenuItemSprite& button, engine::Color3B c);
    std::optional<framework::Answer> rightAnswer() const override;

    engine::Ref<engine::Node> optionsHolder_;
    engine::Ref<engine::Layer> timeBar_;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    void endIteration(bool timedOut);
    void scheduleNext();
    void moveFocus(int to);
    engine::Size cellSize() const;
    engine::Vec2 slotCentre(int slot) const;

    Axis axis_;
    bool skipRecordsOmission_;
    engine::Color3B ringTrack_;
    const char* font_;
    bool ended_ = false;
    int rightSlot_ = -1;
    int focusIndex_ = -1;
    engine::Ref<engine::ProgressTimer> ring_;
    engine::Ref<engine::Menu> answerMenu_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    std::vector<engine::Ref<engine::MenuItemSprite>> buttons_;
    std::vector<engine::Ref<engine::Label>> optionLabels_;
};

} // namespace exercises
