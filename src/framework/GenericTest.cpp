/*
 * Runs the shared life of an exercise: level choice, timed iterations, voice prompts, scoring,
 * reporting and the change of scene, plus the common screen with its continue button and pause
 * panel. The timer and the voice poll both move the exercise on through nextIteration; when the
 * iterations are used up, finishTest shuts off input, works out and sends the results and
 * schedules the next scene. The finished flag makes late calls on that path return at once.
 * initUICommons has to run before the pause, focus and button methods, since it builds the nodes
 * they use.
 */
#include "framework/GenericTest.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/AutoLevel.h"
#include "framework/ResultReport.h"
#include "framework/SceneFlow.h"
#include "framework/Scoring.h"
#include "framework/TextFit.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace framework {

using namespace engine;
using host::ContextManager;
using host::StaticMethods;

namespace {

// These are keys for getString, not file names. The lengths 3 and 2 are repeated in the
// randomIndex calls below, so a new voice needs its number changed there too.
constexpr const char* kPositiveVoices[] = {"bien_hecho", "correcto", "muy_bien"};
constexpr const char* kNegativeVoices[] = {"intentelo_de_nuevo", "pruebe_otra_vez"};
constexpr float kFinishDelay = 2.0f;
constexpr float kPauseTextSize = 45;

// The integer part of a float of seconds, held to what an int can take: a
// session time near INT_MAX, once a float, no longer fits back.
int wholeSeconds(float seconds)
{
    // The limits are tested before the cast because converting a float outside the range of int is
    // undefined. Inside it the fraction is cut: 12.9 gives 12.
    if (!(seconds > -2147483648.0f)) return std::numeric_limits<int>::min();  // NaN too
    if (seconds >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

Ref<Label> makeLabel(const std::string& text, const char* font, float size)
{
    return Label::createWithTTF(text, font, size);
}

// A button whose one face serves as normal and pressed picture.
Ref<MenuItemSprite> faceButton(Ref<Node> face, MenuItem::Callback cb)
{
    return MenuItemSprite::create(face, face, std::move(cb));
}

} // namespace

GenericTest::GenericTest() = default;
GenericTest::~GenericTest() = default;

// -------------------------------------------------------------- lifecycle

void GenericTest::loadConfig()
{
    // A level of -1 asks for the automatic one, which is kept per exercise, so testId must be set
    // before this runs.
    testLevel = ContextManager::getTestLevel();
    if (testLevel == -1) {
        testLevel = StaticMethods::getAutoLevel(testId);
        Log::debug("nivel auto:%d", testLevel);
    }
    // Level tables cover 1..10 only; anything else would leave an exercise
    // with no configuration at all.
    testLevel = std::clamp(testLevel, 1, 10);
    iterations = 1;
    // Zero means not begun: timer and dueAnswer both hold back until the first onNextIteration
    // raises it to 1.
    currentIteration = 0;
    effectiveTime = 0;
}

void GenericTest::timer(float dt)
{
    playTime += dt;
    // A limit of 0 means no limit. The base onNextIteration zeroes playTime, so the limit counts
    // per iteration: with 30 seconds, 30.02 ends it and exactly 30 does not. The flag is set first
    // because the call may finish the exercise and report it.
    if (currentIteration > 0 && avaibleTime > 0 && playTime > avaibleTime) {
        timeExpired = 1;
        nextIteration();
    }
}

void GenericTest::nextIteration()
{
    // Tested here and not in onNextIteration, so overrides need no check of their own.
    if (finished) return;
    onNextIteration();
}

void GenericTest::onNextIteration()
{
    // Added before the finish, because finishTest reports the total and takes it off the session
    // time.
    totalSpentTime += playTime;
    playTime = 0;
    // The finish sees the count of iterations played, not one more.
    if (currentIteration >= iterations) finishTest();
    // With one iteration, the first call raises the count to 1 and the second finishes the
    // exercise.
    ++currentIteration;
}

std::optional<Answer> GenericTest::dueAnswer() const
{
    // Nothing is due while the user could not act: before the first iteration, after the finish or
    // during a pause.
    if (finished || currentIteration == 0 || isPaused() || (pauseLayer && pauseLayer->isVisible())) return {};
    return rightAnswer();
}

// --------------------------------------------------------- reaction times

void GenericTest::startEventTemporizer()
{
    // The stopwatch is scheduled once and then left running; a new start only zeroes it. Stopping
    // just records the reading, so two stops after one start both measure from that start.
    if (!isScheduled(kStopwatchKey)) schedule([this](float dt) { updateEventTime(dt); }, kStopwatchKey);
    eventResponseTime = 0;
}

void GenericTest::updateEventTime(float dt) { eventResponseTime += dt; }

void GenericTest::stopEventTemporizer(const char* code) { eventLog.record(code ? code : "", eventResponseTime); }

// ------------------------------------------------------------------ voice

void GenericTest::playVoice(const char* key)
{
    // The string found plays two parts: if it names an existing asset it is played as sound,
    // otherwise the text itself is spoken. voiceFromFile notes which way was taken, because
    // isVoicePlaying must ask the same source.
    std::string text = StaticMethods::getString(key ? key : "");
    Director* d = Director::current();
    if (d && d->getAssetFiles().isFileExist(text)) {
        voiceFromFile = true;
        Audio::get().playLong(text);
        return;
    }
    voiceFromFile = false;
    StaticMethods::speak(text);
}

bool GenericTest::isVoicePlaying() const
{
    return voiceFromFile ? Audio::get().isLongPlaying() : StaticMethods::isSpeaking();
}

void GenericTest::runAudio(const char* key)
{
    playVoice(key);
    // Polls every 0.2 seconds after a delay of one second. Without the delay a voice slow to start
    // would look finished, and the exercise would move on at once.
    schedule([this](float dt) { waitAudioInstructions(dt); }, 0.2f, Node::kRepeatForever, 1.0f, kVoicePollKey);
}

void GenericTest::waitAudioInstructions(float)
{
    if (isVoicePlaying()) return;
    // Unscheduled before moving on: the next iteration may start a voice with a poll under the
    // same key, and a later unschedule would cancel that one.
    unschedule(kVoicePollKey);
    nextIteration();
}

void GenericTest::launchPositiveSound() { Audio::get().playEffect(ui::kSuccessSound, false, 1.0f, 0.0f, 1.0f); }

void GenericTest::launchNegativeSound() { Audio::get().playEffect(ui::kFailSound, false, 1.0f, 0.0f, 1.0f); }

void GenericTest::launchPositiveVoice()
{
    // A file path or nothing: feedback voices are never spoken.
    Audio::get().playEffect(StaticMethods::getString(kPositiveVoices[randomIndex(3)]), false, 1.0f, 0.0f, 1.0f);
}

void GenericTest::launchNegativeVoice()
{
    Audio::get().playEffect(StaticMethods::getString(kNegativeVoices[randomIndex(2)]), false, 1.0f, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- the end

int GenericTest::calculateResult(int mode)
{
    // Only returns the score; the caller has to put it in result, which the level rule and the
    // report read.
    return Scoring::calculateResult(mode, {hits, fails, omissionFails, numberOfTargets, numberOfNonTargers});
}

void GenericTest::normalizeData()
{
    // Overwrites the counters with their normalized values, so it must run once per exercise and
    // after generateResults, which still needs the counts as played.
    Normalized n = Scoring::normalize({hits, fails, omissionFails, numberOfTargets, numberOfNonTargers});
    rawHits = n.rawHits;
    rawFails = n.rawFails;
    rawOmissionFails = n.rawOmissionFails;
    hits = n.hits;
    fails = n.fails;
    omissionFails = n.omissionFails;
}

void GenericTest::calculateAutoLevel()
{
    // Two statements: the host is asked for the level, then the trend, on
    // every compiler. What a host keeps is only trusted within the values
    // the rule knows (levels 1 to 10, trends 0 and 1; anything else counts
    // as no trend, the host's start value), so an absurd one never reaches
    // the host again.
    const int stored = std::clamp(StaticMethods::getAutoLevel(testId), 1, 10);
    int trend = StaticMethods::getTrend(testId);
    if (trend != 0 && trend != 1) trend = 1;
    // Level 3 played and stored, trend 1 and a score of 50 keep level 3 but set the trend to 0;
    // the same score at level 3 next time drops it to 2.
    LevelAndTrend next = AutoLevel::next(testLevel, stored, trend, result);
    StaticMethods::setAutoLevel(testId, next.level);
    StaticMethods::setTrend(testId, next.trend);
}

std::string GenericTest::createJson() const
{
    ResultReport r;
    r.exerciseID = testId;
    r.exerciseLevel = testLevel;
    r.selfAdministeredTime = ContextManager::getSelfAdministratedTime();
    r.result = result;
    r.effectiveTime = effectiveTime;
    r.totalTime = totalSpentTime;
    r.hits = hits;
    r.fails = fails;
    r.omissionFails = omissionFails;
    r.averageReactionTime = averageReactionTime;
    r.expiredTime = timeExpired;
    r.userID = ContextManager::getUserID();
    r.planningID = ContextManager::getPlanningID();
    r.userDeviceID = ContextManager::getUserDeviceID();
    r.planningDeviceID = ContextManager::getPlanningDeviceID();
    r.numExercise = ContextManager::getNumTestExecuted();
    r.rawHits = rawHits;
    r.rawFails = rawFails;
    r.rawOmissionFails = rawOmissionFails;
    r.eventsArray = eventLog.events();
    r.timeArray = eventLog.times();
    return r.toJson();
}

void GenericTest::sendResults()
{
    if (resultsSent) return;
    StaticMethods::sendResults(createJson());
    resultsSent = true;
}

void GenericTest::silenceExerciseInput()
{
    Director* d = Director::current();
    if (!d) return;
    // A listener stays on if its node, or a parent below this layer, is one of these. One attached
    // to the layer itself never enters the inner loop and is switched off.
    std::set<const Node*> keep = {pauseLayer.get(), pausePanel.get(), arrowMenu.get(), commonMenu_.get()};
    for (EventListener* l : d->getEventDispatcher().listenersInSubtree(this)) {
        bool framework = false;
        for (const Node* n = l->getAssociatedNode(); n && n != this; n = n->getParent())
            if (keep.count(n)) framework = true;
        if (!framework) l->setEnabled(false);
    }
    // The common menu stays active for the pause button, so the continue button that shares it is
    // disabled separately.
    if (rBottomButton) rBottomButton->setEnabled(false);
    // An exercise may have switched input off for a key lock-out it will no
    // longer end; the pause panel must still hear.
    d->getEventDispatcher().setEnabled(true);
}

void GenericTest::finishTest()
{
    if (finished) return;
    // Raised first, so that a nextIteration or finishTest call made while the results are worked
    // out returns at once.
    finished = true;
    // Everything the exercise had pending on its layer ends here.
    unscheduleAllCallbacks();
    stopAllActions();
    silenceExerciseInput();

    // The order matters: the level rule needs the score in result, and the report is sent last so
    // that it carries the normalized counts.
    generateResults();
    normalizeData();
    calculateAutoLevel();
    sendResults();

    // A session runs on time unless it is planned and has 0 remaining; then the number of
    // exercises decides. With 300 seconds left and 42.6 spent, 257 remain and the session goes on;
    // with 40 left the result is -2 and it ends. Less than one whole second left also ends it.
    const int remain = ContextManager::getSessionTimeRemain();
    bool next;
    if (remain != 0 || !ContextManager::isPlanifiedAccess()) {
        int left = wholeSeconds(static_cast<float>(remain) - totalSpentTime);
        next = left > 0;
        if (next)
            ContextManager::setSessionTimeRemain(left);
        else
            ContextManager::setSessionInProgress(false);
    } else {
        next = ContextManager::getNumTestExecuted() < ContextManager::getTotalPlanifiedTest();
        if (!next) ContextManager::setSessionInProgress(false);
    }
    // Started after stopAllActions above, which would otherwise cancel it. The choice in `next` is
    // copied now and does not change during the delay.
    runAction(Sequence::create({DelayTime::create(kFinishDelay), CallFunc::create([this, next] {
                                    if (next)
                                        nextTestCallback();
                                    else
                                        closeCallback();
                                })}));
}

void GenericTest::nextTestCallback() { SceneFlow::showSessionScene(); }

void GenericTest::closeCallback() { SceneFlow::endSession(); }

int GenericTest::getSelfAdministratedTime() { return ContextManager::getSelfAdministratedTime(); }

// ---------------------------------------------------------------- helpers

int GenericTest::randomDraw() { return Director::current()->getRand48().next(); }
// All three helpers draw from the director's one generator, so an added or reordered draw shifts
// the values that later ones get. They need a current director.
float GenericTest::randomFraction() { return Director::current()->getRand48().fraction(); }
int GenericTest::randomIndex(int n) { return Director::current()->getRand48().index(n); }

std::string GenericTest::alphabetLetters()
{
    std::string letters;
    for (char c : StaticMethods::getString("alphabet")) {
        // Byte-indexed use: only single-byte letters are drawn; multi-byte
        // characters, blanks, digits and punctuation are not letters to find.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) continue;
        // Repeats are dropped but case counts, so "AaBA1" yields "AaB". That is fewer than ten
        // letters, so the full capital alphabet would be returned instead.
        if (letters.find(c) == std::string::npos) letters += c;
    }
    return letters.size() >= 10 ? letters : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

} // namespace framework

// ------------------------------------------------------ the common screen

namespace framework {

using namespace engine;

// Builds the common screen and resets the counters for a new run. The z orders fix what covers
// what: background 0, title 1, instructions 2, continue button and caption 9 to 11, start strip
// and veil 100, pause panel 101, arrows 102. The veil is added after the strip, so at equal order
// it lies on top.
void GenericTest::initUICommons()
{
    Director* d = Director::current();
    visibleSize = d->getVisibleSize();
    visibleOrigin = d->getVisibleOrigin();
    const float W = visibleSize.width, H = visibleSize.height;
    const float X0 = visibleOrigin.x, Y0 = visibleOrigin.y;

    auto& frames = d->service<SpriteFrameCache>();
    // Clears the cached frames before loading the common sheets, so an exercise has to load its
    // own sheets after this call.
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile("UICommons.plist");
    frames.addSpriteFramesWithFile("scale9.plist");

    resultsSent = false;
    hits = fails = omissionFails = result = timeExpired = numberOfTargets = numberOfNonTargers = 0;
    // This also clears avaibleTime, so a time limit has to be set after this method has run.
    playTime = avaibleTime = totalSpentTime = 0;
    eventLog.clear();

    genericBackground = LayerColor::create(Color4B(ui::kBackground, 255));
    genericBackground->setPosition(X0, Y0);
    addChild(genericBackground, 0);

    spWaterMark = Sprite::createWithSpriteFrameName("marca_agua.png");
    spWaterMark->setColor(ui::kDarkGrey);
    spWaterMark->setScale(1.5f);
    spWaterMark->setOpacity(30);
    {
        Size s = spWaterMark->getContentSize();
        // The position is the sprite's centre, so a quarter of its scaled width stays free on the
        // right and an eighth of its height below.
        spWaterMark->setPosition(W - 0.75f * s.width * spWaterMark->getScaleX(),
                                 0.625f * s.height * spWaterMark->getScaleY());
    }
    addChild(spWaterMark);

    titleBackground = Sprite::createWithSpriteFrameName("title.png");
    const Size title = titleBackground->getContentSize();
    titleBackground->setPosition(X0 + title.width / 2, Y0 + H - title.height / 2);
    addChild(titleBackground, 1);

    // The text box is 400 narrower than the title strip and centred on it, leaving 200 free at
    // each end; the pause button sits at the right one.
    pLabelInstructions = Label::createWithTTF("", ui::kFontBold, 42, Size(title.width - 400, title.height),
                                              TextHAlignment::Left, TextVAlignment::Center);
    pLabelInstructions->setColor(ui::kWhite);
    pLabelInstructions->setPosition(titleBackground->getPosition());
    addChild(pLabelInstructions, 2);

    // The bottom-right "continue" button and its focus frame.
    auto face = Scale9Fake::create();
    face->setContentSize({W / 8, H / 14});
    face->setColor(ui::kButtonRed);
    const Size faceSize = face->getContentSize();
    rBottomButton = faceButton(face, [this](Node* s) {
        if (!finished) menuRightBottomCallback(s);
    });
    rBottomButton->setContentSize(faceSize);
    rBottomButton->setPosition(W - faceSize.width / 2 - 10, 10 + faceSize.height / 2);
    rBottomButton->setVisible(false);

    continueFocus = Scale9Fake::create();
    continueFocus->setContentSize({W / 8 + 20, H / 14 + 20});
    continueFocus->setColor(ui::kFocusBlue);
    continueFocus->setVisible(false);
    continueFocus->setPosition(rBottomButton->getPosition());
    addChild(continueFocus, 9);

    // The caption is a sibling of the button, not its child, so hiding the button leaves it on
    // screen. setBottomButtonShown switches the two together.
    pLabelNext = makeLabel(StaticMethods::getString("continuar"), ui::kFontBold, 42);
    pLabelNext->setColor(ui::kWhite);
    pLabelNext->setPosition(rBottomButton->getPosition());
    pLabelNext->setVisible(false);
    addChild(pLabelNext, 11);
    fitLabelIntoRect(pLabelNext, {faceSize.width - 20, faceSize.height});

    auto pauseNormal = Sprite::createWithSpriteFrameName("btPauseOff.png");
    pauseButton = faceButton(pauseNormal, [this](Node* s) { menuPauseCallback(s); });
    pauseButton->setScale(0.8f);
    {
        Size b = pauseButton->getContentSize();
        pauseButton->setPosition(title.width - b.width / 2, titleBackground->getPositionY() + 5);
    }
    commonMenu_ = Menu::create({pauseButton, rBottomButton});
    commonMenu_->setPosition(0, 0);
    addChild(commonMenu_, 10);

    // The blinking strip that asks for a touch.
    startLayer = Layer::create();
    startLayer->setContentSize({W / 2, H / 10});
    startLayer->setPosition(W / 4, 10);
    // Lets a fade of the layer reach its strip and text. It starts fully transparent until
    // showStartLabel fades it in.
    startLayer->setCascadeOpacityEnabled(true);
    startLayer->setOpacity(0);
    {
        Size s = startLayer->getContentSize();
        auto strip = Scale9Fake::create();
        strip->setContentSize(s);
        strip->setColor(ui::kButtonRed);
        strip->setPosition(s.width / 2, s.height / 2);
        startLayer->addChild(strip);
        auto tap = Label::createWithTTF(StaticMethods::getString("tap_to_continue"), ui::kFontBold, 40,
                                        Size(s.width - 20, s.height - 20), TextHAlignment::Center,
                                        TextVAlignment::Center);
        TextFit::shrinkFont(tap, 40);
        tap->setColor(ui::kWhite);
        tap->setPosition(s.width / 2, s.height / 2);
        startLayer->addChild(tap);
    }
    addChild(startLayer, 100);

    // The pause veil and panel.
    pauseLayer = LayerColor::create(Color4B(ui::kVeilGrey, ui::kVeilOpacity), W, H);
    pauseLayer->setVisible(false);
    addChild(pauseLayer, 100);

    pausePanel = Layer::create();
    pausePanel->setPosition(W / 2, H / 2);
    pausePanel->setVisible(false);
    addChild(pausePanel, 101);
    auto panelBackground = Scale9Sprite::createWithSpriteFrameName("grayBackground.9.png");
    panelBackground->setContentSize({0.75f * W, 0.4f * H});
    // The panel's origin is the middle of the screen and the background is centred on it, so
    // moving or scaling pausePanel carries the buttons and text along.
    panelBackground->setPosition(0, 0);
    pausePanel->addChild(panelBackground);
    panelBackground_ = panelBackground;
    const Size panel = panelBackground->getContentSize();

    keyboardListener = EventListenerKeyboard::create();
    keyboardListener->onKeyPressed = [this](KeyCode k, Event* e) { onPauseKeyPressed(k, e); };
    // Tied to the veil, which silenceExerciseInput spares, so the pause keys still work after the
    // finish.
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keyboardListener, pauseLayer);

    keyFocus = Scale9Fake::create();
    keyFocus->setColor(ui::kFocusBlue);
    keyFocus->setVisible(false);
    panelBackground->addChild(keyFocus, 0);
    keySelection = -1;

    auto exitFace = Scale9Fake::create();
    exitFace->setContentSize({panel.width / 3, 100});
    exitFace->setColor(ui::kButtonRed);
    exitButton = faceButton(exitFace, [this](Node* s) { menuCloseCallback(s); });
    exitButton->setContentSize(exitFace->getContentSize());
    // Measured from the background's lower left corner: with a height of 100 and its centre at
    // -75, the button's top lies 25 below the panel. The two buttons leave a sixth of the panel's
    // width between them.
    exitButton->setPosition(panel.width / 4, -75);
    {
        auto caption = makeLabel(StaticMethods::getString("exit_pause"), ui::kFontBold, 50);
        caption->setColor(ui::kWhite);
        caption->setPosition(exitFace->getContentSize().width / 2, exitFace->getContentSize().height / 2);
        fitLabelIntoRect(caption, exitFace->getContentSize() - Size(20, 0));
        exitButton->addChild(caption, 1);
    }

    auto resumeFace = Scale9Fake::create();
    resumeFace->setContentSize({panel.width / 3, 100});
    resumeFace->setColor(ui::kWhite);
    resumeButton = faceButton(resumeFace, [this](Node* s) { menuResumeCallback(s); });
    resumeButton->setContentSize(resumeFace->getContentSize());
    resumeButton->setPosition(3 * panel.width / 4, -75);
    {
        auto caption = makeLabel(StaticMethods::getString("continuar"), ui::kFontBold, 50);
        caption->setColor(ui::kButtonRed);
        caption->setPosition(resumeFace->getContentSize().width / 2, resumeFace->getContentSize().height / 2);
        fitLabelIntoRect(caption, resumeFace->getContentSize() - Size(20, 0));
        resumeButton->addChild(caption, 1);
    }
    pauseMenu_ = Menu::create({exitButton, resumeButton});
    pauseMenu_->setPosition(0, 0);
    panelBackground->addChild(pauseMenu_, 1);

    for (int i = 0; i < 2; ++i)
        hidePanelArrow[i] = faceButton(Sprite::createWithSpriteFrameName("movePauseArrow.png"),
                                       [this](Node* s) { changeShowPause(s); });
    const Size arrow = hidePanelArrow[0]->getContentSize();
    hidePanelArrow[1]->setPosition(-arrow.width / 1.5f, 0);
    arrowMenu = Menu::create({hidePanelArrow[0], hidePanelArrow[1]});
    arrowMenu->setPosition(pauseLayer->getContentSize().width - arrow.width, pauseLayer->getContentSize().height / 2);
    arrowMenu->setVisible(false);
    addChild(arrowMenu, 102);
    // Tells whether the panel is in place or slid off the edge, not whether the exercise is
    // paused.
    pausePanelShown = true;

    pauseTextLabel = Label::createWithTTF("Pulse el boton rojo para salir de la sesion y el play para continuar",
                                          ui::kFontSemiBold, kPauseTextSize, Size(panel.width - 100, panel.height - 50),
                                          TextHAlignment::Left, TextVAlignment::Center);
    pauseTextLabel->setPosition(panel.width / 2, panel.height / 2);
    panelBackground->addChild(pauseTextLabel, 1);

    pauseTouchListener = EventListenerTouchOneByOne::create();
    // Touches pass through while the exercise runs; menuPauseCallback turns swallowing on and
    // resumeFromPause turns it off. The handler returns true either way, so this flag alone
    // decides whether a touch goes further.
    pauseTouchListener->setSwallowTouches(false);
    pauseTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onPauseLayerTouched(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(pauseTouchListener, pauseLayer);
}

void GenericTest::setPauseText(const std::string& text)
{
    if (!pauseTextLabel) return;
    pauseTextLabel->setString(text);
    // A long description must stay inside the panel, clear of its buttons.
    TextFit::shrinkFont(pauseTextLabel, kPauseTextSize);
}

void GenericTest::fitLabelIntoRect(Label* label, Size box)
{
    if (!label || box.width == 0 || box.height == 0) return;
    Size s = label->getContentSize();
    if (s.height <= 0.95f * box.height && s.width <= 0.95f * box.width) return;
    if (label->getStringLength() <= 1 || s.width <= 0 || s.height <= 0) return;
    // The smaller ratio fits both sides and keeps the letters' proportions: text 400 wide in a box
    // of 200, with height to spare, gets 0.475. The size measured leaves out the label's scale, so
    // a second call would shrink it again.
    float f = std::min(0.95f * box.width / s.width, 0.95f * box.height / s.height);
    label->setScale(label->getScaleX() * f, label->getScaleY() * f);
}

void GenericTest::keepWatermarkClearOf(const Rect& area)
{
    if (!spWaterMark) return;
    const Rect mark = spWaterMark->getBoundingBox();
    const bool overlaps = mark.getMinX() < area.getMaxX() && mark.getMaxX() > area.getMinX() &&
                          mark.getMinY() < area.getMaxY() && mark.getMaxY() > area.getMinY();
    if (!overlaps) return;
    constexpr float kGap = 10;
    // Left of the area is tried first. For a mark 200 wide and an area starting at 400, the centre
    // goes to 290 and the left edge to 190, which fits. For an area starting at 150 the edge would
    // be at -60, so the mark goes above instead.
    const float leftX = area.getMinX() - kGap - mark.size.width / 2;
    if (leftX - mark.size.width / 2 >= visibleOrigin.x)
        spWaterMark->setPositionX(leftX);
    else
        spWaterMark->setPositionY(area.getMaxY() + kGap + mark.size.height / 2);
}

void GenericTest::showStartLabel()
{
    startLayer->stopAllActions();
    startLayer->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 170)})));
}

