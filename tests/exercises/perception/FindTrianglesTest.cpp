#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception6Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace perception_tests;
using exercises::InnerShape;
using exercises::Perception6Test;
using exercises::Perception6Triangle;
using exercises::PieceShapes;

namespace {

int count(const std::string& list, const std::string& code)
{
    int n = 0;
    for (size_t at = list.find(code); at != std::string::npos; at = list.find(code, at + 1)) ++n;
    return n;
}

class FindTrianglesTest : public PerceptionFixture {
protected:
    void SetUp() override
    {
        PerceptionFixture::SetUp();
        haveAssets = director->getAssetFiles().isFileExist("Triangles.plist");
    }

    // The exercise at a level with both generators seeded, once its grid is made.
    Perception6Test* launchWithGrid(int level, long seed)
    {
        director->getRand48().seed48(seed);
        director->getUniformRandom().seed(static_cast<uint32_t>(seed));
        auto* t = launch<Perception6Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 10));
        }
        return t;
    }
    Perception6Test* launchToAnswers(int level, long seed = 1)
    {
        auto* t = launchWithGrid(level, seed);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isAccepting(); }, 10)) << "the grid never took answers";
        }
        return t;
    }

    void tapPiece(Perception6Test* t, int k) { tap(t->screenPositionOf(k)); }
    void pressSpaced(KeyCode k)
    {
        press(k);
        settle();
    }
    rapidjson::Document report()
    {
        EXPECT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5)) << "no report";
        return AreaFixture::report();
    }
};

TEST(FindTrianglesMirror, TheMirrorIsTheFirstCodeWithTheLowerShapesSwapped)
{
    struct Case {
        int complexity, target;
        std::optional<int> mirror;
    };
    const Case cases[] = {
        {1, 0, std::nullopt},  // one shape at the top: nothing to swap
        {1, 3, std::nullopt},
        {2, 0, 3},     // T-C: C-T
        {2, 11, 8},    // M-S: S-M
        {3, 4, 6},     // T-C-S: T-S-C
        {3, 3, 3},     // T-C-C: equal lower shapes, the model itself
        {3, 16, 8},    // C-M-S: T-S-M, the first in the table; the top is not compared
        {3, 19, 10},   // M-S-M: T-M-S
        {3, 0, std::nullopt},  // T-T-C: the table has no C-T
        {4, 0, 2},     // T-C-S: T-S-C
        {4, 6, 5},     // C-S-M: T-M-S
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("complexity " + std::to_string(c.complexity) + ", code " + std::to_string(c.target));
        EXPECT_EQ(Perception6Test::mirrorOf(c.target, c.complexity), c.mirror);
    }
}

// Every grid holds a target, and the count of targets is the count of pieces
// like the model, mirrors equal to the model among them; a grid without a
// target is made anew.
TEST_F(FindTrianglesTest, TheGridAlwaysHoldsATargetAndCountsEveryPieceLikeTheModel)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    bool refilled = false, mirrorIsTarget = false;
    for (int level = 1; level <= 10; ++level) {
        for (long seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            auto* t = launchWithGrid(level, seed);
            ASSERT_NE(t, nullptr);
            const int like = static_cast<int>(piecesWhere(t, true).size());
            EXPECT_GE(like, 1);
            EXPECT_EQ(t->getNumberOfTargets(), like);
            EXPECT_EQ(static_cast<int>(t->getPieces().size()), t->getColumns() * t->getRows());
            refilled = refilled || t->getRefills() > 0;
            mirrorIsTarget = mirrorIsTarget || Perception6Test::mirrorOf(t->getTargetCode(), t->getComplexity()) ==
                                                   std::optional<int>(t->getTargetCode());
        }
    }
    // The twelve pieces of level 1 hold no target about once in seventy grids.
    for (long seed = 100; seed < 400 && !refilled; ++seed) {
        auto* t = launchWithGrid(1, seed);
        ASSERT_NE(t, nullptr);
        if (t->getRefills() == 0) continue;
        refilled = true;
        EXPECT_GE(piecesWhere(t, true).size(), 1u);
        EXPECT_EQ(t->getNumberOfTargets(), static_cast<int>(piecesWhere(t, true).size()));
    }
    EXPECT_TRUE(refilled) << "no seed made a grid without a target";
    EXPECT_TRUE(mirrorIsTarget) << "no model whose mirror is itself came up";
}

