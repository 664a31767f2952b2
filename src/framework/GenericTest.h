#pragma once

#include <optional>
#include <string>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "framework/Answer.h"
#include "framework/EventLog.h"
#include "framework/KeyFocus.h"
#include "framework/Scale9Fake.h"

namespace framework {

#define VK_PROPERTY(Type, Name, member)          \
    Type get##Name() const { return member; }    \
    void set##Name(Type value) { member = value; }
#define VK_NODE_PROPERTY(Type, Name, member)           \
    Type* get##Name() const { return member.get(); }   \
    void set##Name(Type* value) { member = value; }

// The base of every exercise: a full-screen layer, the only child of the
// exercise's scene. It holds what all exercises share (counters, level and
// iteration bookkeeping, the per-iteration clock and time limit, the
// reaction-time stopwatch and its lists, the common screen and the pause
// panel) and closes every exercise the same way (score, automatic level,
// report, next scene).
//
// An exercise builds itself in init(): initUICommons() first, then its atlas,
// pause text, testId/functionId, loadConfig(), its own screen, its first
// instruction, the timer, and runAudio() with its first voice key. When the
// voice has ended nextIteration() starts iteration 1; the call after the last
// iteration finishes the exercise.
//
// Finishing is latched: once finishTest() has run, nextIteration() does
// nothing, the exercise's own input and the bottom-right button stop acting,
// and the delayed calls the layer had scheduled are dropped. The pause panel
// and the step to the next scene still run.
class GenericTest : public engine::Layer {
public:
    template <class T>
    static engine::Ref<engine::Scene> createScene()
    {
        auto scene = engine::Scene::create();
        auto test = engine::make<T>();
        if (!test->init()) return nullptr;
        scene->addChild(test);
        return scene;
    }

    GenericTest();
    ~GenericTest() override;

    // The exercise's set-up; false discards the exercise.
    virtual bool init() { return true; }

    // --- shared counters (getters and setters as the product names them) ---
    VK_PROPERTY(int, Hits, hits)
    VK_PROPERTY(int, Fails, fails)
    VK_PROPERTY(int, OmissionFails, omissionFails)
    VK_PROPERTY(int, RawHits, rawHits)
    VK_PROPERTY(int, RawFails, rawFails)
    VK_PROPERTY(int, RawOmissionFails, rawOmissionFails)
    VK_PROPERTY(float, EffectiveTime, effectiveTime)
    VK_PROPERTY(float, TotalSpentTime, totalSpentTime)
    VK_PROPERTY(int, Result, result)
    VK_PROPERTY(int, TimeExpired, timeExpired)
    VK_PROPERTY(int, NumberOfTargets, numberOfTargets)
    VK_PROPERTY(int, NumberOfNonTargers, numberOfNonTargers)
    VK_PROPERTY(float, AverageReactionTime, averageReactionTime)
    VK_PROPERTY(float, EventResponseTime, eventResponseTime)
    VK_PROPERTY(float, PlayTime, playTime)
    VK_PROPERTY(int, TestLevel, testLevel)
    VK_PROPERTY(float, AvaibleTime, avaibleTime)
    VK_PROPERTY(int, Iterations, iterations)
    VK_PROPERTY(int, CurrentIteration, currentIteration)
    VK_PROPERTY(int, FunctionId, functionId)
    VK_PROPERTY(int, TestId, testId)
    VK_NODE_PROPERTY(engine::Label, PLabelInstructions, pLabelInstructions)
    VK_NODE_PROPERTY(engine::Sprite, TitleBackground, titleBackground)
    VK_NODE_PROPERTY(engine::MenuItemSprite, RBottomButton, rBottomButton)
    VK_NODE_PROPERTY(engine::Label, PLabelNext, pLabelNext)
    VK_NODE_PROPERTY(engine::LayerColor, GenericBackground, genericBackground)
    VK_NODE_PROPERTY(engine::Label, PLabelAuxTime, pLabelAuxTime)
    VK_NODE_PROPERTY(engine::Sprite, SpWaterMark, spWaterMark)
    VK_NODE_PROPERTY(engine::Layer, StartLayer, startLayer)
    VK_NODE_PROPERTY(Scale9Fake, ContinueFocus, continueFocus)

