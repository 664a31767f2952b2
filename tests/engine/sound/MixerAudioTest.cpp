/*
 * Plays sounds through MixerAudio on SDL's dummy audio device, and asks for a driver SDL doesn't
 * have to reach the path with no device. The fixture points the Director's asset files at the
 * sound fixtures, picks the driver and then opens one mixer for each test. The driver hint is
 * state shared by the whole process and outlives a test, so the tests outside the fixture set it
 * again before they open. Those two go through openOrSilent() and read what it logged.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SilentAudio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/sound/SoundFixtures.h"

using namespace engine;

namespace {

// Picks the audio driver for the next open. "dummy" is a device that exists
// everywhere (it plays into nothing), so the open path is tested on machines
// without a sound card; an unknown driver stands for having no device.
void useDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

// Collects log lines while it lives. The sink holds a pointer to this object, so the destructor
// must put the old sink back before the object is gone.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = Log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::setSink(previous_); }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

class MixerAudioOnDummyDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        director.getAssetFiles().setSearchPath(sound_fixtures::root());
        useDriver("dummy");
        audio = MixerAudio::open();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use audio
        // without a null check.
        ASSERT_NE(audio, nullptr) << SDL_GetError();
    }
    Director director;
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioOnDummyDevice, LongChannelPlaysOneSoundAndStops)
{
    audio->playLong("sounds/long_silence.ogg"); // 30 s: still playing when asked
    EXPECT_TRUE(audio->isLongPlaying());
    audio->playLong("sounds/long_silence.ogg");
    EXPECT_TRUE(audio->isLongPlaying());
    // One stop after two starts leaves silence, so the second playLong replaced the first sound
    // instead of joining it.
    audio->stopLong();
    EXPECT_FALSE(audio->isLongPlaying());

    audio->playLong("sounds/long_silence.ogg");
    audio->playLong("sounds/missing.ogg");
    EXPECT_FALSE(audio->isLongPlaying()) << "the new request ends the old sound even when it plays nothing";
    audio->playLong("sounds/broken.ogg");
    EXPECT_FALSE(audio->isLongPlaying());
}

TEST_F(MixerAudioOnDummyDevice, EffectsPlayWithAnyPitchPanAndGain)
{
    struct Case {
        float pitch, pan, gain;
    };
    // The last row is far outside any useful range and must still start. The row before it has
    // gain 0: it is inaudible but counts as playing, which makes four.
    const Case cases[] = {{1.0f, 0.0f, 1.0f}, {1.5f, -1.0f, 0.5f}, {0.5f, 1.0f, 0.0f}, {-3.0f, 7.0f, 9.0f}};
    for (const Case& c : cases)
        EXPECT_NE(audio->playEffect("sounds/long_silence.ogg", true, c.pitch, c.pan, c.gain), 0u)
            << c.pitch << " " << c.pan << " " << c.gain;
    EXPECT_EQ(audio->playingEffectCount(), 4);
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 0);
}

TEST_F(MixerAudioOnDummyDevice, MoreEffectsThanFirstChannelsStillPlay)
{
    for (int i = 0; i < 40; ++i) ASSERT_NE(audio->playEffect("sounds/effect_half.ogg", true), 0u) << i;
    EXPECT_EQ(audio->playingEffectCount(), 40);
}

TEST_F(MixerAudioOnDummyDevice, StopAllEndsBothChannels)
{
    audio->preloadEffect("sounds/effect_half.ogg");
    audio->playLong("sounds/long_silence.ogg");
    audio->playEffect("sounds/effect_half.ogg", true);
    // Ownership moves to the director here and the fixture's audio becomes null, so the checks
    // below go through Audio::get().
    director.setService<Audio>(std::shared_ptr<Audio>(std::move(audio)));
    Audio::get().stopAll();
    EXPECT_FALSE(Audio::get().isLongPlaying());
    EXPECT_EQ(static_cast<MixerAudio&>(Audio::get()).playingEffectCount(), 0);
}

TEST_F(MixerAudioOnDummyDevice, UnplayableNamesGiveNoEffect)
{
    const char* names[] = {"sounds/missing.ogg", "sounds/broken.ogg", "../fixtures/sounds/effect_half.ogg", "/dev/zero",
                           ""};
    for (const char* name : names) {
        // Preloading comes first, so a failed preload must not leave anything behind that
        // playEffect would accept.
        audio->preloadEffect(name);
        EXPECT_EQ(audio->playEffect(name), 0u) << name;
    }
    EXPECT_EQ(audio->playingEffectCount(), 0);
}

TEST_F(MixerAudioOnDummyDevice, OnlyOneMixerOpensAtATime)
{
    // The fixture's mixer is still open at this point, so the second open is refused.
    EXPECT_EQ(MixerAudio::open(), nullptr);
    audio.reset();
    EXPECT_NE(MixerAudio::open(), nullptr) << "closing frees the device for the next one";
}

TEST(MixerAudioWithoutDevice, FallsBackToSilenceAndSaysSoOnce)
{
    useDriver("no-such-sound-driver");
    ASSERT_EQ(MixerAudio::open(), nullptr);

    // Capture starts after the plain open() above, so the single line counted below comes from
    // openOrSilent().
    LogCapture log;
    std::shared_ptr<Audio> audio = MixerAudio::openOrSilent();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("without sound"), std::string::npos) << log.lines[0];

    audio->playLong("sounds/voice_2s.ogg");
    EXPECT_FALSE(audio->isLongPlaying());
    EXPECT_EQ(audio->playEffect("sounds/voice_2s.ogg"), 0u);
}

TEST(MixerAudioWithDevice, FactoryGivesTheMixerQuietly)
{
    // The hint may still name the unknown driver from the test before.
    useDriver("dummy");
    LogCapture log;
    std::shared_ptr<Audio> audio = MixerAudio::openOrSilent();
    EXPECT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
