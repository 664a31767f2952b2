// The triangle pieces of both triangle exercises: their code tables against
// the lists they were written from, and the pictures they build.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "ExecutiveFixture.h"
#include "engine/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/executive/ExecFuncs6Triangle.h"
#include "exercises/perception/Perception6Triangle.h"

using namespace engine;
using exercises::ExecFuncs6Triangle;
using exercises::InnerShape;
using exercises::Perception6Triangle;
using exercises::PieceShapes;

namespace {

// Any letter outside T, C, S and M becomes None, so a mistyped letter in a list prints as '_' and
// can't pass for one of the four shapes.
InnerShape shapeOf(char c)
{
    switch (c) {
    case 'T': return InnerShape::Triangle;
    case 'C': return InnerShape::Circle;
    case 'S': return InnerShape::Star;
    case 'M': return InnerShape::Moon;
    default: return InnerShape::None;
    }
}

// "T" (the top), "T-C" (lower-left, lower-right) or "T-C-S" (top, lower-left,
// lower-right), as the lists write a code.
PieceShapes parse(const std::string& code)
{
    // Stands for an empty corner, so the returns below read like the pictures they describe.
    constexpr InnerShape _ = InnerShape::None;
    if (code.size() == 1) return {shapeOf(code[0]), _, _};
    if (code.size() == 3) return {_, shapeOf(code[0]), shapeOf(code[2])};
    // Reads characters 0, 2 and 4, so a code that gets here has to be five characters long, such
    // as "T-C-S". The hyphens at 1 and 3 are skipped without being checked.
    return {shapeOf(code[0]), shapeOf(code[2]), shapeOf(code[4])};
}

// Writes out all three corners even when some are empty: "T" comes back as "T-_-_" and "T-C" as
// "_-T-C". Comparing two of these strings therefore checks which corner a shape is in as well as
// which shape it is, and a failure prints readable codes.
std::string show(const PieceShapes& p)
{
    auto letter = [](InnerShape s) {
        switch (s) {
        case InnerShape::Triangle: return 'T';
        case InnerShape::Circle: return 'C';
        case InnerShape::Star: return 'S';
        case InnerShape::Moon: return 'M';
        // Leaves the switch for the '_' below. With no default label, the compiler can warn if a
        // new shape is added without a letter here.
        case InnerShape::None: break;
        }
        return '_';
    };
    return {letter(p.top), '-', letter(p.lowerLeft), '-', letter(p.lowerRight)};
}

struct TableCase {
    const char* exercise;
    int complexity;
    // Both exercises' table functions fit this plain function pointer, so one loop can run the
    // same checks on either class.
    std::span<const PieceShapes> (*table)(int);
    // The position in this list is the code itself, so moving an entry changes which code it is
    // checked against.
    std::vector<std::string> codes;  // in code order
};

const std::vector<TableCase>& tableCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every test that loops over it.
    static const std::vector<TableCase> cases = {
        {"matching", 1, &ExecFuncs6Triangle::table, {"T", "C", "S", "M"}},
        {"matching", 2, &ExecFuncs6Triangle::table,
         {"T-T", "T-C", "T-S", "T-M", "C-T", "C-C", "C-S", "C-M", "S-T", "S-C", "S-S", "S-M", "M-T", "M-C", "M-S",
          "M-M"}},
        {"matching", 3, &ExecFuncs6Triangle::table,
         {"T-T-T", "T-T-C", "T-T-S", "T-T-M", "T-C-C", "T-C-S", "T-C-M", "T-S-C", "T-S-S", "T-S-M", "T-M-C", "T-M-S",
          "T-M-M", "C-C-C", "C-C-S", "C-C-M", "C-S-S", "C-S-M", "C-M-S", "C-M-M", "S-S-S", "S-S-M", "S-M-M",
          "M-M-M"}},
        {"matching", 4, &ExecFuncs6Triangle::table,
         {"T-C-S", "T-C-M", "T-S-C", "T-S-M", "T-M-C", "T-M-S", "C-S-M", "C-M-S"}},
        {"grid", 1, &Perception6Triangle::table, {"T", "C", "S", "M"}},
        {"grid", 2, &Perception6Triangle::table,
         {"T-C", "T-S", "T-M", "C-T", "C-S", "C-M", "S-T", "S-C", "S-M", "M-T", "M-C", "M-S"}},
        {"grid", 3, &Perception6Triangle::table,
         {"T-T-C", "T-T-S", "T-T-M", "T-C-C", "T-C-S", "T-C-M", "T-S-C", "T-S-S", "T-S-M", "T-M-C", "T-M-S",
          "T-M-M", "C-C-S", "C-C-M", "C-S-S", "C-S-M", "C-M-S", "C-M-M", "S-S-M", "M-S-M"}},
        {"grid", 4, &Perception6Triangle::table,
         {"T-C-S", "T-C-M", "T-S-C", "T-S-M", "T-M-C", "T-M-S", "C-S-M", "C-M-S"}},
    };
    return cases;
}

