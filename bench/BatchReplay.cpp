/*
 * Records the geometry batches that one rendered frame hands to an observer, then sends them back
 * to SDL without walking the scene again. capture() comes first and replaces any earlier
 * recording; replay() reuses the texture pointers, so those textures must still exist.
 */
#include "BatchReplay.h"

#include "engine/Director.h"
#include "engine/platform/OffscreenRenderer.h"

namespace bench {

void BatchReplay::capture(engine::OffscreenRenderer& target, engine::Director& director)
{
    batches_.clear();
    target.renderer().setBatchObserver(
        [this](SDL_Texture* t, engine::BlendMode b, const SDL_Vertex* v, int n, const int* idx, int ni) {
            batches_.push_back({t, b, std::vector<SDL_Vertex>(v, v + n), std::vector<int>(idx, idx + ni)});
        });
    target.render(director);
    // Detached again, so that later frames add nothing to the recording.
    target.renderer().setBatchObserver(nullptr);
}

void BatchReplay::replay(engine::OffscreenRenderer& target) const
{
    SDL_Renderer* r = target.renderer().sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Batch& b : batches_) {
        // SDL_RenderGeometry blends by the texture's mode, or by the renderer's draw mode when
        // there is no texture.
        SDL_BlendMode mode = b.blend == engine::BlendMode::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (b.texture)
            SDL_SetTextureBlendMode(b.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(r, mode);
        SDL_RenderGeometry(r, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                           static_cast<int>(b.indices.size()));
    }
    SDL_RenderPresent(r);
}

size_t BatchReplay::vertexCount() const
{
    size_t n = 0;
    for (const Batch& b : batches_) n += b.vertices.size();
    return n;
}

} // namespace bench
