#include "runner/SessionRunner.h"

#include <optional>

#include "engine/Director.h"
#include "engine/Log.h"
#include "runner/RequiredAssets.h"
#include "runner/RunLoop.h"
#include "runner/SessionInputs.h"
#include "runner/SessionOptions.h"
#include "runner/Stage.h"
#include "session/Application.h"

namespace runner {
namespace {

SessionRunner::Status refuse(const std::string& why)
{
    engine::Log::error("%s", why.c_str());
    return SessionRunner::Status::BadInput;
}

} // namespace

SessionRunner::Status SessionRunner::run(const std::vector<std::string>& args, const std::string& defaultAssets)
{
    std::string error;
    std::optional<SessionOptions> options = SessionOptions::parse(args, error);
    if (!options) return refuse(error);
    return run(*options, defaultAssets);
}

SessionRunner::Status SessionRunner::run(const SessionOptions& o, const std::string& defaultAssets)
{
    // A second session while one runs would take the director and the
    // context from under the first: a host calling back in from one of its
    // methods gets the usage status instead.
    static bool running = false;
    if (running) return refuse("a session is running already: one at a time");
    running = true;
    const Status status = runOnce(o, defaultAssets);
    running = false;
    return status;
}

SessionRunner::Status SessionRunner::runOnce(const SessionOptions& o, const std::string& defaultAssets)
{
    // Made before the inputs and so gone after them: their offscreen
    // pictures let go of SDL before the stage quits it.
    std::optional<Stage> stage;
    SessionInputs in;
    std::string error;
    if (!in.read(o, defaultAssets, "", error)) return refuse(error);

    stage.emplace(o.headless, [](const std::string& why) { engine::Log::info("%s", why.c_str()); });
    engine::Director& director = stage->director();
    // The host serves the texts, so only the folder's own files are checked.
    if (auto missing = RequiredAssets::check(director, in.assets, "")) return refuse("missing assets: " + *missing);
    session::Application::applicationDidFinishLaunching(director, in.assets, o.seedOrNow());
    RunLoop loop(director, in.screenshots, std::move(in.script), o.maxSeconds);
    const RunLoop::End end = stage->window() ? loop.window(*stage->window()) : loop.headless();
    in.screenshots.finish(director);

    switch (end) {
    case RunLoop::End::Closed: return Status::WindowClosed;
    case RunLoop::End::Limit:
        engine::Log::info("stopped at the time limit, %.2f s, before the session ended", director.getTotalTime());
        return Status::TimeLimit;
    case RunLoop::End::Ended: break;
    }
    // A run asked for pictures it did not get has not done its job.
    return in.screenshots.failed() > 0 ? Status::Failed : Status::Ended;
}

} // namespace runner
