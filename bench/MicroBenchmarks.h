#pragma once

#include <string>
#include <vector>

namespace bench {

class BenchTable;

// The Google Benchmark programs' own figures (their --benchmark_out JSON),
// a row per benchmark with its counters in the detail.
class MicroBenchmarks {
public:
    static void read(BenchTable& table, const std::vector<std::string>& files);
};

} // namespace bench
