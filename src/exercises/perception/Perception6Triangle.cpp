/*
 * Builds one grid piece from a code, which is an index into the shape table of its complexity.
 * create passes the table's shapes and this class's corner points to the base class, which does
 * the drawing. The same tables serve the exercise when it draws codes and looks for mirror images,
 * so the order of their rows matters.
 */
#include "exercises/perception/Perception6Triangle.h"

#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

namespace {

constexpr InnerShape _ = InnerShape::None, T = InnerShape::Triangle, C = InnerShape::Circle, S = InnerShape::Star,
                     M = InnerShape::Moon;

// top, lower-left, lower-right
constexpr PieceShapes kComplexity1[] = {{T, _, _}, {C, _, _}, {S, _, _}, {M, _, _}};
// The 12 ordered pairs of two different shapes, so each code has a mirror: 0 with 3, for instance.
constexpr PieceShapes kComplexity2[] = {
    {_, T, C}, {_, T, S}, {_, T, M}, {_, C, T}, {_, C, S}, {_, C, M},
    {_, S, T}, {_, S, C}, {_, S, M}, {_, M, T}, {_, M, C}, {_, M, S},
};
// Rows with equal lower shapes, such as 3, look the same when mirrored.
constexpr PieceShapes kComplexity3[] = {
    {T, T, C}, {T, T, S}, {T, T, M}, {T, C, C}, {T, C, S}, {T, C, M}, {T, S, C},
    {T, S, S}, {T, S, M}, {T, M, C}, {T, M, S}, {T, M, M}, {C, C, S}, {C, C, M},
    {C, S, S}, {C, S, M}, {C, M, S}, {C, M, M}, {S, S, M}, {M, S, M},
};
// Three different shapes in each row.
constexpr PieceShapes kComplexity4[] = {
    {T, C, S}, {T, C, M}, {T, S, C}, {T, S, M}, {T, M, C}, {T, M, S}, {C, S, M}, {C, M, S},
};

constexpr std::span<const PieceShapes> kTables[] = {kComplexity1, kComplexity2, kComplexity3, kComplexity4};

} // namespace

std::span<const PieceShapes> Perception6Triangle::table(int complexity) { return ofComplexity(kTables, complexity); }

Ref<Perception6Triangle> Perception6Triangle::create(int code, int complexity)
{
    auto t = make<Perception6Triangle>();
    t->initPrivate(code, complexity);
    return t;
}

void Perception6Triangle::initPrivate(int code, int complexity)
{
    build(code, shapesIn(table(complexity), code), kCorners);
    checked_ = false;
}

void Perception6Triangle::drawCheck(float rotation)
{
    // Keeps at most one tick on the piece.
    if (check_) check_->removeFromParent();
    check_ = Sprite::createWithSpriteFrameName(kCheckFrame);
    const Size s = getContentSize();
    check_->setPosition(s.width / 2, s.height / 2);
    // The tick turns with its parent: 120 for the piece and -120 here add up to 0.
    check_->setRotation(-rotation);
    check_->setOpacity(0);
    addChild(check_, 1);
    check_->runAction(FadeIn::create(kCheckFade));
}

} // namespace exercises
