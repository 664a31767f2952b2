#pragma once

#include <initializer_list>
#include <string>

#include "engine/audio/VirtualAudio.h"
#include "support/FakeHost.h"

namespace attention_tests {

// Whether an effect with this path was started since the calls were cleared.
inline bool effectPlayed(const engine::VirtualAudio& audio, const std::string& path)
{
    for (auto& c : audio.calls())
        if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) return true;
    return false;
}

// Whether the sound file of one of these host texts was played as an effect.
inline bool anyEffectOf(const engine::VirtualAudio& audio, const testing_support::FakeHost& host,
                        std::initializer_list<const char*> keys)
{
    for (const char* k : keys) {
        auto it = host.texts.find(k);
        if (it != host.texts.end() && effectPlayed(audio, it->second)) return true;
    }
    return false;
}

} // namespace attention_tests
