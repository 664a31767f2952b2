// Letter and colour recall: its options over many seeds, its trials by
// touch, key and the skip button, its keys, the time it counts and a short
// host alphabet.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecallFixture.h"
#include "framework/UiConstants.h"

using namespace attention_tests;
using engine::KeyCode;
using exercises::Atention13Test;
using exercises::kLetterRecallLevels;
using Phase = exercises::Atention13Test::Phase;

namespace {

// Shared steps for the recall tests: launch, wait for a phase, then find and tap an option by
// whether it is the right one. The tests can thus choose a right or a wrong answer without knowing
// what the random draw placed where.
class LetterRecallTest : public RecallFixture {
protected:
    // The base set-up runs first, before haveAssets is read. GTEST_SKIP called here also keeps the
    // test body from running, so no test launches an exercise without its assets.
    void SetUp() override
    {
        RecallFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Lets the clock run until the exercise is in phase p, or gives up after the limit. The result
    // must be checked by the caller, since a phase that is not reached only shows up as false.
    bool until(Atention13Test* t, Phase p, double limit = 30)
    {
        return waitFor([&] { return t->getPhase() == p; }, limit);
    }

    // Returns null when the launch fails, so callers assert on the pointer before using it. The
    // wait is checked with EXPECT because ASSERT needs a function returning void; after a missed
    // phase the exercise is still returned and the failure is recorded.
    Atention13Test* launchToLetters(int level)
    {
        Atention13Test* t = launchRecall(level);
        if (t) {
            EXPECT_TRUE(until(t, Phase::Letters));
        }
        return t;
    }

    // A template, so that it serves both the letter options and the colour options. It gives the
    // first option whose rightness matches, or -1 if there is none; with right = false that is the
    // first wrong option.
    template <class Options>
    static int indexOf(const Options& options, bool right)
    {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i]->isRigthTarget() == right) return static_cast<int>(i);
        return -1;
    }

    // The options must hold one of the wanted kind, since the index from indexOf is used as it
    // comes. The tap goes to the world position, which the exercise works out from the option
    // itself.
    template <class Options>
    void tapOption(Atention13Test* t, const Options& options, bool right)
    {
        tap(t->getOptionWorldPosition(options[static_cast<size_t>(indexOf(options, right))].get()));
    }
};

