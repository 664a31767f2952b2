#pragma once

#include <string>
#include <vector>

namespace jni {

// The library's one way in: SDL_main on Android and NativeCore.run on the
// desktop both run a session here, on the calling thread, until it ends.
class CoreLibrary {
public:
    // The arguments of a session run (runner::SessionOptions); returns the
    // status of runner::SessionRunner.
    static int run(const std::vector<std::string>& args);
    // The asset folder of a run without --assets: the build's on the
    // desktop, "High" on Android (where the activity names the unpacked one).
    static const char* defaultAssets();
};

} // namespace jni
