/*
 * Picks a decoder by the file's leading bytes and works out the playing time in seconds. Ogg data
 * is read by vorbisfile through callbacks over a MemoryReader; WAVE data is loaded by SDL and its
 * size divided by the byte rate. Each failure ends in an empty result.
 */
#include "engine/audio/SoundLength.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct MemoryReader {
    std::string_view bytes;
    size_t pos = 0;
};

size_t readMem(void* out, size_t size, size_t count, void* source)
{
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Whole items only, as with fread: 10 bytes left and size 4 give 2 items. Zero marks the end.
    size_t items = std::min(count, (r->bytes.size() - r->pos) / size);
    std::memcpy(out, r->bytes.data() + r->pos, items * size);
    r->pos += items * size;
    return items;
}

int seekMem(void* source, ogg_int64_t offset, int whence)
{
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                                   : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t target = base + offset;
    // The position just past the last byte is allowed, since vorbisfile seeks to the end to find
    // the length.
    if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->pos = static_cast<size_t>(target);
    return 0;
}

long tellMem(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

std::optional<double> vorbisLength(std::string_view bytes)
{
    MemoryReader reader{bytes};
    OggVorbis_File file;
    // No close callback: the bytes stay the caller's.
    ov_callbacks callbacks{readMem, seekMem, nullptr, tellMem};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    // -1 asks for the whole file, which needs a seekable source.
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (!(seconds > 0)) return std::nullopt; // OV_EINVAL comes back negative
    return seconds;
}

std::optional<double> waveLength(std::string_view bytes)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) return std::nullopt;
    SDL_FreeWAV(samples);
    // 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 s.
    double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0 || length == 0) return std::nullopt;
    return length / frameBytes / spec.freq;
}

} // namespace

std::optional<double> SoundLength::ofFile(std::string_view bytes)
{
    if (bytes.substr(0, 4) == "OggS") return vorbisLength(bytes);
    // The size is checked first because substr(8, 4) throws on fewer than 8 bytes.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        // waveLength() passes the size to SDL as an int.
        if (bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) return std::nullopt;
        return waveLength(bytes);
    }
    return std::nullopt;
}

} // namespace engine
