#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../memory/PatternFixture.h"
#include "engine/Log.h"
#include "exercises/visuomotor/VisioMotor3Test.h"

using engine::Vec2;
using exercises::VisioMotor3Test;
using pattern_tests::PatternFixture;

namespace {

class PatternCopyTest : public PatternFixture {
protected:
    VisioMotor3Test* toBoard(int level)
    {
        auto* t = launch<VisioMotor3Test>(level);
        EXPECT_TRUE(t && toPieces(t)) << "the pieces never came";
        return t;
    }
    int countOf(const std::string& events, char code) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), code));
    }
};

// Every level shows the level's figure count (set 2 holds five and six),
// and placing every piece ends it at once with 100.
TEST_F(PatternCopyTest, EachLevelCopiesItsCountAndEndsWithTheLastPiece)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* t = toBoard(level);
        ASSERT_NE(t, nullptr);
        const auto& row = VisioMotor3Test::levelRow(level);
        ASSERT_EQ(t->getFigureCount(), row.figures);
        EXPECT_EQ(t->getTargetGrid().size(), row.gridSize);
        EXPECT_FLOAT_EQ(t->getTargetGrid().spacing(), row.spacing);
        // The reference sits on the copy grid where its model sits on the left.
        const int r = t->getReferenceIndex();
        EXPECT_EQ(t->getPieces()[static_cast<size_t>(r)]->getPosition(),
                  t->getModels()[static_cast<size_t>(r)]->getPosition() + Vec2(1920.0f / 2, 0));
        for (int k = 0; k < row.figures - 1; ++k) {
            EXPECT_FALSE(t->isFinished());
            place(t, movable(t, k));
        }
        EXPECT_TRUE(t->isFinished());
        EXPECT_EQ(t->getResult(), 100);
        EXPECT_EQ(t->getRawHits(), row.figures - 1);
        EXPECT_EQ(t->getRawOmissionFails(), 0);
        EXPECT_EQ(countOf(t->getEventsArray(), 'H'), row.figures - 1);
        moveOn();
    }
}

// A drop no farther than half the spacing from a copy dot (in x and in y)
// snaps to it; just beyond, it stays, on every grid.
TEST_F(PatternCopyTest, ADropAtHalfTheSpacingSnapsAndJustBeyondDoesNot)
{
    for (int level : {1, 4, 9}) {
        const float half = VisioMotor3Test::levelRow(level).spacing / 2;
        struct Case {
            const char* what;
            Vec2 off;
            bool snaps;
        };
        // Beyond the outer column, where no other dot is near.
        const Case cases[] = {
            {"half the spacing out", {-half, 0}, true},
            {"just beyond", {-half - 0.5f, 0}, false},
            // Halfway to the next row too: the scan meets this row first.
            {"half the spacing out in both", {-half, -half}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + c.what);
            auto* t = toBoard(level);
            ASSERT_NE(t, nullptr);
            const int last = t->getTargetGrid().size() - 1;
            const int row = last / 2;
            const Vec2 dot = t->convertToWorldSpace(t->getTargetGrid().point(last, row));
            const int i = movable(t);
            dragPiece(t, i, dot + c.off);
            EXPECT_EQ(at(t, i), c.snaps ? dot : dot + c.off);
            t->menuRightBottomCallback(nullptr);
            moveOn();
        }
    }
}

TEST_F(PatternCopyTest, PlacingThenRemovingRecordsAHitThenAFail)
{
    auto* t = toBoard(2);
    ASSERT_NE(t, nullptr);
    const int i = movable(t);
    const Vec2 home = at(t, i);
    place(t, i);
    dragPiece(t, i, home + Vec2{0, 1});
    EXPECT_EQ(t->getEventsArray(), "#H#F");
    EXPECT_EQ(t->getWellPlaced(), 1);
}

// The button ends the copy as it stands: an "O" for each piece not placed.
TEST_F(PatternCopyTest, TheButtonLeavesAnOmissionPerMissingPiece)
{
    for (int placed : {0, 1, 3}) {
        SCOPED_TRACE(placed);
        auto* t = toBoard(8);
        ASSERT_NE(t, nullptr);
        for (int k = 0; k < placed; ++k) place(t, movable(t, k));
        t->menuRightBottomCallback(nullptr);
        ASSERT_TRUE(t->isFinished());
        const int missing = t->getFigureCount() - 1 - placed;
        EXPECT_EQ(t->getRawOmissionFails(), missing);
        EXPECT_EQ(countOf(t->getEventsArray(), 'O'), missing);
        EXPECT_EQ(t->getRawFails(), 0);
        EXPECT_EQ(t->getNumberOfTargets(), t->getFigureCount() - 1);
        moveOn();
    }
}

