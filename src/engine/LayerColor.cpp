#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace engine {

Ref<LayerColor> LayerColor::create(const Color4B& color)
{
    Director* d = Director::current();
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

void LayerColor::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
