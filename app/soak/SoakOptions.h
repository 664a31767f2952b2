#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What `velkora soak` was asked to do.
struct SoakOptions {
    int count = 50;
    std::optional<long> seed;
    std::vector<int> exercises;  // empty: every built exercise
    double budget = kDefaultBudget;
    std::string assets;
    std::string language = "en";
    std::string summaryFile;

    // Virtual seconds one exercise may take from the end of the one before
    // to its report: the longest level of a built exercise (three boards of
    // 360 s), its instructions and a few pauses fit well within it.
    static constexpr double kDefaultBudget = 1800;

    // Empty with `error` set for bad usage; an exercise that is not built is
    // bad usage too.
    static std::optional<SoakOptions> parse(const std::vector<std::string>& args, std::string& error);
    // Every exercise ID whose class is built.
    static std::vector<int> builtExercises();
};

} // namespace app
