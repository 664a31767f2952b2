/*
 * Runs a series of lines whose midpoint the user has to touch. onNextIteration closes the line
 * before and schedules generateLine, which draws random ends until they are far enough apart and
 * hands them to showLine. A touch then goes through onTouchBegan to answer, which scores it, shows
 * the feedback and asks for the next iteration. The touch listener's enabled state doubles as the
 * mark of an open question, so code that opens or closes a line has to switch it.
 */
#include "exercises/perception/Perception3Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

struct LineLevel {
    int lines;
    float seconds;  // to answer, the pause before the line not included
    int tolerance;  // % of the line's length
    bool orthogonal;
};

constexpr LineLevel kLevels[10] = {
    // lines seconds tolerance orthogonal
    {2, 15, 10, true},
    {2, 15, 10, true},
    {3, 10, 10, false},
    {5, 8, 8, false},
    {7, 6, 5, false},
    {7, 6, 5, false},
    {7, 5, 5, false},
    {9, 4, 4, false},
    {9, 4, 4, false},
    {9, 3, 4, false},
};

// Self-administered: the line waits for the user.
constexpr float kSelfAdministeredFactor = 200;

constexpr int kLineZ = 10, kMidpointDiscZ = 11, kTouchDiscZ = 12, kBurstZ = 20;
constexpr const char* kGenerateLineKey = "generateLine";

const Color4B kBlack{0, 0, 0, 255};

} // namespace

// ---------------------------------------------------------------- set-up

bool Perception3Test::init()
{
    initUICommons();
    setPauseText(StaticMethods::getString("Perception3_Description"));
    functionId = 9;
    testId = kTestId;
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("Perception3_Instruction1"));

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    // Off until showLine has drawn a line, so touches during the instruction and the pauses are no
    // answers.
    touchListener_->setEnabled(false);
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Perception3_audio1");
    return true;
}

void Perception3Test::loadConfig()
{
    GenericTest::loadConfig();
    // Levels outside 1 to 10 take the nearest row: 0 uses the first, 12 the last.
    const LineLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = level.lines;
    // Level 4 gives 8 + 2 = 10 s. Self-administered, the whole sum is multiplied, to 2000 s, while
    // the pause itself stays at kPause.
    avaibleTime = level.seconds + kPause;
    tolerance_ = level.tolerance;
    orthogonal_ = level.orthogonal;
    numberOfTargets = iterations;
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
}

// ------------------------------------------------------------- the lines

void Perception3Test::onNextIteration()
{
    touchListener_->setEnabled(false);
    const bool lineShown = currentIteration > 0;
    // No answer to a shown line is logged as an omission. answer raises answers_ before it asks
    // for the next iteration, so an answered line is not logged a second time here.
    if (lineShown && answers_ == 0) stopEventTemporizer("O");
    if (currentIteration < iterations) {
        // Staying and shrinking take 0.8 + 0.8 = 1.6 s, less than the 2 s pause, so the old line
        // is gone before the next is drawn. The last line is left in place.
        if (lineShown && line_) shrinkAway(line_.get(), getMidpoint(), kFeedbackStay);
        scheduleOnce([this](float) { generateLine(); }, kPause, kGenerateLineKey);
    }
    answers_ = 0;
    GenericTest::onNextIteration();
    if (currentIteration == 1) timeBeforeFirstLine_ = totalSpentTime;
}

Vec2 Perception3Test::randomPoint() const
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    // Two statements: x is drawn before y on every compiler.
    const float x = kSideMargin + randomFraction() * (W - 2 * kSideMargin);
    const float y = kEndMargin + randomFraction() * (H - T - 2 * kEndMargin);
    return {x, y};
}

