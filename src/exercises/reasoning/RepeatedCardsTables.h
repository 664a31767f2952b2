#pragma once

#include <span>

#include "exercises/reasoning/NumberSeriesTables.h"

// What the four repeated-card exercises are made of: their level tables and
// the one table of what differs between them.
namespace exercises {

// One board of a level: C × R cards at a scale, K target items each shown
// `copies` times, `chances` errors allowed; numbers are drawn from `numbers`
// (the number cards only).
struct CardsLevel {
    int iterations;
    float seconds;
    int columns;
    int rows;
    float scale;
    int targets;
    Span copies;
    int chances;
    Span numbers;
};

// Letters and pictures.
inline constexpr CardsLevel kCardLetterPictureLevels[10] = {
    // it  time  C  R  scale  K  copies  chances
    {3, 30, 3, 2, 1.5f, 1, {2, 2}, 2, {0, 0}},
    {3, 30, 3, 3, 1.3f, 1, {3, 3}, 3, {0, 0}},
    {3, 30, 4, 3, 1.0f, 1, {3, 3}, 3, {0, 0}},
    {3, 30, 4, 4, 1.0f, 1, {3, 3}, 3, {0, 0}},
    {3, 30, 5, 4, 1.0f, 1, {3, 4}, 4, {0, 0}},
    {3, 30, 5, 4, 1.0f, 2, {3, 4}, 4, {0, 0}},
    {3, 30, 5, 4, 1.0f, 3, {2, 3}, 4, {0, 0}},
    {3, 30, 5, 4, 1.0f, 3, {2, 3}, 4, {0, 0}},
    {4, 30, 6, 4, 1.0f, 4, {2, 3}, 4, {0, 0}},
    {4, 30, 6, 4, 1.0f, 4, {2, 3}, 4, {0, 0}},
};

inline constexpr CardsLevel kCardNumberLevels[10] = {
    // it  time  C  R  scale  K  copies  chances numbers
    {3, 30, 3, 2, 1.5f, 1, {2, 2}, 2, {0, 9}},
    {3, 30, 3, 3, 1.3f, 1, {2, 2}, 2, {0, 9}},
    {3, 25, 4, 3, 1.0f, 1, {3, 3}, 3, {10, 99}},
    {3, 25, 4, 4, 1.0f, 1, {3, 3}, 3, {10, 99}},
    {3, 30, 5, 4, 1.0f, 1, {3, 4}, 4, {10, 99}},
    {3, 30, 5, 4, 1.0f, 2, {3, 4}, 4, {10, 99}},
    {3, 30, 5, 4, 1.0f, 3, {2, 3}, 4, {10, 99}},
    {3, 30, 5, 4, 1.0f, 3, {2, 3}, 4, {100, 999}},
    {4, 30, 5, 4, 1.0f, 4, {2, 3}, 4, {100, 999}},
    {4, 30, 6, 4, 1.0f, 4, {2, 3}, 4, {100, 999}},
};

// Word cards are four times as wide, hence fewer columns.
inline constexpr CardsLevel kCardWordLevels[10] = {
    // it  time  C  R  scale  K  copies  chances
    {3, 30, 2, 3, 1.3f, 1, {2, 2}, 2, {0, 0}},
    {3, 30, 3, 3, 1.0f, 1, {2, 2}, 2, {0, 0}},
    {3, 30, 3, 4, 1.0f, 1, {3, 3}, 3, {0, 0}},
    {3, 30, 4, 4, 0.8f, 1, {3, 3}, 3, {0, 0}},
    {3, 30, 4, 5, 0.8f, 1, {3, 4}, 4, {0, 0}},
    {3, 30, 4, 5, 0.8f, 2, {3, 4}, 4, {0, 0}},
    {3, 30, 4, 5, 0.8f, 3, {2, 3}, 4, {0, 0}},
    {3, 30, 4, 5, 0.8f, 3, {2, 3}, 4, {0, 0}},
    {4, 30, 4, 5, 0.8f, 4, {2, 3}, 4, {0, 0}},
    {4, 30, 4, 6, 0.8f, 4, {2, 3}, 4, {0, 0}},
};

enum class CardKind { Letter, Object, Number, Word };

inline constexpr const char* kCardPictureSkips[] = {"Paises", "Monumentos"};
inline constexpr const char* kCardWordSkips[] = {"Paises", "Personajes", "Monumentos", "Faces"};
inline constexpr const char* kCardWordSkippedNames[] = {"policia_hombre", "camaleon2"};

// The object atlases of the picture cards.
inline constexpr const char* kCardPictureAtlases[] = {
    "libraryAnimals.plist",  "libraryElectronics.plist", "libraryFood.plist",  "libraryFurniture.plist",
    "libraryMusical.plist",  "libraryProfessions.plist", "libraryTools.plist", "libraryVehicles.plist",
    "libraryBody.plist",     "libraryClothes.plist",     "libraryDrinks.plist",
};

// Everything in which the four members differ besides their card kind.
struct RepeatedCardsMember {
    const char* keyPrefix;
    CardKind kind;
    const CardsLevel* levels;
    int testId;
    // "Next" does nothing once every target so far has been found.
    bool nextNeedsMissing;
    // The rows: the gap the block's height counts (G) and the one between
    // rows as laid (P). Columns are always 10 apart.
    float blockGap;
    float rowGap;
    // The item pool: a catalogue file and what it leaves out (none for
    // letters and numbers).
    const char* contentFile;
    std::span<const char* const> skipCategories;
    std::span<const char* const> skipNames;
    std::span<const char* const> atlases;
};

inline constexpr RepeatedCardsMember kRepeatedCardsMembers[4] = {
    // prefix   kind  levels  id  next needs missing  gaps  file  skips  atlases
    {"Reasoning4", CardKind::Letter, kCardLetterPictureLevels, 58, true, 10, 10, nullptr, {}, {}, {}},
    {"Reasoning7", CardKind::Object, kCardLetterPictureLevels, 65, false, 10, 10, "Objects1.json", kCardPictureSkips, {},
     kCardPictureAtlases},
    {"Reasoning8", CardKind::Number, kCardNumberLevels, 66, true, 10, 10, nullptr, {}, {}, {}},
    {"Reasoning9", CardKind::Word, kCardWordLevels, 67, true, 20, 16, "objectsLibrary.json", kCardWordSkips,
     kCardWordSkippedNames, {}},
};

} // namespace exercises
