#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
class Director;
class OffscreenRenderer;
}

namespace bench {

// The batches one frame of a scene sent to SDL, kept so the very same vertex
// lists can be sent again straight to SDL_RenderGeometry: the floor against
// which the scene graph's drawing is measured.
class BatchReplay {
public:
    // Draws the director's frame once through the renderer, keeping its batches.
    void capture(engine::OffscreenRenderer& target, engine::Director& director);
    // The kept batches, straight to SDL (the textures are the renderer's
    // uploads, alive as long as the scene that drew them).
    void replay(engine::OffscreenRenderer& target) const;

    size_t drawCalls() const { return batches_.size(); }
    size_t vertexCount() const;

private:
    struct Batch {
        SDL_Texture* texture;
        engine::BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches_;
};

} // namespace bench
