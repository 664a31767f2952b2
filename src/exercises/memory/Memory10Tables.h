#pragma once

#include "engine/Color3B.h"

// The spatial N-back: its level table and its constants.
namespace exercises {

// One row of the level table. A block shows `appearances` squares, one at a
// time; `targets` of them stand in the cell of the square N before them.
struct GridNBackLevel {
    int columns, rows;
    int n;
    int appearances;
    int targets, nonTargets;
    float visibleTime;  // how long each square shows
    float pauseTime;    // the empty grid between two squares
    const char* instruction2;
    const char* audio2;
};

inline constexpr GridNBackLevel kGridNBackLevels[10] = {
    // grid  N  shown targets others  visible pause  second instruction and voice
    {3, 3, 1, 12, 5, 7, 3.0f, 1.0f, "Memory10_Instruction2a", "Memory10_audio2a"},
    {4, 4, 1, 12, 5, 7, 3.0f, 1.0f, "Memory10_Instruction2a", "Memory10_audio2a"},
    {5, 5, 1, 12, 5, 7, 2.0f, 1.0f, "Memory10_Instruction2a", "Memory10_audio2a"},
    {3, 3, 2, 12, 5, 7, 2.0f, 1.0f, "Memory10_Instruction2b", "Memory10_audio2b"},
    {3, 3, 2, 15, 6, 9, 1.5f, 0.5f, "Memory10_Instruction2b", "Memory10_audio2b"},
    {3, 3, 2, 15, 6, 9, 1.5f, 0.5f, "Memory10_Instruction2b", "Memory10_audio2b"},
    {4, 4, 2, 20, 6, 14, 1.5f, 0.5f, "Memory10_Instruction2b", "Memory10_audio2b"},
    {5, 5, 2, 20, 6, 14, 1.5f, 0.5f, "Memory10_Instruction2b", "Memory10_audio2b"},
    {4, 4, 3, 20, 6, 14, 1.5f, 0.5f, "Memory10_Instruction2c", "Memory10_audio2c"},
    {5, 5, 3, 20, 6, 14, 1.5f, 0.5f, "Memory10_Instruction2c", "Memory10_audio2c"},
};

// The tutorial picture of each N.
inline constexpr const char* kNBackTutorials[3] = {"Tutorial_NBack_1.png", "Tutorial_NBack_2.png",
                                                   "Tutorial_NBack_3.png"};
inline constexpr float kNBackTutorialScale = 2.7f;

inline constexpr int kSpatialSquareTag = 1000;
inline constexpr int kSpatialFeedbackTag = 1003;
inline constexpr engine::Color3B kSpatialSquareColour{103, 175, 233};

} // namespace exercises
