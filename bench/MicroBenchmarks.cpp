/*
 * Turns Google Benchmark JSON result files into table rows, one per usable entry, with its real
 * time as the value. Numeric members outside the standard list are taken as counters and joined
 * into the detail text.
 */
#include "MicroBenchmarks.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchTable.h"

namespace bench {
namespace {

// Members every entry has; the others are the benchmark's counters.
constexpr const char* kStandard[] = {"name",       "family_index", "per_family_instance_index", "run_name",
                                     "run_type",   "repetitions",  "repetition_index",          "threads",
                                     "iterations", "real_time",    "cpu_time",                  "time_unit"};

bool standard(const char* name)
{
    for (const char* s : kStandard)
        if (std::strcmp(s, name) == 0) return true;
    return false;
}

} // namespace

void MicroBenchmarks::read(BenchTable& table, const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document d;
        d.Parse(text.str().c_str());
        // A file out/ActionsBench.json gives ActionsBench, the prefix of each row read from it.
        const std::string program = std::filesystem::path(file).stem().string();
        // A file that is absent or malformed leaves no JSON object; it gets a row of its own, so
        // the gap shows in the table.
        if (!d.IsObject() || !d.HasMember("benchmarks") || !d["benchmarks"].IsArray()) {
            table.add("microbenchmarks", program, 0, "", "no results in " + file);
            continue;
        }
        for (const auto& b : d["benchmarks"].GetArray()) {
            if (!b.IsObject() || !b.HasMember("name") || !b.HasMember("real_time")) continue;
            std::string detail;
            for (const auto& m : b.GetObject()) {
                if (standard(m.name.GetString()) || !m.value.IsNumber()) continue;
                char piece[96];
                // Counters hits = 12 and items = 1234567 give "hits 12, items 1.235e+06"; a piece
                // longer than 95 characters is cut.
                std::snprintf(piece, sizeof piece, "%s%s %.4g", detail.empty() ? "" : ", ", m.name.GetString(),
                              m.value.GetDouble());
                detail += piece;
            }
            table.add("microbenchmarks", program + " " + b["name"].GetString(), b["real_time"].GetDouble(),
                      b.HasMember("time_unit") ? b["time_unit"].GetString() : "", detail);
        }
    }
}

} // namespace bench
