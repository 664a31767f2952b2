/*
 * Measures set-up, update and drawing for each built exercise class at levels 1 and 10. A
 * throwaway session first takes the one-time start-up costs; then each pair of class and level
 * gets a session that is stepped without input, a second one driven by the monkey, and an
 * offscreen renderer that draws the first session's scene in turn with its captured batches. A
 * session that doesn't reach its answering phase gives a row saying so, and the run goes on with
 * the next.
 */
#include "SceneCosts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "BatchReplay.h"
#include "BenchSession.h"
#include "BenchTable.h"
#include "Samples.h"
#include "app/common/ExerciseInfo.h"
#include "app/soak/Monkey.h"
#include "app/soak/SoakOptions.h"
#include "engine/Director.h"
#include "engine/platform/OffscreenRenderer.h"

namespace bench {
namespace {

constexpr double kFrameMs = 1000.0 / 60;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// One class may serve several exercise IDs. The first one found is the one played; the others are
// only listed in the row's detail.
struct Scene {
    std::string className;
    int id;
    std::string ids;  // every built ID the class serves
};

// Merges the built IDs by class name, in the order the classes first appear. If IDs 4 and 9 shared
// a class, there would be one entry with id 4 and ids "4, 9", and its costs would be measured
// once.
std::vector<Scene> builtScenes()
{
    std::vector<Scene> scenes;
    for (int id : app::SoakOptions::builtExercises()) {
        const auto info = app::ExerciseInfo::of(id);
        auto same = std::find_if(scenes.begin(), scenes.end(), [&](const Scene& s) { return s.className == info->className; });
        if (same == scenes.end())
            scenes.push_back({info->className, id, std::to_string(id)});
        else
            same->ids += ", " + std::to_string(id);
    }
    return scenes;
}

} // namespace

void SceneCosts::run(BenchTable& table, const std::string& assets)
{
    {
        // The first exercise of a process also starts the font engine and the
        // speech library: shown apart, so the rows below are the scenes' own.
        BenchSession first(assets, app::SoakOptions::builtExercises().front(), 1, 1);
        // A failure here only drops this row; the scenes below are still measured. The block
        // closes the session before they start.
        if (first.isValid() && first.reachAnswering())
            table.add("launch", "first exercise set-up in a process", first.launchMs(), "ms",
                      format("%.1f frames of 16.7 ms; fonts and speech started on the way", first.launchMs() / kFrameMs));
    }
    for (const Scene& scene : builtScenes())
        for (int level : {1, 10}) {
            const std::string name = scene.className + " level " + std::to_string(level);
            const std::string served = "ID " + scene.ids;
            BenchSession s(assets, scene.id, level, 1);
            if (!s.isValid() || !s.reachAnswering()) {
                table.add("engine update", name, 0, "us/frame", "did not reach its answering phase");
                continue;
            }
            table.add("launch", name, s.launchMs(), "ms",
                      format("%.2f frames of 16.7 ms (%s)", s.launchMs() / kFrameMs, served.c_str()));

            // These frames are stepped but not kept, so what still settles on entering the
            // answering phase stays out of the idle figures.
            for (int i = 0; i < 60; ++i) s.step();
            std::vector<double> idle;
            // Each step returns its own cost in milliseconds. The list may end up shorter than
            // kUpdateFrames if the exercise ends first.
            for (int i = 0; i < kUpdateFrames && !s.director().isEnded(); ++i) idle.push_back(s.step());
            // The same scene under the soak's touches, drags and keys: input
            // dispatch and the feedback it sets off (marks, sounds, tints).
            std::vector<double> busy;
            {
                // A session of its own, because the monkey's input changes the scene, and the
                // first session is still needed untouched for drawing.
                BenchSession played(assets, scene.id, level, 1);
                app::Monkey monkey(1, app::Monkey::Pace::Busy);
                if (played.reachAnswering())
                    for (int i = 0; i < kUpdateFrames && !played.director().isEnded(); ++i) {
                        // The monkey acts outside the measured step, so only handling its input
                        // counts and not making it up.
                        monkey.beforeFrame(played.director());
                        busy.push_back(played.step());
                    }
            }
            // If the second session did not reach its answering phase, or ended at once, the idle
            // frames stand in.
            const std::vector<double>& headline = busy.empty() ? idle : busy;
            // In milliseconds: a mean of 0.05 gives 50 us in the row and 0.3% of the frame in the
            // detail.
            const double mean = Samples::mean(headline);
            table.add("engine update", name, 1000 * mean, "us/frame",
                      format("%.3f%% of the 16.7 ms frame under the monkey's input; p99 %.1f us, max %.1f us over %zu "
                             "frames; answering without input %.2f us",
                             100 * mean / kFrameMs, 1000 * Samples::percentile(headline, 0.99),
                             1000 * Samples::percentile(headline, 1.0), headline.size(), 1000 * Samples::mean(idle)));

            // A new renderer for each scene, so that its first frame below has the uploads to do.
            // That frame is timed apart and stays out of the averages.
            engine::OffscreenRenderer offscreen(1920, 1080);
            auto t0 = Clock::now();
            offscreen.render(s.director());
            const double firstMs = since(t0);
            BatchReplay batches;
            batches.capture(offscreen, s.director());
            double sceneMs = 0, rawMs = 0;
            // In turns, so both see the machine in the same state.
            for (int i = 0; i < kRenderFrames; ++i) {
                // Both halves restart the same clock variable, so each sum holds only its own
                // draws.
                t0 = Clock::now();
                offscreen.render(s.director());
                sceneMs += since(t0);
                t0 = Clock::now();
                batches.replay(offscreen);
                rawMs += since(t0);
            }
            sceneMs /= kRenderFrames;
            rawMs /= kRenderFrames;
            // The ratio compares the two means: 6 ms through the scene against 4 ms raw reads 1.50
            // x. It is 0 when the raw time is 0.
            table.add("render 1920x1080 offscreen", name, sceneMs, "ms/frame",
                      format("SDL's software renderer into memory; raw SDL_RenderGeometry of the same %zu batches "
                             "(%zu vertices) %.3f ms: %.2f x; first frame with uploads %.2f ms",
                             batches.drawCalls(), batches.vertexCount(), rawMs, rawMs > 0 ? sceneMs / rawMs : 0.0,
                             firstMs));
        }
}

} // namespace bench
