#pragma once

#include "engine/Color3B.h"

// The order of appearance of numbered squares: its level table and its
// constants.
namespace exercises {

// One row of the level table; every level has four trials.
struct SquareOrderLevel {
    int squares;         // K
    float interval;      // between two squares popping up
    float responseTime;  // to touch all K
};

inline constexpr SquareOrderLevel kSquareOrderLevels[10] = {
    // K interval response
    {2, 2.0f, 10},
    {3, 2.0f, 10},
    {4, 2.0f, 10},
    {5, 2.0f, 10},
    {5, 1.5f, 12},
    {6, 1.5f, 14},
    {7, 1.5f, 16},
    {8, 1.5f, 18},
    {9, 1.5f, 20},
    {9, 1.0f, 22},
};

inline constexpr int kSquareOrderTrials = 4;
// A self-administered planning gives this many times the response time.
inline constexpr float kSquareOrderSelfAdministeredFactor = 100;
inline constexpr float kOrderSquareSide = 200;
inline constexpr int kOrderNumberTag = 1000;

inline constexpr engine::Color3B kOrderSquareColour{103, 175, 233};
inline constexpr engine::Color3B kOrderSquareHit{70, 123, 64};
inline constexpr engine::Color3B kOrderSquareFail{174, 48, 71};

} // namespace exercises
