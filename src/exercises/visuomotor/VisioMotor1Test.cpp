/*
 * Runs each trial as a chain of timed actions on the layer, with a looping demonstration before
 * the trials. initElements makes a new ball and path, runPrueba shows, hides and stops the ball,
 * and eleccion opens the answer. A touch, the timeout or the bottom button closes it through
 * endAnswer, and all three lead on to nextIteration. The demonstration and the trials share path_,
 * stopSign_ and the layer's own actions, so endTutorial clears all of these before play goes on.
 */
#include "exercises/visuomotor/VisioMotor1Test.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Higher levels hide the ball for longer, move it faster and accept a smaller miss: from level 1
// to level 10 the hidden time goes from 1 to 2 s, the speed from 150 to 550 and the radius factor
// from 2.2 to 1.0.
constexpr VisioMotor1Test::Level kLevels[10] = {
    // trials visible hidden window radius speed points rule
    {3, 15, 1.0f, 10, 2.2f, 150, 2, 0},
    {3, 15, 1.0f, 10, 2.0f, 150, 2, 0},
    {3, 10, 1.1f, 10, 1.9f, 250, 3, 1},
    {3, 10, 1.2f, 10, 1.8f, 250, 3, 1},
    {4, 10, 1.4f, 10, 1.6f, 350, 3, 1},
    {4, 10, 1.5f, 10, 1.5f, 350, 3, 1},
    {4, 10, 1.7f, 10, 1.3f, 450, 3, 2},
    {4, 10, 1.8f, 10, 1.2f, 450, 3, 2},
    {5, 10, 1.9f, 10, 1.1f, 550, 3, 2},
    {5, 10, 2.0f, 10, 1.0f, 550, 3, 2},
};
// Used for a level outside the table. Its zero points give an empty path, so runTutorial and
// runPrueba return before any ball moves.
constexpr VisioMotor1Test::Level kNoLevel{1, 0, 0, 0, 0, 0, 0, 0};

constexpr int kGridSide = 3;
constexpr const char* kBallFrame = "bola2.png";

// Depths in the exercise layer: the banner under the play area, so the dots
// and balls that pass over it stay in sight.
constexpr int kBannerZ = 3, kPlayAreaZ = 4, kStopSignZ = 5;
// Depths in the play area.
constexpr int kGhostZ = 1, kBallZ = 2, kMarkZ = 3, kHandZ = 4;
// The dot of the touch lies over the hit circle, and the burst over both.
constexpr int kCircleZ = 11, kDotZ = 12, kBurstZ = 20;

// The answer window, which the give-up and the answer stop.
constexpr int kWindowTag = 1602;

constexpr float kBannerFade = 1.5f;
// These times drive the hand's own sequence and also the wait in runTutorial before the tick fades
// in, so both stay in step when a value changes.
constexpr float kHandMove = 2.0f, kHandPress = 1.0f, kPressedScale = 0.7f;
constexpr float kMarkFade = 0.5f, kMarkHold = 1.0f, kMarkScale = 2.0f;
constexpr float kDotRadius = 30;
constexpr int kCircleSegments = 40;
// The hit circle is white as the ball's reveal; a slate rim under it keeps
// it seen on the light background.
constexpr float kCircleWidth = 6, kCircleRimWidth = 10;

} // namespace

// Levels count from 1: level 1 reads row 0 and level 10 reads row 9. Any other number, such as 0
// or 11, gets kNoLevel instead of a read outside the table.
const VisioMotor1Test::Level& VisioMotor1Test::levelRow(int level)
{
    return level >= 1 && level <= 10 ? kLevels[level - 1] : kNoLevel;
}

// ------------------------------------------------------------------ set-up

