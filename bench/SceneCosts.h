#pragma once

#include <string>

namespace bench {

class BenchTable;

// Per built exercise class, at its first and last level, run headless into
// its answering phase: the real cost of setting it up (the frame that builds
// it, atlases and all), of an engine frame (scheduler, actions, dispatch)
// against the 16.7 ms budget, under the soak's monkey and without input, and
// of drawing its frame offscreen against sending the same vertex lists
// straight to SDL_RenderGeometry.
class SceneCosts {
public:
    static constexpr int kUpdateFrames = 1200;
    static constexpr int kRenderFrames = 40;

    static void run(BenchTable& table, const std::string& assets);
};

} // namespace bench
