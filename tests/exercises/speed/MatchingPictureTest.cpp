/*
 * Plays the matching-picture exercise on a simulated clock and checks its rows, answers, timing,
 * score and handling of odd catalogues. A test launches the exercise, waits for the pictures,
 * picks a circle by its state and taps its position, then reads the counters, the event string or
 * the final report. An answer ends the trial at once, so the pictures must be awaited again before
 * the next circle is chosen. The random seed and a replacement catalogue both have to be in place
 * before the launch, because the names are loaded and the rows drawn from then on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SpeedFixture.h"
#include "engine/Log.h"
#include "exercises/speed/Speed4Test.h"
#include "framework/Catalogue.h"

using namespace engine;
using namespace speed_tests;
using exercises::ExteriorCircle;
using exercises::Speed4Test;

namespace {

// The helpers search for circles by what they hold, since the draw decides where the target, the
// other pictures and the empty circles land.
class MatchingPictureTest : public SpeedFixture {
protected:
    Speed4Test* launchToPictures(int level)
    {
        Speed4Test* t = launch<Speed4Test>(level);
        if (t) waitForPictures(t);
        return t;
    }
    // ASSERT_TRUE leaves only this helper, so after a timeout the calling test carries on with the
    // failure recorded. That plain return is also why the function is void.
    void waitForPictures(Speed4Test* t)
    {
        ASSERT_TRUE(waitFor([t] { return t->areImagesShown(); })) << "the pictures never came";
    }

    // Index of the first circle marked correct, or -1 when no circle is, as happens in a row
    // without names.
    int correctCircle(Speed4Test* t) const
    {
        for (size_t i = 0; i < t->getCircles().size(); ++i)
            if (t->getCircles()[i]->getCorrect()) return static_cast<int>(i);
        return -1;
    }
    // Looks among the wrong circles only: with `withImage` true it finds a picture that is not the
    // target, with false an empty circle. Gives -1 if there is none.
    int circleWhere(Speed4Test* t, bool withImage) const
    {
        for (size_t i = 0; i < t->getCircles().size(); ++i) {
            const ExteriorCircle& c = *t->getCircles()[i];
            if (!c.getCorrect() && c.getHasImage() == withImage) return static_cast<int>(i);
        }
        return -1;
    }
    // Needs a real index: the cast would turn a -1 from the finders into a huge one.
    Vec2 at(Speed4Test* t, int circle) const { return t->getCircles()[static_cast<size_t>(circle)]->getPosition(); }

    // The catalogue the exercise reads, replaced by a fixture of our own.
    void useCatalogue(const std::string& json)
    {
        const auto file = assets / Speed4Test::kCatalogueFile;
        // Removed even when nothing is written afterwards, so that an empty `json` stands for a
        // missing catalogue.
        std::filesystem::remove(file);
        if (json.empty()) return;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a launch reads it.
        std::ofstream(file) << json;
    }
    // Names that are pictures of the object atlases, from the real catalogue.
    std::vector<std::string> realNames() const
    {
        return framework::Catalogue::load(Speed4Test::kCatalogueFile).allNames();
    }
    // Builds a JSON array of strings: the names a and b give ["a","b"], and no names give [].
    // Nothing is escaped, so names must hold no quotes or backslashes.
    static std::string listOf(const std::vector<std::string>& names)
    {
        std::string out = "[";
        for (size_t i = 0; i < names.size(); ++i) out += (i ? ",\"" : "\"") + names[i] + "\"";
        return out + "]";
    }

    // What every trial's row must be: the pictures the level asks for (no more
    // than there are different names), the target once and marked correct,
    // every other picture a different object.
    void checkRow(Speed4Test* t, int expectedPictures)
    {
        std::vector<std::string> shown;
        int correct = 0;
        for (size_t i = 0; i < t->getCircles().size(); ++i) {
            const ExteriorCircle& c = *t->getCircles()[i];
            // The names run parallel to the circles, with an empty string for a circle that has no
            // picture.
            const std::string& name = t->getCircleNames()[i];
            EXPECT_EQ(c.getHasImage(), !name.empty());
            if (name.empty()) continue;
            shown.push_back(name);
            ASSERT_NE(c.getImage(), nullptr);
            EXPECT_TRUE(c.getImage()->isVisible());
            EXPECT_NE(c.getImage()->getSpriteFrame(), nullptr) << name << " has a picture";
            if (c.getCorrect()) {
                ++correct;
                EXPECT_EQ(name, t->getTargetName());
            }
        }
        EXPECT_EQ(correct, 1);
        EXPECT_EQ(static_cast<int>(shown.size()), expectedPictures);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), t->getTargetName()), 1) << "the target once";
        // A set drops repeats, so equal sizes mean that no name is shown twice.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "all different";
        ASSERT_NE(t->getCenterPicture(), nullptr);
        EXPECT_TRUE(t->getCenterPicture()->isVisible());
    }
};

TEST_F(MatchingPictureTest, EveryRowHasTheTargetOnceAndOtherObjectsInDistinctCircles)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level, pictures, trials;
        float response;
    };
    // Level 1, for example, must show two pictures in each of five trials, with 3.5 seconds to
    // respond.
    for (const Case& c : {Case{1, 2, 5, 3.5f}, Case{4, 4, 6, 3.0f}, Case{8, 7, 9, 1.6f}, Case{10, 8, 10, 1.2f}}) {
        for (long seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            // Seeded before the launch so that each row can be reproduced from the level and seed
            // in the trace.
            director->getRand48().seed48(seed);
            Speed4Test* t = launch<Speed4Test>(c.level);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getNames().size(), Speed4Test::kMaxNames) << "the landed catalogue has more than enough";
            EXPECT_EQ(t->getIterations(), c.trials);
            EXPECT_EQ(t->getNumberOfTargets(), c.trials);
            EXPECT_EQ(t->getNumberOfNonTargers(), c.trials);
            // The available time also covers the half second of empty circles before the pictures:
            // 3.5 + 0.5 = 4 seconds at level 1.
            EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.response + 0.5f);
            for (int trial = 0; trial < c.trials; ++trial) {
                waitForPictures(t);
                checkRow(t, c.pictures);
                // The tap on the target closes the trial, so after the last one the exercise must
                // already be finished.
                tap(at(t, correctCircle(t)));
            }
            EXPECT_TRUE(t->isFinished());
            moveOn();
        }
    }
}

TEST_F(MatchingPictureTest, ATouchOnACircleAnswersOnceAndOnlyThere)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class Where { Match, OtherPicture, EmptyCircle, Gap, BelowTheRow };
    struct Case {
        const char* name;
        Where where;
        const char* event;  // empty: no answer
    };
    const Case cases[] = {
        {"the matching picture", Where::Match, "#H"},
        {"another picture", Where::OtherPicture, "#F"},
        {"an empty circle", Where::EmptyCircle, "#F"},
        {"the gap between two circles", Where::Gap, ""},
        {"below the row", Where::BelowTheRow, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Speed4Test* t = launchToPictures(2);  // three pictures in eight circles
        ASSERT_NE(t, nullptr);
        const int match = correctCircle(t);
        ASSERT_GE(match, 0);
        Vec2 p;
        switch (c.where) {
        case Where::Match: p = at(t, match); break;
        case Where::OtherPicture: p = at(t, circleWhere(t, true)); break;
        case Where::EmptyCircle: p = at(t, circleWhere(t, false)); break;
        // Midway between the centres of two neighbouring circles, which must lie outside both
        // touch areas.
        case Where::Gap: p = (at(t, 2) + at(t, 3)) * 0.5f; break;
        // Straight below the match, so only the height can make this touch miss.
        case Where::BelowTheRow: p = at(t, match) - Vec2{0, 160}; break;
        }
        const int iteration = t->getCurrentIteration();
        // Cleared just before the tap so that a sound from an earlier case cannot satisfy the
        // check below.
        audio->clearCalls();
        tap(p);
        EXPECT_EQ(t->getEventsArray(), c.event);
        if (std::string(c.event).empty()) {
            EXPECT_EQ(t->getCurrentIteration(), iteration) << "nothing answered";
            // A miss leaves the trial open, so the child can still answer it.
            EXPECT_TRUE(t->dueAnswer());
            continue;
        }
        const bool hit = std::string(c.event) == "#H";
        EXPECT_TRUE(effectPlayed(hit ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the touch ends the trial at once";
        // A second touch before the next pictures answers nothing.
        tap(at(t, match));
        // Both the match and the first spot are tried again, so neither a late hit nor a repeat
        // may add an event.
        tap(p);
        EXPECT_EQ(t->getEventsArray(), c.event);
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        EXPECT_EQ(t->getOmissionFails(), 0) << "an answered trial is no omission";
    }
}

TEST_F(MatchingPictureTest, ATouchedCircleLightsForAMoment)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed4Test* t = launchToPictures(5);
    ASSERT_NE(t, nullptr);
    // The tap ends the trial, yet the light is followed on this same circle object, so it must
    // outlive the trial that it answered.
    ExteriorCircle* circle = t->getCircles()[static_cast<size_t>(correctCircle(t))].get();
    EXPECT_FALSE(circle->isLit());
    tap(circle->getPosition());
    EXPECT_TRUE(circle->isLit());
    director->advance(0.25);
    EXPECT_TRUE(circle->isLit());
    // Now 0.35 seconds after the tap: the light has to go out between 0.25 and 0.35 seconds.
    director->advance(0.1);
    EXPECT_FALSE(circle->isLit());
}

TEST_F(MatchingPictureTest, NoTouchIsAnOmissionWhenTheResponseTimeIsUp)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        float response;
    };
    for (const Case& c : {Case{1, 3.5f}, Case{10, 1.2f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Speed4Test* t = launch<Speed4Test>(c.level);
        ASSERT_NE(t, nullptr);
        // The clock is read as the first trial begins, so that the wait for the pictures measures
        // the empty phase alone.
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }));
        const double start = director->getTotalTime();
        waitForPictures(t);
        EXPECT_NEAR(director->getTotalTime() - start, 0.5, 1.5 * kFrame) << "the circles stay empty half a second";
        // Stops 0.05 seconds short of the limit, and the next advance ends 0.05 past it: 3.45 and
        // then 3.55 seconds at level 1.
        director->advance(c.response - 0.05);
        EXPECT_EQ(t->getEventsArray(), "");
        EXPECT_EQ(t->getCurrentIteration(), 1);
        director->advance(0.1);
        EXPECT_EQ(t->getEventsArray(), "#O");
        // An omission has no reaction time, so nothing is added here.
        EXPECT_EQ(t->getTimeArray(), "");
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_EQ(t->getTimeExpired(), 1);
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_FALSE(t->areImagesShown()) << "the next trial's empty half second";
        moveOn();
    }
}

TEST_F(MatchingPictureTest, FourHitsAndOneFailOfFiveScore72)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed4Test* t = launch<Speed4Test>(1);
    ASSERT_NE(t, nullptr);
    for (int trial = 0; trial < 5; ++trial) {
        waitForPictures(t);
        director->advance(0.5);
        // The third trial is answered on an empty circle, which puts the single #F in the middle
        // of the events.
        tap(at(t, trial == 2 ? circleWhere(t, false) : correctCircle(t)));
    }
    ASSERT_TRUE(t->isFinished());
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 75);
    // 4/5 × 0.5 × (2 − 1/5) × 100
    EXPECT_EQ(d["result"].GetInt(), 72);
    // The report gives percentages, not counts: four hits of five are 80 and one fail is 20.
    EXPECT_EQ(d["hits"].GetInt(), 80);
    EXPECT_EQ(d["fails"].GetInt(), 20);
    EXPECT_EQ(d["omissionFails"].GetInt(), 0);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#H#F#H#H");
    // Each trial: half a second empty, half a second to the touch; the empty
    // halves are not effective time.
    const double effective = d["effectiveTime"].GetDouble();
    EXPECT_NEAR(effective, 5 * 0.5, 0.1);
    // The average is taken over all five answers, the wrong one included, so it comes to about 0.5
    // seconds.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), effective / 5, 1e-4);
}

TEST_F(MatchingPictureTest, CataloguesOfEverySizeAndShapeServeTheDraws)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Read first, because useCatalogue replaces the very file these names come from.
    const std::vector<std::string> real = realNames();
    // The largest case slices up to the 200th name, so fewer would run the iterators past the end.
    ASSERT_GE(real.size(), 200u);
    auto first = [&](size_t n) { return std::vector<std::string>(real.begin(), real.begin() + static_cast<long>(n)); };
    struct Case {
        const char* name;
        std::string json;
        size_t names;       // kept by the exercise
        int pictures;       // per row at level 10
        size_t drawnFrom;   // how many of the first names the draws reach
    };
    const std::vector<std::string> two = first(2);
    // Level 10 asks for eight pictures, but a row is limited by the different names: three names
    // give three. A name listed twice counts twice among the names kept, yet the row shows only
    // two pictures. The 200 names are cut to 144, and only the first 143 of those may appear.
    const Case cases[] = {
        {"200 names over two categories",
         "{\"A\":" + listOf(first(120)) + ",\"B\":" + listOf({real.begin() + 120, real.begin() + 200}) + "}", 144, 8,
         143},
        {"10 names", "{\"A\":" + listOf(first(10)) + "}", 10, 8, 10},
        {"3 names", "{\"A\":" + listOf(first(3)) + "}", 3, 3, 3},
        {"one name listed twice", "{\"A\":" + listOf({two[0], two[1], two[0]}) + "}", 3, 2, 3},
        {"one name only", "{\"A\":" + listOf(first(1)) + "}", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCatalogue(c.json);
        for (long seed = 1; seed <= 4; ++seed) {
            director->getRand48().seed48(seed);
            Speed4Test* t = launch<Speed4Test>(10);
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(t->getNames().size(), c.names);
            const std::set<std::string> reachable(t->getNames().begin(),
                                                  t->getNames().begin() + static_cast<long>(c.drawnFrom));
            // Four trials are enough to sample the draws; the level has ten, so each run is left
            // unfinished when the next launch comes.
            for (int trial = 0; trial < 4; ++trial) {
                waitForPictures(t);
                checkRow(t, c.pictures);
                for (const std::string& n : t->getCircleNames()) {
                    if (!n.empty()) {
                        EXPECT_TRUE(reachable.count(n)) << n << " is past the names drawn from";
                    }
                }
                tap(at(t, correctCircle(t)));
            }
        }
    }
}

TEST_F(MatchingPictureTest, WithoutNamesTheCirclesStayEmptyAndTrialsStillEnd)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        std::string json;
        bool logged;
    };
    // An object whose member is no list is still valid, so it yields no names and logs no error,
    // unlike the other three.
    const Case cases[] = {
        {"malformed", "{\"A\": [\"perro\", ", true},
        {"not an object of lists", "[\"perro\"]", true},
        {"no lists in it", "{\"A\": 3}", false},
        {"missing", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCatalogue(c.json);
        std::vector<std::string> errors;
        auto previous = Log::setSink([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        Speed4Test* t = launch<Speed4Test>(3);
        // Restored before the assertion below, which may return early: the sink refers to
        // `errors`, which dies with this pass of the loop.
        Log::setSink(previous);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->getNames().empty());
        // Holds both ways: the first error line must start with "Error: " where one is expected,
        // and must not where none is.
        EXPECT_EQ(!errors.empty() && errors[0].rfind("Error: ", 0) == 0, c.logged);
        // The picture phase still comes, although there is nothing to show in it.
        waitForPictures(t);
        for (auto& circle : t->getCircles()) EXPECT_FALSE(circle->getHasImage());
        EXPECT_EQ(t->getCenterPicture(), nullptr);
        EXPECT_FALSE(t->dueAnswer()) << "nothing to match";
        tap(at(t, 0));
        EXPECT_EQ(t->getEventsArray(), "#F") << "an empty circle";
        waitForPictures(t);
        // Lets the second trial run out untouched, so trials without pictures end by time as well
        // as by a touch.
        director->advance(t->getResponseTime() + 0.1);
        EXPECT_EQ(t->getEventsArray(), "#F#O");
        moveOn();
    }
}

} // namespace
