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
// SDL_RenderGeometry call.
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
    void flush();

    // The whole frame: clear, the outgoing scene of a cross-fade, the running
    // scene on top at the fade's progress (as one picture).
    void renderFrame(Director& director);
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
    void dropDeadUploads();
    void clipToViewport();
    void appendInPieces(const PendingVertex& a, const PendingVertex& b, const PendingVertex& c);
    SDL_Texture* fadeTarget();

    SDL_Renderer* sdl_;
    bool software_ = false;
    Size design_{1, 1};
    Rect viewport_{0, 0, 1, 1};
    float scale_ = 1;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<PendingVertex> vertices_;
    std::vector<int> indices_;

    std::unordered_map<uint64_t, Upload> uploads_;
    SDL_Texture* fade_ = nullptr;
    int fadeW_ = 0, fadeH_ = 0;
    bool fadeUnsupported_ = false;
    uint64_t frames_ = 0;
    Stats stats_;
    BatchObserver observer_;
};

} // namespace engine