// Goes through 10 levels with 8 seeds each, 80 launches in all, and checks each first trial
// against its row of the level table. The options are read during the flash, when they are already
// built but their node is still hidden.
TEST_F(LetterRecallTest, OptionsHoldTheTargetOnceAmongDistinctOthersAtEveryLevel)
{
    const float W = 1920;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Levels count from 1 and the table from 0, so level 10 reads row 9.
        const auto& row = kLetterRecallLevels[level - 1];
        for (long seed = 1; seed <= 8; ++seed) {
            // Seeded before the launch, so that the options drawn for the first trial follow from
            // this seed and a failure can be repeated.
            director->getRand48().seed48(seed);
            Atention13Test* t = launchRecall(level);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(until(t, Phase::Flash, 5));
            ASSERT_EQ(t->getIterations(), row.trials);
            const std::string& alphabet = t->getAlphabet();
            // The target letter is an index into the alphabet, not a character: with "ABC…" a
            // target of 2 must show "C". The colour is likewise an index into kRecallColours.
            EXPECT_EQ(t->getBigLetter()->getString(), std::string(1, alphabet[static_cast<size_t>(t->getTargetLetter())]));
            EXPECT_EQ(t->getBigLetter()->getColor(), exercises::kRecallColours[t->getTargetColour()]);
            EXPECT_TRUE(t->getBigLetter()->isVisible());
            EXPECT_FALSE(t->getLetterNode()->isVisible());

            const auto& letters = t->getLetterOptions();
            ASSERT_EQ(static_cast<int>(letters.size()), row.letterOptions);
            // Sets drop duplicates, so a set as large as the option list proves that no number
            // came twice. The y positions are cut to whole numbers, so letters of one row count
            // once and the size of ys is the number of rows.
            std::set<int> numbers, ys;
            int right = 0;
            for (const auto& o : letters) {
                numbers.insert(o->getNumber());
                if (o->isRigthTarget()) {
                    ++right;
                    EXPECT_EQ(o->getNumber(), t->getTargetLetter());
                }
                EXPECT_EQ(o->getLabel()->getString(), std::string(1, alphabet[static_cast<size_t>(o->getNumber())]));
                EXPECT_LE(o->getScale(), 2.5f);
                const engine::Rect box = o->getBoundingBox();
                EXPECT_GE(box.getMinX(), 0);
                EXPECT_LE(box.getMaxX(), W);
                // The letters must stay between the top edge of the watermark and the bottom edge
                // of the title background, so that neither covers an option.
                EXPECT_GE(box.getMinY(), t->getSpWaterMark()->getBoundingBox().getMaxY()) << "over the watermark";
                EXPECT_LE(box.getMaxY(), t->getTitleBackground()->getBoundingBox().getMinY());
                ys.insert(static_cast<int>(o->getPositionY()));
            }
            EXPECT_EQ(right, 1);
            EXPECT_EQ(static_cast<int>(numbers.size()), row.letterOptions) << "a letter offered twice";
            EXPECT_EQ(static_cast<int>(ys.size()), row.letterRows);

            const auto& colours = t->getColourOptions();
            ASSERT_EQ(static_cast<int>(colours.size()), row.colourOptions);
            std::set<int> shades;
            // The counter is used again for the swatches, so it has to go back to zero or the
            // letter's right option would be counted too.
            right = 0;
            for (const auto& o : colours) {
                shades.insert(o->getNumber());
                if (o->isRigthTarget()) {
                    ++right;
                    EXPECT_EQ(o->getNumber(), t->getTargetColour());
                }
                EXPECT_EQ(o->getColor(), exercises::kRecallColours[o->getNumber()]);
                EXPECT_LE(o->getScale(), 2.5f);
            }
            EXPECT_EQ(right, 1);
            EXPECT_EQ(static_cast<int>(shades.size()), row.colourOptions) << "a colour offered twice";
            director->advance(0.1);
        }
    }
}

// Each trial scores exactly two events, one per pick, whichever way each
// pick goes; the next trial starts once.
TEST_F(LetterRecallTest, EveryTrialScoresOneEventForTheLetterAndOneForTheColour)
{
    // The ways a pick can go: a tap on the right or a wrong option, no tap until the time runs
    // out, or a tap on the skip button.
    enum How { Right, Wrong, None, Button };
    struct Case {
        How letter, colour;
        // The expected event string, two characters per pick, letter first: #H for a right pick,
        // #F for a wrong one and #O for one timed out or skipped. A wrong letter followed by a
        // skipped colour gives "#F#O".
        const char* events;
    };
    const Case cases[] = {
        {Right, Right, "#H#H"}, {Right, Wrong, "#H#F"}, {Wrong, Right, "#F#H"},  {Wrong, Wrong, "#F#F"},
        {None, Right, "#O#H"},  {Right, None, "#H#O"},  {None, None, "#O#O"},    {Button, Right, "#O#H"},
        {Wrong, Button, "#F#O"}, {Button, Button, "#O#O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.letter) + " then " + std::to_string(c.colour));
        // The skip button is only shown in self-administered mode, so the mode is switched on just
        // for the cases that tap it. The other cases check that it stays hidden, and keep the
        // short time to answer that None relies on.
        const bool selfAdministered = c.letter == Button || c.colour == Button;
        host::ContextManager::setSelfAdministratedTime(selfAdministered ? 1 : 0);
        Atention13Test* t = launchToLetters(1);  // 10 s to answer
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getRBottomButton()->isVisible(), selfAdministered);
        const int trial = t->getCurrentIteration();
        // Carries out one pick. The same lambda serves both phases, and colourPhase only decides
        // which list of options is tapped.
        auto act = [&](How how, bool colourPhase) {
            director->advance(0.4);
            switch (how) {
            case Right:
            case Wrong:
                if (colourPhase)
                    tapOption(t, t->getColourOptions(), how == Right);
                else
                    tapOption(t, t->getLetterOptions(), how == Right);
                break;
            // With the 0.4 s above this makes 10.1 s, just past the 10 s allowed at level 1, so
            // the pick runs out.
            case None: director->advance(9.7); break;
            case Button: tap(t->getRBottomButton()->getPosition()); break;
            }
        };
        act(c.letter, false);
        if (c.letter == Wrong) {
            // The chosen one red, the right one green.
            director->advance(0.6);
            const auto& letters = t->getLetterOptions();
            EXPECT_EQ(letters[static_cast<size_t>(indexOf(letters, true))]->getColor(), framework::ui::kMoss);
            // Counted so that the loop cannot pass by finding nothing: exactly one option must be
            // both checked and wrong.
            int checkedWrong = 0;
            for (const auto& o : letters)
                if (o->isChecked() && !o->isRigthTarget()) {
                    ++checkedWrong;
                    EXPECT_EQ(o->getColor(), framework::ui::kRose);
                }
            EXPECT_EQ(checkedWrong, 1);
        }
        ASSERT_TRUE(until(t, Phase::Colours, 3));
        EXPECT_EQ(t->getRBottomButton()->isVisible(), selfAdministered);
        act(c.colour, true);
        // Waits for the trial number to grow rather than for a phase, as Flash alone would not
        // tell the new trial from the old one.
        ASSERT_TRUE(waitFor([&] { return t->getCurrentIteration() > trial; }, 5));
        EXPECT_EQ(t->getEventsArray(), c.events);
        EXPECT_EQ(t->getPhase(), Phase::Flash);
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        // Nothing more of that trial: no second advance, no late time-out.
        director->advance(0.5);
        // Taps the place of the hidden button, which must not add an "#O" to the new trial.
        tap(t->getRBottomButton()->getPosition());
        EXPECT_EQ(t->getEventsArray(), c.events);
        EXPECT_EQ(t->getCurrentIteration(), trial + 1);
        director->advance(0.1);
    }
    // The mode is set through a static call and not on the exercise, so it is put back for
    // whatever is launched next.
    host::ContextManager::setSelfAdministratedTime(0);
}

