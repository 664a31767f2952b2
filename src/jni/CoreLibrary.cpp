#include "jni/CoreLibrary.h"

#include "engine/Log.h"
#include "runner/SessionRunner.h"

namespace jni {

const char* CoreLibrary::defaultAssets() { return VELKORA_DEFAULT_ASSETS; }

int CoreLibrary::run(const std::vector<std::string>& args)
{
    // A second session while one runs would take the first one's director
    // and context from under it: a host calling back in from one of its
    // methods gets the usage status instead.
    static bool running = false;
    if (running) {
        engine::Log::error("a session is running already: one at a time");
        return static_cast<int>(runner::SessionRunner::Status::BadInput);
    }
    running = true;
    const auto status = runner::SessionRunner::run(args, defaultAssets());
    running = false;
    return static_cast<int>(status);
}

} // namespace jni
