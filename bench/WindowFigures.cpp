/*
 * Measures what takes a real window: the program's idle CPU, peak memory and start time, the cost
 * of drawing and of standing still, and the delay from an input to the scene. run() sets up a
 * display and a folder, then calls the three row makers in turn. programRows() watches velkora as
 * a child process, gridRows() opens a window on an exercise in this process, and inputRows() opens
 * one on a plain scene and pushes SDL events from a second thread. A part that can't run adds a
 * row that says why.
 */
#include "WindowFigures.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "BenchDisplay.h"
#include "BenchSession.h"
#include "BenchTable.h"
#include "ChildProcess.h"
#include "Samples.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Rand48.h"
#include "engine/Scene.h"
#include "engine/platform/Window.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSection = "window";
constexpr double kFrameMs = 1000.0 / 60;
constexpr engine::Size kFrame{1920, 1080};

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Runs the window loop for `seconds` of its clock; the frames it stepped.
int runFor(engine::Window& window, engine::Director& director, double seconds,
           const std::function<bool()>& more = [] { return true; })
{
    // Adds up the loop's own time steps, not the wall clock. The limits are looked at after a
    // frame is stepped, so the loop's first call still steps one, and more() is asked only while
    // time is left.
    double clock = 0;
    int frames = 0;
    window.run([&](double dt) {
        director.step(static_cast<float>(dt));
        clock += dt;
        ++frames;
        return clock < seconds && more();
    });
    return frames;
}

// The window system's first events (shown, exposed, focused) spoil the
// picture of a new window once; figures start after them.
void settle(engine::Window& window, engine::Director& director) { runFor(window, director, 1.0); }

// CPU time of all threads of this process, so work the window or sound libraries do on threads of
// their own counts too. Only the difference of two readings is of use.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The arguments of a program run in a window: like the headless start, but without --headless.
// Apart from the assets, runs differ only in database, level and time limit; exercise, language
// and seed are fixed.
std::vector<std::string> windowRun(const std::string& assets, const fs::path& db, int level, double maxSeconds)
{
    return {"run", "--exercise", "6", "--level", std::to_string(level), "--max-seconds", std::to_string(maxSeconds),
            "--db", db.string(), "--lang", "en", "--assets", assets, "--seed", "1"};
}

void programRows(BenchTable& table, const std::string& velkora, const std::string& assets, const fs::path& folder,
                 const std::string& display)
{
    {
        // One second beyond the second reading, so the program should still be running when it is
        // taken. If the wait were 5 s and the measured stretch 20 s, the limit would be 26 s.
        const double end = WindowFigures::kIdleFrom + WindowFigures::kIdleSeconds + 1;
        ChildProcess run(velkora, windowRun(assets, folder / "idle.db", 3, end));
        std::this_thread::sleep_for(std::chrono::duration<double>(WindowFigures::kIdleFrom));
        // Taken once the grid has had time to come up, so subtracting it removes the cost of
        // starting and fading in.
        const double cpu0 = run.cpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(WindowFigures::kIdleSeconds));
        const double cpu1 = run.cpuSeconds();
        // Waiting comes before the memory row, which is meant to cover the run to its end.
        const int status = run.wait();
        // Status 3 is the end by time limit. Any other means the program stopped early and the two
        // readings don't span an idle stretch; a negative reading counts as a failure as well.
        if (status != 3 || cpu0 < 0 || cpu1 < 0) {
            table.add(kSection, "idle CPU, exercise 6 level 3", 0, "CPU-s/s",
                      format("the window run ended with status %d, not at its time limit", status));
        } else {
            // CPU-seconds used for each second that passed: 0.3 over 30 s would read 0.01, one
            // percent of a core.
            table.add(kSection, "idle CPU, exercise 6 level 3", (cpu1 - cpu0) / WindowFigures::kIdleSeconds, "CPU-s/s",
                      format("velkora --exercise 6 --level 3 in a 1920x1080 window on %s, the letter grid "
                             "faded in and untouched, %.0f s from %.0f s of the run; target 0.01",
                             display.c_str(), WindowFigures::kIdleSeconds, WindowFigures::kIdleFrom));
            table.add(kSection, "peak resident, exercise 6 level 3", run.peakResidentKb() / 1024, "MiB",
                      format("the same run, to its end at %.0f s; target 110", end));
        }
    }
    std::vector<double> starts;
    for (int i = 0; i < WindowFigures::kStarts; ++i) {
        double s = 0;
        const fs::path db = folder / ("window-start-" + std::to_string(i) + ".db");
        // The limit of 0.001 s is already past when the second frame comes, so a good run ends
        // with status 3. Others give no sample, and without any sample the row is left out.
        if (ChildProcess::run(velkora, windowRun(assets, db, 1, 0.001), s) == 3) starts.push_back(s);
    }
    if (!starts.empty())
        table.add(kSection, "start to first presented frame", 1000 * Samples::median(starts), "ms",
                  format("velkora --exercise 6 --level 1 in a window: its first frame presented, the "
                         "next one (16.7 ms on) at its time limit, then out again; median of %zu",
                         starts.size()));
}