// In a self-administered planning the button skips a pick; after a pick it
// is gone, and the skipped pick's time-out never fires.
TEST_F(LetterRecallTest, TheSelfAdministeredButtonCancelsThePickItSkips)
{
    host::ContextManager::setSelfAdministratedTime(1);
    Atention13Test* t = launchToLetters(1);  // 10 s × 100 to answer
    ASSERT_NE(t, nullptr);
    tap(t->getRBottomButton()->getPosition());
    // Checked without letting time pass: a skipped pick goes straight to the colours, with no
    // feedback wait in between.
    ASSERT_EQ(t->getPhase(), Phase::Colours);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    director->advance(0.5);
    tapOption(t, t->getColourOptions(), true);
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // The button went with the colour pick, so this second tap must score nothing and the events
    // stay "#O#H".
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getEventsArray(), "#O#H");
    // Past the skipped letter pick's 1000 s: the trials go on undisturbed.
    ASSERT_TRUE(until(t, Phase::Letters, 10));
    // Long enough for the second trial's letter pick to run out after its 1000 s, but not for the
    // colour pick that follows. The first trial's skipped pick would also have come due in this
    // span, and would show as one more "#O".
    director->advance(1005);
    EXPECT_EQ(t->getEventsArray(), "#O#H#O") << "the second trial's letter time-out only";
    host::ContextManager::setSelfAdministratedTime(0);
}

