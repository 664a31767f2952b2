#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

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

// SDL's software rasteriser interpolates texture coordinates in 32-bit
// integers: a textured triangle of about a megapixel over a large texture
// overflows and shows another part of the texture. There such triangles go
// out in pieces no longer than this on a side.
constexpr float kSoftwareTriangleSpan = 256;

Renderer::Renderer(SDL_Renderer* target) : sdl_(target)
{
    SDL_RendererInfo info;
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer()
{
    for (auto& [id, up] : uploads_) SDL_DestroyTexture(up.texture);
    if (fade_) SDL_DestroyTexture(fade_);
}

void Renderer::setViewport(Size designSize, Rect pixels)
{
    if (designSize.width <= 0 || designSize.height <= 0 || pixels.size.width <= 0 || pixels.size.height <= 0) return;
    flush();
    design_ = designSize;
    viewport_ = pixels;
    scale_ = pixels.size.width / designSize.width;
}

Vec2 Renderer::designToPixel(Vec2 p) const
{
    return {viewport_.origin.x + p.x * scale_, viewport_.origin.y + (design_.height - p.y) * scale_};
}

SDL_Texture* Renderer::textureFor(const Texture2D& texture)
{
    auto it = uploads_.find(texture.getId());
    if (it != uploads_.end() && it->second.version == texture.getVersion()) return it->second.texture;
    if (it != uploads_.end()) {
        SDL_DestroyTexture(it->second.texture);
        uploads_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, texture.getSurface());
    if (!t) {
        Log::error("Renderer: cannot upload a texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    uploads_[texture.getId()] = Upload{texture.lifeToken(), texture.getVersion(), t};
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
    if (!vertices_.empty() && (sdlTexture != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = sdlTexture;
    batchBlend_ = blend;

    // node -> world (design) -> pixels, folded into one affine map.
    const AffineTransform toPixels{scale_, 0, 0, -scale_, viewport_.origin.x,
                                   viewport_.origin.y + design_.height * scale_};
    const AffineTransform m = toPixels * toWorld;
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = m.apply(v[i].pos);
        vertices_.push_back({p.x, p.y, v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a, v[i].uv.x, v[i].uv.y});
    }
    if (!software_ || !sdlTexture) {
        for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + idx[i]);
        return;
    }
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const PendingVertex a = vertices_[static_cast<size_t>(base + idx[i])];
        const PendingVertex b = vertices_[static_cast<size_t>(base + idx[i + 1])];
        const PendingVertex c = vertices_[static_cast<size_t>(base + idx[i + 2])];
        const float left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
        const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
        if (right - left <= kSoftwareTriangleSpan && bottom - top <= kSoftwareTriangleSpan) {
            for (size_t k = 0; k < 3; ++k) indices_.push_back(base + idx[i + k]);
        } else {
            appendInPieces(a, b, c);
        }
    }
}

void Renderer::appendInPieces(const PendingVertex& a, const PendingVertex& b, const PendingVertex& c)
{
    auto length2 = [](const PendingVertex& p, const PendingVertex& q) {
        const float dx = p.x - q.x, dy = p.y - q.y;
        return dx * dx + dy * dy;
    };
    const float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
    const float longest = std::max({ab, bc, ca});
    if (longest <= kSoftwareTriangleSpan * kSoftwareTriangleSpan) {
        const int first = static_cast<int>(vertices_.size());
        vertices_.push_back(a);
        vertices_.push_back(b);
        vertices_.push_back(c);
        for (int k = 0; k < 3; ++k) indices_.push_back(first + k);
        return;
    }
    auto mid = [](const PendingVertex& p, const PendingVertex& q) {
        auto avg = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return PendingVertex{(p.x + q.x) / 2, (p.y + q.y) / 2, avg(p.r, q.r), avg(p.g, q.g), avg(p.b, q.b),
                             avg(p.a, q.a), (p.u + q.u) / 2, (p.v + q.v) / 2};
    };
    // Halve the longest side, so the pieces stay well shaped.
    if (longest == ab) {
        const PendingVertex m = mid(a, b);
        appendInPieces(a, m, c);
        appendInPieces(m, b, c);
    } else if (longest == bc) {
        const PendingVertex m = mid(b, c);
        appendInPieces(a, b, m);
        appendInPieces(a, m, c);
    } else {
        const PendingVertex m = mid(c, a);
        appendInPieces(a, b, m);
        appendInPieces(m, b, c);
    }
}

void Renderer::flush()
{
    if (vertices_.empty()) return;
    SDL_BlendMode mode = toSdl(batchBlend_);
    if (batchTexture_)
        SDL_SetTextureBlendMode(batchTexture_, mode);
    else
        SDL_SetRenderDrawBlendMode(sdl_, mode);
    static_assert(sizeof(PendingVertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(PendingVertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(PendingVertex, u) == offsetof(SDL_Vertex, tex_coord));
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices_.data());
    const int n = static_cast<int>(vertices_.size()), ni = static_cast<int>(indices_.size());
    SDL_RenderGeometry(sdl_, batchTexture_, sdlVertices, n, indices_.data(), ni);
    ++stats_.drawCalls;
    stats_.triangles += ni / 3;
    if (observer_) observer_(batchTexture_, batchBlend_, sdlVertices, n, indices_.data(), ni);
    vertices_.clear();
    indices_.clear();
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
    flush();
}

SDL_Texture* Renderer::fadeTarget()
{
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

void Renderer::renderFrame(Director& director)
{
    if (++frames_ % 60 == 0) dropDeadUploads();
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
            SDL_SetTextureAlphaMod(target, static_cast<uint8_t>(std::lround(p * 255)));
            SDL_RenderCopy(sdl_, target, nullptr, nullptr);
            ++stats_.drawCalls;
        } else {
            renderNode(*incoming);
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

} // namespace engine
