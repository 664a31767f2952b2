// Atlases and pattern files are property lists read from the asset folder:
// any bytes must be refused cleanly or read whole, never crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

std::filesystem::path folder()
{
    static std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("velkora-fuzz-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        // The texture every fuzzed atlas names (or does not).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (d / "fuzz.png").c_str());
        SDL_FreeSurface(s);
        engine::Log::setLevel(engine::LogLevel::Silent);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto dir = folder();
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
