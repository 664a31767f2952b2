#pragma once

#include <vector>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

// Flat-coloured shapes kept until clear(), in the node's own space. Colours
// are multiplied by the node's displayed colour and opacity when drawn.
class DrawNode : public Node {
public:
    static Ref<DrawNode> create();

    // A thick line with round ends; radius is half its thickness.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color);
    void drawDot(Vec2 centre, float radius, Color4B color);
    // An outline of `segments` straight pieces, `lineWidth` thick.
    void drawCircle(Vec2 centre, float radius, int segments, Color4B color, float lineWidth = 2);
    // A convex polygon, filled, with an optional border centred on its edges.
    void drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth = 0, Color4B border = {});
    void clear();
    bool isEmpty() const { return vertices_.empty(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);

    std::vector<TexturedVertex> vertices_;
    std::vector<int> indices_;
    std::vector<TexturedVertex> scratch_;
};

} // namespace engine
