/*
 * Plays boards by touch and checks how drags are judged, what they cost, which sounds are heard
 * and when the next board comes. The judged cases look for a seed whose board suits them, act on
 * it, then read counters, marks and sounds before moving the clock past the 2 s for which the word
 * is shown. Further tests cover the time limit, a word found just before it, the give-up button
 * and three solved boards up to the report. Time moves as the director is stepped, so the order of
 * drags, advances and checks matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WordSearchFixture.h"

using namespace engine;
using namespace attention_tests;

namespace {

// Compared exactly, so a letter still fading towards this green does not count yet.
constexpr Color3B kStandOut{0, 200, 100};

class WordSearchPlayTest : public WordSearchFixture {
protected:
    // The first board, over seeds, that has what a case needs.
    Atention7Test* launchWhere(int level, const std::function<bool(Atention7Test*)>& wanted)
    {
        // Seeds 1 to 199 are tried in order, so a case gets the same board on each run. Nullptr
        // means that none suited, and callers must check for it.
        for (long seed = 1; seed < 200; ++seed) {
            director->getRand48().seed48(seed);
            Atention7Test* t = launchToBoard(level);
            if (t && wanted(t)) return t;
        }
        return nullptr;
    }

    // Two neighbouring cells of one column, neither of the word.
    std::pair<int, int> twoOthers(Atention7Test* t) const
    {
        const auto& letters = t->getLetters();
        // The row test keeps the pair in one column: with 4 rows, cell 3 is the bottom of the
        // first column and cell 4 the top of the second, neighbours by number but not on the
        // board.
        for (int k = 0; k + 1 < static_cast<int>(letters.size()); ++k)
            if (k % t->getRows() < t->getRows() - 1 && !letters[k]->getIsRight() && !letters[k + 1]->getIsRight())
                return {k, k + 1};
        return {-1, -1};
    }

    void wrongRun(Atention7Test* t)
    {
        auto [a, b] = twoOthers(t);
        ASSERT_GE(a, 0);
        dragCells(t, a, b);
    }

    bool wordStandsOut(Atention7Test* t) const
    {
        for (auto& l : t->getWordLetters())
            if (l->getDisplayedColor() != kStandOut) return false;
        return true;
    }
};

// Drags on a board, each from a fresh start: what counts, what it costs, what
// is heard, and whether the board ends.
TEST_F(WordSearchPlayTest, DragsAreJudgedByTheLettersTheyMark)
{
    using Act = std::function<void(Atention7Test*)>;
    struct Case {
        const char* name;
        int level;
        Act act;
        // Four chances at the start; a counted fail takes one, so chancesLeft is 4 minus fails in
        // each row.
        int hits, fails, chancesLeft;
        bool negativeVoice, failSound, boardEnds;
    };
    const Case cases[] = {
        {"the word from its first letter", 1,
         [this](Atention7Test* t) { dragCells(t, t->getWordCells().front(), t->getWordCells().back()); }, 1, 0, 4,
         false, false, true},
        {"the word from its last letter", 1,
         [this](Atention7Test* t) { dragCells(t, t->getWordCells().back(), t->getWordCells().front()); }, 1, 0, 4,
         false, false, true},
        {"a backwards word from either end", 9,
         [this](Atention7Test* t) { dragCells(t, t->getWordCells().back(), t->getWordCells().front()); },
         1, 0, 4, false, false, true},
        {"the word and one letter more", 5,
         [this](Atention7Test* t) {
             const auto& c = t->getWordCells();
             // The step keeps its sign, so a backwards word is lengthened past its true last
             // letter. A one-letter word has no step of its own and is taken as lying along a row,
             // as lineStep does.
             const int step = c.size() > 1 ? c[1] - c[0] : t->getRows();
             const int beyond = c.back() + step;
             const int cells = t->getColumns() * t->getRows();
             // With 5 rows a downward word ending in cell 4 would go on to cell 5, which is on the
             // board but in the next column; sameLine rejects it. The run then goes the other way,
             // over the cell before the first letter, which is on the board because the word
             // chosen here is shorter than its line.
             if (beyond >= 0 && beyond < cells && sameLine(t, beyond, c.back()))
                 dragCells(t, c.front(), beyond);
             else
                 dragCells(t, c.back(), c.front() - step);
         },
         0, 0, 4, true, false, false},
        {"a wrong run", 1, [this](Atention7Test* t) { wrongRun(t); }, 0, 1, 3, false, true, false},
        {"the fourth wrong run", 1,
         [this](Atention7Test* t) {
             for (int i = 0; i < 4; ++i) wrongRun(t);
         },
         0, 4, 0, false, true, true},
        {"from the bare corner of the board", 1,
         [this](Atention7Test* t) {
             const Vec2 corner = t->getBoardPanel()->convertToWorldSpace({0, 0});
             drag(corner, corner + Vec2{400, 0}, kDragMoves);
             drag(corner + Vec2{2, 2}, corner + Vec2{2, 400}, kDragMoves);
         },
         0, 0, 4, false, false, false},
        {"from the edge of a level-1 box", 1,
         [this](Atention7Test* t) {
             // Inside the box as shown at scale 1.8, outside it unscaled.
             const SoupLetter& first = *t->getWordLetters().front();
             // At scale 1.8 this is 0.81 of the unscaled width, beyond the 0.5 where an unscaled
             // box would end. The assertion below needs a scale above about 1.11, or the touch
             // could not tell the two boxes apart.
             const float off = 0.45f * first.getContentSize().width * first.getScaleX();
             ASSERT_GT(off, 0.5f * first.getContentSize().width);
             // Off to the side of the word's line, so the touch does not land near the word's next
             // letter.
             const Vec2 side = horizontal(t) ? Vec2{0, -off} : Vec2{-off, 0};
             director->queueTouch(TouchPhase::Began, t->letterWorldPosition(&first) + side);
             director->step(kFrame);
             EXPECT_TRUE(first.getChecked()) << "the touch took the box";
             // Lifting on the lone letter is judged as a wrong run, hence one fail before the drag
             // that finds the word.
             director->queueTouch(TouchPhase::Ended, t->letterWorldPosition(&first) + side);
             director->step(kFrame);
             dragCells(t, t->getWordCells().front(), t->getWordCells().back());
         },
         1, 1, 3, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Atention7Test* t = launchWhere(c.level, [&](Atention7Test* b) {
            const auto& cells = b->getWordCells();
            if (c.level == 9) return cells.size() > 1 && cells[1] < cells[0];  // backwards
            if (c.level == 5) return static_cast<int>(cells.size()) < (horizontal(b) ? b->getColumns() : b->getRows());
            return true;
        });
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        c.act(t);
        EXPECT_EQ(t->getHits(), c.hits);
        EXPECT_EQ(t->getFails(), c.fails);
        EXPECT_EQ(t->getChancesLeft(), c.chancesLeft);
        EXPECT_EQ(t->getChancesLabel()->getString(), std::to_string(c.chancesLeft));
        EXPECT_EQ(negativeVoicePlayed(), c.negativeVoice);
        EXPECT_EQ(failSoundPlayed(), c.failSound);
        // Without a hit this asks that at least one of the two sounds is missing, not both.
        EXPECT_EQ(positiveVoicePlayed() && successSoundPlayed(), c.hits > 0);
        EXPECT_EQ(checkedCount(t), 0) << "marks go when the finger lifts";
        EXPECT_EQ(t->isBoardListening(), !c.boardEnds);
        EXPECT_EQ(t->getRBottomButton()->isVisible(), !c.boardEnds);
        if (c.boardEnds) {
            // 1.1 + 0.7 = 1.8 s is still inside the 2 s, and another 0.3 s passes it.
            director->advance(1.1);
            EXPECT_TRUE(wordStandsOut(t)) << "the word is shown in green";
            director->advance(0.7);
            EXPECT_EQ(t->getCurrentIteration(), 1) << "shown for 2 s";
            director->advance(0.3);
            EXPECT_EQ(t->getCurrentIteration(), 2);
            EXPECT_EQ(t->getOmissionFails(), c.hits > 0 ? 0 : 1);
            EXPECT_TRUE(t->isBoardListening()) << "the next board";
        } else {
            EXPECT_TRUE(t->isWordPending());
        }
    }
}

TEST_F(WordSearchPlayTest, TheTimeLimitShowsTheWordAndMovesOnTwoSecondsLater)
{
    Atention7Test* t = launchToBoard(1);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    double waited = 0;
    while (t->isBoardListening() && waited < 70) {
        director->step(kFrame);
        waited += kFrame;
    }
    ASSERT_FALSE(t->isBoardListening());
    // The clock that ends the board moves once a second, so the end may be seen up to a tick away
    // from 60 s.
    EXPECT_NEAR(waited, 60, 1.05);
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_EQ(t->getCurrentIteration(), 1);
    EXPECT_TRUE(negativeVoicePlayed());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    director->advance(1.1);
    EXPECT_TRUE(wordStandsOut(t));
    double shown = 1.1;
    while (t->getCurrentIteration() == 1 && shown < 5) {
        director->step(kFrame);
        shown += kFrame;
    }
    EXPECT_GE(shown, 1.5);
    EXPECT_LE(shown, 3.05);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#O");
}

// A word found a moment before the limit is shown for its 2 s and only then
// gives way: one next board, no omission, no time run out.
TEST_F(WordSearchPlayTest, AWordFoundJustBeforeTheLimitMovesOnOnce)
{
    Atention7Test* t = launchToBoard(1);
    ASSERT_NE(t, nullptr);
    // The iteration clock moves once a second; find the tick at which it
    // reaches the limit: the next one would run it out.
    while (t->getPlayTime() < t->getAvaibleTime()) director->step(kFrame);
    ASSERT_TRUE(t->isBoardListening());
    // The word, let go on the frame of that next tick.
    director->advanceFrames(60 - 8);
    // A drag of six moves with its touch and its lift fills the eight frames left of that second;
    // if kDragMoves changes, the 8 above must follow.
    dragCells(t, t->getWordCells().front(), t->getWordCells().back());
    ASSERT_EQ(t->getHits(), 1);
    director->advance(3);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_EQ(t->getTimeExpired(), 0);
    EXPECT_TRUE(t->isBoardListening());
    EXPECT_TRUE(t->isWordPending());
}

TEST_F(WordSearchPlayTest, TheBottomRightButtonGivesUpTheBoard)
{
    Atention7Test* t = launchToBoard(2);
    ASSERT_NE(t, nullptr);
    for (int board = 1; board <= 3; ++board) {
        SCOPED_TRACE(board);
        ASSERT_TRUE(t->getRBottomButton()->isVisible());
        ASSERT_TRUE(t->getPLabelNext()->isVisible());
        tap(t->getRBottomButton()->getPosition());
        EXPECT_EQ(t->isFinished() ? t->getRawOmissionFails() : t->getOmissionFails(), board);
    }
    ASSERT_TRUE(t->isFinished());
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 3);
    EXPECT_EQ(d["result"].GetInt(), 0);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#O#O#O");

    // While a found word is shown, there is nothing to give up.
    t = launchToBoard(2);
    dragCells(t, t->getWordCells().front(), t->getWordCells().back());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // Called directly, the callback gets past the hidden button, so it has to refuse by itself
    // while the word is shown.
    t->menuRightBottomCallback(nullptr);
    EXPECT_EQ(t->getCurrentIteration(), 1);
    EXPECT_EQ(t->getOmissionFails(), 0);
}

// The perfect player's drag, as the answer hook names it, finds every word.
TEST_F(WordSearchPlayTest, ThreeBoardsSolvedScoreOneHundred)
{
    for (int level : {1, 8, 10}) {
        SCOPED_TRACE(level);
        // Reports pile up in the host, and the checks below read the first, so it must be this
        // level's.
        host.reports.clear();
        director->getRand48().seed48(level);
        Atention7Test* t = launchToBoard(level);
        ASSERT_NE(t, nullptr);
        for (int board = 1; board <= 3; ++board) {
            auto answer = t->dueAnswer();
            ASSERT_TRUE(answer);
            director->advance(0.8);
            if (answer->kind == framework::Answer::Kind::Tap)
                tap(answer->at);
            else
                drag(answer->at, answer->to, kDragMoves);
            EXPECT_EQ(t->getHits(), board);
            EXPECT_FALSE(t->dueAnswer()) << "nothing due while the word is shown";
            director->advance(2.1);
        }
        ASSERT_TRUE(t->isFinished());
        auto d = parse(host.reports.at(0));
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 3);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_EQ(d["exerciseID"].GetInt(), 23);
        EXPECT_STREQ(d["eventsArray"].GetString(), "#H#H#H");
        director->advance(2.5);
    }
}

} // namespace
