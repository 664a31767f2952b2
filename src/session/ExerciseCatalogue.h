#pragma once

#include <optional>

namespace session {

// The host names exercises by ID (0..84); the catalogue turns an ID into the
// area code and the number within the area that the area launchers switch
// on. Entry 0 is no exercise.
struct CatalogueEntry {
    int area;
    int number;
};

class ExerciseCatalogue {
public:
    static constexpr int kSize = 85;

    // Empty for an ID outside 0..84: callers never index past the table.
    static std::optional<CatalogueEntry> lookup(int exerciseId);
    static const CatalogueEntry& at(int exerciseId);  // 0..84 only
};

} // namespace session
