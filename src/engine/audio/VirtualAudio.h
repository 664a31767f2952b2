#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

// Sound on the director's virtual clock, for tests and headless runs. Nothing
// is heard: a file "plays" from the moment it is started for as long as its
// decoded length (at its pitch, for effects), so is-playing answers the way
// a device would at the same virtual time. Every call is recorded.
class VirtualAudio : public Audio {
public:
    enum class CallKind { PlayLong, StopLong, PlayEffect, PreloadEffect, StopAllEffects, StopAll };

    struct Call {
        CallKind kind;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        double time = 0;     // director time of the call
        bool played = false; // the file existed and decoded
        unsigned id = 0;     // of a played effect
    };

    void playLong(const std::string& path) override;
    bool isLongPlaying() const override;
    void stopLong() override;

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void preloadEffect(const std::string& path) override;
    void stopAllEffects() override;
    void stopAll() override;

    bool isEffectPlaying(unsigned id) const;
    // The decoded length of an asset, learnt once per name.
    std::optional<double> lengthOf(const std::string& path);

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Playing {
        double end; // infinity while looping
    };
    static double now();
    void forgetFinishedEffects();

    std::optional<Playing> long_;
    std::map<unsigned, Playing> effects_;
    std::map<std::string, double> lengths_;
    std::vector<Call> calls_;
    unsigned nextId_ = 1;
};

} // namespace engine