    const std::string& getEventsArray() const { return eventLog.events(); }
    const std::string& getTimeArray() const { return eventLog.times(); }
    bool isFinished() const { return finished; }
    bool isPausePanelShown() const { return pausePanelShown; }
    engine::MenuItemSprite* getPauseButton() const { return pauseButton.get(); }
    engine::Label* getPauseTextLabel() const { return pauseTextLabel.get(); }
    int getKeySelection() const { return keySelection; }

    // --- lifecycle ----------------------------------------------------------
    virtual void loadConfig();
    virtual void generateResults() {}
    virtual void timer(float dt);
    // Moves to the next iteration or finishes; nothing once finished.
    void nextIteration();
    virtual void finishTest();

    // What a perfect player would do now (see Answer), or nothing while no
    // answer is due: never during the instructions, under the pause veil or
    // once finished; otherwise what the exercise's rightAnswer() says. It
    // only reads the exercise: autoplay, the soak and tests call it freely.
    std::optional<Answer> dueAnswer() const;

    // The exercise's own button that only moves on (it starts the next trial
    // and answers nothing) while it is shown, or null. Hands-off players
    // press it as they press the touch-to-continue strip.
    virtual const engine::Node* moveOnButton() const { return nullptr; }

    // True while the exercise runs on to its end by itself, so that the
    // bottom-right button would only cut it short: hands-off players leave
    // that button alone then.
    virtual bool endsByItself() const { return false; }

    // --- reaction times -----------------------------------------------------
    void startEventTemporizer();
    void stopEventTemporizer(const char* code);
    virtual void updateEventTime(float dt);

    // --- the common screen (built by initUICommons) ---------------------------
    void initUICommons();
    void setPauseText(const std::string& text);
    // Shrinks a label to fit a box (one step; a fitting label is never enlarged).
    static void fitLabelIntoRect(engine::Label* label, engine::Size box);
    // An exercise whose own panel covers the watermark's place moves the mark
    // clear of it: left of the panel at the same height when there is room,
    // otherwise above it. `area` is in the exercise layer's space.
    void keepWatermarkClearOf(const engine::Rect& area);
    void showStartLabel();
    void hideStartLabel();
    void showContinueFocus(engine::Node* n);
    void hideContinueFocus(engine::Node* n);
    // A key while the bottom-right button has the focus: Enter or D-pad
    // centre presses the button, any other key gives the focus back to
    // `frame`. False (nothing done) while the button has no focus.
    bool onContinueFocusKey(engine::KeyCode key, engine::Node* frame);
    // The bottom-right button and its caption, shown and hidden together;
    // hidden, its focus goes too.
    void setBottomButtonShown(bool on);
    void setPauseEnabled(bool on);
    virtual void menuPauseCallback(engine::Node* sender);
    virtual void menuResumeCallback(engine::Node* sender);
    virtual void menuRightBottomCallback(engine::Node* sender);
    void changeShowPause(engine::Node* sender);
    void menuCloseCallback(engine::Node* sender);
    void resumeFromPause();
    void onPauseKeyPressed(engine::KeyCode key, engine::Event* event);
    bool onPauseLayerTouched(engine::Touch* touch, engine::Event* event);

    // --- voices and sounds ----------------------------------------------------
    void playVoice(const char* key);
    bool isVoicePlaying() const;
    virtual void runAudio(const char* key);
    virtual void waitAudioInstructions(float dt);
    void launchPositiveSound();
    void launchNegativeSound();
    void launchPositiveVoice();
    void launchNegativeVoice();

    // --- the end ------------------------------------------------------------
    virtual int calculateResult(int mode);
    void normalizeData();
    void calculateAutoLevel();
    std::string createJson() const;
    void sendResults();
    void nextTestCallback();
    void closeCallback();