// No mirror images are placed at levels 1 to 3 (a drawn piece may still
// happen to be one, as any other code); at levels 6 and 10 every piece not
// drawn like the model is its mirror image.
TEST_F(FindTrianglesTest, MirrorsAppearByTheLevelsChance)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto mirrorShare = [&](int level) {
        int mirrors = 0, others = 0;
        for (long seed = 1; seed <= 20; ++seed) {
            auto* t = launchWithGrid(level, seed);
            const PieceShapes model = t->getModel()->getShapes();
            for (int k : piecesWhere(t, false)) {
                const PieceShapes& p = t->getPieces()[static_cast<size_t>(k)]->getShapes();
                ++others;
                if (model.lowerLeft != InnerShape::None && p.lowerLeft == model.lowerRight &&
                    p.lowerRight == model.lowerLeft)
                    ++mirrors;
            }
        }
        return others ? static_cast<double>(mirrors) / others : 0.0;
    };
    struct Case {
        int level;
        double least, most;
    };
    // Level 3: a twelfth of the codes are the mirror, drawn as any other
    // (1/11 of the others); level 4 places mirrors three times in ten.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 0.03, 0.17}, Case{4, 0.27, 0.46}, Case{6, 1, 1},
                          Case{10, 1, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const double share = mirrorShare(c.level);
        EXPECT_GE(share, c.least);
        EXPECT_LE(share, c.most);
    }
}

TEST_F(FindTrianglesTest, TheModelIsShownLargeThenSetAsideAndTheGridFadesIn)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchWithGrid(5, 3);
    ASSERT_NE(t, nullptr);
    const double start = director->getTotalTime();
    EXPECT_FLOAT_EQ(t->getModel()->getScale(), Perception6Test::kModelScale);
    EXPECT_EQ(static_cast<int>(t->getModelRotation()) % 120, 0);
    EXPECT_EQ(t->getPlayPanel()->getOpacity(), 0) << "the grid is not shown yet";
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    tapPiece(t, piecesWhere(t, true)[0]);
    EXPECT_EQ(t->getEventsArray(), "") << "no answers before the grid";
    ASSERT_TRUE(waitFor([t] { return t->isAccepting(); }, 5));
    EXPECT_NEAR(director->getTotalTime() - start, 2.5, 0.05);
    EXPECT_FLOAT_EQ(t->getModel()->getScale(), Perception6Test::kAsideScale);
    EXPECT_NEAR(t->getModel()->getPositionX(), 1920 - 0.4f * t->getModel()->getContentSize().width - 10, 0.5f);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    EXPECT_EQ(t->getPlayTime(), 0.0f) << "the time before the grid is not the answering time";
    director->advance(0.35);
    EXPECT_EQ(t->getPlayPanel()->getOpacity(), 255);
    // Slid in from beyond the right edge.
    const Rect box = t->getChancesPanel()->getBoundingBox();
    EXPECT_LE(box.getMaxX(), 1920.0f);
    EXPECT_GT(box.getMinX(), t->getPlayPanel()->getBoundingBox().getMaxX());
    EXPECT_EQ(t->getChancesLabel()->getString(), "3");
}

