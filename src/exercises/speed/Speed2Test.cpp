/*
 * Runs each trial as a chain of timed sequences on the layer. moveElements shows and hides the
 * animals, and comprobarMovimientos shortens the times and starts the next showing until none is
 * left; then the question is spoken and waitAudio2 opens the answer. A touch or key ends in
 * answerAt, a run-out window in addOmision; both close the answer and go through reveal, which
 * asks for the next iteration. The touch listener's enabled flag is the shared state that says an
 * answer is awaited. chameleonPlace_ links the last showing to the scoring, so it has to keep its
 * value until the reveal.
 */
#include "exercises/speed/Speed2Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

struct ChameleonLevel {
    int trials;
    int second;        // Speed2Test::SecondAnimal
    float show, hide;  // s, the first appearance's
    int extra;         // appearances after the first
    bool together;     // the second animal with the chameleon, or after a random delay
    float window;      // s to answer
};

constexpr ChameleonLevel kLevels[10] = {
    // trials second                 show   hide  extra together window
    {3, Speed2Test::kNone, 1.0f, 0.5f, 3, true, 10},
    {3, Speed2Test::kNone, 1.0f, 0.5f, 4, true, 10},
    {3, Speed2Test::kSquirrel, 1.0f, 0.5f, 5, true, 10},
    {3, Speed2Test::kSquirrel, 1.0f, 0.5f, 5, false, 10},
    {4, Speed2Test::kSquirrel, 1.0f, 0.5f, 6, true, 10},
    {4, Speed2Test::kSquirrel, 1.0f, 0.5f, 6, false, 10},
    {4, Speed2Test::kLookAlike, 1.0f, 0.5f, 7, true, 5},
    {4, Speed2Test::kLookAlike, 1.0f, 0.5f, 7, false, 5},
    {4, Speed2Test::kLookAlike, 0.75f, 0.5f, 7, false, 5},
    {4, Speed2Test::kLookAlike, 0.75f, 0.5f, 8, false, 5},
};

// Factor on the answer window when getSelfAdministratedTime() is 1: a window of 5 s becomes 1000
// s.
constexpr float kSelfAdministeredFactor = 200;
constexpr float kQuestionPollDelay = 0.5f;
constexpr int kBackgroundZ = 0, kAnimalZ = 1, kFocusZ = 5;

// The layer's sequences, by tag, so one can be stopped without the others.
constexpr int kChameleonStepsTag = 7101;
constexpr int kSecondStepsTag = 7102;
// An answer stops this one, or the same trial would be counted as an omission too.
constexpr int kWindowTag = 7103;
constexpr int kRevealTag = 7104;

constexpr const char* kWaitAudio2Key = "waitAudio2";

} // namespace

// ---------------------------------------------------------------- set-up

bool Speed2Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAnimals.plist");
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Speed2_Description"));
    functionId = 8;
    testId = kTestId;
    numberOfTargets = 0;

    // Place i * 4 + j is column j of row i, with centres kept 100 from the sides, from y = 0 and
    // from the title bar's height. With W = 1100 the columns stand at 100, 400, 700 and 1000.
    const float titleHeight = titleBackground->getContentSize().height;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            places_[static_cast<size_t>(i * 4 + j)] = {100 + static_cast<float>(j) * (W - 200) / 3,
                                                       100 + static_cast<float>(i) * (H - titleHeight - 200) / 2};

    genericBackground->setVisible(false);
    background_ = Sprite::createWithSpriteFrameName("speed2background.png");
    {
        // Each axis gets its own scale, so the picture fills the screen whatever its proportions;
        // an empty size is left alone to avoid dividing by zero.
        const Size s = background_->getContentSize();
        if (s.width > 0 && s.height > 0) background_->setScale(W / s.width, H / s.height);
        background_->setPosition(W / 2, H / 2);
    }
    addChild(background_, kBackgroundZ);

    loadConfig(true);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    // On the exercise layer: the pause holds the keys with it.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // The frame goes round a place as the chameleon would fill it; it stays
    // where it was from trial to trial, shown only while an answer is awaited.
    {
        // Measured on a temporary sprite, since chameleon_ does not exist before the first trial.
        // 2 - i / 4 reverses the rows: places 0 to 3 get 2, places 8 to 11 get 0.
        const Size animal = Sprite::createWithSpriteFrameName("camaleon2.png")->getContentSize();
        std::vector<framework::KeyFocus::Place> places;
        for (int i = 0; i < kPlaces; ++i)
            places.push_back({places_[static_cast<size_t>(i)], animal, 2 - i / 4, 0});
        keyFocus_.attach(this, kFocusZ);
        keyFocus_.setPlaces(std::move(places));
    }
    // Comes after the listener and the focus are set up, because it switches both.
    setAwaiting(false);

    textoInicial();
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Speed2_audio1");
    return true;
}

