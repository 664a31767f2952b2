#pragma once

// What the two number-series exercises are made of: their level tables and
// the one table of what differs between them.
namespace exercises {

// A range of whole numbers, both ends included.
struct Span {
    int least;
    int most;
};

// One pattern repeated: its length P, the series length N (whole copies, so
// at least N elements) and the digits drawn from 0..range − 1.
struct RepeatedLevel {
    int iterations;
    float seconds;
    Span patternLength;
    int length;
    int digitRange;
};

inline constexpr RepeatedLevel kRepeatedLevels[10] = {
    // iterations time  P        N   digits
    {3, 25, {2, 3}, 6, 4},
    {3, 25, {2, 3}, 8, 4},
    {3, 25, {3, 4}, 10, 4},
    {3, 25, {3, 5}, 10, 4},
    {3, 20, {4, 5}, 12, 4},
    {3, 20, {4, 6}, 14, 3},
    {4, 20, {5, 7}, 16, 3},
    {4, 20, {5, 8}, 18, 3},
    {4, 20, {5, 9}, 20, 2},
    {4, 20, {5, 10}, 24, 2},
};

// Blocks of short patterns, each repeated: values 0..99 at random, or from
// level 8 on an arithmetic run per block.
struct BlockLevel {
    int iterations;
    float seconds;
    int blocks;
    Span patternLength;
    Span repetitions;
    bool runs;
};

inline constexpr BlockLevel kBlockLevels[10] = {
    // iterations time blocks length  repetitions runs
    {3, 30, 2, {2, 2}, {2, 2}, false},
    {3, 30, 2, {2, 2}, {2, 3}, false},
    {3, 30, 2, {2, 3}, {2, 3}, false},
    {3, 30, 3, {2, 3}, {2, 3}, false},
    {3, 30, 3, {2, 3}, {3, 4}, false},
    {3, 30, 3, {2, 3}, {2, 4}, false},
    {3, 30, 3, {3, 4}, {2, 4}, false},
    {3, 30, 3, {2, 4}, {2, 4}, true},
    {3, 30, 4, {2, 4}, {2, 4}, true},
    {3, 25, 4, {2, 4}, {2, 4}, true},
};

// A block series never runs past this many elements.
inline constexpr int kMostBlockElements = 30;

enum class SeriesKind { Repeated, Blocks };

// Everything in which the two exercises differ besides their kind (which
// decides the series, the tutorial and the voice that closes a series).
struct NumberSeriesMember {
    const char* keyPrefix;
    SeriesKind kind;
    float selfAdministeredFactor;
    int testId;
};

inline constexpr NumberSeriesMember kNumberSeriesMembers[2] = {
    // prefix       kind                  self-administered  id
    {"Reasoning5", SeriesKind::Repeated, 50, 59},
    {"Reasoning6", SeriesKind::Blocks, 40, 60},
};

} // namespace exercises