// Dragging is never closed by the copy itself, so the finish must close it:
// a piece held when the time runs out is dropped to no effect.
TEST_F(PatternCopyTest, APieceHeldAtTheTimeLimitDropsToNoEffect)
{
    auto* t = toBoard(1);
    ASSERT_NE(t, nullptr);
    const int i = movable(t);
    director->queueTouch(engine::TouchPhase::Began, at(t, i));
    director->step(kFrame);
    ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 90));
    EXPECT_EQ(t->getTimeExpired(), 1);
    const Vec2 target = t->convertToWorldSpace(t->targetOf(i));
    director->queueTouch(engine::TouchPhase::Moved, target);
    director->step(kFrame);
    director->queueTouch(engine::TouchPhase::Ended, target);
    director->step(kFrame);
    EXPECT_NE(at(t, i), target);
    EXPECT_EQ(t->getEventsArray().find('H'), std::string::npos);
    EXPECT_EQ(t->getRawHits(), 0);
}

// Pieces are scattered clear of the bottom-right button, where a touch
// would end the exercise.
TEST_F(PatternCopyTest, PiecesKeepClearOfTheButton)
{
    for (unsigned short seed : {11, 12, 13, 14}) {
        SCOPED_TRACE(seed);
        director->getRand48().seed48(seed);
        auto* t = toBoard(9);
        ASSERT_NE(t, nullptr);
        const engine::Rect button = t->getContinueFocus()->getBoundingBox();
        for (const auto& p : t->getPieces()) EXPECT_FALSE(p->getBoundingBox().intersectsRect(button));
        t->menuRightBottomCallback(nullptr);
        moveOn();
    }
}

// A piece that only just fits the free area would almost never be drawn
// into it: after a bounded number of draws it takes the middle.
TEST_F(PatternCopyTest, APieceThatBarelyFitsTakesTheMiddleOfTheFreeArea)
{
    auto figure = [](const char* frame, float scale, int column, int row) {
        return "<dict><key>name</key><string>" + std::string(frame) + "</string><key>scale</key><real>" +
               std::to_string(scale) + "</real><key>rotation</key><real>0</real><key>width</key><integer>" +
               std::to_string(column) + "</integer><key>height</key><integer>" + std::to_string(row) +
               "</integer></dict>";
    };
    // 860 px of a free area 862 px high.
    std::string pattern = "<dict><key>figure1</key>" + figure("patternFigure1.png", 8.6f, 0, 0);
    for (int k = 2; k <= 4; ++k)
        pattern += "<key>figure" + std::to_string(k) + "</key>" +
                   figure(("patternFigure" + std::to_string(k) + ".png").c_str(), 8.6f, 2 * k - 1, 2 * k - 1);
    writeAsset(VisioMotor3Test::kPatternFile, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict>"
                                                "<key>pattern01</key>" + pattern + "</dict></dict></array></plist>");
    auto* t = toBoard(1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getFigureCount(), 4);
    const engine::Rect area = t->freeArea();
    ASSERT_LT(area.size.height - 860, 3.0f) << "the fixture must barely fit";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t->getPieces()[static_cast<size_t>(movable(t, k))]->getPosition(),
                  Vec2(area.getMidX(), area.getMidY()));
}

// A figure too big to lie in the right half makes its pattern unusable; the
// level plays the others.
TEST_F(PatternCopyTest, AFigureTooBigForTheRightHalfSpoilsItsPattern)
{
    auto figure = [](const char* frame, float scale, int column, int row) {
        return "<dict><key>name</key><string>" + std::string(frame) + "</string><key>scale</key><real>" +
               std::to_string(scale) + "</real><key>rotation</key><real>0</real><key>width</key><integer>" +
               std::to_string(column) + "</integer><key>height</key><integer>" + std::to_string(row) +
               "</integer></dict>";
    };
    auto pattern = [&](float firstScale) {
        return "<dict><key>figure1</key>" + figure("patternFigure1.png", firstScale, 0, 0) + "<key>figure2</key>" +
               figure("patternFigure2.png", 0.5f, 2, 2) + "<key>figure3</key>" +
               figure("patternFigure3.png", 0.5f, 4, 4) + "<key>figure4</key>" +
               figure("patternFigure4.png", 0.5f, 6, 6) + "</dict>";
    };
    // 100 px at scale 9.7 is wider than half the window.
    writeAsset(VisioMotor3Test::kPatternFile,
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict><key>pattern01</key>" + pattern(9.7f) +
                     "<key>pattern02</key>" + pattern(0.6f) + "</dict></array></plist>");
    std::vector<std::string> errors;
    auto previous = engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    auto* t = toBoard(1);
    engine::Log::setSink(previous);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getPatternFile().set(0).size(), 1u);
    EXPECT_FLOAT_EQ(t->getPattern()[0].scale, 0.6f);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("pattern01 left out"), std::string::npos) << errors[0];
}

} // namespace
