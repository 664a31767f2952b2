/*
 * Simulates a burst of coloured particles and draws them as one batch of textured quads. Entering
 * the scene schedules update(), which emits what is due, moves and ages the particles, drops the
 * dead ones and unschedules itself once nothing is alive or left to emit. Random variation is
 * spent at birth: emitOne() fixes each particle's start values and rates of change, so later steps
 * only add rate times dt.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

float vary(float base, float var)
{
    Director* d = Director::current();
    // Uniform within base - var to base + var; without a director the result is just base.
    float r = d ? d->getUniformRandom().range(-1.0f, 1.0f) : 0.0f;
    return base + var * r;
}

float channel(uint8_t base, uint8_t var) { return std::clamp(vary(base, var), 0.0f, 255.0f); }

} // namespace

ParticleConfig ParticleSystem::explosion(int count)
{
    ParticleConfig c;
    // A negative count becomes 0, and such a system is finished at its first update.
    c.totalParticles = std::max(0, count);
    return c;
}

Ref<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) { return make<ParticleSystem>(config); }

Ref<ParticleSystem> ParticleSystem::createExplosion(int count) { return create(explosion(count)); }

ParticleSystem::ParticleSystem(const ParticleConfig& config) : config_(config)
{
    if (Director* d = Director::current()) texture_ = d->service<TextureCache>().particleDisc();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::resetSystem()
{
    particles_.clear();
    elapsed_ = 0;
    emitDebt_ = 0;
    emitted_ = 0;
}

bool ParticleSystem::isFinished() const
{
    // Having no live particles is not enough, since there may be none yet between two emissions;
    // emission must also have ended, by count or by time.
    return particles_.empty() && (emitted_ >= config_.totalParticles || elapsed_ >= config_.duration);
}

void ParticleSystem::emitOne()
{
    Particle p;
    float angle = vary(config_.angle, config_.angleVar) * std::numbers::pi_v<float> / 180;
    float speed = vary(config_.speed, config_.speedVar);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    // The lower limit keeps the divisions by p.life below finite.
    p.life = std::max(0.01f, vary(config_.life, config_.lifeVar));
    const Color4B &s = config_.startColor, &sv = config_.startColorVar;
    const Color4B &e = config_.endColor, &ev = config_.endColorVar;
    p.r = channel(s.r, sv.r);
    p.g = channel(s.g, sv.g);
    p.b = channel(s.b, sv.b);
    p.a = channel(s.a, sv.a);
    // Change per second that reaches the end colour at the end of life: 200 to 50 over 2 seconds
    // gives -75.
    p.dr = (channel(e.r, ev.r) - p.r) / p.life;
    p.dg = (channel(e.g, ev.g) - p.g) / p.life;
    p.db = (channel(e.b, ev.b) - p.b) / p.life;
    p.da = (channel(e.a, ev.a) - p.a) / p.life;
    p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVar));
    p.dsize = (std::max(0.0f, vary(config_.endSize, config_.endSizeVar)) - p.size) / p.life;
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::update(float dt)
{
    const bool emitting = elapsed_ < config_.duration && emitted_ < config_.totalParticles;
    if (emitting) {
        const float rate = config_.duration > 0 ? config_.totalParticles / config_.duration : 1e9f;
        // The fraction carries over between frames. 100 particles in 2 seconds is 50 per second,
        // so a frame of 0.05 owes 2.5: two are emitted and 0.5 is kept.
        emitDebt_ += rate * dt;
        while (emitDebt_ >= 1 && emitted_ < config_.totalParticles) {
            emitOne();
            emitDebt_ -= 1;
        }
        elapsed_ += dt;
        // The last frame of the emitting time sends whatever is still owed.
        if (elapsed_ >= config_.duration)
            while (emitted_ < config_.totalParticles) emitOne();
    }
    // Particles emitted above take part too, so they age and move by a full dt in their first
    // frame.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += config_.gravity * dt;
        p.pos += p.velocity * dt;
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
    }
    // Must come before isFinished(), so that the system ends in the same update in which its last
    // particle dies.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (isFinished()) {
        unscheduleUpdate();
        if (autoRemove_) {
            // This runs from the scheduler, which holds the node while we return.
            removeFromParent();
        }
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // The texture is missing when the system was constructed without a current director.
    if (particles_.empty() || !texture_) return;
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    std::vector<TexturedVertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    // Clamped before the cast because converting an out-of-range float to uint8_t is undefined,
    // and update() does not limit the channels.
    auto byte = [](float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 255.0f)); };
    for (const auto& p : particles_) {
        // size is the full side of the square, and pos is its centre.
        const float h = p.size / 2;
        Color4B c{byte(p.r * tint.r / 255), byte(p.g * tint.g / 255), byte(p.b * tint.b / 255), byte(p.a * opacity)};
        const int base = static_cast<int>(v.size());
        v.push_back({p.pos + Vec2{-h, -h}, c, {0, 1}});
        v.push_back({p.pos + Vec2{h, -h}, c, {1, 1}});
        v.push_back({p.pos + Vec2{h, h}, c, {1, 0}});
        v.push_back({p.pos + Vec2{-h, h}, c, {0, 0}});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
    renderer.drawTriangles(texture_.get(), BlendMode::Alpha, v.data(), v.size(), idx.data(), idx.size(), nodeToWorld);
}

} // namespace engine
