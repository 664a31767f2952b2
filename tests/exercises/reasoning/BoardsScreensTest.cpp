/*
 * Plays six reasoning exercises on each screen and takes shots of them at fixed moments, for a
 * person to look at. The four exercises with repeated cards run through one template that works on
 * their common base class, while the odd one out and the shape series have scripts of their own.
 * Each script seeds the random generator, launches level 1, waits for the board to accept input,
 * shoots it and its pause panel, and then does the same kind of round at level 10. The assertions
 * only make sure that an exercise starts and reaches the expected state; how it looks is left to
 * the eye.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning10Test.h"
#include "exercises/reasoning/Reasoning12Test.h"
#include "exercises/reasoning/Reasoning4Test.h"
#include "exercises/reasoning/Reasoning7Test.h"
#include "exercises/reasoning/Reasoning8Test.h"
#include "exercises/reasoning/Reasoning9Test.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::Reasoning10Test;
using exercises::Reasoning12Test;
using exercises::RepeatedCardsTest;

namespace {

// The repeated cards, the odd one out and the shape series as a person sees
// them: the instruction, boards at levels 1 and 10, a hit, a fail and the
// counter, a revealed board, the pause panel.
class BoardsScreensTest : public ReasoningFixture {
protected:
    // Checked cards are passed over, so repeated calls move on to fresh cards as taps are taken.
    // The result is -1 when no card of that kind is left, and the callers use it as an index
    // without a test, so the board must still hold one.
    static int firstWhere(RepeatedCardsTest* t, bool right)
    {
        for (size_t i = 0; i < t->getCards().size(); ++i)
            if (t->getCards()[i]->getRightOption() == right && !t->getCards()[i]->getChecked()) return static_cast<int>(i);
        return -1;
    }
    // T has to derive from RepeatedCardsTest, as the launched exercise is kept through a pointer
    // to that base.
    template <class T>
    void cards(const char* name)
    {
        forEachScreen([&](const std::string& suffix) {
            // Seeding comes before the launch so that the random draws repeat from run to run and
            // from screen to screen. The level 10 board goes on from the same sequence.
            director->getRand48().seed48(3);
            RepeatedCardsTest* t = launch<T>(1);
            ASSERT_NE(t, nullptr);
            director->advance(0.5);
            shot(std::string(name) + "-instruction", suffix);
            ASSERT_TRUE(waitFor([t] { return t->isBoardLive(); }));
            director->advance(0.6);
            shot(std::string(name) + "-level1", suffix);
            pauseShot(t, std::string(name) + "-pause", suffix);

            RepeatedCardsTest* ten = launch<T>(10);
            ASSERT_NE(ten, nullptr);
            ASSERT_TRUE(waitFor([ten] { return ten->isBoardLive(); }));
            tap(ten->cardWorldPosition(firstWhere(ten, true)));
            tap(ten->cardWorldPosition(firstWhere(ten, false)));
            key(KeyCode::Left);
            director->advance(0.6);
            shot(std::string(name) + "-level10-hit-fail", suffix);
            // Together with the wrong card above, these make four fails on one board, after which
            // it is shot as revealed. The card is looked up again for each tap because the one
            // before it is now checked.
            for (int i = 0; i < 3; ++i) tap(ten->cardWorldPosition(firstWhere(ten, false)));
            director->advance(0.7);
            shot(std::string(name) + "-level10-revealed", suffix);
        });
    }
};

TEST_F(BoardsScreensTest, RepeatedLetters)
{
    // The skip returns from the test body, so no exercise is launched without its pictures and
    // texts.
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    cards<exercises::Reasoning4Test>("reasoning4");
}

TEST_F(BoardsScreensTest, RepeatedPictures)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    cards<exercises::Reasoning7Test>("reasoning7");
}

TEST_F(BoardsScreensTest, RepeatedNumbers)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    cards<exercises::Reasoning8Test>("reasoning8");
}

TEST_F(BoardsScreensTest, RepeatedWords)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    cards<exercises::Reasoning9Test>("reasoning9");
}

TEST_F(BoardsScreensTest, OddOneOut)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning10Test* t = launch<Reasoning10Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("reasoning10-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
        shot("reasoning10-level1", suffix);
        pauseShot(t, "reasoning10-pause", suffix);

        // Level 10, on a board whose odd shape differs by its letter.
        Reasoning10Test* ten = nullptr;
        // The odd feature is drawn anew with each launch, so seeds are tried from 1 upwards until
        // a board differs by its letter. The board is read only after touch is enabled.
        for (long seed = 1; seed < 40; ++seed) {
            director->getRand48().seed48(seed);
            ten = launch<Reasoning10Test>(10);
            ASSERT_TRUE(waitFor([ten] { return ten->isTouchEnabled(); }));
            if (ten->getBoard().oddFeature == Reasoning10Test::Feature::Letter) break;
        }
        tap(ten->shapeWorldPosition(ten->getBoard().odd));
        // Touch comes back with the next board, so the odd index has to be read again for the tap
        // below. Any other index is wrong: 1 when the odd shape is at 0, otherwise 0.
        ASSERT_TRUE(waitFor([ten] { return ten->isTouchEnabled(); }, 3));
        tap(ten->shapeWorldPosition(ten->getBoard().odd == 0 ? 1 : 0));
        director->advance(0.6);
        shot("reasoning10-level10-wrong", suffix);
        ASSERT_TRUE(waitFor([ten] { return ten->isTouchEnabled(); }, 3));
        key(KeyCode::Right);
        shot("reasoning10-level10-bars", suffix);
        tap(ten->shapeWorldPosition(ten->getBoard().odd));
        director->advance(0.6);
        shot("reasoning10-level10-right", suffix);
    });
}

TEST_F(BoardsScreensTest, ShapeSeries)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning12Test* t = launch<Reasoning12Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("reasoning12-instruction", suffix);
        // Added to the half second above, this puts the shot 1.8 seconds after the launch, before
        // the wait for touch, so that it catches the shapes while they appear.
        director->advance(1.3);
        shot("reasoning12-popping", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
        director->advance(0.4);
        shot("reasoning12-level1", suffix);
        pauseShot(t, "reasoning12-pause", suffix);
        // The candidates are told apart by tag alone; the first one without the right tag is
        // tapped, and the break keeps it to a single pick.
        for (size_t i = 0; i < t->getCandidates().size(); ++i)
            if (t->getCandidates()[i]->getTag() != Reasoning12Test::kRightTag) {
                tap(t->candidateWorldPosition(static_cast<int>(i)));
                break;
            }
        director->advance(0.7);
        shot("reasoning12-level1-wrong", suffix);

        Reasoning12Test* ten = launch<Reasoning12Test>(10);
        ASSERT_NE(ten, nullptr);
        ASSERT_TRUE(waitFor([ten] { return ten->isTouchEnabled(); }));
        director->advance(0.4);
        key(KeyCode::Right);
        shot("reasoning12-level10", suffix);
        // The distance from the start of the list gives the index of the right candidate: 2 if it
        // stands third. One candidate must carry the tag, or the index would lie past the end.
        tap(ten->candidateWorldPosition(static_cast<int>(
            std::find_if(ten->getCandidates().begin(), ten->getCandidates().end(),
                         [](auto& c) { return c->getTag() == Reasoning12Test::kRightTag; }) -
            ten->getCandidates().begin())));
        director->advance(0.7);
        shot("reasoning12-level10-right", suffix);
    });
}

} // namespace