// The same piece turned by a third of a full turn, twice: each shape goes on
// to the next corner.
std::array<PieceShapes, 3> turns(const PieceShapes& p)
{
    // For T-C-S this gives T-C-S, S-T-C and C-S-T. Empty corners move as well: T-C, held as _-T-C,
    // turns into C-_-T and T-C-_, neither of which equals _-C-T, so T-C and C-T count as two
    // different pieces.
    return {p, PieceShapes{p.lowerRight, p.top, p.lowerLeft}, PieceShapes{p.lowerLeft, p.lowerRight, p.top}};
}

TEST(TrianglePieceTables, EveryCodeShowsTheShapesItsListGivesIt)
{
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(std::string(c.exercise) + " complexity " + std::to_string(c.complexity));
        const auto table = c.table(c.complexity);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the table's size. A mismatch ends the whole test, so the tables after it are not
        // compared in that run.
        ASSERT_EQ(table.size(), c.codes.size());
        for (size_t code = 0; code < table.size(); ++code)
            EXPECT_EQ(show(table[code]), show(parse(c.codes[code]))) << "code " << code;
    }
    // A complexity just outside 1 to 4 has to give an empty table; one exercise is tried below the
    // range and the other above it.
    EXPECT_TRUE(ExecFuncs6Triangle::table(0).empty());
    EXPECT_TRUE(Perception6Triangle::table(5).empty());
}

// The pieces are shown turned at random, so two codes that are one piece
// turned could not be told apart: a typo in a table shows as such a pair.
TEST(TrianglePieceTables, NoTwoCodesOfATableAreOnePieceTurned)
{
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(std::string(c.exercise) + " complexity " + std::to_string(c.complexity));
        const auto table = c.table(c.complexity);
        // Turning only the first piece of each pair is enough: all three positions are tried, so
        // if the second turns into the first, one of the first's turns is the second. The unturned
        // position is among them, which also catches a code listed twice.
        for (size_t i = 0; i < table.size(); ++i)
            for (size_t j = i + 1; j < table.size(); ++j)
                for (const PieceShapes& turned : turns(table[i]))
                    EXPECT_FALSE(turned == table[j]) << "codes " << i << " and " << j << ": " << show(table[j]);
    }
}

class TrianglePieceTest : public executive_tests::ExecutiveFixture {
protected:
    TrianglePieceTest() : ExecutiveFixture({.assetMarker = "Triangles.plist"}) {}
    void SetUp() override
    {
        ExecutiveFixture::SetUp();
        if (haveAssets) frames().addSpriteFramesWithFile("Triangles.plist");
    }
    SpriteFrameCache& frames() { return director->service<SpriteFrameCache>(); }

    // The frame name of each inner shape and where it sits on the piece.
    std::vector<std::pair<std::string, Vec2>> innerShapes(const Node& piece)
    {
        std::vector<std::pair<std::string, Vec2>> out;
        for (const auto& child : piece.getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (!sprite) continue;
            // A sprite with some other frame is still listed, as "?", so an unexpected extra
            // sprite makes the comparison fail instead of going unnoticed.
            std::string name = "?";
            for (const char* f : {"innerTriangle.png", "innerCircle.png", "innerStar.png", "innerMoon.png"})
                if (sprite->getSpriteFrame() == frames().getSpriteFrameByName(f).get()) name = f;
            out.emplace_back(name, sprite->getPosition());
        }
        return out;
    }
};

