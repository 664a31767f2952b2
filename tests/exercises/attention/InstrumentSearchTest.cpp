/*
 * Runs the guitar search trial by trial, with six places for pictures and six answer buttons, one
 * for each place. The helpers step frame by frame to a known state: launchToStrip() stops where
 * the exercise waits for a touch, launchToTrial() gives that touch, and waitForTrial() runs on to
 * a given trial, counted from 1. From there the tests answer by touch or key, or let the trial run
 * out, and check the pictures, button colours, focus, counts and final report. Random choices are
 * checked against the level table and over several fixed seeds, not against single expected
 * layouts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/attention/Atention9Test.h"

using namespace engine;
using namespace attention_tests;
using exercises::Atention9Test;

namespace {

// Expected tints: the right button once answered, a button pressed wrongly, a button without an
// answer, and the pictures of the dark levels.
constexpr Color3B kRight{35, 110, 32};
constexpr Color3B kWrong{160, 17, 39};
constexpr Color3B kButton{95, 100, 117};
constexpr Color3B kDark{50, 50, 50};

// Brings the exercise to a chosen state and compares sprites with the picture tables. The launch
// helpers return null when the strip is not reached, so callers check the pointer before using it.
class InstrumentSearchTest : public SearchFixture<Atention9Test> {
protected:
    // Up to the start strip, which waits for a touch.
    Atention9Test* launchToStrip(int level)
    {
        Atention9Test* t = launch(level);
        // isStarted() is true while the strip waits and turns false once it is touched. The limit
        // of 600 frames turns an exercise that never gets there into a failure instead of an
        // endless loop.
        for (int frames = 0; t && !t->isStarted() && frames < 600; ++frames) director->step(kFrame);
        return t && t->isStarted() ? t : nullptr;
    }

    // Up to the first trial's pictures.
    Atention9Test* launchToTrial(int level)
    {
        Atention9Test* t = launchToStrip(level);
        if (!t) return nullptr;
        // The middle of the 1920 × 1080 design area.
        tap({960, 540});
        // A failed assertion inside waitForTrial() leaves only that function, so the pointer is
        // returned even then, with the failure already recorded.
        waitForTrial(t, 1);
        return t;
    }

    // Returns at once if the trial is already running, but fails if it has passed, so trials must
    // be asked for in rising order. It returns void because the ASSERT macros need that.
    void waitForTrial(Atention9Test* t, int trial)
    {
        for (int frames = 0; t->getCurrentIteration() < trial && frames < 1200; ++frames) director->step(kFrame);
        ASSERT_EQ(t->getCurrentIteration(), trial);
    }

    void pressButton(Atention9Test* t, int i) { tap(t->getButtonWorldPosition(i)); }

    // Compares frame pointers, which works because the sprite and this lookup get the same frame
    // object from the cache.
    bool frameIs(const Sprite* s, const char* name) const
    {
        return s->getSpriteFrame() == director->service<SpriteFrameCache>().getSpriteFrameByName(name).get();
    }
    // Gives the row of the table whose picture the sprite shows, or -1 if none does. Taking the
    // array by reference fixes its length at three, so a table of another size would not compile.
    int tableIndex(const Sprite* s, const char* const (&table)[3]) const
    {
        for (int k = 0; k < 3; ++k)
            if (frameIs(s, table[k])) return k;
        return -1;
    }
};

// Over every trial of a few runs of each level: as many distractors as the
// level says, each in a place of its own away from the guitar, from the
// table the level says, dark at levels 8 to 10.
TEST_F(InstrumentSearchTest, EveryTrialShowsTheGuitarAndTheLevelsDistractors)
{
    for (int level = 1; level <= 10; ++level) {
        const auto& row = exercises::kInstrumentSearchLevels[level - 1];
        // Both sets gather over all trials and seeds of one level and are judged at its end, since
        // a single run need not show every place or picture.
        std::set<int> targetPlaces;
        std::set<int> pictures;
        for (long seed : {1, 2, 3}) {
            director->getRand48().seed48(seed);
            Atention9Test* t = launchToTrial(level);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getIterations(), row.trials);
            for (int trial = 1; trial <= row.trials; ++trial) {
                SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed) + " trial " +
                             std::to_string(trial));
                // For trial 1 this returns at once, as launchToTrial() has already reached it.
                waitForTrial(t, trial);
                const int target = t->getTargetPlace();
                targetPlaces.insert(target);
                EXPECT_TRUE(t->getTarget()->isVisible());
                EXPECT_TRUE(frameIs(t->getTarget(), exercises::TARGET_SPRITE));
                EXPECT_EQ(t->getTarget()->getPosition(), t->getPlace(target));
                const auto& places = t->getDistractorPlaces();
                ASSERT_EQ(static_cast<int>(places.size()), row.distractors);
                ASSERT_EQ(t->getDistractors().size(), places.size());
                // Starts with the guitar's place, so a distractor on top of the guitar fails just
                // as two distractors in one place do: insert() reports false for a value already
                // there.
                std::set<int> taken{target};
                for (size_t k = 0; k < places.size(); ++k) {
                    EXPECT_TRUE(taken.insert(places[k]).second) << "a place of its own";
                    const Sprite* d = t->getDistractors()[k].get();
                    EXPECT_EQ(d->getPosition(), t->getPlace(places[k]));
                    // A picture from the other table gives -1 here and fails the next check.
                    const int picture = tableIndex(d, row.similarDistractors ? exercises::SIMILAR_SPRITES
                                                                             : exercises::NON_SIMILAR_SPRITES);
                    EXPECT_GE(picture, 0) << "from the level's table";
                    pictures.insert(picture);
                    EXPECT_EQ(d->getColor(), row.darkPictures ? kDark : Color3B::white());
                }
                EXPECT_EQ(t->getTarget()->getColor(), row.darkPictures ? kDark : Color3B::white());
                EXPECT_TRUE(t->isAnswerOpen());
            }
            // No trial was answered, so the last one also runs its full display and pause; the
            // extra 2.5 s cover the ending.
            director->advance(row.display + row.pause + 2.5);
            ASSERT_TRUE(t->isFinished());
        }
        // The guitar must have been in all six places, and all three pictures of the table must
        // have been used.
        EXPECT_EQ(targetPlaces.size(), 6u) << "level " << level;
        EXPECT_EQ(pictures.size(), 3u) << "level " << level;
    }
}

// The six places and the buttons, on 16:9 and on a wider screen: the buttons
// a 3 × 2 block at the bottom ordered like the places, every picture clear of
// the buttons and the title bar, the background framing all six.
TEST_F(InstrumentSearchTest, PlacesAndButtonsStayApartOnEveryScreen)
{
    for (Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
        SCOPED_TRACE(frame.width);
        director->setFrameSize(frame);
        director->setDesignResolutionSize({1920, 1080});
        Atention9Test* t = launchToTrial(10);
        ASSERT_NE(t, nullptr);
        const Size vis = director->getVisibleSize();
        // Exact positions are given for the 16:9 screen alone: place 0 at the upper left, place 5
        // at the lower right. The wider screen is judged by the relations below.
        if (frame.width == 1920) {
            EXPECT_EQ(t->getPlace(0), (Vec2{480, 770}));
            EXPECT_EQ(t->getPlace(5), (Vec2{1440, 440}));
        }
        float buttonsTop = 0;
        for (int i = 0; i < 6; ++i) {
            const Vec2 b = t->getButtonWorldPosition(i);
            // Keeps the highest top edge of the six buttons, the line that the background and all
            // pictures must stay above.
            buttonsTop = std::max(buttonsTop, t->getButtons()[i]->getBoundingBox().getMaxY());
            // Compares two truth values: buttons 0 to 2 must lie above button 3, and buttons 3 to
            // 5 must not.
            EXPECT_EQ(b.y > t->getButtonWorldPosition(3).y, i < 3) << "upper row first";
            // Leaves out buttons 2 and 5, which end their rows: the one after 2 starts the lower
            // row, and there is none after 5.
            if (i % 3 < 2) {
                EXPECT_LT(b.x, t->getButtonWorldPosition(i + 1).x) << "left to right";
            }
        }
        const Rect title = t->getTitleBackground()->getBoundingBox();
        const Rect bg = t->getBackground()->getBoundingBox();
        EXPECT_GE(bg.getMinY(), buttonsTop);
        EXPECT_LE(bg.getMaxY(), title.getMinY());
        // The guitar and the distractors go through the same checks, so they share one list of
        // plain pointers; the exercise keeps the sprites.
        std::vector<const Sprite*> shown{t->getTarget()};
        for (auto& d : t->getDistractors()) shown.push_back(d.get());
        for (const Sprite* s : shown) {
            const Rect r = s->getBoundingBox();
            EXPECT_GE(r.getMinY(), buttonsTop);
            EXPECT_LE(r.getMaxY(), title.getMinY());
            EXPECT_GE(r.getMinX(), bg.getMinX());
            EXPECT_LE(r.getMaxX(), bg.getMaxX());
            EXPECT_GE(r.getMinY(), bg.getMinY());
            EXPECT_LE(r.getMaxY(), bg.getMaxY());
        }
        EXPECT_LE(bg.getMaxX(), vis.width);
    }
}

TEST_F(InstrumentSearchTest, AnAnswerMarksTheButtonsAndCounts)
{
    struct Case {
        const char* name;
        bool press, right;
        int hits, fails, omissions;
        const char* events;
    };
    for (const Case& c : {Case{"right", true, true, 1, 0, 0, "#H"}, Case{"wrong", true, false, 0, 1, 0, "#F"},
                          Case{"none", false, false, 0, 0, 1, "#O"}}) {
        SCOPED_TRACE(c.name);
        Atention9Test* t = launchToTrial(1);
        ASSERT_NE(t, nullptr);
        // Drops the sounds of the start, so the checks below hear just those of the answer.
        audio->clearCalls();
        const int target = t->getTargetPlace();
        // The wrong button is the next one round, so a target of 5 gives button 0.
        const int pressed = c.right ? target : (target + 1) % 6;
        director->advance(0.5);
        if (c.press) pressButton(t, pressed);
        for (int i = 0; i < 6; ++i) {
            Color3B expected = kButton;
            // The right button is marked after a wrong answer too, to show where the guitar was;
            // without an answer all six keep their plain colour.
            if (c.press && i == target) expected = kRight;
            if (c.press && !c.right && i == pressed) expected = kWrong;
            EXPECT_EQ(t->getButtonPicture(i)->getColor(), expected) << "button " << i;
        }
        EXPECT_EQ(successSoundPlayed(), c.press && c.right);
        EXPECT_EQ(failSoundPlayed(), c.press && !c.right);
        EXPECT_EQ(t->isAnswered(), c.press);
        EXPECT_FALSE(t->getMenu()->isEnabled() && c.press) << "one answer per trial";
        if (c.press) {
            // A second press on yet another button. After a wrong answer it is target + 3, so it
            // is neither the right button nor the one pressed before.
            pressButton(t, (pressed + 2) % 6);
            EXPECT_EQ(t->getHits() + t->getFails(), 1);
        }
        // The counts are read in trial 2, because a trial without an answer becomes an omission
        // only when it has run out.
        waitForTrial(t, 2);
        EXPECT_EQ(t->getHits(), c.hits);
        EXPECT_EQ(t->getFails(), c.fails);
        EXPECT_EQ(t->getOmissionFails(), c.omissions);
        EXPECT_EQ(t->getEventsArray(), c.events);
    }
}

// After D the pictures go and the buttons dim; nothing can be answered in the
// pause R, by touch or by key, and nothing is due.
TEST_F(InstrumentSearchTest, NothingAnswersInThePauseAfterThePictures)
{
    Atention9Test* t = launchToTrial(3);  // D 2.5 s, R 1 s
    ASSERT_NE(t, nullptr);
    // Puts the focus on button 0, so that the Enter key below has a button it could answer if the
    // pause let it.
    press(KeyCode::Right);
    settle();
    // The time since the pictures appeared is now a little over D = 2.5 s but short of the 3.5 s
    // at which the next trial is due.
    director->advance(2.5);
    EXPECT_FALSE(t->getTarget()->isVisible());
    EXPECT_EQ(t->getMenu()->getOpacity(), Atention9Test::kDimmed);
    EXPECT_FALSE(t->isAnswerOpen());
    EXPECT_FALSE(t->dueAnswer());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    // The right button on purpose: if the pause took answers, this would show as a hit.
    pressButton(t, t->getTargetPlace());
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    // Shows that the touch and the key above really fell into the pause of trial 1.
    EXPECT_EQ(t->getCurrentIteration(), 1);
    waitForTrial(t, 2);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_TRUE(t->getFocusFrame()->isVisible()) << "the focus is back with the buttons";
}

// Known answer times: trial 1 at 0.5 s, 2 at 1.0 s, 3 at 2.0 s, 4 and 5 left
// to run out (3.5 + 1.5 s each): 13.5 s over three answers.
TEST_F(InstrumentSearchTest, TheAverageReactionTimeIsTheTimeToEachAnswer)
{
    Atention9Test* t = launchToTrial(1);
    ASSERT_NE(t, nullptr);
    const double answerAt[] = {0.5, 1.0, 2.0};
    for (int trial = 1; trial <= 3; ++trial) {
        waitForTrial(t, trial);
        // One frame less than the wanted time, leaving a frame for the tap to be handled.
        director->advance(answerAt[trial - 1] - kFrame);
        // Trial 2 is answered wrongly, so the three answers are two hits and one fail; a fail has
        // a reaction time as well.
        pressButton(t, trial == 2 ? (t->getTargetPlace() + 1) % 6 : t->getTargetPlace());
    }
    // Runs out the two trials left, with a limit on the frames so that a stuck exercise cannot
    // hang the test.
    for (int frames = 0; !t->isFinished() && frames < 60 * 30; ++frames) director->step(kFrame);
    ASSERT_TRUE(t->isFinished());
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["rawHits"].GetInt(), 2);
    EXPECT_EQ(d["rawFails"].GetInt(), 1);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 2);
    // 0.5 + 1.0 + 2.0 s for the answered trials and 2 × 5 s for the others. What follows an answer
    // within its trial is not counted.
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 13.5, 0.1);
    // 13.5 s / 3 answers: the unanswered trials add their time but not to the number divided by.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), 4.5, 0.04);
    // 2 hits in 5 trials; the fail takes nothing off beyond not being a hit.
    EXPECT_EQ(d["result"].GetInt(), 40) << "hits over trials";
    EXPECT_EQ(d["exerciseID"].GetInt(), 25);
}

// The keys: Enter starts as a touch on the strip does; in a trial the arrows
// move the focus over the six buttons and Enter answers the focused one.
TEST_F(InstrumentSearchTest, TheArrowsAndEnterAnswerAsATouchWould)
{
    using K = KeyCode;
    // Keys pressed one after another in trial 1, and the state expected after the last. A focus of
    // -1 means that no button has it.
    struct Case {
        const char* name;
        std::vector<K> keys;
        int focus;
        bool answered;
    };
    // The buttons lie as 0 1 2 over 3 4 5. The first arrow only places the focus, at 0 for right
    // or down and at 5 for left or up; later ones move it and stop at the edges. Right, Right,
    // Down thus goes 0, 1, 4.
    const Case cases[] = {
        {"first right: button 0", {K::Right}, 0, false},
        {"first down: button 0", {K::DpadDown}, 0, false},
        {"first left: button 5", {K::Left}, 5, false},
        {"first up: button 5", {K::DpadUp}, 5, false},
        {"along the row", {K::Right, K::Right}, 1, false},
        {"stops at the row's end", {K::Right, K::Right, K::Right, K::DpadRight}, 2, false},
        {"down a row", {K::Right, K::Right, K::Down}, 4, false},
        {"stops at the bottom", {K::Right, K::Down, K::Down}, 3, false},
        {"up a row", {K::Left, K::Up}, 2, false},
        {"stops at the top", {K::Left, K::Up, K::Up}, 2, false},
        {"left along the lower row", {K::Left, K::Left, K::DpadLeft, K::Left}, 3, false},
        {"enter answers the focused button", {K::Right, K::Enter}, 0, true},
        {"pad centre as enter", {K::Left, K::DpadCenter}, 5, true},
        {"enter without a focus does nothing", {K::Enter, K::DpadCenter}, -1, false},
        {"other keys do nothing", {static_cast<K>(40), K::Back}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Atention9Test* t = launchToStrip(1);
        ASSERT_NE(t, nullptr);
        t->setPauseEnabled(false);  // the back key stays with the exercise
        press(K::Right);
        settle();
        EXPECT_EQ(t->getFocusIndex(), -1) << "arrows do nothing on the strip";
        EXPECT_TRUE(t->isStarted());
        press(K::Enter);
        EXPECT_FALSE(t->isStarted()) << "enter starts";
        waitForTrial(t, 1);
        for (K k : c.keys) {
            press(k);
            // Keys that follow too closely are dropped, as the next test shows, so time passes
            // after each one.
            settle();
        }
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        // An answer hides the frame while the focus index stays, which is why the next trial can
        // show it again on the same button.
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.focus >= 0 && !c.answered);
        if (c.focus >= 0 && !c.answered) {
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getButtonWorldPosition(c.focus)) << "the frame is on it";
        }
        EXPECT_EQ(t->isAnswered(), c.answered);
        if (c.answered) {
            EXPECT_EQ(t->getHits() + t->getFails(), 1);
        }
        // The focus stays with its button from trial to trial.
        waitForTrial(t, 2);
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.focus >= 0);
    }
}

TEST_F(InstrumentSearchTest, OneKeyCountsPerTenthOfASecond)
{
    Atention9Test* t = launchToTrial(1);
    ASSERT_NE(t, nullptr);
    // Both keys reach the same frame. If both counted, the focus would be on button 1 instead of
    // 0.
    director->queueKey(KeyCode::Right, true);
    director->queueKey(KeyCode::Right, true);
    director->step(kFrame);
    EXPECT_EQ(t->getFocusIndex(), 0) << "the second key of the frame is dropped";
    director->advance(0.06);
    press(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 0) << "within 0.1 s";
    // 0.06 + 0.05 s is past the tenth of a second since the key that counted, though only about
    // 0.05 s after the dropped one. A dropped key therefore must not start the wait again.
    director->advance(0.05);
    press(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 1) << "after 0.1 s";
}

} // namespace