    static int getSelfAdministratedTime();

    // --- shared helpers for exercises ------------------------------------------
    // The 31-bit draw, its single-precision fraction in [0, 1], and the
    // uniform index ⌊fraction × n⌋ clamped to n − 1.
    static int randomDraw();
    static float randomFraction();
    static int randomIndex(int n);
    // The host's "alphabet" when it holds enough distinct single-byte
    // letters, otherwise A to Z: letter draws never starve.
    static std::string alphabetLetters();

protected:
    // The override point of nextIteration(): do the exercise's own work, then
    // call GenericTest::onNextIteration() (which counts and finishes).
    virtual void onNextIteration();

    // The exercise's right answer of the moment, or nothing while none is due
    // (an announcement, a feedback delay, a board fading in, a key lock-out).
    // Reads the exercise's own state only: no draws, no host calls, no change.
    virtual std::optional<Answer> rightAnswer() const { return std::nullopt; }

    // One key of the house key path over `focus`'s places, with the
    // bottom-right button past the last place while the button shows: an
    // arrow moves the focus (onto the button from the last place, back by
    // left or up), Enter on the button presses it. Returns the place Enter
    // answers, or −1. The caller checks that answers are open and locks
    // input out first.
    int keyOverPlaces(KeyFocus& focus, engine::KeyCode key);

    // Scheduling keys of the framework's own callbacks.
    static constexpr const char* kTimerKey = "timer";
    static constexpr const char* kStopwatchKey = "updateEventTime";
    static constexpr const char* kVoicePollKey = "waitAudioInstructions";

    engine::Ref<engine::LayerColor> pauseLayer;
    engine::Ref<engine::Layer> pausePanel;
    engine::Ref<engine::Label> pauseTextLabel;
    engine::Ref<engine::EventListenerTouchOneByOne> pauseTouchListener;
    engine::Ref<engine::MenuItemSprite> pauseButton;
    engine::Ref<engine::MenuItemSprite> exitButton;
    engine::Ref<engine::MenuItemSprite> resumeButton;
    engine::Ref<engine::MenuItemSprite> hidePanelArrow[2];
    engine::Ref<engine::Menu> arrowMenu;
    bool resultsSent = false;
    bool voiceFromFile = false;
    bool pausePanelShown = false;
    int hits = 0;
    int fails = 0;
    int omissionFails = 0;
    int rawHits = 0, rawFails = 0, rawOmissionFails = 0;
    float effectiveTime = 0;
    float totalSpentTime = 0;
    int result = 0;
    int timeExpired = 0;
    int numberOfTargets = 0;
    int numberOfNonTargers = 0;
    float averageReactionTime = 0;
    float eventResponseTime = 0;
    EventLog eventLog;
    float playTime = 0;
    int testLevel = 0;
    float avaibleTime = 0;
    int iterations = 0;
    int currentIteration = 0;
    int functionId = 0;
    int testId = 0;
    engine::Ref<engine::Label> pLabelInstructions;
    engine::Ref<engine::Sprite> titleBackground;
    engine::Ref<engine::MenuItemSprite> rBottomButton;
    engine::Ref<engine::Label> pLabelNext;
    engine::Ref<engine::LayerColor> genericBackground;
    engine::Ref<engine::Label> pLabelAuxTime;
    engine::Ref<engine::Sprite> spWaterMark;
    engine::Ref<engine::Layer> startLayer;
    engine::Ref<Scale9Fake> continueFocus;
    engine::Ref<engine::EventListenerKeyboard> keyboardListener;
    int keySelection = -1;
    engine::Ref<Scale9Fake> keyFocus;

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;

private:
    void silenceExerciseInput();
    void focusPauseButton(int selection);

    engine::Ref<engine::Menu> commonMenu_;
    engine::Ref<engine::Menu> pauseMenu_;
    engine::Ref<engine::Node> panelBackground_;
    bool finished = false;
};

#undef VK_PROPERTY
#undef VK_NODE_PROPERTY

} // namespace framework
