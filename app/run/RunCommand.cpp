#include "app/run/RunCommand.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/common/Console.h"
#include "app/common/ExerciseInfo.h"
#include "app/common/Language.h"
#include "app/common/OutputPath.h"
#include "app/common/RequiredAssets.h"
#include "app/host/DesktopHost.h"
#include "app/host/GameControllers.h"
#include "app/host/HostTrace.h"
#include "app/host/SpeechPlayer.h"
#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"
#include "app/run/InputScript.h"
#include "app/run/PlanningSource.h"
#include "app/run/ProbeExercise.h"
#include "app/run/RunLoop.h"
#include "app/run/ScreenshotPlan.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/VirtualAudio.h"
#include "engine/platform/Window.h"
#include "session/Application.h"

namespace app {
namespace {

constexpr engine::Size kFrame{1920, 1080};

void say(const char* fmt, auto... args) { Console::out("velkora: " + Console::format(fmt, args...)); }

ExitStatus complain(ExitStatus status, const std::string& message)
{
    Console::err("velkora: " + message);
    return status;
}

bool displayPresent()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Everything a run needs that may fail on bad input, gathered before the
// database is touched.
struct Inputs {
    std::string assets;
    std::optional<TextCatalogue> texts;
    std::string planning;
    std::optional<InputScript> script;
    ScreenshotPlan screenshots;
    std::unique_ptr<HostTrace> trace;
};

std::optional<ExitStatus> gather(const RunOptions& o, const std::string& database, engine::Director& director,
                                 Inputs& in)
{
    in.assets = o.assets.empty() ? std::string(VELKORA_ASSET_DIR) : o.assets;
    std::string error;
    const std::string language = o.language.empty() ? Language::fromEnvironment() : o.language;
    if (auto missing = RequiredAssets::check(director, in.assets, language))
        return complain(ExitStatus::BadInput, "missing assets: " + *missing +
                                                  " (build the assets with cmake --build --preset dev, or give "
                                                  "--assets DIR)");
    in.texts = TextCatalogue::load(in.assets, language, error);
    if (!in.texts) return complain(ExitStatus::BadInput, "missing assets: " + error);

    const bool probe = ProbeExercise::installIfRequested();
    if (!o.planningFile.empty()) {
        auto text = PlanningSource::fromFile(o.planningFile, error);
        if (!text) return complain(ExitStatus::BadInput, "bad planning file " + o.planningFile + ": " + error);
        in.planning = *text;
    } else if (o.exercise) {
        in.planning = PlanningSource::freeExercise(*o.exercise, o.level.value_or(PlanningSource::kAutomaticLevel),
                                                   o.sessionTime.value_or(0), o.user.value_or(0));
    } else {
        std::vector<int> ids = ExerciseInfo::demoExercises(probe);
        if (ids.empty()) say("no exercise is built yet: the demo session has nothing to run and ends at once");
        in.planning = PlanningSource::demo(ids, o.user.value_or(0));
    }

    if (!o.inputFile.empty()) {
        in.script = InputScript::load(o.inputFile, error);
        if (!in.script) return complain(ExitStatus::BadInput, "bad input script " + o.inputFile + ": " + error);
    }
    if (!o.traceFile.empty())
        if (auto why = OutputPath::refusal(o.traceFile, database))
            return complain(ExitStatus::BadInput, "will not write the trace " + o.traceFile + ": " + *why);
    for (auto& [time, path] : o.screenshots) in.screenshots.add(time, path);
    if (o.screenshotsEvery) in.screenshots.every(o.screenshotsEvery->first, o.screenshotsEvery->second);
    if (!in.screenshots.prepare(database, error)) return complain(ExitStatus::BadInput, error);
    if (!o.traceFile.empty()) {
        in.trace = HostTrace::open(o.traceFile, error);
        if (!in.trace) return complain(ExitStatus::BadInput, "cannot write the trace " + o.traceFile + ": " + error);
    }
    return std::nullopt;
}

} // namespace

ExitStatus RunCommand::run(const RunOptions& o)
{
    const std::string dbPath = o.database.empty() ? ResultStore::defaultPath() : o.database;
    // Made first: the asset check loads the common atlases the run then uses.
    auto director = std::make_unique<engine::Director>();
    director->setFrameSize(kFrame);
    Inputs in;
    if (auto failed = gather(o, dbPath, *director, in)) return *failed;

    std::string error;
    std::unique_ptr<ResultStore> store = ResultStore::openForWriting(dbPath, error);
    if (!store) return complain(ExitStatus::DatabaseError, "cannot use the database " + dbPath + ": " + error);

    bool headless = o.headless;
    if (!headless && !displayPresent()) {
        say("no display: running headless");
        headless = true;
    }
    // The speech library starts before the window and the mixer: while it
    // starts no other thread may read the environment (SpeechSynth).
    SpeechSynth synth(!headless, o.speechRate.value_or(SpeechSynth::kDefaultWordsPerMinute));
    const long seed = o.seed ? *o.seed : static_cast<long>(std::time(nullptr));

    std::unique_ptr<engine::Window> window;
    if (!headless) {
        window = engine::Window::open(*director, session::Application::kWindowTitle, kFrame);
        if (!window) {
            say("the window did not open: running headless");
            headless = true;
        }
    }
    std::shared_ptr<engine::Audio> audio;
    if (window)
        audio = engine::MixerAudio::openOrSilent();
    else
        audio = std::make_shared<engine::VirtualAudio>();
    director->setService<engine::Audio>(audio);

    ResultStore::Run record;
    record.seed = seed;
    record.language = in.texts->language();
    record.mode = headless ? "headless" : "window";
    record.planning = in.planning;
    record.userId = DesktopHost::userOf(in.planning);
    record.planningId = DesktopHost::planningOf(in.planning);
    std::optional<int64_t> runId = store->beginRun(record);
    if (!runId) return complain(ExitStatus::DatabaseError, store->lastError());

    say("%s run, seed %ld, language %s, database %s", headless ? "headless" : "window", seed,
        in.texts->language().c_str(), dbPath.c_str());

    auto player = window ? std::make_unique<SpeechPlayer>() : nullptr;
    std::unique_ptr<GameControllers> controllers = window ? std::make_unique<GameControllers>() : nullptr;
    auto host = std::make_unique<DesktopHost>(
        DesktopHost::Parts{*in.texts, synth, player.get(), *store, in.trace.get()}, in.planning, *runId,
        o.hidePauseAllowed);

    // An asset that fails to load during the run logs an error and the core
    // goes on without it; the run's status says so at the end.
    const unsigned long errorsBefore = engine::Log::errorCount();
    session::Application::applicationDidFinishLaunching(*director, in.assets, seed);
    if (window && o.fullscreen) window->toggleFullscreen();

    const auto started = std::chrono::steady_clock::now();
    RunLoop loop(*director, o, in.screenshots, std::move(in.script), seed);
    RunLoop::End end = window ? loop.window(*window) : loop.headless();
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    in.screenshots.finish(*director);

    ExitStatus status = ExitStatus::Ended;
    const double clock = director->getTotalTime();
    if (host->storageError()) {
        status = complain(ExitStatus::DatabaseError, "stopped: the database " + dbPath + " failed: " +
                                                         *host->storageError());
    } else if (end == RunLoop::End::Closed) {
        say("the window was closed after %.2f s, before the session ended", clock);
        status = ExitStatus::WindowClosed;
    } else if (end == RunLoop::End::Limit) {
        say("stopped at the time limit, %.2f s, before the session ended", clock);
        status = ExitStatus::TimeLimit;
    } else if (host->endSignal()) {
        say("%s after %.2f s", host->endSignal()->c_str(), clock);
    } else {
        say("continue later: the session stopped after %.2f s without a signal", clock);
    }
    say("%d report%s stored", host->reportCount(), host->reportCount() == 1 ? "" : "s");
    if (headless) say("%.2f s of the run's clock in %.2f s", clock, realSeconds);
    if (!in.screenshots.empty())
        say("%d screenshot%s written", in.screenshots.taken(), in.screenshots.taken() == 1 ? "" : "s");
    // A run asked for pictures it did not get has not done its job.
    if (in.screenshots.failed() > 0 && status == ExitStatus::Ended)
        status = complain(ExitStatus::Failed, std::to_string(in.screenshots.failed()) + " screenshot" +
                                                  (in.screenshots.failed() == 1 ? "" : "s") + " could not be written");
    if (in.trace && in.trace->failed() && (status == ExitStatus::Ended || status == ExitStatus::Failed))
        status = complain(ExitStatus::Failed, "the trace " + o.traceFile + " could not be written whole");
    const unsigned long errors = engine::Log::errorCount() - errorsBefore - in.screenshots.errorsLogged();
    if (errors > 0 && (status == ExitStatus::Ended || status == ExitStatus::Failed))
        status = complain(ExitStatus::Failed, std::to_string(errors) + " error" + (errors == 1 ? "" : "s") +
                                                  " met during the run (an asset that did not load: see above)");
    if (!in.texts->missingKeys().empty()) {
        std::string keys;
        for (const std::string& k : in.texts->missingKeys()) keys += (keys.empty() ? "" : ", ") + k;
        Console::err("velkora: no " + in.texts->language() + " text for: " + keys);
    }

    // The host goes first: nothing may reach it once its parts are gone; the
    // speech player before the mixer, which the director's audio owns.
    host.reset();
    controllers.reset();
    window.reset();
    player.reset();
    director.reset();
    // The parts above each let go of their own subsystem; what SDL keeps for
    // the whole process (its message bus connection) goes here.
    SDL_Quit();
    return status;
}

} // namespace app
