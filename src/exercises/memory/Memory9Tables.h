#pragma once

#include "engine/Color3B.h"

// The shape card N-back: its level table, its shapes and its colours.
namespace exercises {

// One row of the level table. Every card gets the response time plus the
// show time; the cards after the first N are the questions.
struct NBackLevel {
    int cards;
    int n;
    int shapes;       // shape numbers 0 .. shapes - 1 are in use
    float cardScale;
    float showTime;   // the pause before each new card is dealt
};

inline constexpr NBackLevel kNBackLevels[10] = {
    // cards N shapes scale show
    {11, 1, 2, 1.5f, 2},
    {16, 1, 3, 1.5f, 1},
    {12, 2, 3, 1.5f, 2},
    {17, 2, 3, 1.5f, 1},
    {13, 3, 4, 1.5f, 2},
    {18, 3, 4, 1.5f, 1},
    {14, 4, 4, 1.3f, 2},
    {19, 4, 5, 1.3f, 1},
    {15, 5, 6, 1.0f, 2},
    {20, 5, 6, 1.0f, 1},
};

inline constexpr float kNBackResponseTime = 6;
// A self-administered planning gives this many times the response time.
inline constexpr float kNBackSelfAdministeredFactor = 100;

// Shape frames by shape number; drawn white, so the card colour shows.
inline constexpr const char* kCardShapes[6] = {"cuadrado.png",  "circulo.png",   "estrella.png",
                                               "triangulo.png", "pentagono.png", "rombo.png"};

// Card colours by colour number; one per exercise.
inline constexpr engine::Color3B kCardColours[6] = {
    {76, 175, 80}, {33, 150, 243}, {233, 30, 99}, {255, 152, 0}, {156, 39, 176}, {255, 235, 59},
};

inline constexpr engine::Color3B kCardBack{95, 100, 117};
inline constexpr engine::Color3B kTipAsk{33, 150, 243};
inline constexpr engine::Color3B kTipHit{70, 123, 64};
inline constexpr engine::Color3B kTipFail{174, 48, 71};
inline constexpr engine::Color3B kYesNormal{35, 110, 32}, kYesPressed{70, 123, 64};
inline constexpr engine::Color3B kNoNormal{160, 17, 39}, kNoPressed{174, 48, 71};

} // namespace exercises
