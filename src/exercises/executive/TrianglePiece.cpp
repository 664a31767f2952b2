/*
 * Assembles a piece from the base frame and up to three corner sprites, and tests points against
 * its box. build takes shapes already looked up, so the caller keeps code and shapes in agreement.
 */
#include "exercises/executive/TrianglePiece.h"

namespace exercises {

using namespace engine;

const char* TrianglePiece::frameOf(InnerShape shape)
{
    switch (shape) {
    case InnerShape::Triangle: return "innerTriangle.png";
    case InnerShape::Circle: return "innerCircle.png";
    case InnerShape::Star: return "innerStar.png";
    case InnerShape::Moon: return "innerMoon.png";
    case InnerShape::None: break;
    }
    // build reads null as a corner to leave bare.
    return nullptr;
}

PieceShapes TrianglePiece::shapesIn(std::span<const PieceShapes> table, int code)
{
    if (code < 0 || code >= static_cast<int>(table.size())) return {InnerShape::None, InnerShape::None, InnerShape::None};
    return table[static_cast<size_t>(code)];
}

bool TrianglePiece::boxHolds(Vec2 p, bool scaled) const
{
    const Size s = scaled ? getContentSize() * getScale() : getContentSize();
    // The box ignores rotation. A frame of 100 by 80 at scale 0.5 placed at (200, 200) spans 175
    // to 225 across and 180 to 220 up.
    return Rect(getPosition() - Vec2{s.width / 2, s.height / 2}, s).containsPoint(p);
}

// Meant to run once per piece, as it adds shapes without removing earlier ones.
void TrianglePiece::build(int code, const PieceShapes& shapes, const PieceCorners& corners)
{
    setSpriteFrame(kBaseFrame);
    setCascadeOpacityEnabled(true);
    pieceCode_ = code;
    shapes_ = shapes;
    const std::pair<InnerShape, Vec2> placed[] = {
        {shapes.top, corners.top}, {shapes.lowerLeft, corners.lowerLeft}, {shapes.lowerRight, corners.lowerRight}};
    for (const auto& [shape, at] : placed) {
        const char* frame = frameOf(shape);
        if (!frame) continue;
        auto inner = Sprite::createWithSpriteFrameName(frame);
        inner->setPosition(at);
        addChild(inner);
    }
}

} // namespace exercises
