#pragma once

#include "engine/Color3B.h"

// The missing symbol of a row: its level table and its constants.
namespace exercises {

enum class MissingSymbolKind { Digits, Letters, Mixed };

// One row of the level table; every level has three trials.
struct MissingSymbolLevel {
    MissingSymbolKind kind;
    int length;       // symbols in the row
    int candidates;
    float showTime;   // per symbol of the row
    float availableTime;
    bool mirrored;    // the row comes back mirrored
};

inline constexpr MissingSymbolLevel kMissingSymbolLevels[10] = {
    // kind                       length candidates show  time  mirrored
    {MissingSymbolKind::Digits, 2, 2, 1.0f, 13, false},
    {MissingSymbolKind::Digits, 3, 3, 1.0f, 14, false},
    {MissingSymbolKind::Digits, 4, 3, 0.9f, 14.6f, false},
    {MissingSymbolKind::Letters, 5, 3, 0.9f, 15.5f, false},
    {MissingSymbolKind::Letters, 5, 4, 0.8f, 15, false},
    {MissingSymbolKind::Letters, 6, 4, 0.8f, 15.8f, false},
    {MissingSymbolKind::Mixed, 7, 4, 0.7f, 15.9f, false},
    {MissingSymbolKind::Mixed, 8, 4, 0.7f, 16.6f, false},
    {MissingSymbolKind::Mixed, 8, 4, 0.6f, 15.8f, true},
    {MissingSymbolKind::Mixed, 9, 4, 0.5f, 15.5f, true},
};

inline constexpr int kSymbolTrials = 3;
inline constexpr int kSymbolDigits = 10;
// A self-administered planning gives this many times the time and the show.
inline constexpr float kSymbolSelfAdministeredFactor = 100;
// The ending of the text keys of each kind ("Memory18_Instruction1a"…).
inline constexpr char kSymbolKeySuffix[3] = {'a', 'b', 'c'};

inline constexpr float kSymbolRowY = 650;
inline constexpr float kSymbolCandidatesY = 220;
inline constexpr float kSymbolCandidateScale = 1.2f;
inline constexpr float kSymbolTileGap = 40;

inline constexpr engine::Color3B kSymbolTileHit{70, 123, 64};
inline constexpr engine::Color3B kSymbolTileFail{174, 48, 71};

} // namespace exercises
