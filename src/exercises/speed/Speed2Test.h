#pragma once

#include <array>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/speed/TouchableAnimal.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"

namespace exercises {

// The chameleon's last position: a chameleon pops up at random places of a
// 3 × 4 grid, a little faster each time, and in the harder levels a second
// animal (a squirrel or a look-alike chameleon) pops up too. When the
// chameleon has stopped, the user touches the place where it was last seen
// (or picks it with the arrows and Enter). Serves processing-speed numbers 2
// and 3; both report exercise ID 19.
class Speed2Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 19;
    static constexpr int kPlaces = 12;
    static constexpr float kSpeedUp = 0.85f;   // show and hide times after each appearance
    static constexpr float kRevealShow = 2.0f, kRevealHide = 2.0f;
    enum SecondAnimal { kNone = 0, kSquirrel = 1, kLookAlike = 2 };

    bool init() override;
    // The level's values; the base part only at set-up. Run again at the
    // start of every trial, it restores the times the last trial shortened.
    using GenericTest::loadConfig;
    void loadConfig(bool withBase);
    void timer(float dt) override;
    void generateResults() override;

    void initElements();
    void moveElements();
    void showElements();
    void showDistractor();
    void comprobarMovimientos();
    void eleccion();
    void runAudio2();
    void waitAudio2(float dt);
    void addOmision();
    void textoInicial();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const std::array<engine::Vec2, kPlaces>& getPlaces() const { return places_; }
    TouchableAnimal* getChameleon() const { return chameleon_.get(); }
    TouchableAnimal* getSecondAnimal() const { return second_.get(); }
    int getSecondKind() const { return secondKind_; }
    bool isTogether() const { return together_; }
    float getShowTime() const { return showTime_; }
    float getHideTime() const { return hideTime_; }
    int getExtraAppearances() const { return extraAppearances_; }
    int getAppearancesMade() const { return appearancesMade_; }
    float getAnswerWindow() const { return answerWindow_; }
    int getTrialsStarted() const { return trialsStarted_; }
    // Grid places of the chameleon's and the second animal's last showing (−1: none yet).
    int getChameleonPlace() const { return chameleonPlace_; }
    int getSecondPlace() const { return secondPlace_; }
    // True while a touch is awaited (after the question, before a touch or the end of the window).
    bool isAwaitingAnswer() const { return touchListener_ && touchListener_->isEnabled(); }
    // Where a touch counts as the chameleon's place: twice its size, centred on its last place.
    engine::Rect getHitZone() const;
    // The arrows' focus over the grid; place i is grid place i.
    const framework::KeyFocus& getKeyFocus() const { return keyFocus_; }

protected:
    void onNextIteration() override;
    // A touch on the chameleon's last place while the answer is awaited.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    int drawPlace(int other) const;
    // A touch, or Enter on a place, at p (layer space).
    void answerAt(engine::Vec2 p);
    void reveal();
    void setAwaiting(bool on);

    std::array<engine::Vec2, kPlaces> places_{};
    int trials_ = 0;
    int secondKind_ = kNone;
    bool together_ = true;
    float showTime_ = 0, hideTime_ = 0;
    int extraAppearances_ = 0;
    int appearancesMade_ = 0;
    float answerWindow_ = 0;
    int trialsStarted_ = 0;
    int chameleonPlace_ = -1, secondPlace_ = -1;
    engine::Ref<TouchableAnimal> chameleon_;
    engine::Ref<TouchableAnimal> second_;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    framework::KeyFocus keyFocus_;
};

} // namespace exercises
