/*
 * Gathers the scene's triangles, already mapped to target pixels, into batches and hands them to
 * SDL in drawing order. Nodes call drawTriangles() while they are visited; it finds or uploads the
 * texture, extends the last batch or opens a new one, and on a software renderer cuts large
 * textured shapes into smaller pieces. flush() submits what is pending and empties it, whereas
 * renderFrameIfChanged() holds the batches back to compare them with those last shown. Uploads are
 * cached by texture id and version, and swept once their textures have died.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

SDL_BlendMode toSdl(BlendMode b)
{
    switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace

// SDL's software rasteriser maps a texture wrongly onto a triangle of more
// than about 2^18 pixels (a long label came out doubled and sheared), so
// larger textured triangles are halved until each piece is below this.
constexpr float kMostSoftwareTrianglePixels = 65536;
// Bounds the recursion in addTriangle(). Each split halves the area, so twelve bring a triangle of
// up to 65536 * 4096 pixels below the limit, and a larger one stops at 4096 pieces.
constexpr int kMostSplits = 12;

Renderer::Renderer(SDL_Renderer* target) : sdl_(target)
{
    SDL_RendererInfo info;
    // With no target, or when the query fails, software_ stays false and triangles are never cut.
    if (target && SDL_GetRendererInfo(target, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Renderer::addUprightQuad(size_t first, int base)
{
    auto& V = pending_.vertices;
    auto& I = pending_.indices;
    const auto at0 = first + static_cast<size_t>(base);
    // Copies, because the corners are dropped from the vertex list below before the grid is
    // computed from them.
    const PendingVertex q[4] = {V[at0], V[at0 + 1], V[at0 + 2], V[at0 + 3]};
    // Two forms, as the first edge may be horizontal or vertical, which covers flips and quarter
    // turns. The comparison is exact: a quad that is even slightly turned returns false and goes
    // through addTriangle() instead.
    const bool upright = (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
                         (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
    if (!upright) return false;
    const float w = std::fabs(q[2].x - q[0].x), h = std::fabs(q[2].y - q[0].y);
    if (w * h <= 2 * kMostSoftwareTrianglePixels) {
        I.insert(I.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return true;
    }
    // Upright pieces map exactly; strips across the longer side first.
    const float piece = std::sqrt(2 * kMostSoftwareTrianglePixels);
    const int cols = std::max(1, static_cast<int>(std::ceil(w / piece)));
    // Rows make up whatever the columns leave over. For 1000 x 300 pixels a piece side is about
    // 362, so cols is 3 and rows is ceil(2.29 / 3) = 1, giving pieces of 333 x 300, below the
    // limit of 131072. For 300 x 1000, cols is 1 and rows is 3.
    const int rows = std::max(1, static_cast<int>(std::ceil(w * h / (2 * kMostSoftwareTrianglePixels) / cols)));
    // The point at (s, t) between the corners (bilinear; exact for an
    // upright rectangle).
    auto at = [&](float s, float t) {
        auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
        auto mix = [&](const PendingVertex& a, const PendingVertex& b, float f) {
            return PendingVertex{lerp(a.x, b.x, f), lerp(a.y, b.y, f),
                                 static_cast<uint8_t>(std::lround(lerp(a.r, b.r, f))),
                                 static_cast<uint8_t>(std::lround(lerp(a.g, b.g, f))),
                                 static_cast<uint8_t>(std::lround(lerp(a.b, b.b, f))),
                                 static_cast<uint8_t>(std::lround(lerp(a.a, b.a, f))), lerp(a.u, b.u, f),
                                 lerp(a.v, b.v, f)};
        };
        return mix(mix(q[0], q[1], s), mix(q[3], q[2], s), t);
    };
    // The grid replaces the four corners, so its first point takes index base. This needs the quad
    // to be the last thing in the vertex list.
    V.resize(at0);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) V.push_back(at(static_cast<float>(i) / cols, static_cast<float>(j) / rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // A row holds cols + 1 points, so d lies directly across the cell from a. With base 0
            // and cols 3 the first cell uses points 0, 1, 5 and 4.
            const int a = base + j * (cols + 1) + i, b = a + 1, d = a + cols + 1, c = d + 1;
            I.insert(I.end(), {a, b, c, a, c, d});
        }
    return true;
}

void Renderer::addTriangle(size_t first, int a, int b, int c, bool textured, int depth)
{
    auto& V = pending_.vertices;
    const PendingVertex& A = V[first + static_cast<size_t>(a)];
    const PendingVertex& B = V[first + static_cast<size_t>(b)];
    const PendingVertex& C = V[first + static_cast<size_t>(c)];
    const float area = std::fabs((B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y)) / 2;
    // Only textured triangles on the software renderer are cut; the others go in as they are. An
    // area of 300000 is halved three times, to 37500, and so ends as eight pieces.
    if (!software_ || !textured || area <= kMostSoftwareTrianglePixels || depth >= kMostSplits) {
        pending_.indices.insert(pending_.indices.end(), {a, b, c});
        return;
    }
    // Halve the longest edge; colour and texture coordinates follow it.
    auto length = [](const PendingVertex& p, const PendingVertex& q) { return std::hypot(q.x - p.x, q.y - p.y); };
    const float ab = length(A, B), bc = length(B, C), ca = length(C, A);
    int p = a, q = b, r = c;  // p-q is the edge to halve, r the vertex across
    if (bc >= ab && bc >= ca) {
        p = b, q = c, r = a;
    } else if (ca >= ab && ca >= bc) {
        p = c, q = a, r = b;
    }
    // Copies are needed, since push_back may move the vertices and leave references such as A, B
    // and C dangling.
    const PendingVertex P = V[first + static_cast<size_t>(p)], Q = V[first + static_cast<size_t>(q)];
    auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    V.push_back({(P.x + Q.x) / 2, (P.y + Q.y) / 2, mid(P.r, Q.r), mid(P.g, Q.g), mid(P.b, Q.b), mid(P.a, Q.a),
                 (P.u + Q.u) / 2, (P.v + Q.v) / 2});
    // Indices count from the batch's first vertex, not from the start of the list. Both halves
    // keep the winding of the original triangle.
    const int m = static_cast<int>(V.size() - first) - 1;
    addTriangle(first, p, m, r, textured, depth + 1);
    addTriangle(first, m, q, r, textured, depth + 1);
}

Renderer::~Renderer()
{
    for (auto& [id, up] : uploads_) SDL_DestroyTexture(up.texture);
    if (fade_) SDL_DestroyTexture(fade_);
}

// An empty size is ignored, which also keeps the division below from dividing by zero. Pending
// vertices were mapped with the old scale, so they go out before it changes. The one scale, taken
// from the widths, serves both axes.
void Renderer::setViewport(Size designSize, Rect pixels)
{
    if (designSize.width <= 0 || designSize.height <= 0 || pixels.size.width <= 0 || pixels.size.height <= 0) return;
    flush();
    design_ = designSize;
    viewport_ = pixels;
    scale_ = pixels.size.width / designSize.width;
}

// Flips y: with a design height of 100, scale 2 and the viewport at the origin, y = 0 lands on
// pixel row 200 and y = 100 on row 0. drawTriangles() builds the same mapping as a matrix, so the
// two must change together.
Vec2 Renderer::designToPixel(Vec2 p) const
{
    return {viewport_.origin.x + p.x * scale_, viewport_.origin.y + (design_.height - p.y) * scale_};
}

// Returns null when there are no pixels or the upload fails; drawTriangles() then draws nothing.
// The result belongs to uploads_, and is destroyed when the version changes or the texture dies,
// so callers must not keep it.
SDL_Texture* Renderer::textureFor(const Texture2D& texture)
{
    auto it = uploads_.find(texture.getId());
    if (it != uploads_.end() && it->second.version == texture.getVersion()) return it->second.texture;
    if (it != uploads_.end()) {
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    SDL_Surface* pixels = texture.getSurface();
    if (!pixels) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, pixels);
    if (!t) {
        Log::error("Renderer: cannot upload a texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The life token is held weakly, so the cache does not keep a texture alive; dropDeadUploads()
    // uses it to find dead entries.
    uploads_[texture.getId()] = Upload{texture.lifeToken(), texture.getVersion(), t};
    // Only after a successful upload, as the pixels are its source.
    if (releasesPixels_ || texture.isReleasing()) texture.releasePixels();
    return t;
}

void Renderer::dropDeadUploads()
{
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.life.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::drawTriangles(const Texture2D* texture, BlendMode blend, const TexturedVertex* v, size_t count,
                             const int* idx, size_t indexCount, const AffineTransform& toWorld)
{
    if (count == 0 || indexCount == 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;
    }
    auto& batches = pending_.batches;
    // Only the last batch can be extended. Joining an earlier one with the same texture would
    // change which triangles lie on top.
    if (batches.empty() || batches.back().texture != sdlTexture || batches.back().blend != blend)
        batches.push_back({sdlTexture, texture ? texture->getId() : 0, texture ? texture->getVersion() : 0, blend,
                           pending_.vertices.size(), pending_.indices.size()});
    Batch& batch = batches.back();
    // The batch's first vertex is where the previous batch ended.
    const size_t first = batches.size() > 1 ? batches[batches.size() - 2].vertexEnd : 0;

    // node -> world (design) -> pixels, folded into one affine map.
    const AffineTransform toPixels{scale_, 0, 0, -scale_, viewport_.origin.x,
                                   viewport_.origin.y + design_.height * scale_};
    const AffineTransform m = toPixels * toWorld;
    const int base = static_cast<int>(pending_.vertices.size() - first);
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = m.apply(v[i].pos);
        pending_.vertices.push_back(
            {p.x, p.y, v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a, v[i].uv.x, v[i].uv.y});
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const bool quad = count == 4 && indexCount == 6 && std::equal(idx, idx + 6, kQuad);
    // addUprightQuad() adds nothing when it returns false, so the general path can still add the
    // quad. Leftover indices that do not make a full triangle are ignored.
    if (!(software_ && sdlTexture && quad && addUprightQuad(first, base)))
        for (size_t i = 0; i + 2 < indexCount; i += 3)
            addTriangle(first, base + idx[i], base + idx[i + 1], base + idx[i + 2], sdlTexture != nullptr, 0);
    // Set last, since cutting may have added more vertices and indices than were passed in.
    batch.vertexEnd = pending_.vertices.size();
    batch.indexEnd = pending_.indices.size();
}

void Renderer::Batches::clear()
{
    vertices.clear();
    indices.clear();
    batches.clear();
}

bool Renderer::Batches::sameAs(const Batches& o) const
{
    static_assert(sizeof(PendingVertex) == 5 * 4, "vertices are compared byte by byte: no padding");
    // Comparing bytes can only err towards drawing again, as 0.0 and -0.0 count as different. The
    // empty test keeps null pointers away from memcmp.
    return targetW == o.targetW && targetH == o.targetH && viewport == o.viewport && batches == o.batches &&
           indices == o.indices && vertices.size() == o.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(PendingVertex)) == 0);
}

void Renderer::submit(const Batches& frame)
{
    // The vertices are handed to SDL by a cast, so both structs must have the same layout.
    static_assert(sizeof(PendingVertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(PendingVertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(PendingVertex, u) == offsetof(SDL_Vertex, tex_coord));
    size_t firstVertex = 0, firstIndex = 0;
    for (const Batch& b : frame.batches) {
        // Set for each batch, because one texture may be used with different blend modes. Without
        // a texture, SDL takes the renderer's draw blend mode.
        SDL_BlendMode mode = toSdl(b.blend);
        if (b.texture)
            SDL_SetTextureBlendMode(b.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(sdl_, mode);
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(frame.vertices.data() + firstVertex);
        const int* indices = frame.indices.data() + firstIndex;
        const int n = static_cast<int>(b.vertexEnd - firstVertex), ni = static_cast<int>(b.indexEnd - firstIndex);
        SDL_RenderGeometry(sdl_, b.texture, vertices, n, indices, ni);
        ++stats_.drawCalls;
        stats_.triangles += ni / 3;
        if (observer_) observer_(b.texture, b.blend, vertices, n, indices, ni);
        // Ends are cumulative: ends of 4 and 10 mean the second batch has 6 vertices starting at
        // 4.
        firstVertex = b.vertexEnd;
        firstIndex = b.indexEnd;
    }
}

void Renderer::flush()
{
    submit(pending_);
    pending_.clear();
}

void Renderer::clipToViewport()
{
    SDL_Rect clip{static_cast<int>(std::lround(viewport_.origin.x)), static_cast<int>(std::lround(viewport_.origin.y)),
                  static_cast<int>(std::lround(viewport_.size.width)),
                  static_cast<int>(std::lround(viewport_.size.height))};
    SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::renderNode(Node& root)
{
    root.visit(*this, AffineTransform::identity());
    // The batches must go out here, while the target they were meant for is still set;
    // renderFrame() switches targets right after.
    flush();
}

SDL_Texture* Renderer::fadeTarget()
{
    // A failed creation is remembered, so the warning is logged once and not on each frame of a
    // fade.
    if (fadeUnsupported_) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (fade_ && (w != fadeW_ || h != fadeH_)) {
        SDL_DestroyTexture(fade_);
        fade_ = nullptr;
    }
    if (!fade_) {
        fade_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!fade_) {
            // Without target textures the incoming scene is drawn straight on top.
            Log::warning("Renderer: no target textures, cross-fades are cut: %s", SDL_GetError());
            fadeUnsupported_ = true;
            return nullptr;
        }
        fadeW_ = w;
        fadeH_ = h;
    }
    return fade_;
}

void Renderer::beginFrame()
{
    // The sweep runs before this frame's batches are gathered, so none of them can refer to a
    // texture it destroys. shown_ may still hold such a pointer, but sameAs() compares ids and
    // versions only.
    if (++frames_ % 60 == 0) dropDeadUploads();
    SDL_GetRendererOutputSize(sdl_, &pending_.targetW, &pending_.targetH);
    pending_.viewport = viewport_;
}

void Renderer::renderFrame(Director& director)
{
    beginFrame();
    // flush() empties the batches drawn here, so shown_ no longer describes the target and the
    // next renderFrameIfChanged() must draw.
    shownValid_ = false;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    clipToViewport();

    Scene* outgoing = director.getOutgoingScene();
    Scene* incoming = director.getRunningScene();
    if (outgoing) renderNode(*outgoing);
    if (incoming) {
        SDL_Texture* target = outgoing ? fadeTarget() : nullptr;
        if (target) {
            // The caller may itself be drawing into a texture, so the target found here is put
            // back, not the default one.
            SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
            SDL_SetRenderTarget(sdl_, target);
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
            SDL_RenderSetClipRect(sdl_, nullptr);
            SDL_RenderClear(sdl_);
            clipToViewport();
            renderNode(*incoming);
            SDL_SetRenderTarget(sdl_, previous);
            clipToViewport();
            float p = std::clamp(director.getTransitionProgress(), 0.0f, 1.0f);
            SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
            // Fading the finished picture keeps overlapping nodes from showing through one
            // another. A progress of 0.5 gives an alpha of 128.
            SDL_SetTextureAlphaMod(target, static_cast<uint8_t>(std::lround(p * 255)));
            SDL_RenderCopy(sdl_, target, nullptr, nullptr);
            ++stats_.drawCalls;
        } else {
            renderNode(*incoming);
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

bool Renderer::renderFrameIfChanged(Director& director)
{
    // A fade changes every frame, and its picture is not one batch list.
    if (director.getOutgoingScene()) {
        renderFrame(director);
        return true;
    }
    beginFrame();
    // Visited directly, since renderNode() would flush and leave nothing to compare.
    if (Scene* running = director.getRunningScene()) running->visit(*this, AffineTransform::identity());
    if (shownValid_ && pending_.sameAs(shown_)) {
        pending_.clear();
        return false;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    clipToViewport();
    submit(pending_);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Swapping keeps the drawn batches for the next comparison without copying them, and lets the
    // old vectors' memory be used again.
    std::swap(pending_, shown_);
    pending_.clear();
    shownValid_ = true;
    return true;
}

} // namespace engine