// The focus index runs up a column and then on to the next one. With 2 rows of 6, index 0 is the
// lower letter of the first column, 1 the one above it and 2 the lower one of the second column,
// so right adds 2 and up adds 1. At an edge the focus stays where it is: up from 3 gives 3, left
// from 1 gives 1.
TEST_F(LetterRecallTest, KeysMoveTheFocusOverTheLettersThenTheSwatches)
{
    struct Step {
        KeyCode key;
        int focus;  // expected focus after the key; -1 none
    };
    struct Case {
        const char* name;
        std::vector<Step> letters;  // level 10: 12 letters, 2 rows of 6
    };
    const Case cases[] = {
        {"Enter without focus does nothing", {{KeyCode::Enter, -1}, {KeyCode::DpadCenter, -1}}},
        {"the first right or up goes to the first", {{KeyCode::Right, 0}}},
        {"the first up goes to the first", {{KeyCode::DpadUp, 0}}},
        {"the first left goes to the last", {{KeyCode::Left, 11}}},
        {"the first down goes to the last", {{KeyCode::Down, 11}}},
        {"along a row by two, up a column by one",
         {{KeyCode::Right, 0}, {KeyCode::Right, 2}, {KeyCode::Up, 3}, {KeyCode::Up, 3}, {KeyCode::DpadLeft, 1},
          {KeyCode::Left, 1}, {KeyCode::Down, 0}, {KeyCode::Down, 0}}},
        {"the last column stays without a button", {{KeyCode::Left, 11}, {KeyCode::Right, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Atention13Test* t = launchToLetters(10);
        ASSERT_NE(t, nullptr);
        for (const Step& s : c.letters) {
            press(s.key);
            // Lets the key lock-out pass; a second key pressed within it would be ignored.
            settle();
            EXPECT_EQ(t->getFocusIndex(), s.focus);
            EXPECT_EQ(t->getFocusFrame()->isVisible(), s.focus >= 0);
            if (s.focus >= 0) {
                EXPECT_EQ(t->getFocusFrame()->getPosition(),
                          t->getOptionWorldPosition(t->getLetterOptions()[static_cast<size_t>(s.focus)].get()));
            }
        }
        // Moving the focus, or pressing Enter without one, must neither score nor leave the phase.
        EXPECT_EQ(t->getEventsArray(), "");
        EXPECT_EQ(t->getPhase(), Phase::Letters);
        director->advance(0.1);
    }

    // Enter picks the focused letter; the colours start without a focus.
    Atention13Test* t = launchToLetters(10);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Left);  // the last letter
    settle();
    // Which letter is right depends on the draw, so it is read before Enter and the expected event
    // follows from it.
    const bool lastIsRight = t->getLetterOptions().back()->isRigthTarget();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), lastIsRight ? "#H" : "#F");
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    ASSERT_TRUE(until(t, Phase::Colours, 2));
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getEventsArray(), lastIsRight ? "#H" : "#F") << "Enter without a swatch";
    const auto& swatches = t->getColourOptions();
    press(KeyCode::Left);
    settle();
    // Without a focus, left goes to the last option here as well: index 6 of the seven swatches.
    EXPECT_EQ(t->getFocusIndex(), 6);
    // A focused swatch grows to twice its resting scale, and must shrink back to it once the focus
    // moves on.
    EXPECT_NEAR(swatches[6]->getScale(), 2 * swatches[6]->getRestingScale(), 1e-4);
    press(KeyCode::DpadLeft);
    settle();
    EXPECT_EQ(t->getFocusIndex(), 5);
    EXPECT_NEAR(swatches[5]->getScale(), 2 * swatches[5]->getRestingScale(), 1e-4);
    EXPECT_NEAR(swatches[6]->getScale(), swatches[6]->getRestingScale(), 1e-4) << "the one left goes back";
    // Two keys in one lock-out count once.
    press(KeyCode::Left);
    press(KeyCode::Left);
    settle();
    // Left twice from 5 without settling gives 4, not 3.
    EXPECT_EQ(t->getFocusIndex(), 4);
    const bool fourIsRight = swatches[4]->isRigthTarget();
    press(KeyCode::DpadCenter);
    EXPECT_EQ(t->getEventsArray(), std::string(lastIsRight ? "#H" : "#F") + (fourIsRight ? "#H" : "#F"));
}

// Self-administered, moving past the last option reaches the button, which
// Enter presses; another arrow comes back.
TEST_F(LetterRecallTest, PastTheLastOptionTheKeysReachTheButton)
{
    host::ContextManager::setSelfAdministratedTime(1);
    Atention13Test* t = launchToLetters(3);  // three letters in a row
    ASSERT_NE(t, nullptr);
    // Left without a focus goes to the last letter, index 2, and right from there moves on to the
    // button.
    for (KeyCode k : {KeyCode::Left, KeyCode::Right}) {
        press(k);
        settle();
    }
    // The button has a focus mark of its own, and only one of the two marks may show at a time.
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    press(KeyCode::Left);
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusIndex(), 2);
    press(KeyCode::Right);
    settle();
    press(KeyCode::Enter);
    settle();
    // Enter on the focused button does the same as a tap on it: the letter counts as omitted and
    // the colours follow.
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getPhase(), Phase::Colours);
    host::ContextManager::setSelfAdministratedTime(0);
}

