#pragma once

#include "engine/Color3B.h"

// The lit cells on a 4 × 4 board: its level table and its colours.
namespace exercises {

// One row of the level table; every level has three trials.
struct LitCellsLevel {
    int cells;          // K, lit one after another
    int chances;        // touches per trial
    float timePerCell;  // the show takes K times this
    float availableTime;
};

inline constexpr LitCellsLevel kLitCellsLevels[10] = {
    // K chances per cell  time
    {2, 5, 2.5f, 80},
    {3, 6, 2.5f, 80},
    {4, 8, 2.5f, 60},
    {4, 8, 2.0f, 60},
    {5, 10, 2.0f, 70},
    {5, 10, 1.5f, 70},
    {6, 10, 2.0f, 80},
    {6, 10, 1.5f, 80},
    {7, 10, 2.0f, 60},
    {7, 10, 1.5f, 60},
};

inline constexpr int kLitCellsTrials = 3;
// A self-administered planning gives this many times the time.
inline constexpr float kLitCellsSelfAdministeredFactor = 30;
inline constexpr float kLitCellsBoardScale = 1.4f;

inline constexpr engine::Color3B kLitCellColour{33, 150, 243};
inline constexpr engine::Color3B kFoundCellColour{70, 123, 64};

} // namespace exercises
