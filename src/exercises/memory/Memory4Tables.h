#pragma once

#include "engine/Color3B.h"

// The running-letters exercise: its level table and its constants.
namespace exercises {

// One row of the level table. K letters are recalled: the last K of a
// sequence whose length is drawn in [minLength, maxLength].
struct LetterLevel {
    int k;
    int minLength, maxLength;
    float showTime;   // per letter
    int trials;
    int buttons;
    int columns, rows;
    float buttonScale;
    bool lures;       // distractors from the sequence (else any other letter)
};

inline constexpr LetterLevel kLetterLevels[10] = {
    // K  length  show  trials buttons grid   scale  lures
    {1, 3, 5, 2.0f, 3, 2, 2, 1, 2.0f, false},
    {1, 4, 5, 2.0f, 3, 4, 2, 2, 1.8f, true},
    {2, 4, 8, 2.0f, 3, 4, 2, 2, 1.8f, false},
    {2, 5, 8, 2.0f, 3, 5, 3, 2, 1.5f, true},
    {3, 6, 10, 2.0f, 4, 6, 3, 2, 1.5f, false},
    {4, 6, 10, 1.5f, 4, 6, 3, 2, 1.5f, true},
    {4, 8, 12, 1.5f, 4, 7, 4, 2, 1.5f, false},
    {4, 8, 12, 1.5f, 4, 7, 4, 2, 1.5f, true},
    {5, 10, 15, 1.5f, 4, 10, 5, 2, 1.3f, false},
    {5, 15, 15, 1.5f, 4, 10, 5, 2, 1.3f, true},
};

// Seconds of a trial before the letters' show time is added.
inline constexpr float kLetterTime = 30;
inline constexpr float kLetterSelfAdministeredFactor = 30;
// The longest sequence: an alphabet with fewer letters is replaced by A to Z.
inline constexpr int kLongestSequence = 15;

inline constexpr const char* kNumberKeys[10] = {"number0", "number1", "number2", "number3", "number4",
                                                "number5", "number6", "number7", "number8", "number9"};

inline constexpr int kResultBoxTag = 3000;    // + answer position 1..K
inline constexpr int kResultLabelTag = 4000;  // + answer position 1..K

inline constexpr engine::Color3B kLetterHit{70, 123, 64};

} // namespace exercises
