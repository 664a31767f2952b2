/*
 * Hands a session run its arguments and the build's default asset folder, returning the status as
 * an int.
 */
#include "jni/CoreLibrary.h"

#include "runner/SessionRunner.h"

namespace jni {

const char* CoreLibrary::defaultAssets() { return VELKORA_DEFAULT_ASSETS; }

int CoreLibrary::run(const std::vector<std::string>& args)
{
    return static_cast<int>(runner::SessionRunner::run(args, defaultAssets()));
}

} // namespace jni
