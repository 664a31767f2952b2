#pragma once

#include <vector>

#include "engine/Color4B.h"
#include "engine/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The settings of a burst. Ranges are value ± variance; angles in degrees,
// counter-clockwise from +x; speeds in units per second.
struct ParticleConfig {
    int totalParticles = 200;
    float duration = 0.1f; // emitting time; all particles leave within it
    float speed = 70, speedVar = 40;
    float angle = 90, angleVar = 360;
    float life = 1.5f, lifeVar = 0.5f;
    float startSize = 15, startSizeVar = 10;
    float endSize = 5, endSizeVar = 0;
    Color4B startColor{180, 25, 50, 255}, startColorVar{0, 0, 0, 0};
    Color4B endColor{128, 128, 128, 0}, endColorVar{0, 0, 0, 0};
    Vec2 gravity{0, 0};
};

// A small particle emitter driven by the director's clock (it runs while in
// the running scene, through the scheduler) and the engine's own uniform
// generator, so a run is repeatable. Particles live in the node's space.
class ParticleSystem : public Node {
public:
    static Ref<ParticleSystem> create(const ParticleConfig& config);
    // A short burst of `count` particles in every direction.
    static ParticleConfig explosion(int count);
    static Ref<ParticleSystem> createExplosion(int count);
    explicit ParticleSystem(const ParticleConfig& config);

    ParticleConfig& config() { return config_; }
    // Removed from its parent once every particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTexture(Ref<Texture2D> texture) { texture_ = std::move(texture); }

    size_t getParticleCount() const { return particles_.size(); }
    // Emission is over and no particle is left.
    bool isFinished() const;
    void stopSystem() { elapsed_ = config_.duration; }
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 pos, velocity;
        float r, g, b, a, dr, dg, db, da;
        float size, dsize;
        float life, age = 0;
    };
    void emitOne();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    Ref<Texture2D> texture_;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    int emitted_ = 0;
    bool autoRemove_ = false;
};

} // namespace engine
