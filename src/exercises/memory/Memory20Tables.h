#pragma once

#include "engine/Color3B.h"

// The pattern recolouring exercise: its level table and its colours.
namespace exercises {

struct PatternRecolourLevel {
    int patternSet;
    int figures;
};

inline constexpr PatternRecolourLevel kPatternRecolourLevels[10] = {
    // set figures
    {0, 1},
    {0, 1},
    {1, 2},
    {1, 2},
    {2, 3},
    {2, 3},
    {3, 4},
    {3, 4},
    {4, 5},
    {4, 5},
};

inline constexpr int kFigureColorCount = 9;
inline constexpr engine::Color3B kFigureColors[kFigureColorCount] = {
    {184, 153, 66}, {150, 103, 199}, {127, 177, 197}, {73, 62, 59},   {142, 210, 74},
    {191, 78, 55},  {124, 185, 130}, {182, 67, 129},  {196, 151, 156},
};

inline constexpr const char* kPatternRecolourFile = "Memory20_patterns.plist";
inline constexpr int kPatternRecolourGrid = 16;
// Grid point (i, j) is this far from the window centre: column 0 nearest the
// centre line, row 0 the top one.
inline constexpr float kPatternRecolourX0 = -100, kPatternRecolourY0 = 300, kPatternRecolourStep = 50;

inline constexpr float kPatternRecolourShowSeconds = 10;
inline constexpr float kPatternRecolourAvailableTime = 50;
inline constexpr float kPatternRecolourSelfAdministeredFactor = 20;
inline constexpr float kPaletteBoxScaleX = 1.5f, kPaletteBoxScaleY = 1.2f;

} // namespace exercises
