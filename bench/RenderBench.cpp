// The cost of drawing a frame of about 200 sprites and 40 labels through the
// scene graph, against submitting the very same vertex lists straight to
// SDL_RenderGeometry. RenderFrameRatio reports scene / raw.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BatchReplay.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Laid out below as 10 rows of 20 sprites, x 40 to 1788 and y 60 to 690, and 10 rows of 4 labels,
// y 800 to 1034, so the positions stay within the 1920 x 1080 target. Larger counts would run off
// it.
constexpr int kSprites = 200, kLabels = 40;

// Built by appending: GCC 12 misreads "literal" + std::to_string() (-Wrestrict).
std::string numbered(const char* prefix, int i, const char* suffix = "")
{
    std::string s(prefix);
    s += std::to_string(i);
    s += suffix;
    return s;
}

// One director with the frame built, an offscreen target, and the batches
// the renderer sent for that frame.
struct World {
    // The order matters: the font and the sprite frames must be in place before the labels and
    // sprites that name them, and the scene must have run a frame before its batches are captured.
    World()
    {
        folder = fs::temp_directory_path() / numbered("velkora_bench_", static_cast<int>(::getpid()));
        fs::create_directories(folder);
        director.getAssetFiles().setSearchPath(folder.string());
        for (fs::path f : {fs::path(VELKORA_BENCH_FONT_DIR) / "fonts/Aileron-Regular.otf",
                           fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
            // The first font that exists and copies without error wins; the second is tried only
            // while the name is still empty. If neither works, font stays empty.
            std::error_code ec;
            if (fs::exists(f, ec) && !font.size()) {
                fs::copy_file(f, folder / f.filename(), fs::copy_options::overwrite_existing, ec);
                if (!ec) font = f.filename().string();
            }
        }
        // A 256 x 64 atlas of four 64 x 64 pictures.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) {
                // Rows are reached through the pitch, as a surface may pad them beyond 256 x 4
                // bytes.
                uint8_t* p = px + y * s->pitch + x * 4;
                // The centre of a 64-pixel cell lies between pixels 31 and 32, hence 31.5; x % 64
                // starts anew in each of the four cells.
                float dx = x % 64 - 31.5f, dy = y - 31.5f;
                // White throughout, so the colour set on a sprite shows as it is; only the alpha
                // makes the shape.
                p[0] = p[1] = p[2] = 255;
                // Radii 30, 31, 32 and 33 give four slightly different discs with hard edges.
                p[3] = std::hypot(dx, dy) < 30 + (x / 64) ? 255 : 0;
            }
        auto texture = Texture2D::createWithSurface(s);
        auto& frames = director.service<SpriteFrameCache>();
        for (int i = 0; i < 4; ++i)
            frames.addSpriteFrame(SpriteFrame::create(texture, Rect{64.0f * i, 0, 64, 64}, false, {}, {64, 64}),
                                  numbered("f", i, ".png"));

        auto scene = Scene::create();
        scene->addChild(LayerColor::create({240, 240, 240, 255}));
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = Sprite::createWithSpriteFrameName(numbered("f", i % 4, ".png"));
            sprite->setPosition(40.0f + (i % 20) * 92, 60.0f + (i / 20) * 70);
            sprite->setRotation(static_cast<float>(i * 7));
            // The casts wrap at 256, which spreads the tints: sprite 7 gets red 259 - 256 = 3 and
            // green 637 - 512 = 125.
            sprite->setColor({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), 200});
            scene->addChild(sprite);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = Label::createWithTTF(numbered("Label number ", i), font, 32);
            label->setTextColor({63, 63, 63, 255});
            label->setPosition(200.0f + (i % 4) * 450, 800.0f + (i / 4) * 26);
            scene->addChild(label);
        }
        director.runWithScene(scene);
        director.advanceFrames(1);

        // Captured once, so the raw benchmarks replay this one frame for as long as they run.
        batches.capture(offscreen, director);
    }
    ~World()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void renderScene() { offscreen.render(director); }

    void renderRaw() { batches.replay(offscreen); }

    fs::path folder;
    std::string font;
    Director director;
    OffscreenRenderer offscreen{1920, 1080};
    bench::BatchReplay batches;
};

// Built on the first call and then shared, so the three benchmarks measure the same scene and the
// same batches. Each calls it ahead of its timed loop, which keeps the building out of the
// figures.
World& world()
{
    static auto* w = new World();
    return *w;
}

void SceneFrame(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) w.renderScene();
    // The number of captured batches, set once after the loop; nothing is counted while the clock
    // runs.
    state.counters["draw_calls"] = static_cast<double>(w.batches.drawCalls());
}
BENCHMARK(SceneFrame)->Unit(benchmark::kMillisecond);

// Replays into the same offscreen target as SceneFrame, so the two differ only in how the vertices
// get there.
void RawGeometryFrame(benchmark::State& state)
{
    World& w = world();
    for (auto _ : state) w.renderRaw();
}
BENCHMARK(RawGeometryFrame)->Unit(benchmark::kMillisecond);

// Both in turns, so the machine's state is the same for each; the counter
// is how many times the raw submission one frame through the scene costs.
void RenderFrameRatio(benchmark::State& state)
{
    World& w = world();
    using Clock = std::chrono::steady_clock;
    // Sums over all iterations, so the counter is a ratio of totals and not a mean of ratios, and
    // a single odd iteration weighs little. 300 ms of scene against 200 ms of raw gives 1.5.
    Clock::duration scene{}, raw{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        w.renderScene();
        // One reading ends the scene's share and starts the raw one, so no time falls between
        // them. The time the benchmark itself reports covers both.
        auto t1 = Clock::now();
        w.renderRaw();
        auto t2 = Clock::now();
        scene += t1 - t0;
        raw += t2 - t1;
    }
    // Stays 0 if the raw share measured nothing, rather than dividing by zero.
    state.counters["scene_over_raw"] =
        raw.count() > 0 ? static_cast<double>(scene.count()) / static_cast<double>(raw.count()) : 0;
}
BENCHMARK(RenderFrameRatio)->Unit(benchmark::kMillisecond);

} // namespace
