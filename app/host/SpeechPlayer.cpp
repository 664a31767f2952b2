/*
 * Converts a sentence to the mixer's format once, caches it by the address of its Speech, and
 * plays it on a free channel. play stops the previous sentence first, and playing_ with channel_
 * records what stop may halt.
 */
#include "app/host/SpeechPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace app {

SpeechPlayer::~SpeechPlayer()
{
    // The mixer must let go of the chunk before it is freed, along with the bytes it points into.
    stop();
    for (auto& [speech, c] : converted_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
}

Mix_Chunk* SpeechPlayer::chunkFor(const SpeechSynth::Speech& speech)
{
    if (auto known = converted_.find(&speech); known != converted_.end()) return known->second.chunk;
    Converted c;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Returns before anything is cached, so a later call can succeed once a mixer is open.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;  // no mixer open
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, speech.rate, format, static_cast<Uint8>(channels),
                                                 frequency);
    // The size is in bytes, two for each 16-bit sample. The flush makes the stream hand over the
    // tail it holds back for resampling.
    if (stream && SDL_AudioStreamPut(stream, speech.samples.data(), static_cast<int>(speech.samples.size() * 2)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        c.bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, c.bytes.data(), static_cast<int>(c.bytes.size()));
        if (got > 0) {
            c.bytes.resize(static_cast<size_t>(got));
            // The chunk borrows the bytes without copying them, so the vector must not be resized
            // after this.
            c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(got));
        }
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!c.chunk) engine::Log::debug("cannot play speech: %s", SDL_GetError());
    // Moving the vector keeps its heap buffer, so the chunk's pointer stays valid in the map. A
    // failed conversion is cached too, as a null chunk, and is not tried again.
    return converted_.emplace(&speech, std::move(c)).first->second.chunk;
}

void SpeechPlayer::play(const SpeechSynth::Speech& speech)
{
    stop();
    if (speech.samples.empty() || speech.rate <= 0) return;
    Mix_Chunk* chunk = chunkFor(speech);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Passing -1 only asks for the count: with 8 channels, all busy, this makes 9, and the
        // search is repeated.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 1);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) return;
    // The channel may have carried a panned effect before.
    Mix_SetPanning(channel, 255, 255);
    // An earlier sound may have left the channel at a lower volume.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
    playing_ = chunk;
    channel_ = channel;
}

void SpeechPlayer::stop()
{
    // Only our own sentence: the channel may since carry an effect.
    if (channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == playing_) Mix_HaltChannel(channel_);
    channel_ = -1;
    playing_ = nullptr;
}

} // namespace app
