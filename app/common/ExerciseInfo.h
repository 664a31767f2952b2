#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the program tells people about an exercise ID: its area, its number
// within the area, the class that serves it and whether that class is built.
struct ExerciseInfo {
    int id = 0;
    int area = 0;
    const char* areaName = "";
    int number = 0;
    const char* className = nullptr;  // null when the area's launcher shows nothing
    bool built = false;

    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 84;

    // Empty outside kFirstId..kLastId (0 is no exercise).
    static std::optional<ExerciseInfo> of(int exerciseId);
    // The same for an ID as written on the command line; empty for anything
    // but a whole number in range ("4294967302" is no 6).
    static std::optional<ExerciseInfo> parse(const std::string& text);
    static const char* areaNameOf(int area);

    // One exercise per area that can run, in area order: the lowest ID of
    // the area whose class is built (or, with everyBuilt, whose launcher
    // names a class).
    static std::vector<int> demoExercises(bool everyBuilt);
};

} // namespace app
