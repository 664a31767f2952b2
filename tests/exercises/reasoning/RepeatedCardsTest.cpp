/*
 * Checks the repeated-cards exercises in two ways. Dealing, card placement, key movement and the
 * pool of names are static functions called directly with chosen numbers, while whole boards are
 * played by taps, keys and clock advances. For play, a board is awaited until it takes answers,
 * its cards are split into repeated and single ones, and cards are touched by index. A board
 * closes when its last repeated card is found, its chances or time run out, or it is given up; the
 * next iteration comes only after a pause on the clock. The pool tests write their library file
 * before the launch that reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/CardLetter.h"
#include "exercises/reasoning/CardObject.h"
#include "exercises/reasoning/Reasoning4Test.h"
#include "exercises/reasoning/Reasoning7Test.h"
#include "exercises/reasoning/Reasoning8Test.h"
#include "exercises/reasoning/Reasoning9Test.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::CardKind;
using exercises::DirectionalFocus;
using exercises::RepeatedCard;
using exercises::RepeatedCardsTest;
using exercises::Span;
using Move = DirectionalFocus::Move;

namespace {

class RepeatedCardsTestBase : public ReasoningFixture {
protected:
    // The exercise with its first board up and taking answers.
    template <class T>
    RepeatedCardsTest* play(int level)
    {
        // Launched as the concrete exercise but handled through the shared base, so the same
        // helpers serve the letters, pictures, numbers and words.
        RepeatedCardsTest* t = launch<T>(level);
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        // An exercise that cannot deal ends and is gone: asked no more.
        EXPECT_TRUE(waitFor([&] { return running<RepeatedCardsTest>() == t && t->isBoardLive(); }));
        // Looked up again after the wait: if the exercise has ended meanwhile, the caller gets
        // null and its assertion stops the test before the old pointer is used.
        return running<RepeatedCardsTest>() == t ? t : nullptr;
    }
    // Board indexes of the cards that belong to a repeated item, or of the others, in rising
    // order. On a level with one pair, the true list holds exactly the two cards that match.
    static std::vector<int> cardsWhere(RepeatedCardsTest* t, bool right)
    {
        std::vector<int> out;
        for (size_t i = 0; i < t->getCards().size(); ++i)
            if (t->getCards()[i]->getRightOption() == right) out.push_back(static_cast<int>(i));
        return out;
    }
    void touch(RepeatedCardsTest* t, int index) { tap(t->cardWorldPosition(index)); }
};

// ------------------------------------------------------------- the deal

TEST_F(RepeatedCardsTestBase, EveryDealShowsEachUniqueItemOnceAndEachTargetWithinItsCopies)
{
    struct Member {
        const char* name;
        const exercises::CardsLevel* levels;
        Span values;  // letters and pictures: the alphabet, the pool
    };
    const Member members[] = {
        {"letters", exercises::kCardLetterPictureLevels, {0, 25}},
        {"pictures", exercises::kCardLetterPictureLevels, {0, 294}},
        {"numbers", exercises::kCardNumberLevels, {0, 0}},
        {"words", exercises::kCardWordLevels, {0, 24}},  // a pool of just enough names
    };
    for (const Member& m : members) {
        for (int level = 1; level <= 10; ++level) {
            const exercises::CardsLevel& l = m.levels[level - 1];
            // A range ending at 0 marks the numbers, whose range differs by level and comes from
            // the level table; the other members bring their own fixed range.
            const Span values = m.values.most > 0 ? m.values : l.numbers;
            const int n = l.columns * l.rows;
            SCOPED_TRACE(std::string(m.name) + " level " + std::to_string(level));
            // 4 members, 10 levels and 150 seeds make 6000 deals. That is affordable because deal
            // is static and no exercise has to be launched.
            for (long seed = 1; seed <= 150; ++seed) {
                director->getRand48().seed48(seed);
                const auto d = RepeatedCardsTest::deal(n, values, l.targets, l.copies);
                ASSERT_EQ(static_cast<int>(d.values.size()), n) << "seed " << seed;
                ASSERT_EQ(static_cast<int>(d.targets.size()), l.targets);
                // Tallies the board, then takes the targets out one by one, so what is left must
                // be the single cards. For cards 7 7 3 5 with target 7, the tally gives 2 copies,
                // and 3 and 5 remain with one each.
                std::map<int, int> count;
                for (int v : d.values) {
                    EXPECT_GE(v, values.least);
                    EXPECT_LE(v, values.most);
                    ++count[v];
                }
                int onBoard = 0;
                for (size_t k = 0; k < d.targets.size(); ++k) {
                    const int copies = count[d.targets[k]];
                    EXPECT_EQ(copies, d.copies[k]);
                    EXPECT_GE(copies, l.copies.least);
                    EXPECT_LE(copies, l.copies.most);
                    onBoard += copies;
                    // Removal also catches a target listed twice: its second lookup would find 0
                    // copies and fail.
                    count.erase(d.targets[k]);
                }
                EXPECT_EQ(d.onBoard, onBoard);
                for (auto [value, times] : count) EXPECT_EQ(times, 1) << "value " << value << ", seed " << seed;
            }
        }
    }
}

TEST_F(RepeatedCardsTestBase, ABoardTheItemsCannotFillIsNotDealt)
{
    // Fewer different items than cards: no deal, rather than a draw that never ends.
    EXPECT_TRUE(RepeatedCardsTest::deal(24, {0, 19}, 4, {2, 3}).values.empty());
    // Both ends of the range count, so {0, 4} is five items for six cards. One pair and four
    // single cards would need only five different items, yet the deal is refused: the rule asks
    // for as many items as cards. {0, 5} has six and is dealt.
    EXPECT_TRUE(RepeatedCardsTest::deal(6, {0, 4}, 1, {2, 2}).values.empty());
    EXPECT_EQ(RepeatedCardsTest::deal(6, {0, 5}, 1, {2, 2}).values.size(), 6u);
}

TEST_F(RepeatedCardsTestBase, CardsRunByColumnFromTheRightTopToBottom)
{
    const Size cell{100, 80};
    const float boardWidth = 1000, H = 1000;
    auto at = [&](int i) { return RepeatedCardsTest::cardPosition(i, 3, 2, cell, 10, 10, boardWidth, H); };
    // Index 0: the rightmost column's top; 1 below it; 2 the next column left.
    EXPECT_FLOAT_EQ(at(0).x, at(1).x);
    // Y grows upwards, so the card on top has the larger value.
    EXPECT_GT(at(0).y, at(1).y);
    EXPECT_FLOAT_EQ(at(2).y, at(0).y);
    // The step is the cell plus the gap: 110 across and 90 down. On a board 1000 wide, the three
    // columns are centred at 610, 500 and 390.
    EXPECT_FLOAT_EQ(at(0).x - at(2).x, cell.width + 10);
    EXPECT_FLOAT_EQ(at(0).y - at(1).y, cell.height + 10);
    // Centred on the board: the columns straddle its middle.
    EXPECT_FLOAT_EQ((at(0).x + at(4).x) / 2, boardWidth / 2);
    // Word boards lay their rows 16 apart.
    const Vec2 a = RepeatedCardsTest::cardPosition(0, 4, 6, cell, 20, 16, boardWidth, H);
    // Here the rows are 80 + 16 = 96 apart.
    const Vec2 b = RepeatedCardsTest::cardPosition(1, 4, 6, cell, 20, 16, boardWidth, H);
    EXPECT_FLOAT_EQ(a.y - b.y, cell.height + 16);
}

TEST_F(RepeatedCardsTestBase, KeysWalkTheBoardAndLeaveForTheButtonAtTheRightAndBottomEdges)
{
    // A 3 × 2 board: column 0 is the rightmost; card = column × 2 + row.
    struct Case {
        // Card index before the key, or -1 when nothing is focused.
        int focus;
        Move move;
        // Expected card index, equal to focus where the key has no effect, or the value that
        // stands for moving on to the button.
        int to;
    };
    // A result that is not a card. Only the right and bottom edges give it; at the left and top
    // edges the focus stays where it is.
    const int next = DirectionalFocus::kToContinue;
    const Case cases[] = {
        {-1, Move::Left, 0},  {-1, Move::Down, 0}, {-1, Move::Right, 5}, {-1, Move::Up, 1},
        {0, Move::Left, 2},   {2, Move::Left, 4},  {4, Move::Left, 4},   {4, Move::Right, 2},
        {0, Move::Right, next}, {0, Move::Down, 1}, {1, Move::Down, next}, {1, Move::Up, 0},
        {0, Move::Up, 0},     {3, Move::Press, 3}, {-1, Move::Press, -1},
    };
    for (const Case& c : cases) {
        // The function keeps no state, so the cases are independent of each other. From card 0,
        // Left adds one column of two rows and gives 2; Press gives back the focus unchanged, also
        // when it is -1.
        EXPECT_EQ(RepeatedCardsTest::keyMove(3, 2, c.focus, c.move), c.to)
            << "from " << c.focus << " move " << static_cast<int>(c.move);
    }
}

// ----------------------------------------------------------------- play

TEST_F(RepeatedCardsTestBase, TwoWrongCardsAtLevelOneEndTheBoardAndRevealThePair)
{
    RepeatedCardsTest* t = play<exercises::Reasoning4Test>(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getCards().size(), 6u);
    const auto pair = cardsWhere(t, true), others = cardsWhere(t, false);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(t->itemOf(pair[0]), t->itemOf(pair[1]));
    // The counter shows the chances left, not the cards still to find: a fail lowers it, and at 0
    // the board closes.
    EXPECT_EQ(t->getCounterLabel()->getString(), "2");

    audio->clearCalls();
    touch(t, others[0]);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getCounterLabel()->getString(), "1");
    EXPECT_TRUE(effectPlayed(framework::ui::kFailSound));
    EXPECT_TRUE(t->isBoardLive());
    // A card already answered takes no second answer.
    touch(t, others[0]);
    EXPECT_EQ(t->getFails(), 1);

    const int iteration = t->getCurrentIteration();
    touch(t, others[1]);
    EXPECT_EQ(t->getCounterLabel()->getString(), "0");
    EXPECT_FALSE(t->isBoardLive());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_TRUE(negativeVoicePlayed());
    // Closing the board marks the cards that were not found as checked, which is what keeps the
    // next touch from scoring.
    for (int p : pair) EXPECT_TRUE(t->getCards()[static_cast<size_t>(p)]->getChecked());
    // The revealed pair cannot be scored.
    touch(t, pair[0]);
    EXPECT_EQ(t->getHits(), 0);
    // The tints are read after 0.6 s, not right after the touch.
    director->advance(0.6);
    for (int p : pair)
        EXPECT_EQ(t->getCards()[static_cast<size_t>(p)]->node().getColor(), RepeatedCard::kHitTint);
    EXPECT_EQ(t->getCards()[static_cast<size_t>(others[1])]->node().getColor(), RepeatedCard::kFailTint);
    director->advance(1.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    // Two fails, then one omission for each card of the pair that was never found.
    EXPECT_EQ(t->getEventsArray(), "#F#F#O#O");
    // The next board starts with the chances full again.
    EXPECT_EQ(t->getCounterLabel()->getString(), "2");
}

TEST_F(RepeatedCardsTestBase, TheLastRepeatedCardEndsTheBoardASecondLaterWithPraise)
{
    RepeatedCardsTest* t = play<exercises::Reasoning8Test>(5);
    ASSERT_NE(t, nullptr);
    const auto right = cardsWhere(t, true);
    ASSERT_GE(right.size(), 3u);
    // Touches the right cards except the last. Writing the bound as i + 1 avoids subtracting from
    // an unsigned size.
    for (size_t i = 0; i + 1 < right.size(); ++i) touch(t, right[i]);
    EXPECT_TRUE(t->isBoardLive());
    // Half-way between two ticks of the clock.
    const float before = t->getPlayTime();
    // The play time moves in steps. Waiting for a step and then half a second more keeps a tick
    // from falling between the readings below and the touch.
    ASSERT_TRUE(waitFor([&] { return t->getPlayTime() != before; }, 1.5));
    director->advance(0.5);
    const float total = t->getTotalSpentTime(), play = t->getPlayTime();
    audio->clearCalls();
    const int iteration = t->getCurrentIteration();
    touch(t, right.back());
    EXPECT_EQ(t->getHits(), static_cast<int>(right.size()));
    EXPECT_FALSE(t->isBoardLive());
    EXPECT_TRUE(positiveVoicePlayed());
    // The last hit takes one second off the play time at once, while the total time stays as it
    // was.
    EXPECT_FLOAT_EQ(t->getPlayTime(), play - 1.0f);
    EXPECT_FLOAT_EQ(t->getTotalSpentTime(), total);
    // The two advances bracket the pause: nothing has changed after 0.9 s, and the next iteration
    // is there after 1.1 s.
    director->advance(0.9);
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    director->advance(0.2);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getEventsArray().find("#O"), std::string::npos);
}

TEST_F(RepeatedCardsTestBase, ATimeOutRevealsAndEndsTheBoardAboutTwoSecondsLater)
{
    RepeatedCardsTest* t = play<exercises::Reasoning9Test>(1);
    ASSERT_NE(t, nullptr);
    const auto right = cardsWhere(t, true);
    touch(t, right[0]);
    const int iteration = t->getCurrentIteration();
    audio->clearCalls();
    // Waits up to 31 s for the time to run out. One card of the pair has been found by then, so
    // one omission is left to count.
    ASSERT_TRUE(waitFor([t] { return t->isTimedOut(); }, 31));
    EXPECT_FALSE(t->isBoardLive());
    EXPECT_TRUE(negativeVoicePlayed());
    EXPECT_TRUE(t->getCards()[static_cast<size_t>(right[1])]->getChecked());
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    // Brackets the delay after the time-out: still the same iteration at 1.5 s, the next one by
    // 2.7 s.
    director->advance(1.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    director->advance(1.2);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#O");
    // The flag belongs to one board and is cleared for the next.
    EXPECT_FALSE(t->isTimedOut());
}

TEST_F(RepeatedCardsTestBase, NextGivesABoardUpOnceAndIsGoneWhileItCannotAct)
{
    for (bool pictures : {false, true}) {
        SCOPED_TRACE(pictures ? "pictures" : "letters");
        RepeatedCardsTest* t = pictures ? play<exercises::Reasoning7Test>(2) : play<exercises::Reasoning4Test>(2);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->getRBottomButton()->isVisible());
        const int iteration = t->getCurrentIteration();
        tap(t->getRBottomButton()->getPosition());
        EXPECT_FALSE(t->isBoardLive());
        // With the button hidden, the calls below go straight to its callback, to show that the
        // board itself refuses a second press and not merely that the button is out of reach.
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        for (int r : cardsWhere(t, true)) EXPECT_TRUE(t->getCards()[static_cast<size_t>(r)]->getChecked());
        // Pressed again in the pause: nothing more.
        t->menuRightBottomCallback(nullptr);
        director->advance(2.1);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        // One omission for each of three repeated cards; the second press has added none.
        EXPECT_EQ(t->getEventsArray(), "#O#O#O");
        // While the next board is dealt, the button is hidden and does nothing.
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        t->menuRightBottomCallback(nullptr);
        EXPECT_EQ(t->getBoard(), RepeatedCardsTest::Board::Dealing);
    }
}

TEST_F(RepeatedCardsTestBase, TheReportCountsOmissionsAgainstEveryRepeatedCardAndFailsAgainstTheChances)
{
    // Level 1 of the letters: three boards of one pair and two chances. The
    // first pair found, the other two boards lost on errors.
    RepeatedCardsTest* t = play<exercises::Reasoning4Test>(1);
    ASSERT_NE(t, nullptr);
    for (int board = 0; board < 3; ++board) {
        ASSERT_TRUE(waitFor([t] { return t->isBoardLive(); }));
        // The first board gets its two right cards and the others two wrong ones. Either way the
        // second touch closes the board, by success or by the last chance.
        const auto cards = cardsWhere(t, board == 0);
        touch(t, cards[0]);
        touch(t, cards[1]);
        // Longer than both pauses, the one second after a success and the two after a loss.
        director->advance(2.2);
    }
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }));
    const auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 58);
    EXPECT_EQ(r["rawHits"].GetInt(), 2);
    EXPECT_EQ(r["rawFails"].GetInt(), 4);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 4);
    // Four fails against six chances, two on each of three boards; the integer division gives 66.
    EXPECT_EQ(r["fails"].GetInt(), 4 * 100 / 6);
    // 2/6 × 0.5 × (2 − 4/6) × 100.
    EXPECT_EQ(r["result"].GetInt(), 22);
    EXPECT_EQ(r["eventsArray"].GetString(), std::string("#H#H#F#F#O#O#F#F#O#O"));
}

// ------------------------------------------------------- an ended board

TEST_F(RepeatedCardsTestBase, AKeyThatEndsABoardDoesNotOpenItAgain)
{
    RepeatedCardsTest* t = play<exercises::Reasoning4Test>(1);
    ASSERT_NE(t, nullptr);
    const auto pair = cardsWhere(t, true), others = cardsWhere(t, false);
    touch(t, pair[0]);
    // Walk the frame onto the other card of the pair and press Enter.
    const int C = t->getLevel().columns, R = t->getLevel().rows;
    // Follows the exercise's focus locally by the same keyMove rule, so the next key can be chosen
    // from it.
    int focus = -1;
    // With nothing focused, Down enters the board at card 0, the top of the rightmost column.
    key(KeyCode::Down);
    focus = 0;
    // Left along the top row to the right column, then Down. These two keys are enough because the
    // walk starts at card 0 and the target index is higher. With 2 rows and target 5 the focus
    // goes 0, 2, 4, 5.
    while (focus != pair[1]) {
        const int column = focus / R, targetColumn = pair[1] / R;
        const KeyCode k = column < targetColumn ? KeyCode::Left : KeyCode::Down;
        key(k);
        focus = RepeatedCardsTest::keyMove(C, R, focus, k == KeyCode::Left ? Move::Left : Move::Down);
        // Fatal, because if the real focus and the local one parted, the walk would end on the
        // wrong card.
        ASSERT_EQ(t->getFocusIndex(), focus);
    }
    const int iteration = t->getCurrentIteration();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 2);
    EXPECT_FALSE(t->isBoardLive());
    director->advance(0.2);
    EXPECT_TRUE(dispatchOn()) << "the pause button still hears";
    // Touches and keys on the ended board count nothing and end nothing.
    touch(t, others[0]);
    key(KeyCode::Right);
    press(KeyCode::Enter);
    t->menuRightBottomCallback(nullptr);
    EXPECT_EQ(t->getFails(), 0);
    director->advance(1.0);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    // Leaves time for a second ending to show: had the ignored input ended the board again, the
    // iteration would have moved by two.
    director->advance(2.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the board ended once";
    EXPECT_EQ(t->getEventsArray(), "#H#H");
}

TEST_F(RepeatedCardsTestBase, EnterWithNothingFocusedPressesNoCard)
{
    RepeatedCardsTest* t = play<exercises::Reasoning8Test>(1);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Enter);
    key(KeyCode::DpadCenter);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    for (RepeatedCard* c : t->getCards()) EXPECT_FALSE(c->getChecked());
    // Past the rightmost column the focus reaches the button, whose Enter gives up.
    key(KeyCode::Left);
    // Left enters at card 0, which is already in the rightmost column, so a single Right leaves
    // the board for the button.
    EXPECT_EQ(t->getFocusIndex(), 0);
    key(KeyCode::Right);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    key(KeyCode::Enter);
    EXPECT_FALSE(t->isBoardLive());
}

// --------------------------------------------------------- the items

TEST_F(RepeatedCardsTestBase, LettersAreSingleLettersOfTheAlphabetOrAToZWhenItIsShort)
{
    struct Case {
        const char* alphabet;
        std::string letters;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},       // 20 letters: too few for 24 cards
        {"ABCDEFGHIJKLMN\xC3\x91OPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},  // the Ñ is left out, not split
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphabet);
        // Set before the launch, so the exercise finds this alphabet when it builds its letters.
        host.texts["alphabet"] = c.alphabet;
        RepeatedCardsTest* t = play<exercises::Reasoning4Test>(10);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getLetters(), c.letters);
        EXPECT_EQ(t->getCards().size(), 24u);
        for (size_t i = 0; i < t->getCards().size(); ++i) {
            // The label belongs to the letter card, not to the shared base, hence the cast; a null
            // result would mean that another kind of card was dealt.
            auto* card = dynamic_cast<exercises::CardLetter*>(t->getCards()[i]);
            ASSERT_NE(card, nullptr);
            const std::string& shown = card->getLabel()->getString();
            // The size is in bytes. Ñ takes two in UTF-8, so a card showing it whole fails here,
            // and one showing half of it fails the search below.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(c.letters.find(shown[0]), std::string::npos);
        }
    }
}

TEST_F(RepeatedCardsTestBase, WordBoardsNeverShowASkippedName)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Entry 3 holds the content file and the skip lists of the word exercise.
    const auto& m = exercises::kRepeatedCardsMembers[3];
    const auto pool = RepeatedCardsTest::poolOf(m.contentFile, m.skipCategories, m.skipNames);
    ASSERT_GE(pool.size(), 24u);
    // Starts from two names skipped one by one; the loop below adds the names of the skipped
    // categories, passing over a category that the file does not have.
    std::set<std::string> skipped = {"policia_hombre", "camaleon2"};
    const auto all = framework::Catalogue::load(m.contentFile);
    for (const char* category : m.skipCategories)
        if (const auto* c = all.find(category)) skipped.insert(c->names.begin(), c->names.end());
    for (const std::string& name : pool) EXPECT_EQ(skipped.count(name), 0u) << name;
    // A set drops duplicates, so equal sizes mean that no name is in the pool twice.
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());

    // Five seeds only, since here each one launches a whole exercise instead of calling deal
    // alone.
    for (long seed = 1; seed <= 5; ++seed) {
        director->getRand48().seed48(seed);
        RepeatedCardsTest* t = play<exercises::Reasoning9Test>(10);
        ASSERT_NE(t, nullptr);
        for (size_t i = 0; i < t->getCards().size(); ++i) EXPECT_EQ(skipped.count(t->itemOf(static_cast<int>(i))), 0u);
    }
}

// Replaces the library of names with one written by the test, so the expected pool can be worked
// out by hand.
class RepeatedCardsPoolTest : public RepeatedCardsTestBase {
protected:
    // Removes the old file first, so a new one is created in its place; if the path is a link,
    // what it points to stays untouched. The temporary stream is closed at the end of its
    // statement, so the text is on disk before anything reads it.
    void writeLibrary(const std::string& json)
    {
        const auto file = assets / "objectsLibrary.json";
        std::filesystem::remove(file);
        std::ofstream(file) << json;
    }
};

TEST_F(RepeatedCardsPoolTest, ThePoolDropsSkippedAndRepeatedNames)
{
    // The second "perro" and the later "gato" are repeats, "mago" falls with its category, and two
    // names are skipped singly. That leaves perro, gato and mesa, in order of first appearance.
    writeLibrary(R"({"Animales": ["perro", "gato", "perro"], "Personajes": ["mago"],
                     "Cosas": ["policia_hombre", "mesa", "camaleon2", "gato"]})");
    const auto& m = exercises::kRepeatedCardsMembers[3];
    EXPECT_EQ(RepeatedCardsTest::poolOf(m.contentFile, m.skipCategories, m.skipNames),
              (std::vector<std::string>{"perro", "gato", "mesa"}));
}

TEST_F(RepeatedCardsPoolTest, APoolTooSmallForTheBoardEndsTheExerciseAtOnceAsMissed)
{
    struct Case {
        const char* json;
        const char* what;
    };
    // The first list has seven entries but five different names, so a pool that counted entries
    // would look larger than it is. The second gives no names at all.
    const Case cases[] = {
        {R"({"Cosas": ["mesa", "silla", "mesa", "mesa", "vaso", "plato", "taza"]})", "five names, one listed thrice"},
        {"{not json", "a file that does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the wait below sees this case's report and not the one before.
        host.reports.clear();
        writeLibrary(c.json);
        // Uses launch, because play would record a failure for an exercise that ends without a
        // live board.
        RepeatedCardsTest* t = launch<exercises::Reasoning9Test>(1);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->canDeal());
        ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 1.0));
        const auto r = report();
        EXPECT_EQ(r["result"].GetInt(), 0);
        EXPECT_EQ(r["rawHits"].GetInt(), 0);
        EXPECT_EQ(r["hits"].GetInt(), 0) << "nothing found is not a full score";
        // The cards that could not be dealt count as omissions, so the run is reported as missed
        // and not as empty.
        EXPECT_GT(r["rawOmissionFails"].GetInt(), 0);
        director->advance(2.5);
    }
}

} // namespace
