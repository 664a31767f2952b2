// velkora_bench: the figures of ./bench.sh in one table (and as JSON).
//   velkora_bench [--assets DIR] [--velkora PATH] [--gbench FILE]... [--json FILE]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchTable.h"
#include "MicroBenchmarks.h"
#include "ProcessFigures.h"
#include "ReactionFidelity.h"
#include "SceneCosts.h"
#include "WindowFigures.h"
#include "engine/Log.h"

int main(int argc, char** argv)
{
    // Both paths start from values fixed at build time; json stays empty unless asked for, and
    // then no file is written.
    std::string assets = VELKORA_ASSET_DIR, velkora = VELKORA_BINARY, json;
    std::vector<std::string> gbench;
    for (int i = 1; i < argc; ++i) {
        // An option counts only when a value follows it: a trailing --json, like an unknown word,
        // falls through to the usage text and exit status 2.
        const bool more = i + 1 < argc;
        if (more && std::strcmp(argv[i], "--assets") == 0)
            assets = argv[++i];
        else if (more && std::strcmp(argv[i], "--velkora") == 0)
            velkora = argv[++i];
        else if (more && std::strcmp(argv[i], "--gbench") == 0)
            gbench.push_back(argv[++i]);
        else if (more && std::strcmp(argv[i], "--json") == 0)
            json = argv[++i];
        else {
            std::fprintf(stderr, "usage: velkora_bench [--assets DIR] [--velkora PATH] [--gbench FILE]... [--json FILE]\n");
            return 2;
        }
    }
    // The exercises' own lines (a debug word here and there) are not figures.
    engine::Log::setLevel(engine::LogLevel::Error);

    // Sections are printed in the order their first rows arrive, so the order of these calls
    // shapes the table.
    bench::BenchTable table;
    bench::SceneCosts::run(table, assets);
    bench::ReactionFidelity::run(table, assets);
    bench::ProcessFigures::run(table, velkora, assets);
    bench::WindowFigures::run(table, velkora, assets);
    // These figures are read from the files named by --gbench; with none given, this adds no rows.
    bench::MicroBenchmarks::read(table, gbench);

    const std::string build = "release, " + std::to_string(std::thread::hardware_concurrency()) + " cores";
    std::printf("Velkora benchmarks (%s)\n", build.c_str());
    table.print(stdout);
    if (!json.empty()) {
        std::ofstream out(json, std::ios::binary | std::ios::trunc);
        out << table.json(build) << "\n";
        // A file that could not be opened leaves the stream failed, so this test catches that as
        // well as a write error seen so far. The table has already been printed by then.
        if (!out) {
            std::fprintf(stderr, "velkora_bench: cannot write %s\n", json.c_str());
            return 1;
        }
    }
    return 0;
}