void GenericTest::hideStartLabel()
{
    startLayer->stopAllActions();
    // The endless blink is stopped first, or it would keep changing the opacity against this fade.
    startLayer->runAction(FadeOut::create(0.5f));
}

// `n` is the frame that marks focus elsewhere; it is hidden so that only one focus shows.
// hideContinueFocus does the reverse, and null means there is no such frame.
void GenericTest::showContinueFocus(Node* n)
{
    if (n) n->setVisible(false);
    continueFocus->setVisible(true);
}

void GenericTest::hideContinueFocus(Node* n)
{
    continueFocus->setVisible(false);
    if (n) n->setVisible(true);
}

bool GenericTest::onContinueFocusKey(KeyCode key, Node* frame)
{
    // True tells the caller that the key has been used up and must not act on the exercise as
    // well.
    if (!continueFocus || !continueFocus->isVisible()) return false;
    if (key == KeyCode::Enter || key == KeyCode::DpadCenter) {
        menuRightBottomCallback(rBottomButton.get());
        hideContinueFocus(nullptr);
    } else {
        hideContinueFocus(frame);
    }
    return true;
}

void GenericTest::setBottomButtonShown(bool on)
{
    if (rBottomButton) rBottomButton->setVisible(on);
    if (pLabelNext) pLabelNext->setVisible(on);
    if (!on && continueFocus) continueFocus->setVisible(false);
}

