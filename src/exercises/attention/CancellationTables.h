#pragma once

#include "engine/Color3B.h"

// What the four cancellation-grid exercises are made of: their level tables,
// their item tables, and the one table of what differs between them.
namespace exercises {

// One row of a level table. A pool of 0 means the member's whole pool (the
// alphabet's letters, the ten digits).
struct GridLevel {
    int columns;
    int rows;
    int targets;
    int pool;
    float itemScale;
    int chances;
    bool randomPlacement;
    float avaibleTime;
};

// Letters and digits.
inline constexpr GridLevel kSymbolLevels[10] = {
    // cols rows targets pool scale chances random time
    {4, 4, 1, 0, 1.5f, 4, false, 60},
    {5, 4, 1, 0, 1.5f, 5, false, 60},
    {6, 5, 1, 0, 1.2f, 7, false, 80},
    {6, 5, 2, 0, 1.2f, 7, false, 90},
    {6, 5, 3, 0, 1.2f, 7, false, 100},
    {6, 5, 3, 0, 1.1f, 7, true, 100},
    {7, 5, 4, 0, 1.1f, 8, true, 120},
    {7, 6, 4, 0, 1.0f, 10, true, 120},
    {8, 6, 5, 0, 1.0f, 10, true, 150},
    {9, 6, 5, 0, 1.0f, 10, true, 150},
};

// Colours and shapes; the pool is the first 4, 6 or 8 of the item tables.
inline constexpr GridLevel kPictureLevels[10] = {
    // cols rows targets pool scale chances random time
    {4, 4, 1, 4, 1.5f, 4, false, 60},
    {5, 4, 1, 4, 1.5f, 5, false, 60},
    {6, 5, 1, 4, 1.2f, 7, false, 80},
    {6, 5, 2, 6, 1.2f, 7, false, 90},
    {6, 5, 3, 6, 1.2f, 7, false, 100},
    {6, 5, 3, 6, 1.1f, 7, true, 100},
    {7, 5, 3, 8, 1.1f, 8, true, 120},
    {7, 6, 3, 8, 1.0f, 10, true, 120},
    {8, 6, 4, 8, 1.0f, 10, true, 150},
    {9, 6, 4, 8, 1.0f, 10, true, 150},
};

// Item tables, indexed by item number.
inline constexpr const char* NUMBER_COLORS[8] = {"colorBlack",  "colorBlue", "colorGreen",  "colorRed",
                                                 "colorYellow", "colorPink", "colorOrange", "colorWhite"};
inline constexpr const char* COLORS_SPRITES_UNCHECKED[8] = {"negro.png",    "azul.png", "verde.png",   "rojo.png",
                                                            "amarillo.png", "rosa.png", "naranja.png", "blanco.png"};
inline constexpr const char* COLORS_SPRITES_CHECKED[8] = {"negro_ok.png",    "azul_ok.png", "verde_ok.png",
                                                          "rojo_ok.png",     "amarillo_ok.png", "rosa_ok.png",
                                                          "naranja_ok.png",  "blanco_ok.png"};
inline constexpr const char* COLORS_INSTRUCTIONS_KEY[8] = {"negros",    "azules", "verdes",   "rojos",
                                                           "amarillos", "rosas",  "naranjas", "blancos"};

inline constexpr const char* NUMBER_FORMS[8] = {"formSquare",   "formTriangle", "formCircle",  "formStar",
                                                "formPentagon", "formHexagon",  "formDiamond", "formRectangle"};
inline constexpr const char* FORMS_SPRITES[8] = {"cuadrado.png",  "triangulo.png", "circulo.png", "estrella.png",
                                                 "pentagono.png", "hexagono.png",  "rombo.png",   "rectangulo.png"};
inline constexpr const char* FORMS_INSTRUCTIONS_KEY[8] = {"cuadrado",  "triangulo", "circulo", "estrella",
                                                          "pentagono", "hexagono",  "rombo",   "rectangulo"};

inline constexpr const char* NUMBER_KEYS2[10] = {"number0", "number1", "number2", "number3", "number4",
                                                 "number5", "number6", "number7", "number8", "number9"};
inline constexpr const char* AUDIO_LETTER_PREFIX = "letter";

enum class ItemKind { Letter, Digit, Colour, Shape };

// Everything in which the four members differ besides their item kind (which
// decides the pool, the grid item, the random placement, the voice of a
// target, the selection animation and the marks).
struct CancellationMember {
    const char* keyPrefix;
    ItemKind kind;
    const GridLevel* levels;
    float announceDelay;     // before the targets are spoken one after another
    bool finishBeforePraise; // the closing call comes before the positive voice
    int testId;
};

inline constexpr CancellationMember kCancellationMembers[4] = {
    // prefix       kind               levels          delay  finish first  id
    {"Atention1", ItemKind::Letter, kSymbolLevels, 0.5f, false, 6},
    {"Atention2", ItemKind::Digit, kSymbolLevels, 0.5f, false, 7},
    {"Atention3", ItemKind::Colour, kPictureLevels, 1.0f, false, 9},
    {"Atention4", ItemKind::Shape, kPictureLevels, 0.5f, true, 8},
};

// Colours of the grids and their marks.
inline constexpr engine::Color3B kSymbolHit{51, 200, 0};
inline constexpr engine::Color3B kSymbolFail{255, 51, 0};
inline constexpr engine::Color3B kSampleSymbol{95, 100, 117};
inline constexpr engine::Color3B kShapeYellow{241, 214, 0};
inline constexpr engine::Color3B kShapeHit{70, 123, 64};
inline constexpr engine::Color3B kShapeFail{174, 48, 71};
inline constexpr engine::Color3B kFocusFrame{70, 123, 64};

} // namespace exercises
