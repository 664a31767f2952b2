/*
 * Checks the audio back end whose sounds start and end by the Director's clock. The fixture points
 * the asset files at the generated sounds and installs one VirtualAudio as the Audio service; a
 * test then starts sounds, moves the clock with at() and asks what is still playing. The long
 * sound has a single channel, while effects overlap and are told apart by id. Calls are also
 * recorded, including those that play nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/Director.h"
#include "engine/audio/VirtualAudio.h"
#include "engine/sound/SoundFixtures.h"

using namespace engine;
using Kind = VirtualAudio::CallKind;

namespace {

constexpr const char* kVoice = "sounds/voice_2s.ogg";    // 2.0 s
constexpr const char* kEffect = "sounds/effect_half.ogg"; // 0.5 s
constexpr const char* kWave = "sounds/tone_1s.wav";      // 1.0 s

class VirtualAudioTest : public ::testing::Test {
protected:
    // Sound names are relative, so they resolve only once the search path is set. The back end
    // installed as the service is the same object the tests keep in audio, which lets them inspect
    // what went through either route.
    void SetUp() override
    {
        director.getAssetFiles().setSearchPath(sound_fixtures::root());
        director.setService<Audio>(audio);
    }
    // Moves the clock to an absolute time.
    void at(double seconds) { director.advance(seconds - director.getTotalTime()); }

    // Each test gets a Director of its own whose clock starts at 0, so the absolute times passed
    // to at() hold whatever ran before.
    Director director;
    std::shared_ptr<VirtualAudio> audio = std::make_shared<VirtualAudio>();
};

TEST_F(VirtualAudioTest, IsTheInstalledBackEnd) { EXPECT_EQ(&Audio::get(), audio.get()); }

TEST_F(VirtualAudioTest, LongSoundPlaysForItsDecodedLength)
{
    struct Case {
        const char* file;
        double stillPlaying;
        double finished;
    };
    // The check times lie 0.1 s on either side of the real length, 2.0 s for the voice and 1.0 s
    // for the wave.
    const Case cases[] = {{kVoice, 1.9, 2.1}, {kWave, 0.9, 1.1}};
    for (const Case& c : cases) {
        // The cases share one clock, so times count from each start: the wave starts at 2.1 and is
        // checked at 3.0 and 3.2.
        double start = director.getTotalTime();
        audio->playLong(c.file);
        EXPECT_TRUE(audio->isLongPlaying()) << c.file;
        at(start + c.stillPlaying);
        EXPECT_TRUE(audio->isLongPlaying()) << c.file;
        at(start + c.finished);
        EXPECT_FALSE(audio->isLongPlaying()) << c.file;
    }
}

TEST_F(VirtualAudioTest, NewLongPlayReplacesTheOldOne)
{
    audio->playLong(kVoice);
    at(1.0);
    audio->playLong(kEffect); // ends at 1.5, long before the voice would
    at(1.6);
    EXPECT_FALSE(audio->isLongPlaying());

    audio->playLong(kVoice);
    audio->playLong("sounds/missing.ogg");
    EXPECT_FALSE(audio->isLongPlaying()) << "a request that plays nothing still ends the old sound";

    // Started at 1.6, this one would end at 2.1. The restart at 1.8 moves the end to 2.3, so the
    // check at 2.2 tells a restart from a request that was ignored.
    audio->playLong(kEffect);
    at(1.8);
    audio->playLong(kEffect); // the same file again starts over
    at(2.2);
    EXPECT_TRUE(audio->isLongPlaying());
}

TEST_F(VirtualAudioTest, EffectsOverlapAndFollowTheirPitch)
{
    unsigned plain = audio->playEffect(kEffect);
    unsigned fast = audio->playEffect(kEffect, false, 2.0f); // 0.25 s
    unsigned slow = audio->playEffect(kEffect, false, 0.5f); // 1.0 s
    unsigned looped = audio->playEffect(kEffect, true);
    // 0 is the id returned when nothing plays, so a started effect must have another one.
    ASSERT_NE(plain, 0u);
    EXPECT_NE(plain, fast);
    audio->playLong(kVoice);

    // The effects all start at time 0 and the pitch divides their length of 0.5 s. The check times
    // fall between the ends: 0.2 before them all, 0.3 after the fast one at 0.25, and 0.6 after
    // the plain one at 0.5 but before the slow one at 1.0.
    at(0.2);
    EXPECT_TRUE(audio->isEffectPlaying(plain) && audio->isEffectPlaying(fast) && audio->isEffectPlaying(slow));
    EXPECT_TRUE(audio->isLongPlaying()) << "effects do not take the long channel";
    at(0.3);
    EXPECT_FALSE(audio->isEffectPlaying(fast));
    at(0.6);
    EXPECT_FALSE(audio->isEffectPlaying(plain));
    EXPECT_TRUE(audio->isEffectPlaying(slow));
    at(30.0);
    EXPECT_TRUE(audio->isEffectPlaying(looped)) << "a loop plays until stopped";

    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(looped));
}

TEST_F(VirtualAudioTest, BadPitchPlaysAtNormalSpeed)
{
    // As divisors of the length these give an infinite, a negative and an undefined duration. NaN
    // needs its own case because a comparison such as pitch <= 0 is false for it.
    const float pitches[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float pitch : pitches) {
        double start = director.getTotalTime();
        unsigned id = audio->playEffect(kEffect, false, pitch);
        at(start + 0.4);
        EXPECT_TRUE(audio->isEffectPlaying(id)) << pitch;
        at(start + 0.6);
        EXPECT_FALSE(audio->isEffectPlaying(id)) << pitch;
    }
}

TEST_F(VirtualAudioTest, StopsEndEverythingTheyName)
{
    // A looped effect does not run out and the clock stands still in this test, so a sound that is
    // no longer playing was ended by a stop.
    unsigned looped = audio->playEffect(kEffect, true);
    audio->playLong(kVoice);
    audio->stopLong();
    EXPECT_FALSE(audio->isLongPlaying());
    EXPECT_TRUE(audio->isEffectPlaying(looped)) << "stopping the long sound leaves the effects";

    audio->playLong(kVoice);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->isLongPlaying()) << "stopping the effects leaves the long sound";

    looped = audio->playEffect(kEffect, true);
    Audio::get().stopAll();
    EXPECT_FALSE(audio->isLongPlaying());
    EXPECT_FALSE(audio->isEffectPlaying(looped));
}

TEST_F(VirtualAudioTest, MissingRefusedAndBrokenFilesPlayNothingAndAreRecorded)
{
    const char* names[] = {"sounds/missing.ogg", "../fixtures/sounds/voice_2s.ogg", "/etc/passwd", "sounds/broken.ogg",
                           ""};
    for (const char* name : names) {
        // Cleared for each name, so that the count of three below covers just this round's
        // playLong, playEffect and preloadEffect.
        audio->clearCalls();
        audio->playLong(name);
        EXPECT_FALSE(audio->isLongPlaying()) << name;
        EXPECT_EQ(audio->playEffect(name), 0u) << name;
        audio->preloadEffect(name);
        ASSERT_EQ(audio->calls().size(), 3u);
        for (const auto& call : audio->calls()) {
            EXPECT_EQ(call.path, name);
            EXPECT_FALSE(call.played) << name;
        }
    }
}

TEST_F(VirtualAudioTest, RecordsEveryCallWithItsArgumentsAndTime)
{
    audio->preloadEffect(kEffect);
    at(1.0);
    audio->playLong(kVoice);
    unsigned id = audio->playEffect(kEffect, true, 1.5f, -0.5f, 0.25f);
    at(2.0);
    audio->stopLong();
    audio->stopAllEffects();
    audio->stopAll();

    const auto& calls = audio->calls();
    // stopAll is recorded as one call of its own kind. If it also recorded a stop of the long
    // sound and one of the effects, there would be 8 entries.
    ASSERT_EQ(calls.size(), 6u);
    const Kind kinds[] = {Kind::PreloadEffect, Kind::PlayLong, Kind::PlayEffect,
                          Kind::StopLong,      Kind::StopAllEffects, Kind::StopAll};
    const double times[] = {0.0, 1.0, 1.0, 2.0, 2.0, 2.0};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
        // The clock reaches its times by adding up steps, so they are compared with a tolerance.
        EXPECT_NEAR(calls[i].time, times[i], 1e-4) << i;
    }
    EXPECT_TRUE(calls[0].played);
    EXPECT_EQ(calls[1].path, kVoice);
    EXPECT_TRUE(calls[1].played);
    const auto& effect = calls[2];
    EXPECT_EQ(effect.path, kEffect);
    EXPECT_TRUE(effect.loop);
    EXPECT_FLOAT_EQ(effect.pitch, 1.5f);
    EXPECT_FLOAT_EQ(effect.pan, -0.5f);
    EXPECT_FLOAT_EQ(effect.gain, 0.25f);
    EXPECT_EQ(effect.id, id);
}

TEST(VirtualAudioWithoutDirector, PlaysNothingAndDoesNotCrash)
{
    // This test leaves out the fixture because its Director would be the current one. The assert
    // also catches a Director left behind by an earlier test.
    ASSERT_EQ(Director::current(), nullptr);
    VirtualAudio audio;
    audio.playLong(kVoice);
    EXPECT_FALSE(audio.isLongPlaying());
    EXPECT_EQ(audio.playEffect(kEffect), 0u);
    ASSERT_EQ(audio.calls().size(), 2u);
    // The calls are still recorded, with time 0 as there is no clock to read.
    EXPECT_EQ(audio.calls()[1].time, 0.0);
}

} // namespace