// A piece answers once: a hit is ticked, a fail dims and costs a chance;
// both turn to the model's angle; touching them again counts nothing.
TEST_F(FindTrianglesTest, APieceAnswersOnce)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (long seed = 1; seed < 30; ++seed) {
        auto* t = launchToAnswers(7, seed);
        ASSERT_NE(t, nullptr);
        if (piecesWhere(t, true).size() < 2) continue;
        const int right = piecesWhere(t, true)[0], wrong = piecesWhere(t, false)[0];
        audio->clearCalls();
        tapPiece(t, right);
        tapPiece(t, right);
        EXPECT_EQ(t->getEventsArray(), "#H");
        EXPECT_TRUE(effectPlayed(framework::ui::kSuccessSound));
        tapPiece(t, wrong);
        director->advance(0.2);
        tapPiece(t, wrong);
        EXPECT_EQ(t->getEventsArray(), "#H#F");
        EXPECT_EQ(t->getChancesLabel()->getString(), "2");
        director->advance(0.6);
        auto& r = *t->getPieces()[static_cast<size_t>(right)];
        auto& w = *t->getPieces()[static_cast<size_t>(wrong)];
        EXPECT_TRUE(r.isChecked());
        ASSERT_NE(r.getCheck(), nullptr);
        EXPECT_EQ(r.getCheck()->getOpacity(), 255);
        EXPECT_EQ(r.getOpacity(), 255);
        EXPECT_EQ(w.getCheck(), nullptr);
        EXPECT_EQ(w.getOpacity(), Perception6Test::kWrongOpacity);
        for (auto* p : {&r, &w}) EXPECT_NEAR(std::remainder(p->getRotation() - t->getModelRotation(), 360.0f), 0.0f, 1e-3f);
        EXPECT_TRUE(t->isAccepting()) << "targets and chances are left";
        return;
    }
    FAIL() << "no grid with two targets";
}

// One touch answers at most one piece: where rectangles overlap the nearest
// centre wins, and when that piece is answered the touch does nothing.
TEST_F(FindTrianglesTest, OneTouchAnswersTheNearestPieceOnly)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchToAnswers(9, 4);
    ASSERT_NE(t, nullptr);
    const int a = piecesWhere(t, false)[0], b = piecesWhere(t, false)[1];
    auto& pa = *t->getPieces()[static_cast<size_t>(a)];
    auto& pb = *t->getPieces()[static_cast<size_t>(b)];
    const float half = pa.getContentSize().width * pa.getScale() / 2;
    for (auto& p : t->getPieces()) p->setPosition(-1000, -1000);
    // Side by side, their rectangles overlapping by a third of a piece.
    pa.setPosition(400, 300);
    pb.setPosition(400 + 2 * half * 2 / 3, 300);
    const float mid = (pa.getPositionX() + pb.getPositionX()) / 2;
    const Vec2 nearA = t->getPlayPanel()->convertToWorldSpace({mid - 5, 300});
    const Vec2 nearB = t->getPlayPanel()->convertToWorldSpace({mid + 5, 300});
    EXPECT_EQ(t->pieceAt(nearA), a);
    EXPECT_EQ(t->pieceAt(nearB), b);
    tap(nearA);
    EXPECT_EQ(t->getEventsArray(), "#F") << "one piece, not two";
    EXPECT_TRUE(pa.isChecked());
    EXPECT_FALSE(pb.isChecked());
    director->advance(0.2);
    tap(nearA);
    EXPECT_EQ(t->getEventsArray(), "#F") << "the nearest is answered: nothing, not its neighbour";
    EXPECT_FALSE(pb.isChecked());
    tap(nearB);
    EXPECT_EQ(t->getEventsArray(), "#F#F");
}

