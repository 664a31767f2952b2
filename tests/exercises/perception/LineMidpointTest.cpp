/*
 * Drives the line-midpoint exercise with seeded lines, taps and a hand-advanced clock, then
 * compares its counters, event string, nodes and JSON report with tables of cases. The tests first
 * wait until a line accepts an answer, except where they generate lines directly or time the whole
 * iteration. Cases within a test share one director and host, so they call moveOn before the next
 * launch, and those that count reports clear them too. Without generated assets the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PerceptionFixture.h"
#include "engine/render/ParticleSystem.h"
#include "exercises/perception/Perception3Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace perception_tests;
using exercises::Perception3Test;
using host::ContextManager;

namespace {

// Helpers for reaching an open line, aiming beside its midpoint and counting the nodes an answer
// adds.
class LineMidpointTest : public PerceptionFixture {
protected:
    // Returns null when the launch fails, which callers must check. A line that never comes is
    // recorded as a failure, but the pointer is still returned.
    Perception3Test* launchToLine(int level)
    {
        Perception3Test* t = launch<Perception3Test>(level);
        if (t) waitForLine(t);
        return t;
    }
    // Has to return void because ASSERT_TRUE leaves by a plain return; it ends this helper only,
    // not the test that called it.
    void waitForLine(Perception3Test* t) { ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); })) << "no line came"; }

    // A point `distance` from the midpoint, up or down towards the middle of
    // the screen (clear of the title bar and its pause button).
    Vec2 offMidpoint(const Perception3Test* t, float distance) const
    {
        // On a screen 1080 high, a midpoint at y 700 gives 700 - distance, while one at 540 or
        // lower gives y + distance.
        const Vec2 mid = t->getMidpoint();
        return mid + Vec2{0, mid.y > director->getVisibleSize().height / 2 ? -distance : distance};
    }

    // Counts direct children only, and a class derived from N counts as N.
    template <class N>
    int childrenOf(const Node* parent) const
    {
        return static_cast<int>(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                              [](const Ref<Node>& c) { return dynamic_cast<N*>(c.get()) != nullptr; }));
    }
};

TEST_F(LineMidpointTest, EveryLineIsLongEnoughInsideTheMarginsAndOrthogonalAtTheFirstLevels)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        float frameWidth;  // 1080 high: 16:9 and 20:9
        bool orthogonal;
    };
    const Case cases[] = {{1, 1920, true},   {2, 1920, true},   {3, 1920, false}, {10, 1920, false},
                          {1, 2400, true},   {2, 2400, true},   {4, 2400, false}, {10, 2400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", frame " + std::to_string(int(c.frameWidth)));
        director->setFrameSize({c.frameWidth, 1080});
        director->setDesignResolutionSize({1920, 1080});
        Perception3Test* t = launch<Perception3Test>(c.level);
        ASSERT_NE(t, nullptr);
        // Bounds come from the visible size after the launch, not from the frame width in the
        // table, since the line's coordinates are in design units rather than frame pixels.
        const float W = director->getVisibleSize().width, H = director->getVisibleSize().height;
        const float top = H - t->getTitleBackground()->getContentSize().height;
        int diagonal = 0, horizontal = 0, vertical = 0;
        // One launch serves 300 lines: generateLine is called directly, and reseeding before each
        // call makes a failing seed, printed with the check, repeatable.
        for (long seed = 1; seed <= 300; ++seed) {
            director->getRand48().seed48(seed);
            t->generateLine();
            const Vec2 a = t->getP1(), b = t->getP2();
            EXPECT_GE(a.distance(b), H / 2) << seed;
            // Checking the two ends is enough, because the allowed area is a rectangle and so
            // holds the whole segment between them.
            for (Vec2 p : {a, b}) {
                EXPECT_GE(p.x, 20) << seed;
                EXPECT_LE(p.x, W - 20) << seed;
                EXPECT_GE(p.y, 10) << seed;
                EXPECT_LE(p.y, top - 10) << seed;
            }
            // The comparison is exact, so a line even slightly off an axis counts as diagonal.
            if (a.y == b.y)
                ++horizontal;
            else if (a.x == b.x)
                ++vertical;
            else
                ++diagonal;
        }
        if (c.orthogonal) {
            EXPECT_EQ(diagonal, 0);
            // Each direction needs more than a fifth of the 300 lines, a loose bound that leaves
            // room for an uneven draw.
            EXPECT_GT(horizontal, 60) << "both directions come";
            EXPECT_GT(vertical, 60);
        } else {
            // Up to 49 of the 300 may still fall exactly on an axis.
            EXPECT_GT(diagonal, 250) << "any direction";
        }
        moveOn();
    }
}

// The hit zone is a disc of radius r = length × tolerance around the
// midpoint, open: a touch at exactly r misses, whatever its direction.
TEST_F(LineMidpointTest, ATouchHitsOnlyStrictlyInsideTheToleranceOfTheMidpoint)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // A line 1000 long: r is 100 at levels 1 to 3 (10 %) and 80 at level 4 (8 %).
    const Vec2 mid{960, 400};
    struct Case {
        int level;
        Vec2 offset;
        bool hit;
    };
    // The slanted offsets show that the zone is round: (-60, 80) is exactly 100 long and misses,
    // while (-59.5, 79.5) is about 99.3 long and hits. A square zone would accept both.
    const Case cases[] = {
        {1, {99, 0}, true},   {1, {100, 0}, false}, {1, {101, 0}, false},  {1, {0, -99}, true},
        {1, {0, -100}, false}, {1, {-60, 80}, false}, {1, {-59.5f, 79.5f}, true}, {4, {79, 0}, true},
        {4, {80, 0}, false},  {4, {0, 81}, false},  {1, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", offset (" + std::to_string(c.offset.x) + ", " +
                     std::to_string(c.offset.y) + ")");
        Perception3Test* t = launchToLine(c.level);
        ASSERT_NE(t, nullptr);
        // Replaces the drawn line with a known one from x 460 to 1460, so that the radius follows
        // from the level alone.
        t->showLine(mid - Vec2{500, 0}, mid + Vec2{500, 0});
        audio->clearCalls();
        // Read before the tap, since the count moves on with the touch itself and not when the
        // next line appears.
        const int iteration = t->getCurrentIteration();
        tap(mid + c.offset);
        EXPECT_EQ(t->getHits(), c.hit ? 1 : 0);
        EXPECT_EQ(t->getFails(), c.hit ? 0 : 1);
        EXPECT_EQ(t->getEventsArray(), c.hit ? "#H" : "#F");
        EXPECT_TRUE(effectPlayed(c.hit ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the touch ends the line";
        EXPECT_FALSE(t->isAnswerOpen()) << "one touch per line";
        // This would be a sure hit if the line still took answers, so a total of 1 shows it was
        // ignored.
        tap(mid);
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        moveOn();
    }
}

// A hit bursts in green at the touch; either answer shows the zone it had to
// land in and a disc where it landed; the line then shrinks into its
// midpoint and the next comes 2 s after the touch.
TEST_F(LineMidpointTest, AnAnswerShowsItsZoneAndTheNextLineComesTwoSecondsLater)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "miss");
        Perception3Test* t = launchToLine(4);
        ASSERT_NE(t, nullptr);
        // Holding a reference keeps the old line alive after the exercise drops it. Its scale and
        // parent can then still be read, and the next line cannot reuse its address, which the
        // later pointer comparison relies on.
        const Ref<DrawNode> line = t->getLine();
        const Vec2 mid = t->getMidpoint();
        const float r = t->getHitRadius();
        const Vec2 at = offMidpoint(t, hit ? r / 2 : r + 40);
        // Counted before the touch, so the two feedback shapes show as a difference and their
        // removal as a return to this number.
        const int shapes = childrenOf<DrawNode>(t);
        tap(at);
        EXPECT_EQ(childrenOf<DrawNode>(t), shapes + 2) << "the zone and the touch disc";
        EXPECT_EQ(childrenOf<ParticleSystem>(t), hit ? 1 : 0);
        for (const Ref<Node>& c : t->getChildren())
            if (auto* burst = dynamic_cast<ParticleSystem*>(c.get())) {
                EXPECT_EQ(burst->getPosition(), at);
                EXPECT_EQ(burst->config().totalParticles, Perception3Test::kBurstParticles);
                EXPECT_EQ(burst->config().startColor.rgb(), framework::ui::kGreen);
            }
        // From here the checks fall about 0.7, 1.2, 1.7 and 2.05 s after the touch: full size,
        // shrinking, removed, and the next line open.
        director->advance(0.7);
        EXPECT_FLOAT_EQ(line->getScale(), 1.0f) << "the line stays a moment";
        director->advance(0.5);
        EXPECT_GT(line->getScale(), 0.0f);
        EXPECT_LT(line->getScale(), 1.0f);
        // Halfway through, the midpoint must still map to itself while an end has come in by over
        // a tenth. Scaling about the node's origin alone would shift the midpoint as well.
        EXPECT_LT(line->convertToWorldSpace(mid).distance(mid), 0.5f) << "it shrinks into its midpoint";
        EXPECT_LT(line->convertToWorldSpace(t->getP1()).distance(mid), t->getP1().distance(mid) * 0.9f);
        director->advance(0.5);
        EXPECT_EQ(line->getParent(), nullptr) << "shrunk into its midpoint and gone";
        EXPECT_FALSE(t->isAnswerOpen());
        director->advance(0.35);
        EXPECT_TRUE(t->isAnswerOpen()) << "the next line";
        EXPECT_NE(t->getLine(), line.get());
        EXPECT_EQ(childrenOf<DrawNode>(t), shapes) << "the feedback has gone with the old line";
        moveOn();
    }
}

TEST_F(LineMidpointTest, ALineLeftUntilItsTimeRunsOutIsOneOmissionAndNoFail)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        int level;
        bool selfAdministered;
        float open;  // s from the line's start of iteration until its time-out
        float slack;  // the clock adds frames in single precision
    };
    // The time per line includes the 2 s before it is drawn.
    for (const Case& c : {Case{"level 1", 1, false, 17, 0.1f}, Case{"level 10", 10, false, 5, 0.1f},
                          Case{"self-administered", 10, true, 1000, 2}}) {
        SCOPED_TRACE(c.name);
        // Set in each case, to 0 as well as 1, and before the launch, so that an earlier case's
        // setting does not carry over.
        ContextManager::setSelfAdministratedTime(c.selfAdministered ? 1 : 0);
        Perception3Test* t = launch<Perception3Test>(c.level);
        ASSERT_NE(t, nullptr);
        // Timing starts with the iteration and not with the drawn line, which is why launchToLine
        // is not used here.
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }));
        // Stops just short of the limit and then steps just past it: at level 1 the checks fall at
        // 16.9 and 17.1 s, in the self-administered case at 998 and 1002 s.
        director->advance(c.open - c.slack);
        EXPECT_TRUE(t->isAnswerOpen());
        EXPECT_EQ(t->getEventsArray(), "");
        director->advance(2 * c.slack);
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_EQ(t->getTimeArray(), "") << "an omission has no time";
        EXPECT_EQ(t->getFails(), 0);
        EXPECT_EQ(t->getTimeExpired(), 1);
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_FALSE(t->isAnswerOpen());
        moveOn();
    }
}

TEST_F(LineMidpointTest, TheScoreIsHitsOverLinesAndOnlyAGoodOnePraises)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        int misses;  // the first lines, by a touch far from the middle
        int result;
        bool praised;
    };
    // The result is cut to a whole number: one miss in three lines gives 66, two in seven give 71.
    // The rows at 66 and 60 enclose the score at which praise begins.
    for (const Case& c : {Case{3, 0, 100, true}, Case{5, 2, 71, true}, Case{3, 1, 66, true}, Case{1, 1, 50, false},
                          Case{4, 2, 60, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", misses " + std::to_string(c.misses));
        Perception3Test* t = launch<Perception3Test>(c.level);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        for (int line = 0; line < t->getIterations(); ++line) {
            waitForLine(t);
            const Vec2 mid = t->getMidpoint();
            // Misses come first and land at one and a half radii. The last touch is a hit in each
            // row, so praise cannot depend on the final answer alone.
            tap(line < c.misses ? offMidpoint(t, t->getHitRadius() * 1.5f) : mid);
        }
        ASSERT_TRUE(t->isFinished());
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["exerciseID"].GetInt(), 14);
        EXPECT_EQ(d["result"].GetInt(), c.result);
        EXPECT_EQ(d["rawFails"].GetInt(), c.misses);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_EQ(positiveVoicePlayed(), c.praised);
        host.reports.clear();
        moveOn();
    }
}

// Effective time is the time lines were on show: neither the instruction
// (however long it is spoken) nor the pause before each line.
TEST_F(LineMidpointTest, EffectiveTimeIsTheTimeLinesWaitedForTheirTouch)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        double speech;
        double answerAfter;  // s after each line is drawn
        bool lastLeft;       // the last line runs out its time (8 s at level 4)
        double expected;
    };
    // The first two rows differ only in speech and both expect 7.5 s, so spoken time must not
    // count. The third expects 2 s for four answers plus the full 8 s of the line left alone.
    for (const Case& c : {Case{0, 1.5, false, 5 * 1.5}, Case{6, 1.5, false, 5 * 1.5}, Case{3, 0.5, true, 4 * 0.5 + 8}}) {
        SCOPED_TRACE("speech " + std::to_string(c.speech));
        host.speechSeconds = c.speech;
        Perception3Test* t = launch<Perception3Test>(4);
        ASSERT_NE(t, nullptr);
        for (int line = 0; line < 5; ++line) {
            waitForLine(t);
            // The last line gets no touch; the wait below lets its time run out and the exercise
            // finish.
            if (c.lastLeft && line == 4) break;
            director->advance(c.answerAfter);
            tap(t->getMidpoint());
        }
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 20));
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        // A frame or two per line: the touch lands on the next frame.
        EXPECT_NEAR(d["effectiveTime"].GetDouble(), c.expected, 0.2);
        // The divisor is all five lines, the omitted one included: in the third row 10 s gives an
        // average of 2 s.
        EXPECT_NEAR(d["averageReactionTime"].GetDouble(), d["effectiveTime"].GetDouble() / 5, 1e-4);
        // Five pauses of 2 s add at least 10 s, so the first row's total must exceed 17.5 s even
        // without speech.
        EXPECT_GT(d["totalTime"].GetDouble(), c.expected + 5 * 2) << "the total keeps the pauses";
        host.reports.clear();
        moveOn();
    }
}

} // namespace
