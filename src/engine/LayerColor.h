#pragma once

#include "engine/Color4B.h"
#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the fill's alpha.
class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(const Color4B& color);
    static Ref<LayerColor> create(const Color4B& color, float width, float height);
    LayerColor(const Color4B& color, Size size);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

} // namespace engine