// The trial ends with the last target or the third wrong touch (or the
// button, or the minute): 2 s later the report, scored by hits against the
// targets and weighed down by fails against the three chances; every target
// missed is an omission.
TEST_F(FindTrianglesTest, TheLastTargetOrTheThirdFailEndsTheTrial)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        int fails;
        int hits;  // -1: every target
        bool button, timeOut;
    };
    const Case cases[] = {
        {"every target", 0, -1, false, false},
        {"every target and one fail", 1, -1, false, false},
        {"every target and two fails", 2, -1, false, false},
        {"three fails", 3, 0, false, false},
        {"one target, then three fails", 3, 1, false, false},
        {"one target, then the button", 0, 1, true, false},
        {"one target, then the minute", 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        auto* t = launchToAnswers(4, 2);
        ASSERT_NE(t, nullptr);
        const std::vector<int> targets = piecesWhere(t, true), others = piecesWhere(t, false);
        ASSERT_GE(targets.size(), 2u);
        const int T = static_cast<int>(targets.size());
        const int hits = c.hits < 0 ? T : c.hits;
        for (int i = 0; i < c.fails && i < 2; ++i) tapPiece(t, others[static_cast<size_t>(i)]);
        for (int i = 0; i < hits; ++i) {
            EXPECT_TRUE(t->isAccepting());
            tapPiece(t, targets[static_cast<size_t>(i)]);
        }
        if (c.fails == 3) tapPiece(t, others[2]);
        if (c.button) tap(t->getRBottomButton()->getPosition());
        if (c.timeOut) director->advance(60.1 - t->getPlayTime());
        EXPECT_FALSE(t->isAccepting());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        tapPiece(t, targets.back());
        auto d = report();
        ASSERT_TRUE(d.IsObject());
        EXPECT_EQ(d["exerciseID"].GetInt(), 80);
        const float score = static_cast<float>(hits) / static_cast<float>(T) * 0.5f *
                            (2.0f - static_cast<float>(c.fails) / 3.0f) * 100.0f;
        EXPECT_EQ(d["result"].GetInt(), static_cast<int>(score));
        EXPECT_EQ(d["rawHits"].GetInt(), hits);
        EXPECT_EQ(d["rawFails"].GetInt(), c.fails);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), T - hits);
        const std::string events = d["eventsArray"].GetString();
        EXPECT_EQ(count(events, "#H"), hits);
        EXPECT_EQ(count(events, "#F"), c.fails);
        EXPECT_EQ(count(events, "#O"), T - hits);
        EXPECT_EQ(d["expiredTime"].GetInt(), c.timeOut ? 1 : 0);
        const int answers = hits + c.fails;
        if (answers > 0) {
            EXPECT_NEAR(d["averageReactionTime"].GetDouble() * answers, d["effectiveTime"].GetDouble(), 1e-3);
        }
        moveOn();
    }
}

TEST_F(FindTrianglesTest, TheEndWaitsTwoSecondsUncounted)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchToAnswers(2, 5);
    ASSERT_NE(t, nullptr);
    director->advance(1.0);
    for (int k : piecesWhere(t, true)) tapPiece(t, k);
    const double ended = director->getTotalTime();
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    EXPECT_NEAR(director->getTotalTime() - ended, 2.0, 0.05);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 1.0, 0.1) << "the answering only";
}

