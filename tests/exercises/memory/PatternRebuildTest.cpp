#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PatternFixture.h"
#include "engine/Log.h"
#include "exercises/memory/Memory13Test.h"

using engine::KeyCode;
using engine::Vec2;
using exercises::Memory13Test;
using pattern_tests::PatternFixture;

namespace {

// A pattern file of the given sets, each a list of patterns, each a list of
// {frame, column, row}.
struct Fig {
    const char* frame;
    int column, row;
    float scale = 0.7f;
};
std::string patternFile(const std::vector<std::vector<std::vector<Fig>>>& sets)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
    for (const auto& set : sets) {
        out += "<dict>";
        for (size_t p = 0; p < set.size(); ++p) {
            char key[16];
            std::snprintf(key, sizeof key, "pattern%.2d", static_cast<int>(p + 1));
            out += std::string("<key>") + key + "</key><dict>";
            for (size_t f = 0; f < set[p].size(); ++f)
                out += "<key>figure" + std::to_string(f + 1) + "</key><dict><key>name</key><string>" +
                       set[p][f].frame + "</string><key>scale</key><real>" + std::to_string(set[p][f].scale) +
                       "</real><key>rotation</key><real>0</real><key>width</key><integer>" +
                       std::to_string(set[p][f].column) + "</integer><key>height</key><integer>" +
                       std::to_string(set[p][f].row) + "</integer></dict>";
            out += "</dict>";
        }
        out += "</dict>";
    }
    return out + "</array></plist>";
}

class PatternRebuildTest : public PatternFixture {
protected:
    Memory13Test* toBoard(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory13Test>(level, selfAdministered);
        if (t && selfAdministered) {
            EXPECT_TRUE(waitFor([&] { return t->isWaitingForTouch(); }));
            press(KeyCode::Enter);
        }
        EXPECT_TRUE(t && toPieces(t)) << "the pieces never came";
        return t;
    }
    static int distractor(const Memory13Test* t, int j = 0) { return t->getFigureCount() + j; }
    Vec2 dot(const Memory13Test* t, int column, int row) const
    {
        return t->convertToWorldSpace(t->getTargetGrid().point(column, row));
    }
    // A dot no pattern piece belongs on.
    Vec2 wrongDot(const Memory13Test* t) const
    {
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r) {
                bool used = false;
                for (const auto& f : t->getPattern()) used = used || (f.column == c && f.row == r);
                if (!used) return dot(t, c, r);
            }
        return {};
    }
};

