#include "app/host/SpeechSynth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace app {
namespace {

// Without the library a sentence still takes about as long as it would
// aloud: at 175 words a minute speech runs at roughly this per character.
constexpr double kEstimatedSecondsPerCharacterAt175 = 0.065;

// A socket path that cannot exist.
constexpr const char* kNoSoundServer = "unix:/nonexistent/velkora-no-sound-server";

bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

int SpeechSynth::startLibrary()
{
    // The library starts once per process and stays: stopping it and
    // starting it again leaves its worker waiting for ever.
    static const int rate = [] {
        // The library opens a sound-server stream as it starts, though it is
        // only asked for samples: pointed at no server for that moment it
        // connects to none and makes no files (~/.config/pulse). The
        // environment is put back at once; nothing else runs yet.
        const char* had = std::getenv("PULSE_SERVER");
        const std::string saved = had ? had : "";
        setenv("PULSE_SERVER", kNoSoundServer, 1);
        // DONT_EXIT: a missing voice folder must not end the program.
        int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (had)
            setenv("PULSE_SERVER", saved.c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
        if (r > 0)
            espeak_SetSynthCallback(
                [](short* wav, int count, espeak_EVENT* events) { return collect(wav, count, events); });
        else
            engine::Log::warning("no speech synthesis (espeak-ng did not start): speech is timed, not heard");
        return r;
    }();
    return rate;
}

SpeechSynth::SpeechSynth(bool keepSamples, int wordsPerMinute)
    : keepSamples_(keepSamples),
      wordsPerMinute_(std::clamp(wordsPerMinute, kLeastWordsPerMinute, kMostWordsPerMinute))
{
    rate_ = startLibrary();
    available_ = rate_ > 0;
}

SpeechSynth::~SpeechSynth() = default;

int SpeechSynth::collect(short* wav, int count, void* eventsPtr)
{
    auto* events = static_cast<espeak_EVENT*>(eventsPtr);
    auto* out = events ? static_cast<std::vector<int16_t>*>(events->user_data) : nullptr;
    if (wav && out && count > 0) out->insert(out->end(), wav, wav + count);
    return 0;
}

const SpeechSynth::Speech& SpeechSynth::synthesise(const std::string& language, const std::string& text)
{
    std::string key = language;
    key.push_back('\0');
    key += text;
    if (auto known = cache_.find(key); known != cache_.end()) return known->second;

    Speech speech;
    if (!blank(text)) {
        if (available_) {
            if (voice_ != language) {
                if (espeak_SetVoiceByName(language.c_str()) != EE_OK)
                    engine::Log::warning("espeak-ng has no voice \"%s\": the default voice speaks", language.c_str());
                voice_ = language;
            }
            // The library is process-wide: every synthesis sets its own rate.
            espeak_SetParameter(espeakRATE, wordsPerMinute_, 0);
            std::vector<int16_t> samples;
            espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                            nullptr, &samples);
            if (err != EE_OK) engine::Log::warning("espeak-ng could not say a text (error %d)", static_cast<int>(err));
            speech.rate = rate_;
            speech.seconds = static_cast<double>(samples.size()) / rate_;
            if (keepSamples_) speech.samples = std::move(samples);
        } else {
            speech.seconds = kEstimatedSecondsPerCharacterAt175 * 175.0 / wordsPerMinute_ * static_cast<double>(text.size());
        }
    }
    return cache_.emplace(std::move(key), std::move(speech)).first->second;
}

} // namespace app
