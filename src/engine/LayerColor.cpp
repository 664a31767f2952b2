/*
 * Draws a plain rectangle from the node's own size, colour and opacity. The constructor splits the
 * given colour into the node's colour and opacity, so later changes and parent cascades reach the
 * fill through the displayed values.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

Ref<LayerColor> LayerColor::create(const Color4B& color)
{
    Director* d = Director::current();
    // Without a director the size is an empty Size.
    return make<LayerColor>(color, d ? d->getVisibleSize() : Size{});
}

Ref<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    return make<LayerColor>(color, Size{width, height});
}

LayerColor::LayerColor(const Color4B& color, Size size)
{
    setContentSize(size);
    setColor(color.rgb());
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size& s = getContentSize();
    if (s.width <= 0 || s.height <= 0 || getDisplayedOpacity() == 0) return;
    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    const TexturedVertex v[4] = {{{0, 0}, color, {}}, {{s.width, 0}, color, {}}, {{s.width, s.height}, color, {}},
                                 {{0, s.height}, color, {}}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, BlendMode::Alpha, v, 4, idx, 6, nodeToWorld);
}

} // namespace engine
