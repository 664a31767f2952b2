/*
 * Tests the bus timetable exercise on two levels. The first tests call its static functions
 * directly, for the clock text, the departures of the four lines and the rows merged from them,
 * and need no running exercise. The others launch it through the fixture and drive it with taps,
 * keys and simulated time, checking scores, colours, focus, layout and the final report. The right
 * option changes place from one timetable to the next, so they ask the exercise for it, and they
 * wait until its menu is active before they pick.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning2Test.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::Reasoning2Test;

namespace {

// Times are minutes since midnight. The hour has no leading zero but the minutes keep two digits:
// 545 is 9 hours and 5 minutes, so "9:05".
TEST(BusTimetableTextTest, TimesReadAsAClock)
{
    struct Case {
        int minutes;
        const char* text;
    };
    for (const Case& c : {Case{9 * 60 + 5, "9:05"}, Case{10 * 60 + 30, "10:30"}, Case{17 * 60, "17:00"},
                          Case{8 * 60 + 45, "8:45"}, Case{13 * 60 + 15, "13:15"}})
        EXPECT_EQ(Reasoning2Test::timeText(c.minutes), c.text) << c.minutes;
}

TEST(BusTimetableRowsTest, TheLinesDepartAtTheirIntervalsAndMergeInTimeOrder)
{
    const auto s = Reasoning2Test::generateSchedules();
    struct Line {
        int index, first, last, count;
    };
    for (const Line& l : {Line{0, 540, 1020, 9}, Line{1, 510, 1050, 7}, Line{2, 555, 1035, 7}, Line{3, 525, 1020, 12}}) {
        const auto& slot = s[static_cast<size_t>(l.index)];
        EXPECT_EQ(slot[0], l.first);
        EXPECT_EQ(slot[static_cast<size_t>(l.count) - 1], l.last);
        EXPECT_EQ(slot[static_cast<size_t>(l.count)], 0) << "zero-terminated";
    }

    struct Level {
        int level;
        size_t rows;
    };
    for (const Level& l : {Level{1, 9}, Level{3, 7}, Level{5, 13}, Level{6, 13}, Level{7, 12}, Level{9, 18}}) {
        const auto rows = Reasoning2Test::timetableRows(s, l.level);
        EXPECT_EQ(rows.size(), l.rows) << "level " << l.level;
        // Strictly less, so two lines that leave at the same minute must share one row instead of
        // taking two.
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].minutes, rows[i].minutes);
    }
    // Keeps only the rows whose line text holds a comma, those shared by two lines. They explain
    // the row counts above: at level 5 the 9 and 7 departures share three times, which leaves 16 -
    // 3 = 13 rows.
    auto joined = [](const std::vector<Reasoning2Test::Row>& rows) {
        std::vector<std::string> out;
        for (auto& r : rows)
            if (r.line.find(',') != std::string::npos) out.push_back(r.line + " at " + Reasoning2Test::timeText(r.minutes));
        return out;
    };
    EXPECT_EQ(joined(Reasoning2Test::timetableRows(s, 5)),
              (std::vector<std::string>{"1, 2 at 10:00", "1, 2 at 13:00", "1, 2 at 16:00"}));
    EXPECT_EQ(joined(Reasoning2Test::timetableRows(s, 10)), (std::vector<std::string>{"3, 4 at 13:15"}));
}

class BusTimetableTest : public ReasoningFixture {
protected:
    Reasoning2Test* start(int level)
    {
        Reasoning2Test* t = launch<Reasoning2Test>(level);
        // ASSERT_ cannot be used in a function that returns a value, so a failed launch is
        // recorded here and comes back as null. The callers assert on the pointer before they use
        // it.
        EXPECT_NE(t, nullptr);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isMenuActive(); }));
        }
        return t;
    }
    int wrongSlot(Reasoning2Test* t) { return t->getRightSlot() == 0 ? 1 : 0; }
};

TEST_F(BusTimetableTest, AWindowOfRowsWithOneHiddenAndOptionsStepsApart)
{
    struct Case {
        int level, rows, options, step;
        bool lineHidden;
    };
    // The step is in minutes. Of the levels tried here, only 9 hides the line as well as the time.
    for (const Case& c : {Case{1, 4, 3, 15, false}, Case{2, 4, 3, 30, false}, Case{4, 4, 3, 30, false},
                          Case{6, 6, 4, 30, false}, Case{8, 10, 4, 15, false}, Case{9, 10, 5, 5, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Reasoning2Test* t = start(c.level);
        ASSERT_NE(t, nullptr);
        const auto all = Reasoning2Test::timetableRows(t->getSchedules(), c.level);
        std::set<int> starts;
        for (int round = 0; round < 12; ++round) {
            ASSERT_EQ(static_cast<int>(t->getShownRows().size()), c.rows);
            starts.insert(t->getWindowStart());
            // The last row of the full timetable stays out of the window: at level 1 there are 9
            // rows and 4 are shown, so the start is at most 9 - 4 - 1 = 4 and the window ends at
            // index 7, not 8.
            EXPECT_LE(t->getWindowStart(), static_cast<int>(all.size()) - c.rows - 1);
            const int h = t->getHiddenRow();
            EXPECT_EQ(t->getShownTimes()[static_cast<size_t>(h)], "XX:XX");
            EXPECT_EQ(t->getShownLines()[static_cast<size_t>(h)] == "???", c.lineHidden);
            EXPECT_EQ(t->getAnswerText(), Reasoning2Test::timeText(t->getShownRows()[static_cast<size_t>(h)].minutes));
            const auto& options = t->getOptionMinutes();
            ASSERT_EQ(static_cast<int>(options.size()), c.options);
            // A set drops duplicates, so equal sizes mean that no time is offered twice.
            EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), options.size());
            int answers = 0;
            for (int m : options) {
                const int d = std::abs(m - t->getAnswerMinutes());
                if (d == 0) ++answers;
                // Options lie whole steps from the answer, within as many steps as there are
                // options. At level 1, for an answer of 10:00, 9:45 passes with a distance of 15,
                // while 10:10 fails as 10 is no multiple of 15.
                EXPECT_EQ(d % c.step, 0);
                EXPECT_LE(d, c.step * c.options);
            }
            EXPECT_EQ(answers, 1);
            EXPECT_EQ(options[static_cast<size_t>(t->getRightSlot())], t->getAnswerMinutes());
            EXPECT_EQ(t->optionLabel(t->getRightSlot())->getString(), t->getAnswerText());
            // Every shown row but the hidden one reads its departure.
            for (int i = 0; i < c.rows; ++i)
                if (i != h) {
                    EXPECT_EQ(t->getShownTimes()[static_cast<size_t>(i)],
                              Reasoning2Test::timeText(t->getShownRows()[static_cast<size_t>(i)].minutes));
                }
            // Deals a new timetable in the same exercise at once, without a pick or any time
            // passing, so that twelve random draws can be checked quickly.
            t->initElements();
        }
        // Over the twelve rounds the window must have started in at least two places, which a
        // fixed start would fail.
        EXPECT_GT(starts.size(), 1u);
    }
}

TEST_F(BusTimetableTest, APickScoresAndTheRightTimeShowsGreen)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        Reasoning2Test* t = start(1);
        ASSERT_NE(t, nullptr);
        const int slot = right ? t->getRightSlot() : wrongSlot(t);
        tap(t->optionWorldPosition(slot));
        EXPECT_EQ(t->getHits(), right ? 1 : 0);
        EXPECT_EQ(t->getFails(), right ? 0 : 1);
        EXPECT_TRUE(t->isAnswered());
        // With the menu closed and the next button hidden, the same timetable cannot be answered
        // twice.
        EXPECT_FALSE(t->isMenuActive());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        director->advance(0.6);
        // The right option turns green after a wrong pick too, so this is checked in both rounds;
        // red is only for the wrong option that was picked.
        EXPECT_EQ(t->optionFace(t->getRightSlot())->getChildren()[0]->getColor(), Color3B(70, 123, 64));
        if (!right) {
            EXPECT_EQ(t->optionFace(slot)->getChildren()[0]->getColor(), Color3B(174, 48, 71));
        }
        // Read while the answer is still on show; the next timetable must come within the 0.6 and
        // 1.5 seconds that follow the pick, and the count must rise by exactly one.
        const int iteration = t->getCurrentIteration();
        director->advance(1.5);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        EXPECT_EQ(t->getEventsArray(), right ? "#H" : "#F");
    }
}

TEST_F(BusTimetableTest, ATimeOutOrTheNextButtonRecordsOneOmission)
{
    for (bool timeOut : {true, false}) {
        SCOPED_TRACE(timeOut ? "time-out" : "next");
        Reasoning2Test* t = start(3);
        ASSERT_NE(t, nullptr);
        const int iteration = t->getCurrentIteration();
        if (timeOut) {
            // Long enough for the clock to run out once, yet too short for a second timetable to
            // run out as well, which would add another "#O".
            director->advance(46);
        } else {
            tap(t->getRBottomButton()->getPosition());
            director->advance(0.6);
            EXPECT_EQ(t->optionFace(t->getRightSlot())->getChildren()[0]->getColor(), Color3B(70, 123, 64));
            director->advance(1.5);
        }
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        // An omission is neither a hit nor a fail; it shows only in the events.
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
    }
}

TEST_F(BusTimetableTest, KeysMoveOverTheOptionsAndDownGoesToNext)
{
    Reasoning2Test* t = start(5);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Enter);  // nothing focused: nothing picked
    EXPECT_FALSE(t->isAnswered());
    key(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 3);
    // The frame's position is relative to the exercise, so it is converted before being compared
    // with the option's place in the world.
    EXPECT_EQ(t->convertToWorldSpace(t->getFocusFrame()->getPosition()), t->optionWorldPosition(3));
    key(KeyCode::DpadDown);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    key(KeyCode::Left);  // back to the options
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    // These presses end on slot 0, a known start from which as many Rights as the right slot's
    // index reach the answer: two for slot 2.
    for (int i = 0; i < 3; ++i) key(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 0);
    for (int i = 0; i < t->getRightSlot(); ++i) key(KeyCode::Right);
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 1);
    // From the continue focus, Enter gives the timetable up.
    ASSERT_TRUE(waitFor([t] { return t->isMenuActive(); }, 5));
    key(KeyCode::Down);
    key(KeyCode::Down);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    key(KeyCode::Enter);
    // Over but not answered is what tells giving up from picking an option.
    EXPECT_TRUE(t->isOver());
    EXPECT_FALSE(t->isAnswered());
}

TEST_F(BusTimetableTest, AnAnsweredTimetableIsNotEndedAgainByTheClock)
{
    Reasoning2Test* t = start(1);
    ASSERT_NE(t, nullptr);
    const int iteration = t->getCurrentIteration();
    tap(t->optionWorldPosition(t->getRightSlot()));
    // The clock is set to its limit while the answer is still on show. If it could end the
    // timetable a second time, the count would rise by two or an "#O" would follow the "#H".
    t->setPlayTime(t->getAvaibleTime());
    director->advance(2.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(BusTimetableTest, TenRowsAndTheHintFitAScreenWiderThan16By9)
{
    // The screen is widened before the launch, so the panels are laid out for it from the start.
    wide();
    Reasoning2Test* t = start(9);
    ASSERT_NE(t, nullptr);
    const Size panel = t->getLeftPanel()->getContentSize();
    for (auto& l : t->getRowLabels()) {
        const Rect box = l->getBoundingBox();
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), panel.height - 84);  // under the titles' line
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), panel.width);
    }
    ASSERT_NE(t->getTipLabel(), nullptr);
    EXPECT_LE(t->getTipLabel()->getBoundingBox().getMaxY(), t->getRightArea()->getContentSize().height);
}

TEST_F(BusTimetableTest, TheReportCountsPicksAndOmissions)
{
    Reasoning2Test* t = start(1);
    ASSERT_NE(t, nullptr);
    tap(t->optionWorldPosition(t->getRightSlot()));
    ASSERT_TRUE(waitFor([t] { return t->isMenuActive(); }));
    tap(t->optionWorldPosition(wrongSlot(t)));
    ASSERT_TRUE(waitFor([t] { return t->isMenuActive(); }));
    // The third timetable is left to run out. The wait before it makes sure the time is spent on a
    // live timetable and not on the feedback of the wrong pick.
    director->advance(46);
    // The report arrives only after the third timetable has ended, so it is waited for before it
    // is read.
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 56);
    EXPECT_EQ(r["rawHits"].GetInt(), 1);
    EXPECT_EQ(r["rawFails"].GetInt(), 1);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 1);
    EXPECT_STREQ(r["eventsArray"].GetString(), "#H#F#O");
}

} // namespace