// Each exercise puts the shapes of a code at its own corner points: the lower
// ones at 115 in the matching exercise, 120 in the grid.
TEST_F(TrianglePieceTest, APieceCarriesItsCodesShapesAtItsOwnCorners)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    using Shapes = std::vector<std::pair<std::string, Vec2>>;
    struct Case {
        const char* name;
        Ref<exercises::TrianglePiece> piece;
        Shapes shapes;
    };
    // create takes the code first and the complexity second. In the matching table of complexity 2
    // the codes starting with C begin at 4, so code 7 is C-M.
    const Case cases[] = {
        {"matching, complexity 1, code 2", ExecFuncs6Triangle::create(2, 1), {{"innerStar.png", {150, 235}}}},
        {"matching, complexity 2, code 7 (C-M)", ExecFuncs6Triangle::create(7, 2),
         {{"innerCircle.png", {90, 115}}, {"innerMoon.png", {210, 115}}}},
        {"matching, complexity 3, code 17 (C-S-M)", ExecFuncs6Triangle::create(17, 3),
         {{"innerCircle.png", {150, 235}}, {"innerStar.png", {90, 115}}, {"innerMoon.png", {210, 115}}}},
        {"grid, complexity 2, code 0 (T-C)", Perception6Triangle::create(0, 2),
         {{"innerTriangle.png", {90, 120}}, {"innerCircle.png", {210, 120}}}},
        {"grid, complexity 4, code 7 (C-M-S)", Perception6Triangle::create(7, 4),
         {{"innerCircle.png", {150, 235}}, {"innerMoon.png", {90, 120}}, {"innerStar.png", {210, 120}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.piece->getSpriteFrame(), frames().getSpriteFrameByName("baseTriangle.png").get());
        EXPECT_TRUE(c.piece->isCascadeOpacityEnabled()) << "a dimmed piece dims its shapes";
        // Compares number, order and exact positions, so the shapes must be added as top,
        // lower-left, lower-right, and an empty corner must have no sprite at all.
        EXPECT_EQ(innerShapes(*c.piece), c.shapes);
    }
}

TEST_F(TrianglePieceTest, AGridPieceIsAnsweredOnceAndItsTickStandsUprightOnceTurned)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Loaded before drawCheck is called, since the tick is expected to carry a frame found in the
    // cache.
    director->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    auto piece = Perception6Triangle::create(3, 3);
    EXPECT_FALSE(piece->isChecked());
    piece->setChecked(true);
    EXPECT_TRUE(piece->isChecked());

    auto scene = Scene::create();
    scene->addChild(piece);
    director->runWithScene(scene);
    // The piece stands at 77 while the tick is drawn for 240, so a tick that merely cancelled the
    // current angle would fail the last check.
    piece->setRotation(77);
    piece->drawCheck(240);
    Sprite* tick = piece->getCheck();
    // Stops the test here if there is no tick, as every line below dereferences it.
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->getSpriteFrame(), frames().getSpriteFrameByName("check.png").get());
    EXPECT_EQ(tick->getPosition(), Vec2(150, 150));
    EXPECT_LE(tick->getContentSize().width / 2, 46.0f) << "clear of the corner shapes";
    EXPECT_EQ(tick->getOpacity(), 0);
    // Goes slightly past the fade's length so that rounding in the time steps can't leave the
    // opacity just short of 255.
    director->advance(Perception6Triangle::kCheckFade + 0.05);
    EXPECT_EQ(tick->getOpacity(), 255);
    piece->setRotation(240);
    // A child's rotation adds to its parent's, so upright means the two sum to zero: with the
    // piece at 240 the tick must be at -240. The tolerance allows for float rounding.
    EXPECT_NEAR(piece->getRotation() + tick->getRotation(), 0.0f, 1e-4f) << "upright on the screen";
}

} // namespace
