/*
 * Simulates playback by storing end times on the director's clock instead of making sound.
 * Starting a sound looks up its decoded length, stores when it will end and appends a record; the
 * is-playing queries just compare that end with now(). No event fires when a sound runs out, so an
 * expired entry may linger until it is replaced or removed.
 */
#include "engine/audio/VirtualAudio.h"

#include <limits>

#include "engine/Director.h"
#include "engine/audio/EffectSettings.h"
#include "engine/audio/SoundLength.h"

namespace engine {

double VirtualAudio::now()
{
    Director* d = Director::current();
    // Without a director the clock stands at 0.
    return d ? d->getTotalTime() : 0.0;
}

std::optional<double> VirtualAudio::lengthOf(const std::string& path)
{
    if (auto known = lengths_.find(path); known != lengths_.end()) return known->second;
    // Missing and broken files are looked at again next time: an asset may
    // appear later, and a failure costs no decoding.
    Director* d = Director::current();
    if (!d) return std::nullopt;
    auto bytes = d->getAssetFiles().getDataFromFile(path);
    if (!bytes) return std::nullopt;
    auto length = SoundLength::ofFile(*bytes);
    if (length) lengths_[path] = *length;
    return length;
}

void VirtualAudio::playLong(const std::string& path)
{
    Call call{CallKind::PlayLong, path};
    call.time = now();
    // The channel holds one sound: whatever was playing ends, even when the
    // new file cannot be played.
    long_.reset();
    if (auto length = lengthOf(path)) {
        long_ = Playing{call.time + *length};
        call.played = true;
    }
    calls_.push_back(call);
}

bool VirtualAudio::isLongPlaying() const { return long_ && now() < long_->end; }

void VirtualAudio::stopLong()
{
    // The middle values are the defaults of Call, spelled out to reach the time field.
    calls_.push_back({CallKind::StopLong, {}, false, 1, 0, 1, now()});
    long_.reset();
}

unsigned VirtualAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // Finished effects are dropped only here, which keeps the map from growing with each effect
    // played.
    forgetFinishedEffects();
    Call call{CallKind::PlayEffect, path, loop, pitch, pan, gain, now()};
    if (auto length = lengthOf(path)) {
        // A 3 s file at pitch 1.5 ends after 2 s. The clamped pitch is used here, while the record
        // keeps the values as passed.
        double end = loop ? std::numeric_limits<double>::infinity()
                          : call.time + *length / EffectSettings::from(pitch, pan, gain).pitch;
        call.id = nextId_++;
        call.played = true;
        effects_[call.id] = Playing{end};
    }
    calls_.push_back(call);
    // Still 0 if the file had no length.
    return call.id;
}

void VirtualAudio::preloadEffect(const std::string& path)
{
    Call call{CallKind::PreloadEffect, path};
    call.time = now();
    call.played = lengthOf(path).has_value();
    calls_.push_back(call);
}

void VirtualAudio::stopAllEffects()
{
    calls_.push_back({CallKind::StopAllEffects, {}, false, 1, 0, 1, now()});
    effects_.clear();
}

void VirtualAudio::stopAll()
{
    // Recorded as one call of its own; going through stopLong() and stopAllEffects() would add two
    // other records.
    calls_.push_back({CallKind::StopAll, {}, false, 1, 0, 1, now()});
    long_.reset();
    effects_.clear();
}

bool VirtualAudio::isEffectPlaying(unsigned id) const
{
    auto found = effects_.find(id);
    return found != effects_.end() && now() < found->second.end;
}

void VirtualAudio::forgetFinishedEffects()
{
    // An end equal to now counts as finished, matching the strict comparison in isEffectPlaying().
    double t = now();
    std::erase_if(effects_, [t](const auto& e) { return e.second.end <= t; });
}

} // namespace engine