// On enter, returns the index of the focused place, negative if there is none; other keys give -1.
// While the continue frame is visible the keys belong to the button, and a backward direction
// returns them to the places.
int GenericTest::keyOverPlaces(KeyFocus& focus, KeyCode key)
{
    const auto direction = KeyFocus::directionOf(key);
    const bool enter = KeyFocus::isEnter(key);
    if (continueFocus->isVisible()) {
        if (enter) {
            hideContinueFocus(nullptr);
            if (!finished) menuRightBottomCallback(rBottomButton.get());
        } else if (direction && !KeyFocus::isForward(*direction)) {
            hideContinueFocus(nullptr);
            focus.setShown(true);
            if (focus.index() < 0) focus.move(*direction);
        }
        return -1;
    }
    if (enter) return focus.index();
    if (!direction) return -1;
    // Read before the move, which may set a first focus. Only a forward key that fails to move an
    // existing focus passes on to the continue button, and only while that button is visible.
    const bool hadFocus = focus.index() >= 0;
    if (!focus.move(*direction) && hadFocus && KeyFocus::isForward(*direction) && rBottomButton->isVisible()) {
        focus.setShown(false);
        showContinueFocus(nullptr);
    }
    return -1;
}

void GenericTest::setPauseEnabled(bool on)
{
    if (!pauseButton) return;
    // onPauseKeyPressed reads this same state, so the Back key is blocked along with the button.
    pauseButton->setEnabled(on);
    // A button that does nothing must not look as if it would.
    pauseButton->setOpacity(on ? 255 : ui::kDisabledOpacity);
}

