#pragma once

#include "engine/Audio.h"

namespace engine {

// Plays nothing, never busy: the audio of logic-only runs.
class SilentAudio : public Audio {
public:
    void playLong(const std::string&) override {}
    bool isLongPlaying() const override { return false; }
    void stopLong() override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void preloadEffect(const std::string&) override {}
    void stopAllEffects() override {}
};

} // namespace engine