// Only the waits that ran come off the effective time, never below zero.
TEST_F(LetterRecallTest, EffectiveTimeLeavesOutTheWaitsThatRanAndStaysAboveZero)
{
    // One way of playing a whole level 10 run, with the range its reported effective time must
    // fall in. The range leaves room for a clock that counts in whole seconds: 5 × 12 s = 60 s is
    // accepted from 58.5 to 61.5.
    struct Case {
        const char* name;
        bool pick;
        double delay;  // before each pick
        double least, most;
    };
    const Case cases[] = {
        // Every pick runs out: 5 trials of 6 s + 6 s, no wait to take off.
        {"no pick", false, 0, 58.5, 61.5},
        // Quick picks: the clock ticks each second, so a trial may count less
        // than its waits; the total still stays at zero or more.
        {"quick picks", true, 0.05, 0, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        Atention13Test* t = launchRecall(10);
        ASSERT_NE(t, nullptr);
        // Skipped altogether without picks, when the wait below lets all ten picks run out by
        // themselves. Its limit of 80 s covers those 60 s and the flashes between them.
        for (int trial = 0; trial < 5 && c.pick; ++trial) {
            ASSERT_TRUE(until(t, Phase::Letters, 5));
            director->advance(c.delay);
            tapOption(t, t->getLetterOptions(), true);
            ASSERT_TRUE(until(t, Phase::Colours, 3));
            director->advance(c.delay);
            tapOption(t, t->getColourOptions(), true);
        }
        ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 80));
        auto d = report();
        EXPECT_GE(d["effectiveTime"].GetDouble(), c.least);
        EXPECT_LE(d["effectiveTime"].GetDouble(), c.most);
        // Five trials with both picks made add up to 15 s of feedback, 3 s a trial. Picks that run
        // out add none, so the other case expects 0 and 10 omissions, two per trial.
        EXPECT_FLOAT_EQ(t->getFeedbackWaits(), c.pick ? 15.0f : 0.0f);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), c.pick ? 0 : 10);
        EXPECT_EQ(d["result"].GetInt(), c.pick ? 100 : 0);
        director->advance(3);
    }
}

// A host alphabet too short for twelve options falls back to A to Z; a
// letter of more than one byte is never cut into pieces.
TEST_F(LetterRecallTest, AShortOrMultiByteHostAlphabetStillGivesWholeDistinctLetters)
{
    // The first alphabet has 11 letters, one short of the twelve options at level 10. The second
    // has enough plain letters, but its Ñ takes two bytes in UTF-8.
    for (const char* alphabet : {"ABCDEFGHIJK", "ÑABCDEFGHIJKLMNOPQ"}) {
        SCOPED_TRACE(alphabet);
        host.texts["alphabet"] = alphabet;
        host.reports.clear();
        Atention13Test* t = launchToLetters(10);
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->getAlphabet().size(), 12u);
        // Both bytes of a UTF-8 Ñ are 0x80 or above. The cast matters: where char is signed they
        // would be negative and pass as smaller than 0x80.
        for (char ch : t->getAlphabet()) EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
        std::set<int> numbers;
        for (const auto& o : t->getLetterOptions()) numbers.insert(o->getNumber());
        EXPECT_EQ(numbers.size(), 12u);
        // Played through, every trial draws its twelve.
        for (int trial = 0; trial < 5; ++trial) {
            ASSERT_TRUE(until(t, Phase::Letters, 5));
            ASSERT_EQ(t->getLetterOptions().size(), 12u);
            // Taps where the exercise itself says the due answer is, so all ten picks are right
            // and the result must be 100.
            tap(t->dueAnswer()->at);
            ASSERT_TRUE(until(t, Phase::Colours, 3));
            tap(t->dueAnswer()->at);
        }
        ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 5));
        EXPECT_EQ(report()["result"].GetInt(), 100);
        director->advance(3);
    }
}

} // namespace
