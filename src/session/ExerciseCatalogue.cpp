/*
 * Holds the fixed table that turns a host exercise ID into an area and a number within it. The
 * position in the array is the ID, so inserting or removing a line in the middle renumbers what
 * follows it. IDs do not run in step with numbers: 8 gives {3, 4} and 9 gives {3, 3}. With fewer
 * lines than kSize the table would still compile, and its tail would read as {0, 0}.
 */
#include "session/ExerciseCatalogue.h"

namespace session {
namespace {

// Index = exercise ID.
constexpr CatalogueEntry kCatalogue[ExerciseCatalogue::kSize] = {
    {0, 0},    //  0 no exercise
    {1, 1},    //  1
    {1, 2},    //  2
    {1, 3},    //  3
    {2, 1},    //  4
    {2, 2},    //  5
    {3, 1},    //  6
    {3, 2},    //  7
    {3, 4},    //  8
    {3, 3},    //  9
    {4, 1},    // 10
    {5, 1},    // 11
    {9, 1},    // 12
    {9, 2},    // 13
    {9, 3},    // 14
    {9, 4},    // 15
    {10, 1},   // 16
    {10, 2},   // 17
    {8, 1},    // 18
    {8, 2},    // 19
    {8, 3},    // 20
    {3, 5},    // 21
    {3, 6},    // 22
    {3, 7},    // 23
    {3, 8},    // 24
    {3, 9},    // 25
    {3, 10},   // 26
    {3, 11},   // 27
    {3, 12},   // 28
    {3, 13},   // 29
    {3, 14},   // 30
    {3, 15},   // 31
    {3, 16},   // 32
    {2, 3},    // 33
    {2, 4},    // 34
    {2, 5},    // 35
    {2, 6},    // 36
    {2, 7},    // 37
    {2, 8},    // 38
    {2, 9},    // 39
    {2, 10},   // 40
    {2, 11},   // 41
    {2, 12},   // 42
    {2, 13},   // 43
    {2, 14},   // 44
    {2, 15},   // 45
    {2, 16},   // 46
    {2, 17},   // 47
    {2, 18},   // 48
    {2, 19},   // 49
    {6, 1},    // 50
    {6, 2},    // 51
    {4, 2},    // 52
    {4, 3},    // 53
    {4, 4},    // 54
    {7, 1},    // 55
    {7, 2},    // 56
    {7, 3},    // 57
    {7, 4},    // 58
    {7, 5},    // 59
    {7, 6},    // 60
    {5, 2},    // 61
    {5, 3},    // 62
    {5, 4},    // 63
    {4, 5},    // 64
    {7, 7},    // 65
    {7, 8},    // 66
    {7, 9},    // 67
    {2, 20},   // 68
    {10, 3},   // 69
    {2, 21},   // 70
    {2, 22},   // 71 the memory launcher knows no number 22
    {6, 3},    // 72
    {7, 10},   // 73
    {7, 11},   // 74 the reasoning launcher knows no number 11
    {8, 4},    // 75
    {9, 5},    // 76
    {1, 4},    // 77
    {4, 6},    // 78
    {7, 12},   // 79
    {9, 6},    // 80
    {4, 7},    // 81
    {4, 8},    // 82
    {1, 5},    // 83
    {1, 6},    // 84
};

} // namespace

std::optional<CatalogueEntry> ExerciseCatalogue::lookup(int exerciseId)
{
    // ID 0 is within the range and comes back as {0, 0}, not as an empty result; -1 and 85 come
    // back empty.
    if (exerciseId < 0 || exerciseId >= kSize) return std::nullopt;
    return kCatalogue[exerciseId];
}

// No range check here: an ID from outside the program goes through lookup instead. The reference
// stays valid for the whole run, as the table is static.
const CatalogueEntry& ExerciseCatalogue::at(int exerciseId) { return kCatalogue[exerciseId]; }

} // namespace session
