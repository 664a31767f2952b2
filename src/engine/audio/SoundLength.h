#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The playing time of a whole sound file held in memory, decoded without a
// sound device. Ogg Vorbis and RIFF WAVE are understood; anything else, an
// unreadable file or one without samples has no length.
class SoundLength {
public:
    static std::optional<double> ofFile(std::string_view bytes);
};

} // namespace engine
