#pragma once

#include "engine/Color3B.h"

// The coloured button sequence: its four buttons and its level table.
namespace exercises {

struct ToneButton {
    int tag;
    engine::Color3B colour;  // of the white cell
    const char* lit;         // the overlay that lights it
    const char* tone;
};

// Index 0 top left, 1 top right, 2 bottom left, 3 bottom right.
inline constexpr ToneButton kToneButtons[4] = {
    {1001, {150, 0, 0}, "red-box.png", "sounds/general/ogg/pianoA.ogg"},
    {1002, {0, 150, 0}, "green-box.png", "sounds/general/ogg/pianoB.ogg"},
    {1003, {0, 0, 150}, "blue-box.png", "sounds/general/ogg/pianoC.ogg"},
    {1004, {185, 177, 16}, "yellow-box.png", "sounds/general/ogg/pianoD.ogg"},
};

struct ToneLevel {
    int trials;
    int startLength;
    bool growing;  // a faultless trial makes the next one a step longer
};

inline constexpr ToneLevel kToneLevels[10] = {
    {3, 2, false}, {3, 3, false}, {2, 3, true}, {3, 3, true}, {4, 3, true},
    {4, 4, true},  {4, 5, true},  {4, 5, true}, {5, 5, true}, {5, 6, true},
};

inline constexpr float kToneLightTime = 1.0f;
inline constexpr float kToneGapTime = 1.0f;
inline constexpr float kToneResponseTime = 25;
inline constexpr float kToneSelfAdministeredFactor = 100;

inline constexpr int kToneMenuTag = 1000;
inline constexpr int kLitOverlayTag = 1234;
inline constexpr float kToneButtonScale = 2;
// Between a button's edge and the screen's centre lines, before scaling.
inline constexpr float kToneButtonMargin = 10;

} // namespace exercises
