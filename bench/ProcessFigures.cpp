#include "ProcessFigures.h"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchTable.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Runs the program quietly; its exit status and the real seconds it took.
int runQuietly(const std::string& program, const std::vector<std::string>& args, double& seconds)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string format(const char* fmt, auto... args)
{
    char text[256];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

} // namespace

void ProcessFigures::run(BenchTable& table, const std::string& velkora, const std::string& assets)
{
    const fs::path folder = fs::temp_directory_path() / ("velkora-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);

    std::vector<double> bare, first;
    for (int i = 0; i < kStarts; ++i) {
        double s = 0;
        if (runQuietly(velkora, {"help"}, s) == 0) bare.push_back(s);
        const std::string db = (folder / ("start-" + std::to_string(i) + ".db")).string();
        // Stopped by the clock limit right after its first frame (status 3).
        if (runQuietly(velkora, {"run", "--headless", "--exercise", "6", "--level", "1", "--max-seconds", "0.001", "--db",
                                 db, "--lang", "en", "--assets", assets, "--seed", "1"},
                       s) == 3)
            first.push_back(s);
    }
    if (!first.empty())
        table.add("process", "start to first frame", 1000 * median(first), "ms",
                  format("velkora run --headless, one frame, then out again; median of %zu; the bare program "
                         "(velkora help) %.1f ms",
                         first.size(), 1000 * median(bare)));

    const std::string summary = (folder / "soak.json").string();
    double s = 0;
    const int status = runQuietly(velkora, {"soak", "--count", std::to_string(kSoakExercises), "--seed", "1", "--summary",
                                            summary, "--assets", assets},
                                  s);
    std::ifstream in(summary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document d;
    d.Parse(text.str().c_str());
    if (d.IsObject() && d.HasMember("played") && d["played"].Size() >= static_cast<unsigned>(kSoakExercises)) {
        const auto& played = d["played"];
        auto kb = [&](int exercise, const char* name) { return played[exercise - 1][name].GetDouble(); };
        const double peak20 = kb(kSessionExercises, "peakRssKb"), rss20 = kb(kSessionExercises, "rssKb"),
                     rss100 = kb(kSoakExercises, "rssKb");
        table.add("memory", "peak resident, 20-exercise session", peak20 / 1024, "MB",
                  format("headless, the soak's monkey playing; resident %.1f MB after the 20th", rss20 / 1024));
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
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace bench