// Puts the level's row into the members. The trial shortens the times and counts down the
// appearances in place, so without the rerun at each trial's start the second trial would begin at
// the speed where the first one ended, with no extra showings left.
void Speed2Test::loadConfig(bool withBase)
{
    if (withBase) GenericTest::loadConfig();
    // A level outside 1 to 10 takes the nearest row: 0 uses the first, 12 the last.
    const ChameleonLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    trials_ = level.trials;
    iterations = level.trials;
    numberOfTargets = level.trials;
    secondKind_ = level.second;
    showTime_ = level.show;
    hideTime_ = level.hide;
    extraAppearances_ = level.extra;
    appearancesMade_ = 0;
    together_ = level.together;
    answerWindow_ = level.window * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
}

void Speed2Test::textoInicial() { pLabelInstructions->setString(StaticMethods::getString("Speed2_Instruction1")); }

void Speed2Test::timer(float dt)
{
    // Effective time is the answering time.
    if (isAwaitingAnswer()) effectiveTime += dt;
    GenericTest::timer(dt);
}

// ------------------------------------------------------------ the trials

void Speed2Test::onNextIteration()
{
    initElements();
    GenericTest::onNextIteration();
}

// Replaces the animals and starts the first showing of a new trial. Both places go back to -1, so
// nothing from the previous trial restricts the draws or counts as a hit zone.
void Speed2Test::initElements()
{
    setAwaiting(false);
    // Once all trials have been started, a further call only closes the answer and leaves the last
    // animals in place.
    if (trialsStarted_ == trials_) return;
    ++trialsStarted_;
    // The last trial's animals are hidden for good.
    if (chameleon_) chameleon_->removeFromParent();
    if (second_) second_->removeFromParent();
    chameleon_ = TouchableAnimal::create(true, {0, 0}, false);
    chameleon_->setVisible(false);
    addChild(chameleon_, kAnimalZ);
    second_ = nullptr;
    if (secondKind_ != kNone) {
        second_ = TouchableAnimal::create(false, {0, 0}, secondKind_ == kLookAlike);
        second_->setVisible(false);
        addChild(second_, kAnimalZ);
    }
    chameleonPlace_ = secondPlace_ = -1;
    loadConfig(false);
    moveElements();
}

void Speed2Test::moveElements()
{
    // The second animal of the last appearance may still be up (shown late,
    // its hide pending): it goes now, so its hide cannot cut this showing short.
    stopActionByTag(kSecondStepsTag);
    if (second_) second_->setVisible(false);

    // Built anew for each showing because the times shrink. The last step, after the hidden pause,
    // decides between another showing and the question, so the chameleon's sequence alone drives
    // the trial forward.
    auto steps = Sequence::create(CallFunc::create([this] { showElements(); }), DelayTime::create(showTime_),
                                  CallFunc::create([this] { chameleon_->setVisible(false); }),
                                  DelayTime::create(hideTime_), CallFunc::create([this] { comprobarMovimientos(); }));
    steps->setTag(kChameleonStepsTag);
    runAction(steps);

    if (second_) {
        // A late second animal starts at a random point within the chameleon's show time and stays
        // up equally long. With 1 s shown and 0.5 s hidden, a delay of 0.8 s would hide it at 1.8
        // s, after the next showing has begun at 1.5 s.
        const float delay = together_ ? 0.0f : randomFraction() * showTime_;
        // On the layer like the chameleon's, so the pause holds both.
        auto other = Sequence::create(DelayTime::create(delay), CallFunc::create([this] { showDistractor(); }),
                                      DelayTime::create(showTime_),
                                      CallFunc::create([this] { second_->setVisible(false); }));
        other->setTag(kSecondStepsTag);
        runAction(other);
    }
}

// Draws again until the place differs from the other animal's. With -1 nothing is excluded and the
// first draw stands.
int Speed2Test::drawPlace(int other) const
{
    int p;
    do p = randomDraw() % kPlaces;
    while (p == other);
    return p;
}

void Speed2Test::showElements()
{
    // Avoids the second animal's latest place, as showDistractor avoids the chameleon's. Whichever
    // is drawn later keeps clear of the other, so the two never share a place. The chameleon may
    // still come up twice running in the same place.
    chameleonPlace_ = drawPlace(second_ ? secondPlace_ : -1);
    chameleon_->setPosition(places_[static_cast<size_t>(chameleonPlace_)]);
    chameleon_->setVisible(true);
}

void Speed2Test::showDistractor()
{
    if (!second_) return;
    secondPlace_ = drawPlace(chameleonPlace_);
    second_->setPosition(places_[static_cast<size_t>(secondPlace_)]);
    second_->setVisible(true);
}

// Runs after each showing and its pause. The times are cut before moveElements because that builds
// the next sequences from them.
void Speed2Test::comprobarMovimientos()
{
    if (extraAppearances_ <= 0) {
        eleccion();
        return;
    }
    showTime_ *= kSpeedUp;
    hideTime_ *= kSpeedUp;
    moveElements();
    --extraAppearances_;
    ++appearancesMade_;
}

// ------------------------------------------------------------ the answer

