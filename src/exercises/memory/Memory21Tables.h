#pragma once

// The cells on a board that turns over: its level table.
namespace exercises {

struct TurnedBoardLevel {
    int cells;        // K, lit all at once
    int chances;      // touches per trial
    float showTime;   // the cells lit before the turn
    float fadeDelay;  // from the start of the turn to the cells' fading
};

inline constexpr TurnedBoardLevel kTurnedBoardLevels[10] = {
    // K chances show fade
    {2, 5, 2.5f, 1.5f},
    {3, 6, 2.5f, 1.2f},
    {4, 8, 2.5f, 0.8f},
    {4, 8, 2.0f, 0.5f},
    {5, 10, 2.0f, 0.3f},
    {5, 10, 1.5f, 0.3f},
    {6, 10, 2.0f, 0},
    {6, 10, 1.5f, 0},
    {7, 10, 2.0f, 0},
    {7, 10, 1.5f, 0},
};

inline constexpr int kTurnedBoardTrials = 3;
inline constexpr float kTurnedBoardTime = 60;
// A self-administered planning gives this many times the time.
inline constexpr float kTurnedBoardSelfAdministeredFactor = 20;
inline constexpr float kTurnedBoardScale = 1.2f;
inline constexpr float kTurnSeconds = 2;
inline constexpr float kTurnedCellFadeSeconds = 0.5f;

} // namespace exercises
