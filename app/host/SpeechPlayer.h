#pragma once

#include <map>
#include <vector>

#include "app/host/SpeechSynth.h"

struct Mix_Chunk;

namespace app {

// Plays synthesised speech on the sound device the engine's mixer has open,
// on a channel of its own, without blocking. A new sentence cuts the one
// still playing, as a speech engine told to speak again does. When no mixer
// is open nothing is heard (the host still times the speech).
//
// Must be destroyed before the mixer closes.
class SpeechPlayer {
public:
    SpeechPlayer() = default;
    ~SpeechPlayer();
    SpeechPlayer(const SpeechPlayer&) = delete;
    SpeechPlayer& operator=(const SpeechPlayer&) = delete;

    // `speech` must outlive the player (the synthesiser's cache keeps it).
    void play(const SpeechSynth::Speech& speech);
    void stop();

private:
    struct Converted {
        std::vector<unsigned char> bytes;  // in the mixer's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const SpeechSynth::Speech& speech);

    std::map<const SpeechSynth::Speech*, Converted> converted_;
    Mix_Chunk* playing_ = nullptr;
    int channel_ = -1;
};

} // namespace app
