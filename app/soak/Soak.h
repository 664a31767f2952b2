#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/Autoplay.h"
#include "app/soak/Monkey.h"
#include "app/soak/SoakOptions.h"

namespace app {

// A long headless run under random input: the exercises drawn from the
// built ones at random levels, played in planned sessions of up to
// kSessionLength, each at one of kSkills: at 0 the monkey is at the controls
// (random touches, drags, keys and pauses), above it the answering autoplayer
// of that skill, so a good player's paths are walked too. Every report is checked
// (ReportCheck), and so is every line the engine logs as a warning or an
// error (a missing frame, file, font or atlas) and every text key the
// exercises asked for in vain. An exercise that has not reported within the
// budget of virtual seconds fails and its session is given up; a frame that
// does not return for kStallSeconds of real time stops the process.
//
// The seed decides the exercises, their levels, the exercises' own draws
// and the monkey: a seed gives the same soak every time.
class Soak {
public:
    static constexpr int kSessionLength = 50;
    static constexpr double kSkills[] = {1.0, 0.5, 0.0};
    static constexpr double kStallSeconds = 30;

    struct Failure {
        int exercise = 0;  // 1-based position in the soak
        int exerciseId = 0;
        int level = 0;
        std::string message;
        int times = 1;  // the same message again for the same exercise is counted, not repeated
    };
    struct Played {
        int exerciseId = 0;
        int level = 0;                // as planned; -1 the automatic level
        double skill = 0;             // the player's (0: the monkey)
        double virtualSeconds = 0;    // from the end of the one before to its report
        std::optional<int> result;    // the report's score, when it came
        long rssKb = 0, peakRssKb = 0;  // after it
    };
    struct Result {
        long seed = 0;
        int sessions = 0;
        int reports = 0;
        int expired = 0;  // reports of exercises whose time ran out
        std::vector<Played> exercises;
        std::vector<Failure> failures;
        double virtualSeconds = 0;
        double realSeconds = 0;
        uint64_t frames = 0;
        Monkey::Stats monkey;
        int rightAnswers = 0, wrongAnswers = 0;  // the answering player's
        long peakRssKb = 0;
    };

    // Empty with `error` set when the run cannot start (assets or texts missing).
    static std::optional<Result> run(const SoakOptions& options, std::string& error);
    // The figures as one JSON object (for benchmarks and CI logs).
    static std::string summaryJson(const Result& result);
};

} // namespace app
