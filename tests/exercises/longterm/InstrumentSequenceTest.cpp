/*
 * Plays the instrument memory exercise from launch to report: a sequence is heard, then repeated
 * by picking instruments from a grid, over three trials. Tests launch a level, let the fixture run
 * to the answer phase, answer by touch or key, and read the counters, the event string or the
 * parsed report. The length of a trial can depend on how the one before was answered, so it is
 * read again in each answer phase. The reports pile up in the host, and tests that read them after
 * several launches clear them between games.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LongTermFixture.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;
using namespace longterm_tests;

namespace {

class InstrumentSequenceTest : public LongTermFixture {
protected:
    // Runs the game on to the first trial's answer phase, when the sequence has been played and
    // input counts. Tests that need to see the listening phase or play several trials use launch
    // directly.
    MemoryLT2Test* start(int level)
    {
        MemoryLT2Test* t = launch<MemoryLT2Test>(level);
        return answering(t);
    }
    // Takes the oldest report, so a test that plays several games must clear host.reports before
    // each. With no report it gives an empty string, which the callers assert on before parsing.
    std::string report() const { return host.reports.empty() ? std::string() : host.reports.front(); }
    // Gives the cache's own frame object, so a test can tell by comparing pointers whether a
    // sprite shows a given picture.
    SpriteFrame* frame(const std::string& name) const
    {
        return director->service<SpriteFrameCache>().getSpriteFrameByName(name).get();
    }
};

// Over many seeds: N instruments of those in play, never one twice in a row,
// though one may come back later.
TEST_F(InstrumentSequenceTest, NoInstrumentPlaysTwiceInARow)
{
    for (int level : {2, 3, 6, 9}) {
        // Gathered over all 40 seeds of a level, since a single short sequence may well have no
        // repeat.
        bool recurs = false;
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            director->getRand48().seed48(seed);
            MemoryLT2Test* t = start(level);
            ASSERT_NE(t, nullptr);
            const auto& s = t->getSequence();
            ASSERT_EQ(static_cast<int>(s.size()), t->getLevel().length);
            for (size_t i = 0; i < s.size(); ++i) {
                EXPECT_TRUE(s[i] >= 0 && s[i] < t->getLevel().inPlay);
                if (i > 0) {
                    EXPECT_NE(s[i], s[i - 1]);
                }
                // The bound j + 1 < i leaves out the direct neighbour, which was checked above: at
                // i = 2 only s[0] is compared.
                for (size_t j = 0; j + 1 < i; ++j) recurs = recurs || s[j] == s[i];
            }
        }
        if (level >= 3) {
            EXPECT_TRUE(recurs) << "level " << level << ": an instrument may come back";
        }
    }
}

// A perfect game must score 100 whatever the level, including those where the sequence grows from
// trial to trial.
TEST_F(InstrumentSequenceTest, AllRightAtEveryLevelScoresFullMarks)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        MemoryLT2Test* t = launch<MemoryLT2Test>(level);
        int played = 0;
        for (int trial = 0; trial < MemoryLT2Test::kTrials; ++trial) {
            ASSERT_NE(answering(t), nullptr) << "trial " << trial;
            // The length is added before answering, because a right trial can lengthen the next.
            // At level 7 the sum is 4 + 5 + 6 = 15, and the hits must match it.
            played += t->getCurrentLength();
            answerAllRight(t);
        }
        // The game takes about 2 s to step on after the last answer, so the report is looked for
        // only after 2.5 s.
        director->advance(2.5);
        ASSERT_FALSE(report().empty());
        auto d = parse(report());
        EXPECT_EQ(d["result"].GetInt(), 100) << report();
        EXPECT_EQ(d["rawHits"].GetInt(), played) << "the sounds as played are the targets";
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_EQ(d["exerciseID"].GetInt(), 51);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0);
    }
}

// At levels 7 to 10 a trial answered all right lengthens the next; one with
// a wrong or a missing answer leaves it. Other levels never grow.
TEST_F(InstrumentSequenceTest, ASequenceGrowsOnlyAfterAnAllRightTrial)
{
    enum class Play { Right, OneWrong, OneMissing };
    // Only the first two trials vary, as the third has no successor to lengthen. The targets are
    // the sum of the three lengths.
    struct Case {
        int level;
        Play first, second;
        int lengths[3];
        int targets;
    };
    // In the third row, level 9 starts at 5, stays at 5 after the wrong answer and grows to 6
    // after the right trial: 5 + 5 + 6 = 16 targets.
    const Case cases[] = {
        {7, Play::Right, Play::Right, {4, 5, 6}, 15},
        {9, Play::Right, Play::Right, {5, 6, 7}, 18},
        {9, Play::OneWrong, Play::Right, {5, 5, 6}, 16},
        {8, Play::OneMissing, Play::OneWrong, {4, 4, 4}, 12},
        {5, Play::Right, Play::Right, {4, 4, 4}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host.reports.clear();
        MemoryLT2Test* t = launch<MemoryLT2Test>(c.level);
        const Play plays[3] = {c.first, c.second, Play::Right};
        int hits = 0, fails = 0;
        for (int trial = 0; trial < 3; ++trial) {
            ASSERT_NE(answering(t), nullptr);
            EXPECT_EQ(t->getCurrentLength(), c.lengths[trial]) << "trial " << trial;
            EXPECT_EQ(static_cast<int>(t->getSlots().size()), c.lengths[trial]);
            // Held for the whole trial, so that the loop's end and the test for the last position
            // do not depend on what the last answer changes in the game.
            const int n = t->getCurrentLength();
            for (int p = 0; p < n; ++p) {
                if (p == 0 && plays[trial] == Play::OneWrong) {
                    answer(t, wrongFor(t, p));
                    ++fails;
                } else if (p == n - 1 && plays[trial] == Play::OneMissing) {
                    // Pressed at the last position, with the others answered, the button leaves
                    // exactly one omission.
                    tap(t->getRBottomButton()->getPosition());
                } else {
                    answer(t, t->getSequence()[p]);
                    ++hits;
                }
            }
        }
        director->advance(2.5);
        ASSERT_FALSE(report().empty());
        auto d = parse(report());
        EXPECT_EQ(d["rawHits"].GetInt(), hits);
        EXPECT_EQ(d["rawFails"].GetInt(), fails);
        // For the level 8 row there are 3 + 3 + 4 = 10 hits and 1 fail out of 12, which leaves 1
        // omission; the result is 1000 / 12 = 83, rounded down by the integer division.
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), c.targets - hits - fails);
        EXPECT_EQ(d["result"].GetInt(), hits * 100 / c.targets);
    }
}

// Each answer turns its position's slot over to the instrument that played
// there, right or wrong; the next slot's number blinks.
TEST_F(InstrumentSequenceTest, EachAnswerTurnsItsSlotToTheRightInstrument)
{
    MemoryLT2Test* t = start(5);
    ASSERT_NE(t, nullptr);
    const auto sequence = t->getSequence();
    // The wrong answer comes first, so slot 0 shows that the picture follows the sequence and not
    // the player's choice.
    answer(t, wrongFor(t, 0));
    answer(t, sequence[1]);
    // Gives both turns time to finish; the scale and the visible side are checked as they are at
    // rest.
    director->advance(0.5);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& slot = *t->getSlots()[k];
        EXPECT_TRUE(slot.isTurned());
        EXPECT_FALSE(slot.getNumberLabel()->isVisible());
        EXPECT_LT(slot.getBox()->getLocalZOrder(), 0) << "the box behind the picture";
        EXPECT_EQ(slot.getSpriteFrame(), frame(exercises::kInstruments[sequence[k]].picture));
        EXPECT_FLOAT_EQ(slot.getScaleX(), exercises::SolutionInstrument::kPictureScale);
    }
    EXPECT_GT(t->getSlots()[2]->getNumberLabel()->getNumberOfRunningActions(), 0u) << "the next one blinks";
    EXPECT_FALSE(t->getSlots()[3]->isTurned());
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_STREQ(t->getEventsArray().c_str(), "#F#H");
}

// The answer time and the button end a trial alike: one "O" per position
// not answered and one step on, even when the button is pressed again in the
// 2 s that follow.
TEST_F(InstrumentSequenceTest, TimeOutAndButtonGiveOneOmissionPerPositionLeftAndOneStepOn)
{
    for (bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "button" : "answer time");
        MemoryLT2Test* t = start(6);
        ASSERT_NE(t, nullptr);
        // Kept from the start, so that the same spot can be tapped after the button has gone.
        const Vec2 button = t->getRBottomButton()->getPosition();
        answer(t, t->getSequence()[0]);
        answer(t, t->getSequence()[1]);
        const int iteration = t->getCurrentIteration();
        if (byButton)
            tap(button);
        else
            director->advance(t->getAnswerTime());
        // Level 6 plays five sounds. Two were answered, so the trial's end adds three omissions,
        // whichever way it came.
        EXPECT_FALSE(t->isAnswering());
        EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "gone with its trial";
        EXPECT_FALSE(t->getPLabelNext()->isVisible());
        // One tap at once and another a second later, both within the 2 s wait. A second ending
        // would add more "O" events or a second step on.
        tap(button);
        director->advance(1.0);
        tap(button);
        EXPECT_STREQ(t->getEventsArray().c_str(), "#H#H#O#O#O");
        director->advance(1.2);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "one next trial";
        // A step scheduled twice could still come late, so the count is checked again well after
        // the next trial has begun.
        director->advance(5);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        host.reports.clear();
    }
}

// Levels 4 to 6 and 9, 10: the grid is c × r with row 0 at the bottom;
// item f is column f / r, row f % r.
TEST_F(InstrumentSequenceTest, TheArrowsMoveTheFocusOverTheGridAndOffToTheButton)
{
    struct Case {
        int level;
        std::vector<KeyCode> keys;
        int focus;
        bool onButton;
    };
    // Level 5 has 3 columns and 2 rows. Left enters at the right column's bottom item, 2 × 2 + 0 =
    // 4, and a second Left takes off one column, giving 2. Down enters at the top left, 1. On the
    // button the index stays, so Up after Left and Right shows 4 again. Level 2 has a single row,
    // so Down enters at 0 and Up stays there.
    const Case cases[] = {
        {5, {KeyCode::Left}, 4, false},
        {5, {KeyCode::Right}, 0, false},
        {5, {KeyCode::DpadUp}, 0, false},
        {5, {KeyCode::Down}, 1, false},
        {5, {KeyCode::Right, KeyCode::Right}, 2, false},
        {5, {KeyCode::Left, KeyCode::Left}, 2, false},
        {5, {KeyCode::Right, KeyCode::Left}, 0, false},
        {5, {KeyCode::Right, KeyCode::Up}, 1, false},
        {5, {KeyCode::Down, KeyCode::Up}, 1, false},
        {5, {KeyCode::Down, KeyCode::DpadDown}, 0, false},
        {5, {KeyCode::Right, KeyCode::Down}, 0, true},
        {5, {KeyCode::Left, KeyCode::DpadRight}, 4, true},
        {5, {KeyCode::Left, KeyCode::Right, KeyCode::Up}, 4, false},
        {9, {KeyCode::Left}, 6, false},
        {9, {KeyCode::Left, KeyCode::Up}, 7, false},
        {2, {KeyCode::Down, KeyCode::Up, KeyCode::Right}, 1, false},
        {2, {KeyCode::Left, KeyCode::Right}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.keys.size()) + " keys");
        // A new game for each case, so that the first key finds nothing focused and enters the
        // grid by its own rule.
        MemoryLT2Test* t = start(c.level);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getContinueFocus()->isVisible(), c.onButton);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), !c.onButton);
    }
}

// Enter answers with the focused instrument; on the button it ends the
// trial; a trial's end takes the button's focus away, so the first Enter of
// the next trial is not lost on it.
TEST_F(InstrumentSequenceTest, EnterAnswersAndATrialsEndDropsTheButtonsFocus)
{
    MemoryLT2Test* t = start(5);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Enter);
    EXPECT_EQ(t->getAnswerPosition(), 0) << "no focus, no answer";
    key(KeyCode::Right);
    key(KeyCode::Enter);
    EXPECT_EQ(t->getAnswerPosition(), 1);
    // Item 0 may or may not be the instrument that played, depending on the draw, so only the sum
    // of hits and fails is certain.
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    // Stops before the last position, so that the trial is still open when the focus moves to the
    // button.
    for (int p = 1; p < t->getCurrentLength() - 1; ++p) answer(t, t->getSequence()[p]);
    // Focus on the button, then the last answer by touch.
    key(KeyCode::Down);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    // The touch ends the trial while the button has the focus, which is the state that must not
    // carry over.
    answer(t, t->getSequence()[t->getCurrentLength() - 1]);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    ASSERT_NE(answering(t), nullptr);
    key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 0) << "the first key of the trial moves on the grid";
    // Item 0 is in the bottom row, so Down goes to the button, and no position of this trial has
    // been answered.
    key(KeyCode::Down);
    key(KeyCode::DpadCenter);
    EXPECT_FALSE(t->isAnswering()) << "Enter on the button ends the trial";
    const std::string events = t->getEventsArray();
    std::string expected;
    for (int p = 0; p < t->getCurrentLength(); ++p) expected += "#O";
    // The string still holds the first trial's events, so only its tail, one "#O" per position of
    // this trial, is compared.
    EXPECT_EQ(events.substr(events.size() - expected.size()), expected) << events;
}

// Without a host nothing is heard and no text names a picture: the game
// still runs through, showing each instrument's own picture while it plays.
TEST_F(InstrumentSequenceTest, LevelsOneAndTwoRunWithoutAHost)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        host.texts.clear();
        host.reports.clear();
        // Launched without waiting for the answer phase, so that the loop below can watch the
        // listening phase frame by frame.
        MemoryLT2Test* t = launch<MemoryLT2Test>(level);
        // The first sound "ends" at once; for that moment the picture of
        // what played shows.
        bool pictureSeen = false;
        // Stops as soon as answers are accepted, or after 150 frames, so a game that hangs cannot
        // hold the test up.
        for (int f = 0; f < 150 && !t->isAnswering(); ++f) {
            if (Sprite* p = t->getListeningPicture()) {
                pictureSeen = true;
                bool ofTheSequence = false;
                for (int s : t->getSequence())
                    ofTheSequence = ofTheSequence || p->getSpriteFrame() == frame(exercises::kInstruments[s].picture);
                EXPECT_TRUE(ofTheSequence) << "the instrument's own picture";
            }
            director->step(kFrame);
        }
        // Without this check the test would pass even if no picture ever showed, since the
        // comparison in the loop would never run.
        EXPECT_TRUE(pictureSeen);
        for (int trial = 0; trial < 3; ++trial) {
            ASSERT_NE(answering(t), nullptr);
            EXPECT_EQ(t->getListeningPicture(), nullptr) << "gone once all have played";
            answerAllRight(t);
        }
        director->advance(2.5);
        ASSERT_FALSE(report().empty());
        EXPECT_EQ(parse(report())["result"].GetInt(), 100);
    }
}

// The table is checked through a started game, with the normal answer time and with the
// self-administered one, which is a hundredfold: 15 s at level 8 becomes 1500 s.
TEST_F(InstrumentSequenceTest, TheLevelTableSetsTheTrialsGridAndAnswerTime)
{
    struct Case {
        int level;
        int length, columns, rows, inPlay;
        float time;
        bool growing;
    };
    const Case cases[] = {{1, 1, 4, 1, 4, 10, false}, {3, 3, 4, 1, 4, 10, false}, {4, 3, 3, 2, 6, 10, false},
                          {6, 5, 3, 2, 6, 10, false}, {8, 4, 3, 2, 6, 15, true},  {10, 5, 4, 2, 8, 15, true}};
    for (int self : {0, 1}) {
        host::ContextManager::setSelfAdministratedTime(self);
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " self " + std::to_string(self));
            MemoryLT2Test* t = start(c.level);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getIterations(), 3);
            EXPECT_EQ(t->getCurrentLength(), c.length);
            EXPECT_EQ(t->getLevel().growing, c.growing);
            EXPECT_FLOAT_EQ(t->getAnswerTime(), c.time * (self ? 100.0f : 1.0f));
            ASSERT_EQ(static_cast<int>(t->getItems().size()), c.inPlay);
            // Sets keep distinct values, so their sizes count columns and rows. This needs items
            // of one column to share exactly the same x, and items of one row the same y.
            std::set<float> xs, ys;
            for (int n = 0; n < c.inPlay; ++n) {
                const Vec2 p = t->getItemWorldPosition(n);
                xs.insert(p.x);
                ys.insert(p.y);
                EXPECT_EQ(t->getItems()[n]->getTag(), MemoryLT2Test::kItemTag + n);
                // Items run up each column, so n - 1 lies just below n unless n starts a column.
                // With one row n % 1 is 0 and nothing is compared.
                if (n > 0 && n % c.rows != 0) {
                    EXPECT_GT(p.y, t->getItemWorldPosition(n - 1).y) << "rows go up";
                }
            }
            EXPECT_EQ(static_cast<int>(xs.size()), c.columns);
            EXPECT_EQ(static_cast<int>(ys.size()), c.rows);
            EXPECT_EQ(t->getTestId(), 51);
            // Three matches the growth of a perfect game over its three trials, 0 + 1 + 2 sounds:
            // 5 + 6 + 7 = 18 against 3 × 5 = 15. The value is the same at levels that do not grow.
            EXPECT_EQ(t->calculateExtraTargets(), 3);
        }
    }
}

// The slots on the staff, the grid, the title bar and the button keep clear
// of each other, on 16:9 and wider screens, with the longest sequence.
TEST_F(InstrumentSequenceTest, TheStaffHoldsSevenSlotsAndEverythingStaysOnScreen)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (Size frameSize : {Size{1920, 1080}, Size{2400, 1080}}) {
        // The screen is set before the launch, so that the game lays itself out for it.
        director->setFrameSize(frameSize);
        director->setDesignResolutionSize({1920, 1080});
        SCOPED_TRACE(frameSize.width);
        host.reports.clear();
        // Level 9 starts at five sounds, and two trials answered all right bring the third to
        // seven, the longest sequence.
        MemoryLT2Test* t = launch<MemoryLT2Test>(9);
        for (int trial = 0; trial < 2; ++trial) {
            ASSERT_NE(answering(t), nullptr);
            answerAllRight(t);
        }
        ASSERT_NE(answering(t), nullptr);
        ASSERT_EQ(t->getCurrentLength(), 7);
        const Rect title = t->getTitleBackground()->getBoundingBox();
        const Rect staff = t->getStaff()->getBoundingBox();
        // The staff's box is in the strip's coordinates, while the title bar is measured on the
        // screen. Only the origin is converted, and the size is taken over as it is, which holds
        // as long as the strip is not scaled.
        const Vec2 staffAt = t->getStaffStrip()->convertToWorldSpace(staff.origin);
        const Rect staffWorld(staffAt, staff.size);
        EXPECT_LE(staffWorld.getMaxY(), title.getMinY());
        EXPECT_GE(staffWorld.getMinX(), 0);
        EXPECT_LE(staffWorld.getMaxX(), director->getVisibleSize().width);
        // Below any position on the staff, so the first slot passes; from then on it holds the
        // right edge of the slot before.
        float lastRight = -1;
        for (auto& slot : t->getSlots()) {
            const Rect box = slot->getBox()->getBoundingBox();
            // Both corners are converted, so that a scale on the slot or its parents is counted in
            // the box's width and height.
            const Vec2 lo = slot->convertToWorldSpace(box.origin), hi = slot->convertToWorldSpace(box.origin + Vec2{box.size.width, box.size.height});
            EXPECT_GE(lo.x, staffWorld.getMinX());
            EXPECT_LE(hi.x, staffWorld.getMaxX());
            EXPECT_GE(lo.y, staffWorld.getMinY());
            EXPECT_LE(hi.y, staffWorld.getMaxY());
            // Neighbouring boxes may touch or overlap by up to half a unit, which leaves room for
            // rounding.
            EXPECT_GE(lo.x + 0.5f, lastRight) << "slots side by side";
            lastRight = hi.x;
        }
        const Rect button = t->getRBottomButton()->getBoundingBox();
        for (int n = 0; n < static_cast<int>(t->getItems().size()); ++n) {
            const Rect item = t->getItems()[n]->getBoundingBox();
            // The items' boxes are in the answer menu's coordinates and need the same conversion
            // before they are compared with the staff and the button.
            const Rect world(t->getAnswerMenu()->convertToWorldSpace(item.origin), item.size);
            EXPECT_GE(world.getMinY(), 0);
            EXPECT_LE(world.getMaxY(), staffWorld.getMinY());
            EXPECT_FALSE(world.intersectsRect(button));
        }
    }
}

} // namespace