bool VisioMotor1Test::init()
{
    initUICommons();
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("libraryTutorial.plist");
    setPauseText(StaticMethods::getString("VisioMotor1_Description"));

    const float W = visibleSize.width, H = visibleSize.height;
    playArea_ = Layer::create();
    // The size must be set before the dots are placed, since gridPosition divides this area.
    playArea_->setContentSize({0.7f * W, H - titleBackground->getContentSize().height - 150});
    playArea_->setPosition(75, 75);
    addChild(playArea_, kPlayAreaZ);
    for (int i = 0; i < kGridSide * kGridSide; ++i) {
        auto dot = Sprite::createWithSpriteFrameName("white-circle.png");
        dot->setColor({0, 0, 0});
        dot->setPosition(gridPosition(i));
        playArea_->addChild(dot);
        gridPoints_.push_back(dot);
    }
    // The one stop sign, shown and hidden for every run and trial.
    stopSign_ = Sprite::createWithSpriteFrameName("stop.png");
    stopSign_->setPosition(0.9f * W, H / 1.5f);
    stopSign_->setVisible(false);
    addChild(stopSign_, kStopSignZ);

    functionId = 10;
    testId = kTestId;
    numberOfTargets = 0;
    effectiveTime = 0;
    // Must come before runTutorial, which takes its points, rule, speed and times from level_.
    loadConfig();

    auto& dispatcher = d->getEventDispatcher();
    tutorialListener_ = EventListenerTouchOneByOne::create();
    tutorialListener_->setSwallowTouches(false);
    tutorialListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTutorialTouchBegan(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(tutorialListener_, this);
    answerListener_ = EventListenerTouchOneByOne::create();
    answerListener_->setSwallowTouches(false);
    answerListener_->onTouchBegan = [this](Touch* t, Event* e) { return onAnswerTouchBegan(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(answerListener_, this);
    // Stays off until eleccion, so touches while the ball is still moving do not count as answers.
    answerListener_->setEnabled(false);

    pLabelInstructions->setString(StaticMethods::getString("VisioMotor1_Instruction1"));
    tutorialRuns_ = 0;
    // The stop sign and the answer listener must exist by now, because runTutorial uses both
    // without a null check.
    runTutorial();
    setPauseEnabled(false);
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    return true;
}

void VisioMotor1Test::loadConfig()
{
    GenericTest::loadConfig();
    level_ = levelRow(testLevel);
    iterations = level_.trials;
    window_ = level_.window;
    // Only window_ is stretched and level_ keeps the table's value: a window of 10 s becomes 1000
    // s.
    if (getSelfAdministratedTime() == 1) window_ *= kSelfAdministeredFactor;
}

// Spreads the grid over the whole play area, with the outer dots on its edges. Index 5 is row 1,
// column 2, which gives x = the full width and y = half the height.
Vec2 VisioMotor1Test::gridPosition(int index) const
{
    const Size s = playArea_->getContentSize();
    const int row = index / kGridSide, column = index % kGridSide;
    return {static_cast<float>(column) * s.width / 2, static_cast<float>(row) * s.height / 2};
}

// The factor scales half the ball's width. For a ball 100 units wide the radius is 110 at level 1
// (factor 2.2) and 50, the ball's own half-width, at level 10. Without a ball it is 0, and no
// touch can be nearer than that.
float VisioMotor1Test::getHitRadius() const
{
    const float ballWidth = ball_ ? ball_->getContentSize().width : 0;
    return level_.radiusFactor * ballWidth * 0.5f;
}

Vec2 VisioMotor1Test::ballOnScreen() const
{
    return ball_ ? playArea_->convertToWorldSpace(ball_->getPosition()) : Vec2{};
}

// ---------------------------------------------------------------- the path

std::vector<int> VisioMotor1Test::calculaPuntos(int count, int rule)
{
    std::vector<int> candidates;
    for (int i = 0; i < kGridSide * kGridSide; ++i) candidates.push_back(i);
    std::vector<int> path;
    // There are only nine distinct points, so a larger count is cut to 9 and a negative one gives
    // an empty path.
    count = std::clamp(count, 0, kGridSide * kGridSide);
    while (static_cast<int>(path.size()) < count) {
        // Drawing among the points the rule allows is the same uniform pick
        // as drawing again until one is allowed, with a bounded number of draws.
        std::vector<int> allowed;
        // The rule compares a candidate only with the last point, not with the whole path. From
        // point 4 (row 1, column 1), rule 0 allows 3 and 5, rule 1 also allows 1 and 7, and rule 2
        // allows whatever is left.
        for (int c : candidates) {
            if (path.empty() || rule == 2) {
                allowed.push_back(c);
                continue;
            }
            const int last = path.back();
            const bool sameRow = c / kGridSide == last / kGridSide;
            const bool sameColumn = c % kGridSide == last % kGridSide;
            if (sameRow || (rule == 1 && sameColumn)) allowed.push_back(c);
        }
        // A path can come out shorter than asked: rule 0 never leaves the first row, so it ends
        // after three points even for a count of 5.
        if (allowed.empty()) break;
        const int pick = allowed[randomIndex(static_cast<int>(allowed.size()))];
        path.push_back(pick);
        // Removing the pick keeps the points distinct, so no leg has zero length.
        candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
    }
    return path;
}

// Builds a new action on each call, so the ghost and the demonstration ball each get their own.
// The result is null for a path of fewer than two points, and callers must check for that.
Ref<Action> VisioMotor1Test::pathMovement() const
{
    std::vector<Ref<FiniteTimeAction>> legs;
    auto leg = [this](int from, int to) {
        // Dividing the distance by the speed keeps the pace equal on short and long legs: 300
        // units at speed 150 take 2 s.
        const Vec2 delta = gridPosition(path_[to]) - gridPosition(path_[from]);
        return MoveBy::create(delta.length() / level_.speed, delta);
    };
    const int n = static_cast<int>(path_.size());
    // Goes out along the path and back again: three points give the legs 0-1, 1-2, 2-1 and 1-0.
    // The moves are relative and add up to zero, so each repeat starts from the first point
    // without drifting.
    for (int k = 0; k + 1 < n; ++k) legs.push_back(leg(k, k + 1));
    for (int k = n - 1; k > 0; --k) legs.push_back(leg(k, k - 1));
    if (legs.empty() || level_.speed <= 0) return nullptr;
    return RepeatForever::create(Sequence::create(legs));
}

// ------------------------------------------------------- the demonstration

void VisioMotor1Test::clearTutorial()
{
    // The demonstration can end at any moment, for example before the hand and the tick are made,
    // so null entries are skipped.
    for (Node* n : {static_cast<Node*>(banner_.get()), static_cast<Node*>(hitMark_.get()),
                    static_cast<Node*>(tutorialBall_.get()), static_cast<Node*>(ghost_.get()),
                    static_cast<Node*>(hand_.get())})
        if (n) n->removeFromParent();
    banner_ = nullptr;
    hitMark_ = nullptr;
    tutorialBall_ = nullptr;
    ghost_ = nullptr;
    hand_ = nullptr;
    handShowing_ = false;
    stopSign_->setVisible(false);
}

// Starts one run from scratch, and the last step of its timeline calls it again, so the
// demonstration loops until endTutorial stops the layer's actions. Every run clears the nodes of
// the one before and draws a new path.
void VisioMotor1Test::runTutorial()
{
    clearTutorial();
    tutorialRunning_ = true;
    pLabelInstructions->setString(StaticMethods::getString("VisioMotor1_Tutorial_Text1"));
    answerListener_->setEnabled(false);
    // The bottom-right button ends the demonstration as any touch does.
    setBottomButtonShown(true);

    const Size title = titleBackground->getContentSize();
    banner_ = Label::createWithTTF(StaticMethods::getString("Tutorial_Text1"), ui::kFontRegular, 100,
                                   Size(title.width - 300, 250), TextHAlignment::Center, TextVAlignment::Center);
    banner_->setColor(ui::kSlate);
    // Midway between the lowest two rows of dots, so it covers none of them.
    banner_->setPosition(titleBackground->getPositionX(),
                         playArea_->getPositionY() + playArea_->getContentSize().height / 4);
    banner_->runAction(RepeatForever::create(
        Sequence::create({FadeOut::create(kBannerFade), FadeIn::create(kBannerFade)})));
    addChild(banner_, kBannerZ);

    path_ = calculaPuntos(level_.points, level_.rule);
    // With no path only the banner shows. No timeline is started, so the run does not repeat.
    if (path_.empty()) return;
    ghost_ = Sprite::createWithSpriteFrameName("ballTutorial.png");
    tutorialBall_ = TouchableBall::create(kBallFrame);
    // Both balls start at the same point with equal movements, so they travel together. Only the
    // orange one fades later, and the ghost then shows where the hidden ball is.
    for (Sprite* b : {static_cast<Sprite*>(ghost_.get()), static_cast<Sprite*>(tutorialBall_.get())}) {
        b->setPosition(gridPosition(path_[0]));
        if (auto move = pathMovement()) b->runAction(move);
    }
    playArea_->addChild(ghost_, kGhostZ);
    playArea_->addChild(tutorialBall_, kBallZ);

    // The steps run one after another. At level 1 the ball fades from 15 s, the hand appears at 16
    // s, the tick fades in from 19 s and the next run starts at 20.5 s.
    auto timeline = Sequence::create(
        {DelayTime::create(level_.visible), CallFunc::create([this] {
             if (tutorialBall_) tutorialBall_->runAction(FadeOut::create(level_.hidden / 2));
         }),
         DelayTime::create(level_.hidden), CallFunc::create([this] { showTutorialHand(); }),
         DelayTime::create(kHandMove + kHandPress), CallFunc::create([this] {
             if (hitMark_) hitMark_->runAction(FadeIn::create(kMarkFade));
         }),
         DelayTime::create(kMarkFade + kMarkHold), CallFunc::create([this] {
             ++tutorialRuns_;
             runTutorial();
         })});
    runAction(timeline);
}

// Freezes both balls where the hidden time ended, then aims the tick and the hand at that place.
// It runs only from the timeline, after runTutorial has made the ghost and the ball, and uses them
// unchecked.
void VisioMotor1Test::showTutorialHand()
{
    ghost_->stopAllActions();
    tutorialBall_->stopAllActions();
    showStop();

    const float W = visibleSize.width, H = visibleSize.height;
    const Vec2 ghostAt = ghost_->getPosition();
    // The tick shows on the ball the hand touches.
    hitMark_ = Sprite::createWithSpriteFrameName("hit.png");
    hitMark_->setPosition(ghostAt);
    hitMark_->setScale(kMarkScale);
    // Starts transparent; the timeline fades it in once the hand has moved and pressed.
    hitMark_->setOpacity(0);
    playArea_->addChild(hitMark_, kMarkZ);

    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setAnchorPoint({0.5f, 1.0f});  // the fingertip
    hand_->setPosition(W / 2 + 150, H / 2 - 100);
    playArea_->addChild(hand_, kHandZ);
    // Half the ghost's height is taken off so that the fingertip stops at the ball's lower edge
    // and leaves the ball in view.
    hand_->runAction(Sequence::create({MoveTo::create(kHandMove, ghostAt - Vec2{0, ghost_->getContentSize().height / 2}),
                                       ScaleTo::create(kHandPress, kPressedScale)}));
    handShowing_ = true;
}

bool VisioMotor1Test::onTutorialTouchBegan(Touch*, Event*)
{
    if (tutorialRunning_) endTutorial();
    // Not claimed: the touch only ends the demonstration.
    return false;
}

// Reached from a touch or from the bottom button.
void VisioMotor1Test::endTutorial()
{
    tutorialListener_->setEnabled(false);
    // Drops the timeline, whose later steps would otherwise use cleared nodes or start another
    // run.
    stopAllActions();
    clearTutorial();
    path_.clear();
    tutorialRunning_ = false;
    setBottomButtonShown(false);
    playTime = 0;
    runAudio("VisioMotor1_audio1");
    pLabelInstructions->setString(StaticMethods::getString("VisioMotor1_Instruction1"));
}

// ---------------------------------------------------------------- a trial

void VisioMotor1Test::onNextIteration()
{
    // After the last trial no new ball or path is made.
    if (currentIteration < iterations) initElements();
    stopSign_->setVisible(false);
    GenericTest::onNextIteration();
}

void VisioMotor1Test::replaceBall()
{
    // One ball at a time: the last trial's goes with the new one.
    if (ball_) ball_->removeFromParent();
    ball_ = TouchableBall::create(kBallFrame);
    ball_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    ball_->setVisible(false);
    playArea_->addChild(ball_, kBallZ);
}

// Closes any answer state left from before, then sets up a ball and a path. The ball must be
// replaced before runPrueba, which places and moves it without a check.
void VisioMotor1Test::initElements()
{
    pLabelInstructions->setString(StaticMethods::getString("VisioMotor1_Instruction1"));
    answerListener_->setEnabled(false);
    answering_ = false;
    replaceBall();
    setPauseEnabled(true);
    path_ = calculaPuntos(level_.points, level_.rule);
    runPrueba();
}

void VisioMotor1Test::runPrueba()
{
    if (path_.empty()) return;
    ball_->setPosition(gridPosition(path_[0]));
    ball_->setOpacity(255);
    ball_->setVisible(true);
    if (auto move = pathMovement()) ball_->runAction(move);
    // The movement runs on the ball and this schedule on the layer, so the ball keeps travelling
    // while it fades. At level 1 it is hidden from 15 s and stopped at 16 s, when the answer
    // opens.
    auto trial = Sequence::create({DelayTime::create(level_.visible), CallFunc::create([this] { hideBall(); }),
                                   DelayTime::create(level_.hidden), CallFunc::create([this] {
                                       stopBall();
                                       eleccion();
                                   })});
    runAction(trial);
}

void VisioMotor1Test::hideBall()
{
    // The fade takes half the hidden time, so it is over before stopBall ends the ball's actions;
    // a fade cut short would leave the ball partly visible.
    if (ball_) ball_->runAction(FadeOut::create(level_.hidden / 2));
}

void VisioMotor1Test::stopBall()
{
    if (ball_) ball_->stopAllActions();
    showStop();
}

void VisioMotor1Test::showStop()
{
    stopSign_->setVisible(true);
    Audio::get().playEffect(StaticMethods::getString("bell"), false, 1.0f, 0.0f, 1.0f);
}

// Opens the answer: answering_ and the listener are switched on together here and off together in
// endAnswer. The window runs as a tagged action, so that an early answer can cancel it.
void VisioMotor1Test::eleccion()
{
    startEventTemporizer();
    answering_ = true;
    answerListener_->setEnabled(true);
    pLabelInstructions->setString(StaticMethods::getString("VisioMotor1_Instruction2"));
    playVoice("VisioMotor1_audio2");
    setBottomButtonShown(true);
    auto window = Sequence::create({DelayTime::create(window_), CallFunc::create([this] { windowRanOut(); })});
    window->setTag(kWindowTag);
    runAction(window);
}

// The common close for a touch, the timeout and the button. Stopping the tagged window keeps
// windowRanOut from adding an omission to a trial already answered.
void VisioMotor1Test::endAnswer()
{
    answering_ = false;
    answerListener_->setEnabled(false);
    stopActionByTag(kWindowTag);
    setBottomButtonShown(false);
}

void VisioMotor1Test::windowRanOut()
{
    // The button gives up an answer that is open; with the window gone it
    // goes too.
    endAnswer();
    if (ball_) ball_->setVisible(false);
    contOmision();
    path_.clear();
    nextIteration();
}

void VisioMotor1Test::contOmision()
{
    ++omissionFails;
    stopEventTemporizer("O");
    // Takes off the time spent watching, so that only the time since the ball stopped counts. At
    // level 1, a playTime of 18.5 adds 18.5 - (15 + 1) = 2.5 s.
    effectiveTime += playTime - (level_.visible + level_.hidden);
}

// Scores the touch, closes the answer, then shows the ball again before the next trial. It returns
// false on every route, so the touch is never claimed.
bool VisioMotor1Test::onAnswerTouchBegan(Touch* touch, Event*)
{
    if (!answering_ || !ball_) return false;
    // The ball's position is relative to the play area, so the touch is brought into the same
    // space before measuring.
    const Vec2 p = playArea_->convertToNodeSpace(touch->getLocation());
    // The comparison is strict: a touch exactly on the radius is a fail.
    const bool hit = p.distance(ball_->getPosition()) < getHitRadius();
    if (hit) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
        Log::debug("ACIERTO");
        auto burst = ParticleSystem::createExplosion(200);
        // Quick and wide enough to be seen round the dot of the touch.
        ParticleConfig& look = burst->config();
        look.startColor = Color4B(ui::kGreen, 255);
        look.endColor = Color4B(ui::kForest, 40);
        look.speed = 170;
        look.speedVar = 70;
        look.life = 0.9f;
        look.lifeVar = 0.3f;
        look.startSize = 20;
        look.startSizeVar = 8;
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(p);
        playArea_->addChild(burst, kBurstZ);
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
        Log::debug("FALLO");
    }
    // Comes before the reveal, so a second touch during it finds answering_ false and is not
    // scored.
    endAnswer();
    // Hits and fails both add their time here, by the same sum as contOmision uses for omissions.
    effectiveTime += playTime - (level_.visible + level_.hidden);
    showAnswerMarks(p, hit);

    ball_->runAction(FadeIn::create(kRevealFade));
    // Waits for the 0.2 s fade and 3 s more, so the next trial is asked for 3.2 s after the touch.
    // The answer marks are gone by then.
    auto reveal = Sequence::create({DelayTime::create(kRevealFade + kRevealSeconds), CallFunc::create([this] {
                                        if (ball_) ball_->setVisible(false);
                                        pLabelInstructions->setString(
                                            StaticMethods::getString("VisioMotor1_Instruction1"));
                                        path_.clear();
                                        nextIteration();
                                    })});
    runAction(reveal);
    return false;
}

// Marks the touch in green or red and draws the circle it had to fall in. The circle uses
// getHitRadius, the same value the touch was tested against.
void VisioMotor1Test::showAnswerMarks(Vec2 touch, bool hit)
{
    // Each mark is drawn about its own origin, so it shrinks in place.
    auto dot = DrawNode::create();
    dot->drawDot({0, 0}, kDotRadius, Color4B(hit ? ui::kGreen : ui::kRed, 255));
    dot->setPosition(touch);
    dot->runAction(Sequence::create({ScaleTo::create(kMarkSeconds, 0.0f), RemoveSelf::create()}));
    playArea_->addChild(dot, kDotZ);

    // Waits until the dot has shrunk away, then shrinks too: the dot is gone after 0.8 s and the
    // circle after 1.6 s.
    auto circle = DrawNode::create();
    circle->drawCircle({0, 0}, getHitRadius(), kCircleSegments, Color4B(ui::kSlate, 160), kCircleRimWidth);
    circle->drawCircle({0, 0}, getHitRadius(), kCircleSegments, Color4B(ui::kWhite, 255), kCircleWidth);
    circle->setPosition(ball_->getPosition());
    circle->runAction(Sequence::create(
        {DelayTime::create(kMarkSeconds), ScaleTo::create(kMarkSeconds, 0.0f), RemoveSelf::create()}));
    playArea_->addChild(circle, kCircleZ);
}

// One button serves two states. The demonstration is checked first; while the ball moves or is
// being revealed, neither state holds and the press does nothing.
void VisioMotor1Test::menuRightBottomCallback(Node*)
{
    if (tutorialRunning_) {
        endTutorial();
        return;
    }
    // Only an open answer can be given up.
    if (!answering_) return;
    endAnswer();
    contOmision();
    nextIteration();
}


// ------------------------------------------------------------------- pause

void VisioMotor1Test::menuPauseCallback(Node* sender)
{
    GenericTest::menuPauseCallback(sender);
    // The layer's pause does not reach its children: the ball moves and
    // fades by actions of its own.
    if (ball_) ball_->pause();
}

void VisioMotor1Test::menuResumeCallback(Node* sender)
{
    GenericTest::menuResumeCallback(sender);
    // Matches the pause above; without it the ball would stay frozen while the layer's schedule
    // ran on.
    if (ball_) ball_->resume();
}

// --------------------------------------------------------------- the end

void VisioMotor1Test::generateResults()
{
    numberOfTargets = iterations;
    result = calculateResult(0);
    // Averages over all the trials, omissions included: times of 2, 3 and 10 s over three trials
    // give 5 s. With no iterations the result is 0 instead of a division by zero.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

// Gives an answer only while one is open, aimed at the ball's centre and carrying the seconds
// still left.
std::optional<framework::Answer> VisioMotor1Test::rightAnswer() const
{
    if (!answering_ || !ball_) return std::nullopt;
    // What is left of the window, by the window's own clock.
    const auto* window = dynamic_cast<const ActionInterval*>(getActionByTag(kWindowTag));
    // With a window of 10 s of which 4 have run, 6 remain. If the tagged action is not found the
    // full window is used, and the clamp below keeps an overrun from going negative.
    const double left = window ? window_ - window->getElapsed() : window_;
    return framework::Answer::tap(ballOnScreen(), static_cast<float>(std::max(0.0, left)));
}

} // namespace exercises
