// The particle burst runs on the director's clock and generator.
#include "MediaFixture.h"
#include "engine/render/ParticleSystem.h"

namespace media_test {
namespace {

using namespace engine;

class ParticleTest : public MediaFixture {};

TEST_F(ParticleTest, BurstEmitsItsCountAndRemovesItselfWhenDone)
{
    Scene* scene = runScene();
    auto config = ParticleSystem::explosion(50);
    // Lives range from 0.5 to 1.5 s. Nothing has died at 0.2 s, and at 1.8 s even a particle born
    // just before 0.2 s is over its limit of 1.7 s.
    config.life = 1.0f;
    config.lifeVar = 0.5f;
    auto kept = ParticleSystem::create(config);
    auto removed = ParticleSystem::create(config);
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(removed);

    director().advance(0.2); // past the emitting time, before any particle dies
    EXPECT_EQ(kept->getParticleCount(), 50u);
    EXPECT_FALSE(kept->isFinished());
    render();

    director().advance(1.6); // every particle is older than 1.5 s
    EXPECT_TRUE(kept->isFinished());
    // Both bursts have ended, but only the one with the flag left the scene. The local handle
    // keeps that one alive for the check.
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_EQ(removed->getParent(), nullptr);
}

TEST_F(ParticleTest, TimeStandsStillWhileTheSystemIsPaused)
{
    Scene* scene = runScene();
    auto burst = ParticleSystem::createExplosion(20);
    scene->addChild(burst);
    director().advance(0.2);
    burst->pause();
    // Ten seconds would outlast the whole burst if the pause did not hold; the same step after
    // resume finishes it.
    director().advance(10);
    EXPECT_EQ(burst->getParticleCount(), 20u);
    burst->resume();
    director().advance(10);
    EXPECT_TRUE(burst->isFinished());
}

TEST_F(ParticleTest, SameSeedSamePicture)
{
    auto picture = [this](uint32_t seed) {
        // Seeded before the scene is built, so anything drawn from the generator on the way is the
        // same in both runs.
        director().getUniformRandom().seed(seed);
        Scene* scene = runScene();
        director().advanceFrames(1); // the scene change is done
        auto burst = ParticleSystem::createExplosion(40);
        burst->setPosition(100, 50);
        scene->addChild(burst);
        director().advance(0.5);
        render();
        std::vector<Color4B> pixels;
        // Every second pixel each way, 100 x 50 samples.
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) pixels.push_back(at(x, y));
        return pixels;
    };
    // The three run in this order. The other seed shows that the first two are not equal merely
    // because nothing was drawn.
    auto first = picture(7), again = picture(7), other = picture(8);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
}

} // namespace
} // namespace media_test
