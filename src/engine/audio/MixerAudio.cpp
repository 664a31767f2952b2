/*
 * Plays one long sound and many short effects through SDL_mixer. An effect goes from its name to a
 * decoded chunk, then to a resampled copy if its pitch differs, then to an idle channel that is
 * set up before it starts. Both kinds of chunk are cached until the destructor, so channels can go
 * on using them. g_open guards the process-wide mixer between open() and the destructor.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SilentAudio.h"
#include "engine/audio/EffectSettings.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

bool g_open = false;

std::string assetPath(const std::string& name)
{
    // Without a director there are no asset files to search; callers take the empty path as not
    // found.
    Director* d = Director::current();
    return d ? d->getAssetFiles().fullPathForFilename(name) : std::string();
}

} // namespace

void MixerAudio::MixerFree::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void MixerAudio::MixerFree::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

std::unique_ptr<MixerAudio> MixerAudio::open()
{
    if (g_open) {
        // Sets the text that openOrSilent() then logs through SDL_GetError().
        SDL_SetError("the mixer is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        // No object exists yet, so the destructor will not undo these steps.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    // The device may differ from what was requested; pitchedChunk() needs the format that chunks
    // are really decoded to.
    Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->channels_);
    Mix_AllocateChannels(kFirstChannels);
    g_open = true;
    return audio;
}

std::shared_ptr<Audio> MixerAudio::openOrSilent()
{
    if (auto device = open()) return device;
    Log::info("no sound device (%s): running without sound", SDL_GetError());
    return std::make_shared<SilentAudio>();
}

MixerAudio::~MixerAudio()
{
    // Everything is halted and freed while the mixer is still open. Left to the members' own
    // destructors, the chunks and music would be freed after Mix_CloseAudio().
    Mix_HaltChannel(-1);
    stopLong();
    pitched_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void MixerAudio::playLong(const std::string& path)
{
    // One sound on this channel: a new request always ends the old one.
    stopLong();
    std::string file = assetPath(path);
    if (file.empty()) return;
    music_.reset(Mix_LoadMUS(file.c_str()));
    if (!music_) {
        Log::debug("cannot play %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    // Zero means no repeats. If the start fails, the loaded file is dropped again.
    if (Mix_PlayMusic(music_.get(), 0) != 0) stopLong();
}

// music_ stays loaded after the sound has run out, so the mixer has to be asked too.
bool MixerAudio::isLongPlaying() const { return music_ && Mix_PlayingMusic(); }

void MixerAudio::stopLong()
{
    if (!music_) return;
    Mix_HaltMusic();
    music_.reset();
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& path)
{
    if (auto known = chunks_.find(path); known != chunks_.end()) return known->second.get();
    std::string file = assetPath(path);
    if (file.empty()) return nullptr; // missing now, may exist later: not remembered
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) Log::debug("cannot decode %s: %s", path.c_str(), Mix_GetError());
    // The cache owns the chunk; the caller gets a plain pointer and must not free it.
    return chunks_.emplace(path, std::move(chunk)).first->second.get();
}

Mix_Chunk* MixerAudio::pitchedChunk(const std::string& path, Mix_Chunk* base, float pitch)
{
    // Steps of 1 % keep the number of copies small.
    int percent = static_cast<int>(std::lround(pitch * 100));
    // Pitch 1.004 rounds to 100 and needs no copy.
    if (percent == 100) return base;
    auto key = std::make_pair(path, percent);
    if (auto known = pitched_.find(key); known != pitched_.end()) return known->second.chunk.get();

    // Played faster (higher) means read as if recorded at a higher rate.
    Mix_Chunk* result = nullptr;
    // At pitch 1.5 and a 44100 Hz device the source counts as 66150 Hz, so conversion leaves two
    // thirds of the frames and the effect plays 1.5 times as fast.
    int sourceRate = static_cast<int>(std::lround(frequency_ * percent / 100.0));
    SDL_AudioStream* stream = SDL_NewAudioStream(format_, channels_, sourceRate, format_, channels_, frequency_);
    Pitched copy;
    if (stream && SDL_AudioStreamPut(stream, base->abuf, static_cast<int>(base->alen)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        copy.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, copy.samples.data(), static_cast<int>(copy.samples.size()));
        if (got > 0) {
            copy.samples.resize(static_cast<size_t>(got));
            // The chunk points into copy.samples, which therefore must not be resized after this.
            copy.chunk.reset(Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(got)));
            result = copy.chunk.get();
        }
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!result) {
        Log::debug("cannot change the pitch of %s: %s", path.c_str(), SDL_GetError());
        // A failed conversion plays the effect at its normal pitch rather than not at all.
        return base;
    }
    // Moving the vector hands over its buffer, so the chunk's pointer stays valid in the map.
    pitched_.emplace(key, std::move(copy));
    return result;
}

int MixerAudio::freeChannel()
{
    int channel = Mix_GroupAvailable(-1);
    // An argument of -1 only asks for the count. When all channels are busy it doubles, 16 to 32
    // to 64, and after that the result is -1.
    int count = Mix_AllocateChannels(-1);
    if (channel < 0 && count < kMostChannels) {
        Mix_AllocateChannels(count * 2);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

unsigned MixerAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    EffectSettings s = EffectSettings::from(pitch, pan, gain);
    chunk = pitchedChunk(path, chunk, s.pitch);
    int channel = freeChannel();
    if (channel < 0) return 0;
    // Set the channel up before it starts, so no buffer goes out unpanned.
    Mix_Volume(channel, static_cast<int>(std::lround(s.gain * MIX_MAX_VOLUME)));
    // Panning weakens the far side only: pan 0.25 gives left 191 and right 255, pan -1 gives left
    // 255 and right 0.
    auto side = [](float attenuation) { return static_cast<Uint8>(std::lround(255 * (1 - attenuation))); };
    Mix_SetPanning(channel, side(s.pan > 0 ? s.pan : 0), side(s.pan < 0 ? -s.pan : 0));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    // Ids start at 1, as 0 tells the caller that nothing was started.
    return nextId_++;
}

void MixerAudio::preloadEffect(const std::string& path) { chunkFor(path); }

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

int MixerAudio::playingEffectCount() const { return Mix_Playing(-1); }

} // namespace engine
