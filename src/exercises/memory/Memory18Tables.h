#pragma once

#include "engine/Color3B.h"

// The missing symbol of a row: its level table and its constants.
namespace exercises {

enum class SymbolKind { Digits, Letters, Mixed };

// One row of the level table; every level has three trials.
struct SymbolLevel {
    SymbolKind kind;
    int length;       // symbols in the row
    int candidates;
    float showTime;   // per symbol of the row
    float availableTime;
    bool mirrored;    // the row comes back mirrored
};

inline constexpr SymbolLevel kSymbolLevels[10] = {
    // kind                length candidates show  time  mirrored
    {SymbolKind::Digits, 2, 2, 1.0f, 13, false},
    {SymbolKind::Digits, 3, 3, 1.0f, 14, false},
    {SymbolKind::Digits, 4, 3, 0.9f, 14.6f, false},
    {SymbolKind::Letters, 5, 3, 0.9f, 15.5f, false},
    {SymbolKind::Letters, 5, 4, 0.8f, 15, false},
    {SymbolKind::Letters, 6, 4, 0.8f, 15.8f, false},
    {SymbolKind::Mixed, 7, 4, 0.7f, 15.9f, false},
    {SymbolKind::Mixed, 8, 4, 0.7f, 16.6f, false},
    {SymbolKind::Mixed, 8, 4, 0.6f, 15.8f, true},
    {SymbolKind::Mixed, 9, 4, 0.5f, 15.5f, true},
};

inline constexpr int kSymbolTrials = 3;
inline constexpr int kDigitCount = 10;
// A self-administered planning gives this many times the time and the show.
inline constexpr float kSymbolSelfAdministeredFactor = 100;
// The ending of the text keys of each kind ("Memory18_Instruction1a"…).
inline constexpr char kSymbolKeySuffix[3] = {'a', 'b', 'c'};

inline constexpr float kRowY = 650;
inline constexpr float kCandidatesY = 220;
inline constexpr float kCandidateScale = 1.2f;
inline constexpr float kTileGap = 40;

inline constexpr engine::Color3B kSymbolHit{70, 123, 64};
inline constexpr engine::Color3B kSymbolFail{174, 48, 71};

} // namespace exercises