// Gives the cost of a frame that is drawn and of frames that need no drawing, both on the same
// grid. The session is brought to its answering phase before the window opens, so building the
// exercise isn't part of either figure.
void gridRows(BenchTable& table, const std::string& assets, const std::string& display)
{
    BenchSession s(assets, 6, 3, 1);
    if (!s.isValid() || !s.reachAnswering()) {
        table.add(kSection, "one drawn frame, 1920x1080", 0, "ms/frame", "the letter grid did not come up");
        return;
    }
    // The grid fades in over a second.
    for (int i = 0; i < 90; ++i) s.step();
    auto window = engine::Window::open(s.director(), "velkora bench", kFrame);
    if (!window) {
        table.add(kSection, "one drawn frame, 1920x1080", 0, "ms/frame", "the window did not open");
        return;
    }
    engine::Director& d = s.director();
    const float dt = static_cast<float>(d.getAnimationInterval());
    // Timed before settle(), because only the first drawing has the textures to upload; a second
    // later that cost could no longer be seen.
    auto t0 = Clock::now();
    d.step(dt);
    const double firstMs = since(t0);
    settle(*window, d);
    std::vector<double> drawn;
    for (int i = 0; i < WindowFigures::kDrawnFrames; ++i) {
        // Nothing moves in the grid, and a still picture is not meant to be presented again, as
        // the last row checks. Marking the window before each step makes the step draw; without
        // this the samples would show steps that may present nothing.
        window->invalidate();
        t0 = Clock::now();
        d.step(dt);
        drawn.push_back(since(t0));
    }
    // In milliseconds: a mean of 5 reads as 30% of the frame in the detail.
    const double mean = Samples::mean(drawn);
    table.add(kSection, "one drawn frame, 1920x1080", mean, "ms/frame",
              format("the letter grid drawn and presented by %s on %s: %.0f%% of the 16.7 ms frame; "
                     "max %.2f ms over %d frames; the first, with its uploads, %.2f ms",
                     window->rendererName().c_str(), display.c_str(), 100 * mean / kFrameMs,
                     Samples::percentile(drawn, 1), WindowFigures::kDrawnFrames, firstMs));

    // Both counters are read just before the loop and again just after it, so the frames drawn
    // above are left out.
    const uint64_t presents = window->presentCount();
    const double cpu0 = processCpuSeconds();
    const int frames = runFor(*window, d, WindowFigures::kStillSeconds);
    const double cpu = processCpuSeconds() - cpu0;
    // The row's value is the number of presents in that stretch, while the detail gives the frames
    // stepped, which shows that the loop did run.
    table.add(kSection, "presents while nothing moves", static_cast<double>(window->presentCount() - presents),
              "frames",
              format("the same grid in this process, %.0f s of the window loop: %d frames stepped, "
                     "%.4f CPU-s a second; target 0",
                     WindowFigures::kStillSeconds, frames, cpu / WindowFigures::kStillSeconds));
}

// Goes through four kinds in turn: k 0 is a mouse press, 1 its release, 2 Enter down, 3 Enter up,
// and 4 a press again. A press is thus followed by its own release, and the order has to match the
// order in which the listeners report.
SDL_Event inputEvent(int k, engine::Size window)
{
    SDL_Event e{};
    const int kind = k % 4;
    if (kind < 2) {
        e.type = kind == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == 0 ? SDL_PRESSED : SDL_RELEASED;
        // The middle of the window, so the point lies inside it whatever its size.
        e.button.x = static_cast<int>(window.width / 2);
        e.button.y = static_cast<int>(window.height / 2);
    } else {
        e.type = kind == 2 ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = kind == 2 ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_RETURN;
    }
    return e;
}

