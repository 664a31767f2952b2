#pragma once

#include <vector>

#include "engine/Color4B.h"
#include "engine/Size.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// One stretch of a frame: the part of the original picture between source
// edges (image orientation: x from the left, y from the top) is drawn into
// the destination edges (same orientation) of a node of height nodeHeight.
// Only the trimmed pixels that fall in the source part are emitted.
struct FramePiece {
    float srcLeft, srcTop, srcRight, srcBottom;
    float dstLeft, dstTop, dstRight, dstBottom;
};

struct FrameMirror {
    bool x = false, y = false;
    Size content;
};

void appendFramePiece(const SpriteFrame& frame, const FramePiece& piece, float nodeHeight, Color4B color,
                      const FrameMirror& mirror, std::vector<TexturedVertex>& vertices, std::vector<int>& indices);

// The vertex colour of a node: its own and inherited colour, its displayed
// opacity.
Color4B displayedVertexColor(const Node& node);

} // namespace engine
