/*
 * Plays the chameleon exercise through its phases on the director's clock: the appearances, the
 * spoken question, the answer window, the reveal and the next trial. Most tests launch a level,
 * wait until the exercise awaits an answer, then touch relative to the chameleon's last place or
 * let the window run out, and read the counters, events and report. Others step frame by frame and
 * turn changes of visibility into durations and counts. Each test is skipped when the generated
 * assets are absent. The exercise's own state decides when a touch counts, so waiting for the
 * question has to come before answering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpeedFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/speed/Speed2Test.h"

using namespace engine;
using namespace speed_tests;
using exercises::Speed2Test;
using exercises::TouchableAnimal;
using host::ContextManager;

namespace {

class ChameleonTest : public SpeedFixture {
protected:
    // Leaves the exercise with its answer window just open and the chameleon hidden. A failed
    // launch gives null, which the callers check.
    Speed2Test* launchToQuestion(int level)
    {
        Speed2Test* t = launch<Speed2Test>(level);
        if (t) waitForAnswer(t);
        return t;
    }
    void waitForAnswer(Speed2Test* t)
    {
        // ASSERT needs a void function, which is why this wait is separate from
        // launchToQuestion(). A failure leaves this helper, not the test that called it.
        ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); })) << "the question never came";
    }
    // The place stays readable while the chameleon is hidden, so a test can touch where it was
    // last seen.
    Vec2 chameleonPlace(Speed2Test* t) const { return t->getPlaces()[static_cast<size_t>(t->getChameleonPlace())]; }
    // Null counts as not shown, which lets levels without a second animal go through the same
    // checks.
    static bool shown(const Sprite* s) { return s && s->isVisible(); }
};

// Each appearance is 15 % shorter than the last, shown and hidden, measured
// on the director's clock.
TEST_F(ChameleonTest, LevelOneShowsAndHidesOnTheSpeedUpClock)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed2Test* t = launch<Speed2Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return shown(t->getChameleon()); }));
    std::vector<double> shows, hides;
    // Timing starts on the first frame that shows the chameleon, so the first entry is a full
    // showing.
    double since = director->getTotalTime();
    bool visible = true;
    const std::string question = host.texts["Speed2_Instruction2"];
    // The question's text marks the end of the appearances; the 60 s limit keeps the loop from
    // running on if it never comes.
    while (t->getPLabelInstructions()->getString() != question && director->getTotalTime() < 60) {
        director->step(kFrame);
        // Nothing is recorded until visibility flips. At a flip, the time since the last one
        // belongs to the state that has just ended, so it goes to shows if the chameleon was
        // visible and to hides if it was not.
        if (shown(t->getChameleon()) == visible) continue;
        (visible ? shows : hides).push_back(director->getTotalTime() - since);
        since = director->getTotalTime();
        visible = !visible;
    }
    hides.push_back(director->getTotalTime() - since);  // the last hide ends in the question
    // Each value is 0.85 times the one before: 1.0, 0.85, 0.7225, 0.614125. The hides start at 0.5
    // and shrink alike, so each is half of its showing.
    const std::vector<double> expectedShows = {1.0, 0.85, 0.7225, 0.614125};
    const std::vector<double> expectedHides = {0.5, 0.425, 0.36125, 0.3070625};
    ASSERT_EQ(shows.size(), expectedShows.size());
    ASSERT_EQ(hides.size(), expectedHides.size());
    for (size_t i = 0; i < shows.size(); ++i) {
        // Flips are noticed on whole frames, so a measured length can be off by about a frame at
        // its ends; the tolerance of one and a half frames absorbs that.
        EXPECT_NEAR(shows[i], expectedShows[i], 1.5 * kFrame) << "showing " << i;
        EXPECT_NEAR(hides[i], expectedHides[i], 1.5 * kFrame) << "hide " << i;
    }
}

TEST_F(ChameleonTest, EachLevelHasItsAppearancesAndSecondAnimal)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level, trials, appearances;
        int second;
        bool together;
        float window;
    };
    // The rows give level, trials, appearances, kind of second animal, together and window in
    // seconds. Levels 1 and 2 have no second animal yet still report together as true.
    const Case cases[] = {
        {1, 3, 4, Speed2Test::kNone, true, 10},      {2, 3, 5, Speed2Test::kNone, true, 10},
        {3, 3, 6, Speed2Test::kSquirrel, true, 10},  {6, 4, 7, Speed2Test::kSquirrel, false, 10},
        {7, 4, 8, Speed2Test::kLookAlike, true, 5},  {10, 4, 9, Speed2Test::kLookAlike, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Speed2Test* t = launch<Speed2Test>(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getIterations(), c.trials);
        EXPECT_EQ(t->getNumberOfTargets(), c.trials);
        EXPECT_EQ(t->isTogether(), c.together);
        EXPECT_FLOAT_EQ(t->getAnswerWindow(), c.window);
        int appearances = 0;
        bool visible = false;
        // The condition also counts: a change from hidden to shown is one appearance. It depends
        // on being called often enough to see each hidden gap, and visible must be updated after
        // the comparison.
        ASSERT_TRUE(waitFor([&] {
            if (shown(t->getChameleon()) && !visible) ++appearances;
            visible = shown(t->getChameleon());
            return t->isAwaitingAnswer();
        }));
        EXPECT_EQ(appearances, c.appearances);
        TouchableAnimal* second = t->getSecondAnimal();
        // Checks both directions: an animal where the level has one, and null where it has none.
        ASSERT_EQ(second != nullptr, c.second != Speed2Test::kNone);
        if (second) {
            EXPECT_FALSE(second->getIsTarget());
            // The picture tells the two kinds apart, since neither is a target.
            const char* frame = c.second == Speed2Test::kSquirrel ? "ardilla.png" : "camaleon1.png";
            EXPECT_EQ(second->getSpriteFrame(), director->service<SpriteFrameCache>().getSpriteFrameByName(frame));
        }
        EXPECT_TRUE(t->getChameleon()->getIsTarget());
    }
}

// Over seeds and the levels with a second animal: neither animal is placed
// where the other is, and a second animal shown late is gone when the next
// appearance starts, so its pending hide never cuts a later showing short.
TEST_F(ChameleonTest, TheSecondAnimalKeepsOffTheChameleonsPlaceAndNeverOutstaysItsAppearance)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    int placements = 0, lateShowings = 0;
    for (int level : {3, 4, 6, 8, 9, 10}) {
        for (long seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            // Seeded before the launch so that the places and timings drawn by the exercise can be
            // repeated for each of the 24 combinations of level and seed.
            director->getRand48().seed48(seed);
            Speed2Test* t = launch<Speed2Test>(level);
            ASSERT_NE(t, nullptr);
            bool chameleonShown = false, secondShown = false;
            // These three are copied when the second animal comes up, because the show time and
            // the appearance count have moved on if the next appearance is what removes it.
            double secondSince = 0;
            float secondShowTime = 0;
            int secondAppearance = -1;
            while (!t->isAwaitingAnswer() && director->getTotalTime() < 600) {
                director->step(kFrame);
                const bool c = shown(t->getChameleon()), s = shown(t->getSecondAnimal());
                // The flags hold the previous frame's state, so this is the frame on which the
                // chameleon comes up.
                if (c && !chameleonShown) {
                    ++placements;
                    EXPECT_NE(t->getChameleonPlace(), t->getSecondPlace());
                    // Fails only if the second animal was up on the previous frame and still is.
                    // One that comes up on this same frame belongs to the new appearance and
                    // passes.
                    EXPECT_FALSE(secondShown && s) << "the last appearance's second animal is still up";
                }
                if (s && !secondShown) {
                    ++placements;
                    EXPECT_NE(t->getSecondPlace(), t->getChameleonPlace());
                    secondSince = director->getTotalTime();
                    secondShowTime = t->getShowTime();
                    secondAppearance = t->getAppearancesMade();
                }
                if (!s && secondShown) {
                    const double lasted = director->getTotalTime() - secondSince;
                    // A changed count means the next appearance began and took the animal away, so
                    // its showing may be short. With the same count it must have lasted its full
                    // show time; anything less would point to a hide left over from earlier.
                    const bool cutByTheNext = t->getAppearancesMade() != secondAppearance;
                    if (cutByTheNext) ++lateShowings;
                    if (!cutByTheNext) {
                        EXPECT_NEAR(lasted, secondShowTime, 1.5 * kFrame) << "a showing cut short";
                    }
                }
                chameleonShown = c;
                secondShown = s;
            }
            ASSERT_TRUE(t->isAwaitingAnswer());
        }
    }
    // Guards against a test that passes because its checks hardly ran: the comparisons of places
    // above must have happened more than 300 times.
    EXPECT_GT(placements, 300);
    EXPECT_GT(lateShowings, 0) << "the seeds should show a second animal still up at the next appearance";
}

TEST_F(ChameleonTest, TheHitZoneIsTwiceTheChameleonAroundItsLastPlace)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Offsets in chameleon sizes (160 × 160), pointing towards the middle of
    // the screen so every touch lands on it.
    struct Case {
        const char* name;
        float dx, dy;  // in units of the chameleon's width and height
        float px, py;  // and extra points
        bool hit;
    };
    const Case cases[] = {
        {"the place itself", 0, 0, 0, 0, true},
        {"just inside sideways", 1, 0, -1, 0, true},
        {"on the side edge", 1, 0, 0, 0, true},
        {"just past the side", 1, 0, 1, 0, false},
        {"just inside up or down", 0, 1, 0, -1, true},
        {"just past up or down", 0, 1, 0, 1, false},
        {"the corner", 1, 1, 0, 0, true},
        {"past the corner", 1, 1, 1, 1, false},
        {"the next place over", 3.6f, 0, 0, 0, false},
    };
    // Each case gets its own seed, so the zone is tried around different places.
    long seed = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->getRand48().seed48(seed++);
        Speed2Test* t = launchToQuestion(1);
        ASSERT_NE(t, nullptr);
        const Vec2 p = chameleonPlace(t);
        const Size size = t->getChameleon()->getContentSize();
        ASSERT_FLOAT_EQ(size.width, 160);
        // The 1 point of slack keeps the comparison of floats from missing the left column.
        const float sx = p.x < t->getPlaces()[0].x + 1 ? 1.0f : -1.0f;  // the left column looks right
        const float sy = p.y < t->getPlaces()[4].y ? 1.0f : -1.0f;     // the bottom row looks up
        // With a width of 160, "on the side edge" lies 160 points from the place and is a hit,
        // while "just past the side" lies 161 away and is a miss. The zone therefore reaches 160
        // to both sides, 320 across, with its edges included. The next place over is 3.6 * 160 =
        // 576 points away.
        const Vec2 at{p.x + sx * (c.dx * size.width + c.px), p.y + sy * (c.dy * size.height + c.py)};
        // The geometry is checked first and then the same point is touched, so a wrong zone can be
        // told from a wrong handling of the touch.
        EXPECT_EQ(t->getHitZone().containsPoint(at), c.hit);
        audio->clearCalls();
        tap(at);
        EXPECT_EQ(t->getEventsArray(), c.hit ? "#H" : "#F");
        EXPECT_EQ(t->getHits(), c.hit ? 1 : 0);
        EXPECT_EQ(t->getFails(), c.hit ? 0 : 1);
        EXPECT_EQ(positiveVoicePlayed(), c.hit);
        EXPECT_EQ(negativeVoicePlayed(), !c.hit);
        EXPECT_FALSE(t->isAwaitingAnswer()) << "one touch answers";
        // A touch on the place itself would score a hit if the question were still open, so the
        // total of 1 shows that the first touch closed it.
        tap(p);
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
    }
}

TEST_F(ChameleonTest, AfterAnAnswerTheChameleonIsShownWhereItWasThenTheNextTrialStarts)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed2Test* t = launchToQuestion(2);
    ASSERT_NE(t, nullptr);
    const Vec2 p = chameleonPlace(t);
    EXPECT_FALSE(shown(t->getChameleon()));
    // Moving 500 points towards the middle leaves the hit zone, which ends at 160, and stays on
    // the screen.
    tap({p.x < 960 ? p.x + 500 : p.x - 500, p.y});
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_TRUE(shown(t->getChameleon()));
    EXPECT_EQ(t->getChameleon()->getPosition(), p);
    // The reveal lasts about 2 s: still up at 1.9, gone at 2.1. The question's text stays for
    // about 2 s more, and at 4.1 s the second trial has started with the first instruction back.
    director->advance(1.9);
    EXPECT_TRUE(shown(t->getChameleon()));
    director->advance(0.2);
    EXPECT_FALSE(shown(t->getChameleon()));
    EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["Speed2_Instruction2"]);
    EXPECT_EQ(t->getTrialsStarted(), 1);
    director->advance(2.0);
    EXPECT_EQ(t->getTrialsStarted(), 2);
    EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["Speed2_Instruction1"]);
}

TEST_F(ChameleonTest, NoTouchCountsBeforeTheQuestionHasBeenSpoken)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Set before the launch, so the question takes 2.5 s to speak. The two touches made after its
    // text appears, at 0.2 s and 2.2 s, both fall inside that time.
    host.speechSeconds = 2.5;
    Speed2Test* t = launch<Speed2Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return shown(t->getChameleon()); }));
    tap(t->getChameleon()->getPosition());  // while it appears
    const std::string question = host.texts["Speed2_Instruction2"];
    ASSERT_TRUE(waitFor([&] { return t->getPLabelInstructions()->getString() == question; }));
    const Vec2 p = chameleonPlace(t);
    director->advance(0.2);
    tap(p);  // while the question is spoken
    director->advance(2.0);
    tap(p);
    // Omissions are in the sum too, so an early touch may not use up the question in any way.
    EXPECT_EQ(t->getHits() + t->getFails() + t->getOmissionFails(), 0);
    EXPECT_FALSE(t->isAwaitingAnswer());
    EXPECT_FALSE(t->dueAnswer());
    waitForAnswer(t);
    // The same place now scores, which shows that the earlier touches were ignored and not stored.
    tap(p);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(ChameleonTest, AnUnansweredWindowEndsInOneOmissionAndTheReveal)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        bool selfAdministered;
        float window;
    };
    // Level 10 has a window of 5 s in the table of levels above; self-administered time stretches
    // it to 1000.
    for (const Case& c : {Case{1, false, 10}, Case{7, false, 5}, Case{10, true, 1000}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ContextManager::setSelfAdministratedTime(c.selfAdministered ? 1 : 0);
        host.reports.clear();
        Speed2Test* t = launchToQuestion(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAnswerWindow(), c.window);
        audio->clearCalls();
        // The two steps straddle the end of the window: 0.1 s before it the question is open, 0.1
        // s after it the omission is recorded.
        director->advance(c.window - 0.1);
        EXPECT_TRUE(t->isAwaitingAnswer());
        EXPECT_FALSE(shown(t->getChameleon()));
        director->advance(0.2);
        EXPECT_FALSE(t->isAwaitingAnswer());
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_EQ(t->getEventsArray(), "#O");
        // An omission adds an event but no reaction time.
        EXPECT_EQ(t->getTimeArray(), "");
        EXPECT_TRUE(negativeVoicePlayed());
        EXPECT_TRUE(shown(t->getChameleon())) << "the reveal";
        EXPECT_EQ(t->getChameleon()->getPosition(), chameleonPlace(t));
        // Answering time is effective time: the whole window here.
        EXPECT_NEAR(t->getEffectiveTime(), c.window, 0.05 + 0.001 * c.window);
        // Long enough for the reveal and the wait after it, so trial 2 has begun, but its own
        // window cannot have run out yet.
        director->advance(4.0);
        EXPECT_EQ(t->getTrialsStarted(), 2);
        EXPECT_EQ(t->getOmissionFails(), 1) << "one omission per window";
    }
}

TEST_F(ChameleonTest, TheReportScoresHitsOverTrials)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed2Test* t = launchToQuestion(1);
    ASSERT_NE(t, nullptr);
    // The three trials take known times: a hit after 1 s, a miss after 2 s and a window of 10 s
    // left to expire. They add up to 13 s of effective time, and a third of that, about 4.33 s, is
    // the average.
    director->advance(1.0);
    tap(chameleonPlace(t));
    // The touch closes the question at once, so this waits for the next trial's question instead
    // of returning on the old one.
    waitForAnswer(t);
    director->advance(2.0);
    const Vec2 p = chameleonPlace(t);
    tap({p.x < 960 ? p.x + 600 : p.x - 600, p.y});
    waitForAnswer(t);
    director->advance(10.1);
    // The last reveal and the wait after it have to pass before the exercise finishes and reports.
    director->advance(4.1);
    ASSERT_TRUE(t->isFinished());
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 19);
    // One hit in three trials, 33.3 %, is reported as 33.
    EXPECT_EQ(d["result"].GetInt(), 33);
    EXPECT_EQ(d["rawHits"].GetInt(), 1);
    EXPECT_EQ(d["rawFails"].GetInt(), 1);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 1);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#F#O");
    const double effective = d["effectiveTime"].GetDouble();
    EXPECT_NEAR(effective, 1.0 + 2.0 + 10.0, 0.1);
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), effective / 3, 1e-4);
}

// The appearances, the question's wait and the window are all the layer's:
// under the pause nothing moves on.
TEST_F(ChameleonTest, ThePauseHoldsBothAnimals)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed2Test* t = launch<Speed2Test>(8);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return shown(t->getSecondAnimal()); }));
    // The chameleon may be up or hidden when the second animal shows, so its state is recorded and
    // compared, not assumed.
    const bool chameleon = shown(t->getChameleon());
    const int made = t->getAppearancesMade(), chameleonAt = t->getChameleonPlace(), secondAt = t->getSecondPlace();
    t->menuPauseCallback(nullptr);
    director->advance(10);
    EXPECT_EQ(shown(t->getChameleon()), chameleon);
    EXPECT_TRUE(shown(t->getSecondAnimal()));
    EXPECT_EQ(t->getAppearancesMade(), made);
    EXPECT_EQ(t->getChameleonPlace(), chameleonAt);
    EXPECT_EQ(t->getSecondPlace(), secondAt);
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    waitForAnswer(t);
    t->menuPauseCallback(nullptr);
    // Longer than both the 5 s and the 10 s windows of the levels, so a window that ran on under
    // the pause would have ended in an omission.
    director->advance(20);
    EXPECT_TRUE(t->isAwaitingAnswer()) << "the window waits under the pause";
    EXPECT_EQ(t->getOmissionFails(), 0);
}

} // namespace
