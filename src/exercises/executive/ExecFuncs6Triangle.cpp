/*
 * Holds the fixed arrangements of corner shapes for the four complexities and builds a triangle
 * from one of them. create() makes the object and hands code and complexity to initPrivate(),
 * which picks the table, takes the code's entry and builds the piece at kCorners. Reordering a
 * table changes which picture a code stands for.
 */
#include "exercises/executive/ExecFuncs6Triangle.h"

namespace exercises {

using namespace engine;

namespace {

constexpr InnerShape _ = InnerShape::None, T = InnerShape::Triangle, C = InnerShape::Circle, S = InnerShape::Star,
                     M = InnerShape::Moon;

// top, lower-left, lower-right
constexpr PieceShapes kComplexity1[] = {{T, _, _}, {C, _, _}, {S, _, _}, {M, _, _}};
// The empty top fixes the orientation, so mirrored pairs such as {_, T, C} and {_, C, T} are
// separate entries.
constexpr PieceShapes kComplexity2[] = {
    {_, T, T}, {_, T, C}, {_, T, S}, {_, T, M}, {_, C, T}, {_, C, C}, {_, C, S}, {_, C, M},
    {_, S, T}, {_, S, C}, {_, S, S}, {_, S, M}, {_, M, T}, {_, M, C}, {_, M, S}, {_, M, M},
};
// Every arrangement once: no code is another turned.
constexpr PieceShapes kComplexity3[] = {
    {T, T, T}, {T, T, C}, {T, T, S}, {T, T, M}, {T, C, C}, {T, C, S}, {T, C, M}, {T, S, C},
    {T, S, S}, {T, S, M}, {T, M, C}, {T, M, S}, {T, M, M}, {C, C, C}, {C, C, S}, {C, C, M},
    {C, S, S}, {C, S, M}, {C, M, S}, {C, M, M}, {S, S, S}, {S, S, M}, {S, M, M}, {M, M, M},
};
// The four ways to pick three different shapes, each in both turning orders, give 8 entries.
constexpr PieceShapes kComplexity4[] = {
    {T, C, S}, {T, C, M}, {T, S, C}, {T, S, M}, {T, M, C}, {T, M, S}, {C, S, M}, {C, M, S},
};

constexpr std::span<const PieceShapes> kTables[] = {kComplexity1, kComplexity2, kComplexity3, kComplexity4};

} // namespace

std::span<const PieceShapes> ExecFuncs6Triangle::table(int complexity) { return ofComplexity(kTables, complexity); }

Ref<ExecFuncs6Triangle> ExecFuncs6Triangle::create(int code, int complexity)
{
    auto t = make<ExecFuncs6Triangle>();
    t->initPrivate(code, complexity);
    return t;
}

void ExecFuncs6Triangle::initPrivate(int code, int complexity)
{
    build(code, shapesIn(table(complexity), code), kCorners);
}

} // namespace exercises
