/*
 * Turns one piece of a sprite frame into a textured quad appended to the caller's vertex and index
 * lists. The source part is clipped to the trimmed pixels, mapped linearly to the destination,
 * flipped to the node's upward y axis and then mirrored if asked.
 */
#include "engine/render/FrameGeometry.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void appendFramePiece(const SpriteFrame& frame, const FramePiece& p, float nodeHeight, Color4B color,
                      const FrameMirror& mirror, std::vector<TexturedVertex>& vertices, std::vector<int>& indices)
{
    const float sw = p.srcRight - p.srcLeft, sh = p.srcBottom - p.srcTop;
    if (sw <= 0 || sh <= 0) return;
    const Vec2 trim = frame.trimmedTopLeft();
    const float tw = frame.getRect().size.width, th = frame.getRect().size.height;
    if (tw <= 0 || th <= 0) return;
    // Source 0 to 100 with trimmed pixels from 10 to 70 leaves 10 to 70; with a destination of 0
    // to 200 that lands at 20 to 140, so trimmed margins stay as gaps.
    const float x0 = std::max(p.srcLeft, trim.x), x1 = std::min(p.srcRight, trim.x + tw);
    const float y0 = std::max(p.srcTop, trim.y), y1 = std::min(p.srcBottom, trim.y + th);
    if (x1 <= x0 || y1 <= y0) return;

    auto dstX = [&](float x) { return p.dstLeft + (x - p.srcLeft) * (p.dstRight - p.dstLeft) / sw; };
    auto dstY = [&](float y) { return p.dstTop + (y - p.srcTop) * (p.dstBottom - p.dstTop) / sh; };
    auto corner = [&](float x, float y) {
        Vec2 pos{dstX(x), nodeHeight - dstY(y)};
        // Only the position is mirrored; the texture coordinates stay with their corner, which is
        // what flips the picture.
        if (mirror.x) pos.x = mirror.content.width - pos.x;
        if (mirror.y) pos.y = mirror.content.height - pos.y;
        return TexturedVertex{pos, color, frame.uvAt((x - trim.x) / tw, (y - trim.y) / th)};
    };
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(corner(x0, y1)); // bottom-left
    vertices.push_back(corner(x1, y1)); // bottom-right
    vertices.push_back(corner(x1, y0)); // top-right
    vertices.push_back(corner(x0, y0)); // top-left
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

Color4B displayedVertexColor(const Node& node)
{
    const Color3B& c = node.getDisplayedColor();
    return {c.r, c.g, c.b, node.getDisplayedOpacity()};
}

} // namespace engine
