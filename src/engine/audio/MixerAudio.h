#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Sound through the device: the long channel streams one file at a time,
// effects are decoded once and mixed on their own channels. Pitch is played
// by resampling a copy of the effect (so a higher pitch is also shorter).
// Only one can be open at a time; the mixer is process-wide.
class MixerAudio : public Audio {
public:
    // Null when no sound device can be opened.
    static std::unique_ptr<MixerAudio> open();
    // The device, or a silent back end (said once in the log) when there is
    // none: the program runs either way.
    static std::shared_ptr<Audio> openOrSilent();

    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playLong(const std::string& path) override;
    bool isLongPlaying() const override;
    void stopLong() override;

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void preloadEffect(const std::string& path) override;
    void stopAllEffects() override;

    // Effects sounding right now.
    int playingEffectCount() const;

private:
    struct MixerFree {
        void operator()(Mix_Chunk* c) const;
        void operator()(_Mix_Music* m) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, MixerFree>;
    using MusicPtr = std::unique_ptr<_Mix_Music, MixerFree>;
    // A resampled copy; the mixer does not own the samples of such a chunk.
    struct Pitched {
        std::vector<unsigned char> samples;
        ChunkPtr chunk;
    };

    MixerAudio() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Chunk* pitchedChunk(const std::string& path, Mix_Chunk* base, float pitch);
    int freeChannel();

    MusicPtr music_;
    // Failed names stay as null so a broken file is decoded only once.
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::map<std::pair<std::string, int>, Pitched> pitched_;
    unsigned nextId_ = 1;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
};

} // namespace engine