void GenericTest::menuRightBottomCallback(Node*) {}

void GenericTest::menuPauseCallback(Node*)
{
    const float W = visibleSize.width, H = visibleSize.height;
    pauseLayer->setVisible(true);
    // Always open on screen: a panel slid away and then resumed by key would
    // otherwise reopen off the edge under an invisible veil.
    pauseLayer->setOpacity(ui::kVeilOpacity);
    // A closing animation still running would end in resumeFromPause and lift the new pause.
    pausePanel->stopAllActions();
    pausePanel->setPosition(W / 2, H / 2);
    pausePanel->setScale(0);
    pausePanel->setVisible(true);
    pausePanel->runAction(EaseOut::create(ScaleTo::create(0.5f, 1.0f), 3.0f));
    pausePanelShown = true;
    if (StaticMethods::isHidePauseAllowed()) {
        for (auto& a : hidePanelArrow) {
            a->stopAllActions();
            a->setRotation(0);
        }
        arrowMenu->stopAllActions();
        arrowMenu->setScale(0);
        arrowMenu->setVisible(true);
        arrowMenu->runAction(EaseOut::create(ScaleTo::create(0.5f, 1.0f), 3.0f));
    }
    keySelection = -1;
    keyFocus->setVisible(false);
    pauseTouchListener->setSwallowTouches(true);
    // Pauses this layer but not the panel, whose animations run on their own nodes.
    // menuResumeCallback depends on that, as its closing sequence has to run while the exercise is
    // still paused.
    pause();
}

