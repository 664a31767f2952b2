// Atlases and pattern files are property lists read from the asset folder:
// any bytes must be refused cleanly or read whole, never crash.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

constexpr const char* kPrefix = "velkora-fuzz-atlas-";

// The engine reads atlases from a folder: one per process, removed when the
// run ends, and folders left by runs that died (a crash) removed at start.
class Folder {
public:
    Folder()
    {
        const auto temp = std::filesystem::temp_directory_path();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            const long pid = std::atol(name.c_str() + std::strlen(kPrefix));
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ec);
        }
        path = temp / (kPrefix + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        // The texture every fuzzed atlas names (or does not).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (path / "fuzz.png").c_str());
        SDL_FreeSurface(s);
        engine::Log::setLevel(engine::LogLevel::Silent);
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    std::filesystem::path path;
};

const std::filesystem::path& folder()
{
    static Folder f;
    return f.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto& dir = folder();
    {
        std::ofstream out(dir / "fuzz.plist", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Director director;
    director.getAssetFiles().setSearchPath(dir.string());
    auto& cache = director.service<engine::SpriteFrameCache>();
    cache.addSpriteFramesWithFile("fuzz.plist");
    cache.removeSpriteFrames();
    return 0;
}
