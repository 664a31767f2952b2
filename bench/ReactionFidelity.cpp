/*
 * Plays letter grids with touches at known times and reports how far the measured reaction times
 * lie from them. For each configuration run() plays one grid per seed; playGrid() steps the
 * session to the grid, taps the answer due at each drawn moment, and afterwards pairs the times
 * asked for with the stopwatch readings and with the list timesOf() takes from the report. The
 * errors of all grids of a configuration collect in one Errors, from which run() makes a single
 * row.
 */
#include "ReactionFidelity.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSession.h"
#include "BenchTable.h"
#include "engine/Director.h"
#include "engine/Rand48.h"
#include "exercises/attention/CancellationTest.h"

namespace bench {
namespace {

constexpr int kLetters = 6;
constexpr int kLevel = 10;

struct Config {
    const char* name;
    int fps;
    bool drops;
    // As the window steps a touch: when it comes, not at the next frame.
    bool wakes;
};
constexpr Config kConfigs[] = {
    {"30 fps", 30, false, false},
    {"60 fps", 60, false, false},
    {"144 fps", 144, false, false},
    {"60 fps, dropped frames", 60, true, false},
    {"30 fps, stepped when it comes", 30, false, true},
    {"60 fps, stepped when it comes", 60, false, true},
};

// Each touch adds one value to stopwatch, one to recorded, and one to either first or afterHit, so
// those two together are as long as stopwatch.
struct Errors {
    std::vector<double> stopwatch, recorded;  // in frames
    std::vector<double> first, afterHit;      // the stopwatch's, by stimulus
};

// Reads the number after each '#', so "#0.52#1.10" gives 0.52 and 1.10; atof stops at the next
// '#'. A report without a string "timeArray" gives an empty list, which playGrid() then refuses by
// its length.
std::vector<double> timesOf(const std::string& report)
{
    rapidjson::Document d;
    d.Parse(report.c_str());
    std::vector<double> out;
    if (!d.IsObject() || !d.HasMember("timeArray") || !d["timeArray"].IsString()) return out;
    const std::string list = d["timeArray"].GetString();
    for (size_t i = list.find('#'); i != std::string::npos; i = list.find('#', i + 1))
        out.push_back(std::atof(list.c_str() + i + 1));
    return out;
}

// One grid, every target touched once; false when the grid did not play out.
bool playGrid(const std::string& assets, const Config& c, long seed, Errors& errors)
{
    const double dt = 1.0 / c.fps;
    BenchSession s(assets, kLetters, kLevel, seed, dt);
    if (!s.isValid()) return false;
    engine::Director& d = s.director();
    // Steps until the session's test is a letter grid on show. The 120 s of engine time bound the
    // loop if that never happens.
    auto* grid = [&]() -> exercises::CancellationTest* {
        while (!d.isEnded() && d.getTotalTime() < 120) {
            auto* g = dynamic_cast<exercises::CancellationTest*>(s.test());
            if (g && g->isGridShown()) return g;
            s.step();
        }
        return nullptr;
    }();
    if (!grid) return false;

    // Seeded like the session, so a seed asks for the same sequence of touch times in each
    // configuration and their rows can be compared.
    engine::Rand48 draw(seed);
    long frame = 0;
    // The frame that started the stopwatch has just ended.
    double stimulus = d.getTotalTime();
    std::vector<double> asked, held;
    // Each touch is the exercise's own right answer of the moment: a hit.
    for (size_t k = 0; !grid->isFinished() && grid->dueAnswer(); ++k) {
        // The first touch after the grid's 1 s fade, the next ones sooner.
        const double T = k == 0 ? 1.05 + draw.fraction() : 0.3 + 1.2 * draw.fraction();
        const double due = stimulus + T;
        for (;;) {
            // The frame count runs on across touches, so long frames fall at counts 9, 19, 29 and
            // so on, wherever the touches lie. At 60 fps such a frame lasts 50 ms.
            const double step = c.drops && frame % 10 == 9 ? 3 * dt : dt;
            ++frame;
            // True when the touch falls within the coming frame or on its end. The small margin
            // keeps rounding in the summed clock from pushing a touch that is due exactly at the
            // end into the next frame.
            if (d.getTotalTime() + step >= due - 1e-9) {
                // Stepped when it comes: the clock up to the touch first,
                // then the touch in a frame of no time.
                if (c.wakes) d.step(static_cast<float>(std::max(0.0, due - d.getTotalTime())));
                // Read before the tap is delivered, because a hit restarts the stopwatch.
                held.push_back(grid->getEventResponseTime());
                // The answer is asked for again, as the step just above may have moved the
                // exercise on.
                if (auto answer = grid->dueAnswer()) d.queueTap(answer->at);
                if (c.wakes)
                    d.step(0);
                else
                    s.step(step);
                break;
            }
            s.step(step);
        }
        asked.push_back(T);
        // The hit restarted the stopwatch in the frame that just ended, so the next touch is timed
        // from here.
        stimulus = d.getTotalTime();
    }
    const std::vector<double> recorded = s.reports().empty() ? std::vector<double>{} : timesOf(s.reports().back());
    // With differing lengths the pairs could not be matched. Nothing has gone into errors yet, so
    // a refused grid leaves no trace in the figures.
    if (recorded.size() != asked.size()) return false;
    for (size_t k = 0; k < asked.size(); ++k) {
        // In frames of the nominal length, also when frames are dropped: at 60 fps a touch asked
        // for at 0.50 s and held as 0.49 s is off by -0.6.
        const double e = (held[k] - asked[k]) / dt;
        errors.stopwatch.push_back(e);
        (k == 0 ? errors.first : errors.afterHit).push_back(e);
        // The report's two decimals weigh more at high rates: 0.005 s is 0.15 of a frame at 30 fps
        // but 0.72 at 144 fps.
        errors.recorded.push_back((recorded[k] - asked[k]) / dt);
    }
    return true;
}

std::string range(const std::vector<double>& v)
{
    double sum = 0;
    for (double e : v) sum += e;
    // Must come before the text is made, since the smallest and largest of an empty list can't be
    // dereferenced.
    if (v.empty()) return "none";
    char text[96];
    std::snprintf(text, sizeof text, "%+.2f to %+.2f, mean %+.2f", *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()), sum / static_cast<double>(v.size()));
    return text;
}

// Absolute values keep early and late errors from cancelling: -0.5 and +0.5 give 0.5, not 0. The
// list must not be empty; run() checks that first.
double meanAbs(const std::vector<double>& v)
{
    double sum = 0;
    for (double e : v) sum += std::fabs(e);
    return sum / static_cast<double>(v.size());
}

} // namespace

void ReactionFidelity::run(BenchTable& table, const std::string& assets)
{
    for (const Config& c : kConfigs) {
        Errors errors;
        int grids = 0;
        // A grid that played out counts as 1, any other as 0.
        for (long seed = 1; seed <= kSeeds; ++seed) grids += playGrid(assets, c, seed, errors);
        if (errors.recorded.empty()) {
            table.add("reaction time", c.name, 0, "frames", "no grid played out");
            continue;
        }
        char detail[512];
        std::snprintf(detail, sizeof detail,
                      "in the report %s; the stopwatch %s (first touch after the grid %s, after a hit %s); %zu touches "
                      "on %d grids",
                      range(errors.recorded).c_str(), range(errors.stopwatch).c_str(), range(errors.first).c_str(),
                      range(errors.afterHit).c_str(), errors.recorded.size(), grids);
        table.add("reaction time", std::string("error, ") + c.name, meanAbs(errors.recorded), "frames", detail);
    }
}

} // namespace bench
