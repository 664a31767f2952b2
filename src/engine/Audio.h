#pragma once

#include <string>

namespace engine {

// Sound output. One long-sound channel (voices: a new play replaces the old
// one) and any number of short overlapping effects. Paths are asset names.
// Install a back end with Director::setService<Audio>(); without one,
// Audio::get() is a silent back end that plays nothing.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void playLong(const std::string& path) = 0;
    virtual bool isLongPlaying() const = 0;
    virtual void stopLong() = 0;

    // Returns an id for the effect, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;

    virtual void stopAll()
    {
        stopLong();
        stopAllEffects();
    }

    // The director's installed back end, or the silent one.
    static Audio& get();
};

} // namespace engine