// Every level: each piece dragged to its dot ends the exercise at the last
// drop with the best score, the distractors left alone.
TEST_F(PatternRebuildTest, PerfectPlayEndsAtOnceWithTheBestScore)
{
    for (int level : {1, 2, 5, 8, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* t = toBoard(level);
        ASSERT_NE(t, nullptr);
        const auto row = Memory13Test::levelRow(level);
        ASSERT_EQ(t->getFigureCount(), row.figures);
        ASSERT_EQ(static_cast<int>(t->getPieces().size()), row.figures + row.distractors);
        for (int k = 0; k < row.figures - 1; ++k) {
            EXPECT_FALSE(t->isFinished());
            place(t, movable(t, k));
        }
        EXPECT_TRUE(t->isFinished()) << "ends with the last drop";
        EXPECT_EQ(t->getResult(), 100);
        EXPECT_EQ(t->getRawHits(), row.figures - 1 + row.distractors);
        EXPECT_EQ(t->getRawFails(), 0);
        EXPECT_EQ(t->getRawOmissionFails(), 0);
        EXPECT_EQ(t->getNumberOfTargets(), row.figures + row.distractors - 1);
        moveOn();
    }
}

// A drop snaps to the first dot within 50 px in x and in y, or stays where
// it is let go. With dots 100 apart only drops beyond the grid's edge can be
// that far from every dot.
TEST_F(PatternRebuildTest, ADropSnapsWithinFiftyPixelsOfADot)
{
    struct Case {
        const char* what;
        int column, row;
        Vec2 off;
        bool snaps;
    };
    const Case cases[] = {
        {"50 left of the outer column", 7, 3, {-50, 0}, true},
        {"just over 50 left of it", 7, 3, {-50.5f, 0}, false},
        {"50 above the top row", 2, 0, {0, 50}, true},
        {"just over 50 above it", 2, 0, {0, 51}, false},
        {"near in x, far in y", 7, 0, {-10, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = toBoard(3);
        ASSERT_NE(t, nullptr);
        const int i = movable(t);
        const Vec2 to = dot(t, c.column, c.row) + c.off;
        dragPiece(t, i, to);
        const Vec2 now = at(t, i);
        if (c.snaps)
            EXPECT_EQ(now, dot(t, c.column, c.row));
        else
            EXPECT_EQ(now, to);
        t->menuRightBottomCallback(nullptr);
        moveOn();
    }
}

TEST_F(PatternRebuildTest, PlacingThenRemovingAPieceRecordsAHitThenAFail)
{
    auto* t = toBoard(3);
    ASSERT_NE(t, nullptr);
    const int i = movable(t);
    const Vec2 home = at(t, i);
    place(t, i);
    EXPECT_EQ(t->getWellPlaced(), 2);
    EXPECT_EQ(t->getEventsArray(), "#H");
    dragPiece(t, i, home);
    EXPECT_EQ(t->getWellPlaced(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#F");
    EXPECT_FALSE(t->isFinished());
}

TEST_F(PatternRebuildTest, ADistractorMovedOutAndBackStillCountsAsLeftAlone)
{
    auto* t = toBoard(2);
    ASSERT_NE(t, nullptr);
    const int d = distractor(t);
    const Vec2 home = at(t, d);
    dragPiece(t, d, wrongDot(t));
    EXPECT_LT(at(t, d).x, 960) << "out on the grid";
    dragPiece(t, d, home);
    place(t, movable(t));
    ASSERT_TRUE(t->isFinished());
    EXPECT_EQ(t->getResult(), 100);
    EXPECT_EQ(t->getRawFails(), 0);
}

// The endings that leave the board unfinished, at level 4 (three figures,
// two distractors; four targets).
TEST_F(PatternRebuildTest, UnfinishedBoardsScoreWhatTheyHold)
{
    struct Case {
        const char* what;
        int placed;          // pattern pieces put on their dots
        int misplaced;       // pattern pieces put on a wrong dot
        int distractorsOut;  // distractors moved onto the grid
        bool byTime;         // the time limit rather than the button
        int hits, fails, omissions, result;
    };
    const Case cases[] = {
        {"the button at once", 0, 0, 0, false, 2, 0, 2, 50},
        {"one right, one on a wrong dot", 1, 1, 0, false, 3, 1, 0, 75},
        {"one right, a distractor moved", 1, 0, 1, false, 2, 1, 1, 50},
        {"all right but a distractor moved", 2, 0, 1, false, 3, 1, 0, 75},
        {"the time limit, nothing moved", 0, 0, 0, true, 2, 0, 2, 50},
        {"the time limit, both distractors moved", 0, 1, 2, true, 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = toBoard(4);
        ASSERT_NE(t, nullptr);
        // Distractors first: a board all right ends at its last drop.
        for (int n = 0; n < c.distractorsOut; ++n) {
            dragPiece(t, distractor(t, n), dot(t, 7 - n, 7));
            ASSERT_LT(at(t, distractor(t, n)).x, 960);
        }
        int k = 0;
        for (int n = 0; n < c.placed; ++n) place(t, movable(t, k++));
        for (int n = 0; n < c.misplaced; ++n) dragPiece(t, movable(t, k++), wrongDot(t));
        ASSERT_FALSE(t->isFinished());
        if (c.byTime)
            ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 60));
        else
            t->menuRightBottomCallback(nullptr);
        ASSERT_TRUE(t->isFinished());
        EXPECT_EQ(t->getTimeExpired(), c.byTime ? 1 : 0);
        EXPECT_EQ(t->getRawHits(), c.hits);
        EXPECT_EQ(t->getRawFails(), c.fails);
        EXPECT_EQ(t->getRawOmissionFails(), c.omissions);
        EXPECT_EQ(t->getResult(), c.result);
        moveOn();
    }
}

// While the pattern shows and while the second instruction speaks, the
// (still transparent) pieces cannot be taken, nor the button pressed.
TEST_F(PatternRebuildTest, NothingMovesBeforeThePiecesShow)
{
    host.speechSeconds = 3;
    auto* t = launch<Memory13Test>(3);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([&] { return t->isPatternShown(); }));
    const int i = movable(t);
    const Vec2 home = at(t, i);
    auto tryMove = [&] {
        drag(at(t, i), t->convertToWorldSpace(t->getModels()[static_cast<size_t>(i)]->getPosition()));
        EXPECT_EQ(at(t, i), home);
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->dueAnswer());
    };
    tryMove();
    ASSERT_TRUE(waitFor([&] { return !t->isPatternShown(); }, 15));
    director->advance(1);
    tryMove();
    EXPECT_FALSE(t->isDraggingAllowed()) << "the second voice is still speaking";
    ASSERT_TRUE(toPieces(t));
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    place(t, i);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

// Self-administered, any touch ends the show, and only the time the pattern
// really showed is left out of the answering time.
TEST_F(PatternRebuildTest, ASelfAdministeredShowEndsOnATouchAndCountsItsOwnLength)
{
    auto* t = launch<Memory13Test>(1, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([&] { return t->isWaitingForTouch(); }));
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), Memory13Test::kAvaibleSeconds * Memory13Test::kSelfAdministeredFactor);
    const float before = t->getTotalSpentTime();
    director->advance(3);
    EXPECT_TRUE(t->isPatternShown()) << "no time ends it";
    tap({300, 300});
    EXPECT_FALSE(t->isWaitingForTouch());
    ASSERT_TRUE(toPieces(t));
    // The clock counts in whole seconds.
    EXPECT_NEAR(t->getExcludedTime(), before + 3, 1.0);
    director->advance(2);
    place(t, movable(t));
    ASSERT_TRUE(t->isFinished());
    // About the 2 s of answering; a fixed 10 s show taken off would leave nothing.
    EXPECT_GE(t->getEffectiveTime(), 1.0f);
    EXPECT_LE(t->getEffectiveTime(), 3.5f);
}

// The finish switches the pieces' listeners off: a drag under way when the
// button ends the exercise drops nothing.
TEST_F(PatternRebuildTest, ADropAfterTheEndChangesNothing)
{
    auto* t = toBoard(3);
    ASSERT_NE(t, nullptr);
    const int i = movable(t);
    const Vec2 home = at(t, i);
    director->queueTouch(engine::TouchPhase::Began, home);
    director->step(kFrame);
    director->queueTouch(engine::TouchPhase::Moved, home + Vec2{-100, 0});
    director->step(kFrame);
    t->menuRightBottomCallback(nullptr);
    ASSERT_TRUE(t->isFinished());
    const std::string events = t->getEventsArray();
    const int hits = t->getRawHits();
    const Vec2 target = t->convertToWorldSpace(t->targetOf(i));
    director->queueTouch(engine::TouchPhase::Moved, target);
    director->step(kFrame);
    director->queueTouch(engine::TouchPhase::Ended, target);
    director->step(kFrame);
    EXPECT_NE(at(t, i), target);
    EXPECT_EQ(t->getEventsArray(), events);
    EXPECT_EQ(t->getRawHits(), hits);
}

// The arrows walk over the pieces, Enter lifts one onto the grid, the arrows
// carry it dot by dot and Enter puts it down; right past the first column
// puts it back.
TEST_F(PatternRebuildTest, KeysLiftCarryAndDropAPiece)
{
    auto* t = toBoard(1);
    ASSERT_NE(t, nullptr);
    auto key = [&](KeyCode k) {
        press(k);
        director->advance(0.15);
    };
    const int i = movable(t);
    const Vec2 home = at(t, i);
    key(KeyCode::Right);
    ASSERT_EQ(t->getFocus().index(), 0);
    EXPECT_TRUE(t->getFocus().getFrame()->isVisible());
    key(KeyCode::Enter);
    ASSERT_EQ(t->getCarried(), i);
    // Lifted to the grid's dot nearest where it lay: column 0.
    const auto lifted = t->getTargetGrid().nearestDot(t->getPieces()[static_cast<size_t>(i)]->getPosition());
    EXPECT_EQ(lifted.first, 0);
    key(KeyCode::Right);
    EXPECT_EQ(t->getCarried(), -1) << "back where it lay";
    EXPECT_EQ(at(t, i), home);
    EXPECT_EQ(t->getEventsArray(), "");

    key(KeyCode::Enter);
    ASSERT_EQ(t->getCarried(), i);
    const auto want = t->getTargetGrid().nearestDot(t->targetOf(i));
    auto now = t->getTargetGrid().nearestDot(t->getPieces()[static_cast<size_t>(i)]->getPosition());
    for (; now.first < want.first; ++now.first) key(KeyCode::Left);
    for (; now.second < want.second; ++now.second) key(KeyCode::DpadDown);
    for (; now.second > want.second; --now.second) key(KeyCode::DpadUp);
    EXPECT_FALSE(t->isFinished());
    key(KeyCode::DpadCenter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(t->getResult(), 100);
}

// Past the last piece the focus goes to the bottom-right button; Enter there
// ends the exercise as it stands.
TEST_F(PatternRebuildTest, EnterOnTheButtonEndsTheBoard)
{
    auto* t = toBoard(1);
    ASSERT_NE(t, nullptr);
    for (int k = 0; k < 3 && !t->getContinueFocus()->isVisible(); ++k) {
        press(KeyCode::Down);
        director->advance(0.15);
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(t->getRawOmissionFails(), 1);
}

// Pieces lie on the right, below the title bar and clear of the button,
// whatever the draw; none lies on another while room is left.
TEST_F(PatternRebuildTest, PiecesLieInTheFreeArea)
{
    for (unsigned short seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        director->getRand48().seed48(seed);
        auto* t = toBoard(10);
        ASSERT_NE(t, nullptr);
        const engine::Rect area = t->freeArea();
        EXPECT_GT(area.getMinY(), t->getRBottomButton()->getBoundingBox().getMaxY());
        for (size_t i = 0; i < t->getPieces().size(); ++i) {
            if (static_cast<int>(i) == t->getReferenceIndex()) continue;
            const engine::Rect box = t->getPieces()[i]->getBoundingBox();
            EXPECT_GE(box.getMinX(), area.getMinX());
            EXPECT_LE(box.getMaxX(), area.getMaxX());
            EXPECT_GE(box.getMinY(), area.getMinY());
            EXPECT_LE(box.getMaxY(), area.getMaxY());
        }
        t->menuRightBottomCallback(nullptr);
        moveOn();
    }
}

// Each level draws among its set's patterns of its figure count; a set
// without one falls back to the nearest lower set that has one, and with
// none the exercise ends after its instruction. Each is logged.
TEST_F(PatternRebuildTest, PatternsComeFromTheLevelsSetOrTheNearestLowerOne)
{
    std::vector<std::string> errors;
    auto previous = engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    const std::vector<Fig> two = {{"patternFigure1.png", 1, 1}, {"patternFigure2.png", 3, 3}};
    const std::vector<Fig> three = {{"patternFigure1.png", 1, 1}, {"patternFigure2.png", 3, 3},
                                    {"patternFigure3.png", 5, 5}};
    std::vector<Fig> four = three;
    four.push_back({"patternFigure4.png", 6, 2});
    // Set 0 holds two and four figures, set 1 two and three, set 2 nothing.
    writeAsset(Memory13Test::kPatternFile, patternFile({{two, four}, {two, three}, {}}));

    auto* t = toBoard(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getFigureCount(), 3) << "only the three-figure pattern of set 1";
    EXPECT_TRUE(errors.empty());
    t->menuRightBottomCallback(nullptr);
    moveOn();

    // Level 5 wants four figures of set 2: set 0 has them.
    t = toBoard(5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getFigureCount(), 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("set 0 used"), std::string::npos) << errors[0];
    t->menuRightBottomCallback(nullptr);
    moveOn();

    // Level 9 wants six: no set has them.
    errors.clear();
    t = launch<Memory13Test>(9);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(waitFor([&] { return t->isFinished(); }, 30));
    EXPECT_FALSE(t->isDraggingAllowed());
    EXPECT_EQ(t->getResult(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no pattern of 6 figures"), std::string::npos) << errors[0];
    engine::Log::setSink(previous);
}

} // namespace