void GenericTest::changeShowPause(Node*)
{
    const float W = visibleSize.width, H = visibleSize.height;
    if (pausePanelShown) {
        pausePanel->runAction(
            EaseBackOut::create(MoveTo::create(0.3f, {W + pausePanel->getContentSize().width / 2, H / 2})));
        for (auto& a : hidePanelArrow) a->runAction(RotateTo::create(0.3f, -180.0f));
        pausePanelShown = false;
        // The veil turns transparent but stays visible, so the exercise can be seen while still
        // paused. The touch and key handlers test that visibility to know a pause is on.
        pauseLayer->setOpacity(0);
    } else {
        pausePanel->runAction(EaseIn::create(MoveTo::create(0.2f, {W / 2, H / 2}), 3.0f));
        // Turning by 180 from -180 brings the arrows back to 0.
        for (auto& a : hidePanelArrow) a->runAction(RotateBy::create(0.3f, 180.0f));
        pausePanelShown = true;
        pauseLayer->setOpacity(ui::kVeilOpacity);
    }
}

bool GenericTest::onPauseLayerTouched(Touch*, Event*)
{
    if (pauseLayer->isVisible() && !pausePanelShown) changeShowPause(nullptr);
    return true;
}

void GenericTest::menuResumeCallback(Node*)
{
    arrowMenu->setVisible(false);
    pausePanel->stopAllActions();
    // The exercise resumes only when the panel has shrunk away, half a second after the press.
    pausePanel->runAction(Sequence::create(
        {EaseIn::create(ScaleTo::create(0.5f, 0.0f), 3.0f), CallFunc::create([this] { resumeFromPause(); })}));
}

