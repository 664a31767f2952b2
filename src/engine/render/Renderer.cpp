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

// SDL's software rasteriser maps a texture wrongly onto a triangle of more
// than about 2^18 pixels (a long label came out doubled and sheared), so
// larger textured triangles are halved until each piece is below this.
constexpr float kMostSoftwareTrianglePixels = 65536;
constexpr int kMostSplits = 12;

Renderer::Renderer(SDL_Renderer* target) : sdl_(target)
{
    SDL_RendererInfo info;
    if (target && SDL_GetRendererInfo(target, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Renderer::addUprightQuad(int base)
{
    const PendingVertex q[4] = {vertices_[static_cast<size_t>(base)], vertices_[static_cast<size_t>(base + 1)],
                                vertices_[static_cast<size_t>(base + 2)], vertices_[static_cast<size_t>(base + 3)]};
    const bool upright = (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
                         (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
    if (!upright) return false;
    const float w = std::fabs(q[2].x - q[0].x), h = std::fabs(q[2].y - q[0].y);
    if (w * h <= 2 * kMostSoftwareTrianglePixels) {
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return true;
    }
    // Upright pieces map exactly; strips across the longer side first.
    const float piece = std::sqrt(2 * kMostSoftwareTrianglePixels);
    const int cols = std::max(1, static_cast<int>(std::ceil(w / piece)));
    const int rows = std::max(1, static_cast<int>(std::ceil(w * h / (2 * kMostSoftwareTrianglePixels) / cols)));
    // Corner k of the quad, and the point at (s, t) between them (bilinear;
    // exact for an upright rectangle).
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
    vertices_.resize(static_cast<size_t>(base));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            vertices_.push_back(at(static_cast<float>(i) / cols, static_cast<float>(j) / rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const int a = base + j * (cols + 1) + i, b = a + 1, d = a + cols + 1, c = d + 1;
            indices_.insert(indices_.end(), {a, b, c, a, c, d});
        }
    return true;
}

void Renderer::addTriangle(int a, int b, int c, int depth)
{
    const PendingVertex& A = vertices_[static_cast<size_t>(a)];
    const PendingVertex& B = vertices_[static_cast<size_t>(b)];
    const PendingVertex& C = vertices_[static_cast<size_t>(c)];
    const float area = std::fabs((B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y)) / 2;
    if (!software_ || !batchTexture_ || area <= kMostSoftwareTrianglePixels || depth >= kMostSplits) {
        indices_.insert(indices_.end(), {a, b, c});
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
    const PendingVertex P = vertices_[static_cast<size_t>(p)], Q = vertices_[static_cast<size_t>(q)];
    auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    vertices_.push_back({(P.x + Q.x) / 2, (P.y + Q.y) / 2, mid(P.r, Q.r), mid(P.g, Q.g), mid(P.b, Q.b), mid(P.a, Q.a),
                         (P.u + Q.u) / 2, (P.v + Q.v) / 2});
    const int m = static_cast<int>(vertices_.size()) - 1;
    addTriangle(p, m, r, depth + 1);
    addTriangle(m, q, r, depth + 1);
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
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (software_ && sdlTexture && count == 4 && indexCount == 6 && std::equal(idx, idx + 6, kQuad) &&
        addUprightQuad(base))
        return;
    for (size_t i = 0; i + 2 < indexCount; i += 3) addTriangle(base + idx[i], base + idx[i + 1], base + idx[i + 2], 0);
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