// Keys: the arrows walk the hand over the grid (the first to the first or
// the last piece), Enter answers the piece under it and does nothing with
// no piece; past the last piece on the right the bottom-right button.
TEST_F(FindTrianglesTest, KeysWalkTheHandAndEnterAnswers)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchToAnswers(1, 6);
    ASSERT_NE(t, nullptr);
    const int columns = t->getColumns(), last = static_cast<int>(t->getPieces().size()) - 1;
    pressSpaced(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), "") << "Enter with no piece under the hand answers nothing";
    EXPECT_EQ(t->getFocus(), -1);

    pressSpaced(KeyCode::Up);
    EXPECT_EQ(t->getFocus(), last) << "the first key up: the last piece";
    EXPECT_TRUE(t->getHand()->isVisible());
    pressSpaced(KeyCode::DpadLeft);
    EXPECT_EQ(t->getFocus(), last - 1);
    pressSpaced(KeyCode::Down);
    EXPECT_EQ(t->getFocus(), last - 1 - columns);
    director->advance(0.1);
    const Vec2 tip = t->getHand()->getPosition(), centre = t->screenPositionOf(t->getFocus());
    EXPECT_NEAR(tip.x, centre.x, 0.5f);
    EXPECT_LT(tip.y, centre.y);
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusFrame()->getPosition(), centre) << "the piece's cell framed";
    EXPECT_FLOAT_EQ(t->getHand()->getRotation(), 0.0f);

    // On the bottom row the hand would hang off the screen: it points from
    // above there, turned over.
    pressSpaced(KeyCode::Down);
    ASSERT_EQ(t->getFocus(), last - 1 - 2 * columns);
    director->advance(0.1);
    EXPECT_FLOAT_EQ(t->getHand()->getRotation(), 180.0f);
    EXPECT_GT(t->getHand()->getPositionY(), t->screenPositionOf(t->getFocus()).y);
    EXPECT_GE(t->getHand()->getBoundingBox().getMinY(), 0.0f);
    pressSpaced(KeyCode::Up);
    EXPECT_EQ(t->getFocus(), last - 1 - columns);
    EXPECT_FLOAT_EQ(t->getHand()->getRotation(), 0.0f);

    // Two keys at once: the second is dropped, and so is a touch meanwhile.
    press(KeyCode::Right);
    press(KeyCode::Right);
    EXPECT_FALSE(t->isAccepting());
    tapPiece(t, piecesWhere(t, true)[0]);
    director->advance(0.12);
    EXPECT_EQ(t->getFocus(), last - columns);
    EXPECT_EQ(t->getEventsArray(), "");

    // Enter answers as a touch would, once.
    const int under = t->getFocus();
    const bool like = t->getPieces()[static_cast<size_t>(under)]->getPieceCode() == t->getTargetCode();
    pressSpaced(KeyCode::Enter);
    pressSpaced(KeyCode::DpadCenter);
    EXPECT_EQ(t->getEventsArray(), like ? "#H" : "#F");

    // Right along the row to its end, then the button; a key other than
    // Enter goes back to the grid, Enter there ends the trial.
    pressSpaced(KeyCode::Right);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getHand()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    pressSpaced(KeyCode::Left);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getHand()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocus(), last - columns);
    pressSpaced(KeyCode::DpadRight);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    pressSpaced(KeyCode::Enter);
    EXPECT_FALSE(t->isAccepting());
    auto d = report();
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), t->getNumberOfTargets() - (like ? 1 : 0));
}

TEST_F(FindTrianglesTest, OnWideScreensTheTurnedPiecesKeepInsideTheirCells)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (float width : {1920.0f, 2400.0f, 2560.0f}) {
        director->setFrameSize({width, 1080});
        director->setDesignResolutionSize({1920, 1080});
        for (int level : {1, 9, 10}) {
            SCOPED_TRACE("width " + std::to_string(width) + ", level " + std::to_string(level));
            auto* t = launchToAnswers(level);
            ASSERT_NE(t, nullptr);
            const Size panel = t->getPlayPanel()->getContentSize();
            const float cell = std::min(panel.width / t->getColumns(), panel.height / t->getRows());
            const float reach = 0.485f * t->getModel()->getContentSize().width * t->getPieceScale();
            EXPECT_LE(2 * reach, cell + 0.01f);
            EXPECT_LE(t->getPieceScale(), t->getLevelScale());
            if (width == 1920.0f && level != 9) {
                EXPECT_FLOAT_EQ(t->getPieceScale(), t->getLevelScale()) << "the level's own scale where it fits";
            }
            // The model and the chances beside the grid, under the title, above the button.
            director->advance(0.4);
            const Rect grid = t->getPlayPanel()->getBoundingBox();
            for (const Node* n : {static_cast<const Node*>(t->getModelFrame()), static_cast<const Node*>(t->getChancesPanel())}) {
                const Rect r = n->getBoundingBox();
                EXPECT_GT(r.getMinX(), grid.getMaxX());
                EXPECT_LE(r.getMaxX(), 1920.0f);
                EXPECT_LE(r.getMaxY(), director->getVisibleSize().height - t->getTitleBackground()->getContentSize().height);
                EXPECT_GT(r.getMinY(), t->getRBottomButton()->getBoundingBox().getMaxY());
            }
            EXPECT_FALSE(t->getModelFrame()->getBoundingBox().intersectsRect(t->getChancesPanel()->getBoundingBox()));
            EXPECT_FALSE(t->getModelFrame()->getBoundingBox().intersectsRect(t->getSpWaterMark()->getBoundingBox()));
            moveOn();
        }
    }
}

} // namespace