void GenericTest::resumeFromPause()
{
    pauseLayer->setVisible(false);
    pausePanel->setVisible(false);
    // Must be undone with the pause, or this listener would keep taking touches meant for the
    // exercise.
    pauseTouchListener->setSwallowTouches(false);
    keySelection = -1;
    keyFocus->setVisible(false);
    resume();
}

void GenericTest::menuCloseCallback(Node*)
{
    // The host's signal depends on progress: a count below 2 closes and exits, later ones end the
    // planned or free session. It is sent before the engine stops.
    if (ContextManager::getNumTestExecuted() < 2)
        StaticMethods::sendSignalCloseAndExit();
    else if (ContextManager::isPlanifiedAccess())
        StaticMethods::sendSignalPlanningEnds();
    else
        StaticMethods::sendSignalFreeTestEnds();
    SceneFlow::stopEngine();
}

void GenericTest::focusPauseButton(int selection)
{
    // 0 is exit, 1 is continue and -1 is none; onPauseKeyPressed uses the same numbers.
    keySelection = selection;
    MenuItemSprite* button = selection == 0 ? exitButton.get() : resumeButton.get();
    keyFocus->setContentSize(button->getContentSize() + Size(20, 20));
    keyFocus->setPosition(button->getPosition());
    keyFocus->setVisible(true);
}

void GenericTest::onPauseKeyPressed(KeyCode key, Event*)
{
    // Outside a pause only Back matters here. During one, Back falls to the default case and does
    // nothing.
    if (!pauseLayer->isVisible()) {
        if (key == KeyCode::Back && pauseButton->isEnabled()) menuPauseCallback(pauseButton);
        return;
    }
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: focusPauseButton(0); break;
    case KeyCode::Right:
    case KeyCode::DpadRight: focusPauseButton(1); break;
    case KeyCode::DpadCenter:
    case KeyCode::Enter: {
        // Cleared before acting, so a second Enter while the panel is closing finds -1 and does
        // not start the closing again.
        int selection = keySelection;
        keySelection = -1;
        if (selection == 0)
            menuCloseCallback(exitButton);
        else if (selection == 1)
            menuResumeCallback(resumeButton);
        break;
    }
    default: break;
    }
}

} // namespace framework
