#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

// Text to speech with the espeak-ng library, synthesised in full before it
// plays so the host knows at once how long a sentence lasts. The library is
// process-wide and not thread-safe: rendering thread only.
//
// Synthesis costs a few milliseconds a sentence, and the library's output
// for a text drifts by a few samples from one call to the next; a cache by
// (language, text) keeps both the cost and the length steady within a run.
class SpeechSynth {
public:
    struct Speech {
        std::vector<int16_t> samples;  // mono; kept only when asked for
        int rate = 0;
        double seconds = 0;
    };

    // Patients in cognitive therapy follow slower speech than espeak-ng's
    // default of 175 words a minute; the built voice files use this rate too
    // (assets/voices.json).
    static constexpr int kDefaultWordsPerMinute = 140;
    static constexpr int kLeastWordsPerMinute = 80, kMostWordsPerMinute = 260;

    // keepSamples: the samples are needed to be heard (a window run); a
    // headless run only needs the lengths.
    explicit SpeechSynth(bool keepSamples, int wordsPerMinute = kDefaultWordsPerMinute);
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // False when the library or its voice data is missing: lengths are then
    // estimated from the text and nothing can be heard.
    bool isAvailable() const { return available_; }

    // An empty or blank text is no speech at all (length 0).
    const Speech& synthesise(const std::string& language, const std::string& text);

private:
    static int startLibrary();
    static int collect(short* wav, int count, void* events);

    bool keepSamples_;
    int wordsPerMinute_;
    bool available_ = false;
    int rate_ = 0;
    std::string voice_;
    std::map<std::string, Speech> cache_;
};

} // namespace app
