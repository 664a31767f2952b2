#pragma once

#include <vector>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// One row of the instrument search's level table.
struct InstrumentSearchLevel {
    int trials;
    float display;  // D: the pictures are on screen, s
    float pause;    // R: the gap after them, s
    int distractors;
    bool similarDistractors;
    bool darkPictures;
};

inline constexpr InstrumentSearchLevel kInstrumentSearchLevels[10] = {
    // trials  D     R   distractors similar dark
    {5, 3.5f, 1.5f, 1, false, false},
    {5, 3.5f, 1.5f, 2, false, false},
    {8, 2.5f, 1.0f, 2, false, false},
    {8, 2.5f, 1.0f, 3, false, false},
    {10, 2.0f, 0.75f, 3, false, false},
    {10, 2.0f, 0.75f, 3, true, false},
    {13, 1.5f, 0.6f, 3, true, false},
    {13, 1.5f, 0.6f, 4, true, true},
    {15, 1.2f, 0.5f, 4, true, true},
    {18, 1.0f, 0.5f, 5, true, true},
};

inline constexpr const char* TARGET_SPRITE = "guitarra.png";
inline constexpr const char* SIMILAR_SPRITES[3] = {"bajo_instrumento.png", "bandurria.png", "violin.png"};
inline constexpr const char* NON_SIMILAR_SPRITES[3] = {"tambor.png", "acordeon.png", "saxofon.png"};

// A timed visual search among six places, three above and three below: in
// each trial a guitar shows in one place and other instruments in others for
// a short time, and the user presses, among six buttons laid out like the
// places, the one where the guitar is. By touch, or with the arrows and
// Enter. Serves attention numbers 8 and 9 and reports exercise 25.
class Atention9Test : public framework::GenericTest {
public:
    static constexpr int kPlaces = 6;
    static constexpr int kPictureTag = 666;
    static constexpr unsigned char kDimmed = 50;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void waitAudioInstructions(float dt) override;

    void initElements();
    void createMenuButtons();
    void hideElements();
    void menuItemPressedCallback(engine::Node* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const InstrumentSearchLevel& getLevel() const { return level_; }
    engine::Vec2 getPlace(int i) const { return places_[i]; }
    int getTargetPlace() const { return targetPlace_; }
    const std::vector<int>& getDistractorPlaces() const { return distractorPlaces_; }
    const std::vector<engine::Ref<engine::Sprite>>& getDistractors() const { return distractors_; }
    engine::Sprite* getTarget() const { return target_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getButtons() const { return buttons_; }
    // The picture of button i (tagged kPictureTag).
    engine::Node* getButtonPicture(int i) const;
    engine::Vec2 getButtonWorldPosition(int i) const;
    bool isAnswered() const { return answered_; }
    bool isStarted() const { return started_; }
    float getTimeLeftSum() const { return timeLeftSum_; }
    int getFocusIndex() const { return focusIndex_; }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    // The trial's buttons take an answer now.
    bool isAnswerOpen() const;

protected:
    void onNextIteration() override;
    // A press on the guitar's button while the pictures are shown.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr int kTrialTag = 9001;

    void computePlaces();
    void placeBackground();
    float buttonsTop() const;
    void start();
    void moveFocus(engine::KeyCode key);
    void showFocus();
    void clearTrial();
    static void setInputEnabled(bool on);

    InstrumentSearchLevel level_{};
    engine::Vec2 places_[kPlaces];
    int targetPlace_ = -1;
    bool answered_ = false;
    bool started_ = false;
    float timeLeftSum_ = 0;
    engine::Ref<engine::Sprite> target_;
    std::vector<engine::Ref<engine::Sprite>> distractors_;
    std::vector<int> distractorPlaces_;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Menu> menu_;
    std::vector<engine::Ref<engine::MenuItemSprite>> buttons_;
    engine::Size buttonSize_;
    int focusIndex_ = -1;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    engine::Ref<engine::EventListenerKeyboard> keyListener_;
};

} // namespace exercises