void Speed2Test::eleccion()
{
    pLabelInstructions->setString(StaticMethods::getString("Speed2_Instruction2"));
    runAudio2();
}

void Speed2Test::runAudio2()
{
    playVoice("Speed2_audio2");
    // Polls on each update, first after half a second, until the question has been spoken.
    schedule([this](float dt) { waitAudio2(dt); }, 0.0f, kRepeatForever, kQuestionPollDelay, kWaitAudio2Key);
}

// Opens the answer and starts its window only when the voice has ended, so the length of the
// recording does not use up answering time. Unscheduling first keeps a later poll from starting a
// second window.
void Speed2Test::waitAudio2(float)
{
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
    setAwaiting(true);
    auto window = Sequence::create(DelayTime::create(answerWindow_), CallFunc::create([this] { addOmision(); }));
    window->setTag(kWindowTag);
    runAction(window);
    startEventTemporizer();
}

// The only switch for the answering state: isAwaitingAnswer reads the listener's flag back, and
// the key handler, the timer and rightAnswer depend on it. The focus frame goes on and off with
// it.
void Speed2Test::setAwaiting(bool on)
{
    if (touchListener_) touchListener_->setEnabled(on);
    keyFocus_.setShown(on);
}

// Empty before the first showing. Otherwise the scaled size is laid out on both sides of the
// centre: an animal of 100 by 80 at (400, 300) gives a zone from (300, 220) to (500, 380).
Rect Speed2Test::getHitZone() const
{
    if (!chameleon_ || chameleonPlace_ < 0) return {};
    const Size s = chameleon_->getContentSize();
    const float w = s.width * chameleon_->getScaleX(), h = s.height * chameleon_->getScaleY();
    const Vec2 c = places_[static_cast<size_t>(chameleonPlace_)];
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

bool Speed2Test::onTouchBegan(Touch* touch, Event*)
{
    if (!isAwaitingAnswer() || isFinished()) return false;
    // The places are in layer coordinates, so the touch is converted to them before it is
    // compared.
    answerAt(convertToNodeSpace(touch->getLocation()));
    return true;
}

// Keys that are not path keys, or that come while no answer is awaited, are ignored. A negative
// index means that no place was chosen by this key; otherwise the centre of the place is scored
// like a touch there.
void Speed2Test::onKeyPressed(KeyCode key, Event*)
{
    if (!framework::KeyFocus::isPathKey(key) || !isAwaitingAnswer() || isFinished()) return;
    framework::KeyFocus::lockOut(*this);
    if (const int i = keyOverPlaces(keyFocus_, key); i >= 0) answerAt(places_[static_cast<size_t>(i)]);
}

// Scores the point, then closes the answer and stops the window before the reveal, so that one
// trial gives one result.
void Speed2Test::answerAt(Vec2 p)
{
    if (getHitZone().containsPoint(p)) {
        launchPositiveVoice();
        ++hits;
        stopEventTemporizer("H");
    } else {
        launchNegativeVoice();
        ++fails;
        stopEventTemporizer("F");
    }
    setAwaiting(false);
    stopActionByTag(kWindowTag);
    reveal();
}

// Called by the window sequence at its end, so there is no window left to stop here.
void Speed2Test::addOmision()
{
    ++omissionFails;
    stopEventTemporizer("O");
    launchNegativeVoice();
    setAwaiting(false);
    reveal();
}

// Shows the chameleon where it was last seen, after right, wrong and missed answers alike. The
// next trial follows 4 s later: 2 s shown and 2 s hidden.
void Speed2Test::reveal()
{
    if (chameleonPlace_ >= 0) {
        chameleon_->setPosition(places_[static_cast<size_t>(chameleonPlace_)]);
        chameleon_->setVisible(true);
    }
    auto steps = Sequence::create(DelayTime::create(kRevealShow),
                                  CallFunc::create([this] { chameleon_->setVisible(false); }),
                                  DelayTime::create(kRevealHide), CallFunc::create([this] {
                                      // eleccion replaced the instruction with the question, so
                                      // the first text is put back before the next trial.
                                      textoInicial();
                                      nextIteration();
                                  }));
    steps->setTag(kRevealTag);
    runAction(steps);
}

// Gives no answer unless one is awaited. The time left is the window minus eventResponseTime,
// never below zero.
std::optional<framework::Answer> Speed2Test::rightAnswer() const
{
    if (!isAwaitingAnswer() || chameleonPlace_ < 0) return {};
    const float left = std::max(0.0f, answerWindow_ - eventResponseTime);
    return framework::Answer::tap(convertToWorldSpace(places_[static_cast<size_t>(chameleonPlace_)]), left);
}

// ---------------------------------------------------------------- the end

void Speed2Test::generateResults()
{
    // Derived from the totals instead of the running count, so trials that were not reached count
    // as omissions too: 4 targets with 2 hits and 1 fail leave 1.
    omissionFails = numberOfTargets - hits - fails;
    result = calculateResult(0);
    // effectiveTime grew only while an answer was awaited, so this is the mean answering time per
    // trial, omissions included with their full window.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
