/*
 * Starts the velkora program as child processes and turns the seconds and memory they report into
 * table rows. Short runs come first, giving the start-up median, then one long soak whose summary
 * JSON supplies the memory and soak rows. The databases and the summary go into a temporary folder
 * named after this process's ID, so two benches at once keep apart, and the folder is removed at
 * the end.
 */
#include "ProcessFigures.h"

#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchTable.h"
#include "ChildProcess.h"
#include "Samples.h"

namespace bench {

namespace fs = std::filesystem;

void ProcessFigures::run(BenchTable& table, const std::string& velkora, const std::string& assets)
{
    const fs::path folder = fs::temp_directory_path() / ("velkora-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);

    // A start whose exit status is not the expected one leaves no sample, so a failed launch can't
    // pull the median down.
    std::vector<double> bare, first;
    for (int i = 0; i < kStarts; ++i) {
        double s = 0;
        if (ChildProcess::run(velkora, {"help"}, s) == 0) bare.push_back(s);
        // Each start gets a database path of its own, so none opens what an earlier start wrote.
        const std::string db = (folder / ("start-" + std::to_string(i) + ".db")).string();
        // Stopped by the clock limit right after its first frame (status 3).
        if (ChildProcess::run(velkora, {"run", "--headless", "--exercise", "6", "--level", "1", "--max-seconds",
                                        "0.001", "--db", db, "--lang", "en", "--assets", assets, "--seed", "1"},
                              s) == 3)
            first.push_back(s);
    }
    if (!first.empty())
        table.add("process", "start to first frame", 1000 * Samples::median(first), "ms",
                  format("velkora run --headless, one frame, then out again; median of %zu; the bare program "
                         "(velkora help) %.1f ms",
                         first.size(), 1000 * Samples::median(bare)));

    const std::string summary = (folder / "soak.json").string();
    double s = 0;
    const int status = ChildProcess::run(velkora, {"soak", "--count", std::to_string(kSoakExercises), "--seed", "1",
                                                   "--summary", summary, "--assets", assets},
                                         s);
    std::ifstream in(summary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document d;
    d.Parse(text.str().c_str());
    // The length check makes the lookups of the 20th and 100th entries below valid; a soak cut
    // short goes to the else branch.
    if (d.IsObject() && d.HasMember("played") && d["played"].Size() >= static_cast<unsigned>(kSoakExercises)) {
        const auto& played = d["played"];
        // Exercises count from 1 and the array from 0, so exercise 20 is read from played[19].
        auto kb = [&](int exercise, const char* name) { return played[exercise - 1][name].GetDouble(); };
        const double peak20 = kb(kSessionExercises, "peakRssKb"), rss20 = kb(kSessionExercises, "rssKb"),
                     rss100 = kb(kSoakExercises, "rssKb");
        table.add("memory", "peak resident, 20-exercise session", peak20 / 1024, "MB",
                  format("headless, the soak's monkey playing; resident %.1f MB after the 20th", rss20 / 1024));
        // The growth is taken from the 20th exercise on, when the first loads are over, so the
        // rate divides by 80. With 102400 kB after the 20th and 110592 kB after the 100th, the row
        // says 8 MB and the detail 102.4 kB an exercise.
        table.add("memory", "growth over 100 exercises", (rss100 - rss20) / 1024, "MB",
                  format("resident %.1f MB after the 20th, %.1f MB after the 100th (%.1f kB an exercise); peak %.1f MB",
                         rss20 / 1024, rss100 / 1024, (rss100 - rss20) / (kSoakExercises - kSessionExercises),
                         d["peakRssKb"].GetDouble() / 1024));
        table.add("soak", "100 exercises, seed 1", s, "s",
                  format("%.0f s of virtual time, %zu failures, exit status %d", d["virtualSeconds"].GetDouble(),
                         static_cast<size_t>(d["failures"].Size()), status));
    } else {
        table.add("memory", "peak resident, 20-exercise session", 0, "MB", "the soak gave no figures");
    }
    // With an error code remove_all reports a failure instead of throwing, so leftovers don't end
    // the bench.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace bench
