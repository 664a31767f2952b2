#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color4B.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Director;
class Node;
class Texture2D;

enum class BlendMode { Alpha, Additive, Opaque };

// A vertex in a node's own space; uv in 0..1 of the texture.
struct TexturedVertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

// Draws the scene graph onto one SDL_Renderer as triangles. Design
// coordinates (y up) map onto a pixel viewport of the target (y down);
// consecutive triangles with the same texture and blend mode go out as one
// SDL_RenderGeometry call. A frame's batches are gathered before they go
// out, so a frame that would look the same as the one on the target can be
// left undrawn.
class Renderer {
public:
    // Does not own the SDL renderer, which must outlive this object.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }

    // The design area (0, 0)..designSize fills `pixels` (origin top-left).
    void setViewport(Size designSize, Rect pixels);
    const Rect& getViewport() const { return viewport_; }
    Vec2 designToPixel(Vec2 design) const;

    // Triangles of one texture (null: flat colour) in node space.
    void drawTriangles(const Texture2D* texture, BlendMode blend, const TexturedVertex* vertices, size_t count,
                       const int* indices, size_t indexCount, const AffineTransform& nodeToWorld);
    // Sends the gathered batches to SDL.
    void flush();

    // The whole frame: clear, the outgoing scene of a cross-fade, the running
    // scene on top at the fade's progress (as one picture).
    void renderFrame(Director& director);
    // As renderFrame, unless the frame would look exactly like the last one
    // this drew (the same batches: vertices, indices, texture and its
    // version, blend, on the same viewport and target size). A cross-fade
    // is always drawn. True when it drew, so the target needs presenting.
    bool renderFrameIfChanged(Director& director);
    // The target lost its picture (exposed, resized): the next
    // renderFrameIfChanged draws.
    void invalidate() { shownValid_ = false; }
    // One subtree onto the current target, without clearing.
    void renderNode(Node& root);

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& getStats() const { return stats_; }
    void resetStats() { stats_ = {}; }

    // Sees every batch as it is submitted (benchmarks replay them).
    using BatchObserver = std::function<void(SDL_Texture*, BlendMode, const SDL_Vertex* vertices, int count,
                                             const int* indices, int indexCount)>;
    void setBatchObserver(BatchObserver observer) { observer_ = std::move(observer); }

    // The copy of a texture on this renderer, uploaded or refreshed as needed.
    SDL_Texture* textureFor(const Texture2D& texture);
    size_t uploadedTextureCount() const { return uploads_.size(); }
    // A texture that can read its pixels back gives up its copy in memory
    // once uploaded here: for a window, whose uploads live in the driver.
    void setReleasesPixels(bool releases) { releasesPixels_ = releases; }

private:
    struct Upload {
        std::weak_ptr<const void> life;
        uint64_t version;
        SDL_Texture* texture;
    };
    struct PendingVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct Batch {
        SDL_Texture* texture;
        // What the texture shows: an upload's pointer may be reused by another.
        uint64_t textureId, textureVersion;
        BlendMode blend;
        size_t vertexEnd, indexEnd;
        bool operator==(const Batch& o) const
        {
            return textureId == o.textureId && textureVersion == o.textureVersion && blend == o.blend &&
                   vertexEnd == o.vertexEnd && indexEnd == o.indexEnd;
        }
    };
    // One frame's batches in order; indices count from their batch's first vertex.
    struct Batches {
        std::vector<PendingVertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
        Rect viewport;
        int targetW = 0, targetH = 0;
        void clear();
        bool sameAs(const Batches& other) const;
    };
    void beginFrame();
    void submit(const Batches& frame);
    void dropDeadUploads();
    void clipToViewport();
    // Adds triangle (a, b, c) (indices from the batch's first vertex) to the
    // batch, cut into pieces the software rasteriser maps textures onto
    // correctly.
    void addTriangle(size_t first, int a, int b, int c, bool textured, int depth);
    // A quad (four vertices from `base`, triangles 0-1-2 and 0-2-3) that is an
    // upright rectangle on the target, cut into a grid of such rectangles;
    // false when it is not one.
    bool addUprightQuad(size_t first, int base);
    SDL_Texture* fadeTarget();

    SDL_Renderer* sdl_;
    bool software_ = false;
    Size design_{1, 1};
    Rect viewport_{0, 0, 1, 1};
    float scale_ = 1;

    Batches pending_;
    // What the target shows, when it came from renderFrameIfChanged.
    Batches shown_;
    bool shownValid_ = false;
    bool releasesPixels_ = false;

    std::unordered_map<uint64_t, Upload> uploads_;
    SDL_Texture* fade_ = nullptr;
    int fadeW_ = 0, fadeH_ = 0;
    bool fadeUnsupported_ = false;
    uint64_t frames_ = 0;
    Stats stats_;
    BatchObserver observer_;
};

} // namespace engine