// Uses a director with one plain layer instead of an exercise, so the delay is that of the window
// loop and the event dispatch, not of an exercise's own work.
void inputRows(BenchTable& table)
{
    engine::Director director;
    director.setDesignResolutionSize(kFrame);
    auto window = engine::Window::open(director, "velkora bench", kFrame);
    if (!window) {
        table.add(kSection, "input to step", 0, "ms", "the window did not open");
        return;
    }
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({240, 240, 240, 255}));
    director.runWithScene(scene);
    settle(*window, director);

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Full length from the start: the pusher thread fills slots while the loop thread reads
    // others, and a growing vector would move them.
    std::vector<uint64_t> pushed(WindowFigures::kInputs, 0);
    std::vector<double> delays;
    // Events are delivered in the order they were pushed.
    const auto arrived = [&] {
        // The number of delays so far is also the index of the next event expected. After three
        // arrivals the fourth is paired with pushed[3], the first Enter release. The check keeps
        // further arrivals from reading past the end.
        if (delays.size() < pushed.size())
            delays.push_back(static_cast<double>(SDL_GetPerformanceCounter() - pushed[delays.size()]) * 1000 /
                             frequency);
    };
    // The four callbacks cover the four kinds inputEvent() makes, one arrival each. One that went
    // missing would shift all later pairs by one event.
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        arrived();
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { arrived(); };
    director.getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::KeyCode, engine::Event*) { arrived(); };
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { arrived(); };
    director.getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);

    // From a thread of their own, at moments that fall anywhere in a frame,
    // as the window system's would; each stamped as it goes.
    const engine::Size size = window->getSize();
    // The size is read beforehand, so this thread doesn't touch the window; it shares only the
    // stamps and SDL's event queue with the loop.
    std::thread pusher([&] {
        engine::Rand48 draw(1);
        for (int k = 0; k < WindowFigures::kInputs; ++k) {
            // A pause of 25 ms and a drawn share of another 40 ms, about 1.5 to 3.9 frames, so the
            // events don't fall into step with the frames. The fixed seed repeats the same pauses
            // in each run.
            std::this_thread::sleep_for(std::chrono::duration<double>(0.025 + 0.04 * draw.fraction()));
            SDL_Event e = inputEvent(k, size);
            // Stamped before the push, since the loop may take the event up as soon as it is
            // queued and would otherwise find no stamp.
            pushed[k] = SDL_GetPerformanceCounter();
            SDL_PushEvent(&e);
        }
    });
    // Ends with the last arrival, or after 30 s of the loop's clock if some event never comes.
    runFor(*window, director, 30, [&] { return delays.size() < pushed.size(); });
    // Must come before the return below: the thread uses local variables by reference, and
    // destroying a thread that was not joined ends the program.
    pusher.join();
    if (delays.empty()) {
        table.add(kSection, "input to step", 0, "ms", "no pushed event reached the scene");
        return;
    }
    const auto within = std::count_if(delays.begin(), delays.end(), [](double ms) { return ms <= 1; });
    // The headline is the slowest event, not the typical one. Delays of 0.2, 0.4 and 3.0 ms give
    // 3.0 in the row, with a median of 0.4 and two within 1 ms in the detail.
    table.add(kSection, "input to step", Samples::percentile(delays, 1), "ms",
              format("the worst of %zu presses, releases and Enter keys pushed as SDL events mid-frame, "
                     "from the push to the scene's listener: median %.3f ms, 90%% within %.3f ms, %ld "
                     "within 1 ms; target 1",
                     delays.size(), Samples::median(delays), Samples::percentile(delays, 0.9),
                     static_cast<long>(within)));
}

} // namespace

void WindowFigures::run(BenchTable& table, const std::string& velkora, const std::string& assets)
{
    // Declared first so that it outlasts the child runs and both windows, which need a display to
    // open on.
    BenchDisplay display;
    if (!display.isValid()) {
        table.add(kSection, "idle CPU, exercise 6 level 3", 0, "CPU-s/s", display.description());
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("velkora-bench-window-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The program's runs are over before this process opens a window of its own, so the two don't
    // compete for the CPU while it is measured.
    programRows(table, velkora, assets, folder, display.description());
    gridRows(table, assets, display.description());
    inputRows(table);
    // As the figures are in the table by now, a failed removal is ignored rather than thrown.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace bench
