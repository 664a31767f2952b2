/*
 * Carries out one run from its options to an exit status. gather() first collects what may fail on
 * bad input, then run() brings up speech, stage, database and host in that order, starts the
 * application and lets the loop play until the session ends, the window closes or the time limit
 * comes. Afterwards the outcome is turned into a status and messages, and the host is taken down
 * before the parts it was given. The inputs stay alive throughout, because the host, the loop's
 * callbacks and the closing report all draw on them.
 */
#include "app/run/RunCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/common/Autoplay.h"
#include "app/common/Console.h"
#include "app/common/ExerciseInfo.h"
#include "app/common/Language.h"
#include "app/host/DesktopHost.h"
#include "app/host/GameControllers.h"
#include "app/host/HostTrace.h"
#include "app/host/SpeechPlayer.h"
#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"
#include "app/run/PlanningSource.h"
#include "app/run/PlayMoments.h"
#include "app/run/ProbeExercise.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/platform/Window.h"
#include "runner/OutputPath.h"
#include "runner/RequiredAssets.h"
#include "runner/RunLoop.h"
#include "runner/SessionInputs.h"
#include "runner/Stage.h"
#include "session/Application.h"

namespace app {
namespace {

void say(const char* fmt, auto... args) { Console::out("velkora: " + Console::format(fmt, args...)); }

// Returns the status it was given, so a caller can report and leave in one statement.
ExitStatus complain(ExitStatus status, const std::string& message)
{
    Console::err("velkora: " + message);
    return status;
}

// Everything a run needs that may fail on bad input, gathered before the
// database is touched.
struct Inputs : runner::SessionInputs {
    std::string language;
    std::optional<TextCatalogue> texts;
    std::string planning;
    std::unique_ptr<HostTrace> trace;
};

// Empty means success; a value is the status to leave with, its message already printed.
std::optional<ExitStatus> gather(const RunOptions& o, const std::string& database, Inputs& in)
{
    std::string error;
    if (o.screenshotsEvery) in.screenshots.every(o.screenshotsEvery->first, o.screenshotsEvery->second);
    // Comes before the texts, which are looked up under in.assets.
    if (!in.read(o, VELKORA_ASSET_DIR, database, error)) return complain(ExitStatus::BadInput, error);
    in.language = o.language.empty() ? Language::fromEnvironment() : o.language;
    in.texts = TextCatalogue::load(in.assets, in.language, error);
    if (!in.texts) return complain(ExitStatus::BadInput, "missing assets: " + error);

    // The answer is needed by demoExercises() below, and the factory must be in place before the
    // application launches an exercise.
    const bool probe = ProbeExercise::installIfRequested();
    // A planning file wins over a single exercise, and the demo session is the fallback. Only the
    // file's text is checked by PlanningSource.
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

    if (!o.playScreenshots.empty()) {
        if (auto why = runner::OutputPath::refusal(o.playScreenshots, database))
            return complain(ExitStatus::BadInput, "will not write pictures into " + o.playScreenshots + ": " + *why);
        // A folder that is already there is no error for create_directories; the second test makes
        // sure the path really ends at a directory.
        std::error_code ec;
        std::filesystem::create_directories(o.playScreenshots, ec);
        if (ec || !std::filesystem::is_directory(o.playScreenshots))
            return complain(ExitStatus::BadInput, "cannot make the folder " + o.playScreenshots);
    }
    if (!o.traceFile.empty()) {
        if (auto why = runner::OutputPath::refusal(o.traceFile, database))
            return complain(ExitStatus::BadInput, "will not write the trace " + o.traceFile + ": " + *why);
        // Opened as the last step, so a run refused by the checks above leaves no trace file
        // behind.
        in.trace = HostTrace::open(o.traceFile, error);
        if (!in.trace) return complain(ExitStatus::BadInput, "cannot write the trace " + o.traceFile + ": " + error);
    }
    return std::nullopt;
}

} // namespace

ExitStatus RunCommand::run(const RunOptions& o)
{
    const std::string dbPath = o.database.empty() ? ResultStore::defaultPath() : o.database;
    Inputs in;
    if (auto failed = gather(o, dbPath, in)) return *failed;

    // The speech library starts before the window and the mixer: while it
    // starts no other thread may read the environment (SpeechSynth).
    SpeechSynth synth(!o.headless && runner::Stage::displayPresent(),
                      o.speechRate.value_or(SpeechSynth::kDefaultWordsPerMinute));
    runner::Stage stage(o.headless, [](const std::string& why) { say("%s", why.c_str()); });
    // The stage's answer replaces o.headless from here on: it decides the recorded mode and the
    // messages.
    const bool headless = stage.headless();
    engine::Director& director = stage.director();
    // Null without a window; the player, the controllers, full screen and the choice of loop all
    // hang on it.
    engine::Window* window = stage.window();
    // Through the run's own director: the common atlases it loads are the
    // ones the run then uses, decoded once.
    if (auto missing = runner::RequiredAssets::check(director, in.assets, in.language))
        return complain(ExitStatus::BadInput, "missing assets: " + *missing +
                                                  " (build the assets with cmake --build --preset dev, or give "
                                                  "--assets DIR)");

    std::string error;
    // Opened only once the assets have been checked, so a run that lacks them writes nothing to
    // the database.
    std::unique_ptr<ResultStore> store = ResultStore::openForWriting(dbPath, error);
    if (!store) return complain(ExitStatus::DatabaseError, "cannot use the database " + dbPath + ": " + error);
    // One seed for the record, the application and autoplay, so the stored number is the one the
    // run really used.
    const long seed = o.seedOrNow();

    ResultStore::Run record;
    record.seed = seed;
    record.language = in.texts->language();
    record.mode = headless ? "headless" : "window";
    record.planning = in.planning;
    record.userId = DesktopHost::userOf(in.planning);
    record.planningId = DesktopHost::planningOf(in.planning);
    // The run is entered before the host is built, because the host is given its ID.
    std::optional<int64_t> runId = store->beginRun(record);
    if (!runId) return complain(ExitStatus::DatabaseError, store->lastError());

    say("%s run, seed %ld, language %s, database %s", headless ? "headless" : "window", seed,
        in.texts->language().c_str(), dbPath.c_str());

    // A run without a window hands the host a null player.
    auto player = window ? std::make_unique<SpeechPlayer>() : nullptr;
    std::unique_ptr<GameControllers> controllers = window ? std::make_unique<GameControllers>() : nullptr;
    auto host = std::make_unique<DesktopHost>(
        DesktopHost::Parts{*in.texts, synth, player.get(), *store, in.trace.get()}, in.planning, *runId,
        o.hidePauseAllowed);

    // An asset that fails to load during the run logs an error and the core
    // goes on without it; the run's status says so at the end.
    const unsigned long errorsBefore = engine::Log::errorCount();
    session::Application::applicationDidFinishLaunching(director, in.assets, seed);
    if (window && o.fullscreen) window->toggleFullscreen();

    // steady_clock does not jump when the system time is changed. Start-up is left out: only the
    // loop is measured.
    const auto started = std::chrono::steady_clock::now();
    runner::RunLoop loop(director, in.screenshots, std::move(in.script), o.maxSeconds, o.speed);
    // Autoplay looks at the screen before each step and draws its own numbers
    // from the run's seed; the moments of play are pictured after each frame.
    Autoplay autoplay(o.autoplaySkill, seed);
    std::optional<PlayMoments> moments;
    // The callbacks hold references to autoplay, moments and the screenshots, so these must stay
    // in place until the loop returns.
    if (o.autoplay) loop.setBeforeStep([&](engine::Director& d) { autoplay.beforeFrame(d); });
    if (!o.playScreenshots.empty()) {
        moments.emplace(o.playScreenshots);
        loop.setAfterFrame([&](engine::Director& d) { moments->afterFrame(d, autoplay, in.screenshots); });
    }
    const runner::RunLoop::End end = window ? loop.window(*window) : loop.headless();
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Must come before taken(), failed() and errorsLogged() are read below, so that the counts
    // include whatever finish() still does.
    in.screenshots.finish(director);

    ExitStatus status = ExitStatus::Ended;
    const double clock = director.getTotalTime();
    // A database failure is asked about first, since it outranks how the loop ended. Without one,
    // a normal end keeps Ended whether or not the session gave an end signal.
    if (host->storageError()) {
        status = complain(ExitStatus::DatabaseError, "stopped: the database " + dbPath + " failed: " +
                                                         *host->storageError());
    } else if (end == runner::RunLoop::End::Closed) {
        say("the window was closed after %.2f s, before the session ended", clock);
        status = ExitStatus::WindowClosed;
    } else if (end == runner::RunLoop::End::Limit) {
        say("stopped at the time limit, %.2f s, before the session ended", clock);
        status = ExitStatus::TimeLimit;
    } else if (host->endSignal()) {
        say("%s after %.2f s", host->endSignal()->c_str(), clock);
    } else {
        say("continue later: the session stopped after %.2f s without a signal", clock);
    }
    say("%d report%s stored", host->reportCount(), host->reportCount() == 1 ? "" : "s");
    if (headless) say("%.2f s of the run's clock in %.2f s", clock, realSeconds);
    if (!in.screenshots.empty() || in.screenshots.taken() > 0)
        say("%d screenshot%s written", in.screenshots.taken(), in.screenshots.taken() == 1 ? "" : "s");
    // A run asked for pictures it did not get has not done its job.
    if (in.screenshots.failed() > 0 && status == ExitStatus::Ended)
        status = complain(ExitStatus::Failed, std::to_string(in.screenshots.failed()) + " screenshot" +
                                                  (in.screenshots.failed() == 1 ? "" : "s") + " could not be written");
    // Failed is let through as well as Ended, so a trace fault is still printed after a screenshot
    // one. A closed window, a time limit or a database error keeps its own status.
    if (in.trace && in.trace->failed() && (status == ExitStatus::Ended || status == ExitStatus::Failed))
        status = complain(ExitStatus::Failed, "the trace " + o.traceFile + " could not be written whole");
    // Counts what was logged since just before the application started, less what the screenshots
    // logged themselves: 3 before, 8 now and 2 from screenshots leave 3.
    const unsigned long errors = engine::Log::errorCount() - errorsBefore - in.screenshots.errorsLogged();
    if (errors > 0 && (status == ExitStatus::Ended || status == ExitStatus::Failed))
        status = complain(ExitStatus::Failed, std::to_string(errors) + " error" + (errors == 1 ? "" : "s") +
                                                  " met during the run (an asset that did not load: see above)");
    // Missing texts are listed but do not change the status.
    if (!in.texts->missingKeys().empty()) {
        std::string keys;
        for (const std::string& k : in.texts->missingKeys()) keys += (keys.empty() ? "" : ", ") + k;
        Console::err("velkora: no " + in.texts->language() + " text for: " + keys);
    }

    // The host goes first: nothing may reach it once its parts are gone; the
    // speech player before the mixer, which the director's audio owns (the
    // stage then closes the window, the director and SDL).
    host.reset();
    controllers.reset();
    player.reset();
    return status;
}

} // namespace app
