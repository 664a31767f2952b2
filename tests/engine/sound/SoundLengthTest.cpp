/*
 * Checks the length in seconds that SoundLength::ofFile works out from the bytes of an encoded
 * sound. One table pairs Ogg and WAV fixtures with their known lengths; the other test feeds in
 * text, a broken file and truncated sounds, which must give no length at all instead of a guess.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundLength.h"
#include "engine/sound/SoundFixtures.h"

using engine::SoundLength;

namespace {

struct LengthCase {
    const char* file;
    double seconds;
};

class SoundLengthOfFixture : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SoundLengthOfFixture, IsTheEncodedLength)
{
    std::string bytes = sound_fixtures::read(GetParam().file);
    // sound_fixtures::read gives an empty string for a file it cannot open, so this tells a
    // missing fixture from a wrong length.
    ASSERT_FALSE(bytes.empty()) << GetParam().file;
    auto length = SoundLength::ofFile(bytes);
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, GetParam().seconds, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundLengthOfFixture,
                         ::testing::Values(LengthCase{"sounds/voice_2s.ogg", 2.0},      // mono, 22.05 kHz
                                           LengthCase{"sounds/effect_half.ogg", 0.5},  // stereo, 44.1 kHz
                                           LengthCase{"sounds/long_silence.ogg", 30.0},
                                           LengthCase{"sounds/tone_1s.wav", 1.0}));

TEST(SoundLength, HasNoLengthForWhatIsNotAWholeSound)
{
    std::string ogg = sound_fixtures::read("sounds/voice_2s.ogg");
    std::string wav = sound_fixtures::read("sounds/tone_1s.wav");
    // The 12 bytes of the bare WAV header hold the RIFF tag, a size and the WAVE tag, with nothing
    // to compute a length from.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, not a sound"},
        {"ogg magic only", sound_fixtures::read("sounds/broken.ogg")},
        {"ogg cut in its headers", ogg.substr(0, 200)},
        {"wav header only", wav.substr(0, 12)},
        {"wav cut in its header", wav.substr(0, 30)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(SoundLength::ofFile(bytes).has_value()) << what;
}

} // namespace