void Perception3Test::generateLine()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Vec2 p1, p2;
    // Repeats until the ends are at least H / 2 apart. An orthogonal line shares y or x between
    // its ends, at even chance. The loop can end only if the area allows that length: with H =
    // 1000 and T = 100 a vertical line can reach 880, above the 500 needed.
    do {
        p1 = randomPoint();
        if (orthogonal_) {
            if (randomFraction() > 0.5f)
                p2 = {kSideMargin + randomFraction() * (W - 2 * kSideMargin), p1.y};
            else
                p2 = {p1.x, kEndMargin + randomFraction() * (H - T - 2 * kEndMargin)};
        } else {
            p2 = randomPoint();
        }
    } while (calcDistanceUnits(p1, p2) < H / 2);
    showLine(p1, p2);
}

void Perception3Test::showLine(Vec2 p1, Vec2 p2)
{
    p1_ = p1;
    p2_ = p2;
    line_ = DrawNode::create();
    line_->drawSegment(p1_, p2_, kLineRadius, kBlack);
    addChild(line_, kLineZ);
    touchListener_->setEnabled(true);
    startEventTemporizer();
}

float Perception3Test::calcDistanceUnits(Vec2 a, Vec2 b) { return a.distance(b); }

float Perception3Test::getHitRadius() const
{
    return calcDistanceUnits(p1_, p2_) * static_cast<float>(tolerance_) / 100.0f;
}

// --------------------------------------------------------------- answers

bool Perception3Test::onTouchBegan(Touch* touch, Event*)
{
    if (!isAnswerOpen() || isFinished()) return false;
    answer(touch->getLocation());
    return true;
}

void Perception3Test::answer(Vec2 at)
{
    const Vec2 mid = getMidpoint();
    const float r = getHitRadius();
    const bool hit = calcDistanceUnits(at, mid) < r;
    if (hit) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
        auto burst = ParticleSystem::createExplosion(kBurstParticles);
        burst->config().startColor = Color4B(ui::kGreen, 255);
        burst->config().endColor = Color4B(ui::kGreen, 0);
        burst->config().speed = kBurstSpeed;
        burst->setPosition(at);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kBurstZ);
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    ++answers_;
    startEventTemporizer();

    // Where the middle was and how near it had to be, and where the touch landed.
    auto zone = DrawNode::create();
    // Uses the radius of the hit test, so the disc shows just the area that was accepted.
    zone->drawDot({0, 0}, r, Color4B(ui::kWhite, 255));
    zone->setPosition(mid);
    addChild(zone, kMidpointDiscZ);
    shrinkAway(zone.get(), mid, kFeedbackStay);
    auto mark = DrawNode::create();
    mark->drawDot({0, 0}, kTouchDiscRadius, Color4B(hit ? ui::kGreen : ui::kRed, 255));
    mark->setPosition(at);
    addChild(mark, kTouchDiscZ);
    shrinkAway(mark.get(), at, 0);

    nextIteration();
}

void Perception3Test::shrinkAway(Node* node, Vec2 into, float after)
{
    // Shapes are drawn about the node's origin, so scaling to 0 while moving
    // the origin to `into` draws every point into it.
    node->runAction(Sequence::create(DelayTime::create(after),
                                     Spawn::create(ScaleTo::create(kShrinkTime, 0.0f), MoveTo::create(kShrinkTime, into)),
                                     RemoveSelf::create()));
}

std::optional<framework::Answer> Perception3Test::rightAnswer() const
{
    if (!isAnswerOpen()) return {};
    return framework::Answer::tap(getMidpoint(), std::max(0.0f, avaibleTime - playTime));
}

// ---------------------------------------------------------------- the end

void Perception3Test::generateResults()
{
    // Lines neither hit nor failed: 7 lines with 4 hits and 1 fail leave 2.
    omissionFails = numberOfTargets - fails - hits;
    result = calculateResult(0);
    if (result > 60) launchPositiveVoice();
    // The instruction and the pause before each line are no answering time.
    effectiveTime = totalSpentTime - timeBeforeFirstLine_ - kPause * static_cast<float>(iterations);
    // With 5 lines, 50 s in total and 12 s before the first, effectiveTime is 50 - 12 - 10 = 28 s
    // and the average 5.6 s.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
