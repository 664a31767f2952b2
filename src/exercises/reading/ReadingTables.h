#pragma once

// The level tables of the reading exercises.
namespace exercises {

// Phrase building: one phrase, its words scattered over a grid.
struct PhraseLevel {
    int words;  // the member of "phrasses.json" that holds the phrases
    int columns;
    int rows;
    float avaibleTime;
};

inline constexpr PhraseLevel kPhraseLevels[10] = {
    // words cols rows time
    {4, 4, 1, 80},
    {5, 3, 2, 90},
    {5, 3, 2, 90},
    {6, 3, 2, 120},
    {6, 3, 2, 120},
    {7, 4, 2, 120},
    {9, 4, 3, 120},
    {9, 4, 3, 120},
    {12, 4, 4, 150},
    {12, 4, 4, 150},
};
inline constexpr float kPhraseSelfAdministeredFactor = 20;

// Category judgement: three iterations of N items each.
struct CategoryLevel {
    int items;
    int named;
    float displayTime;
    int kind;  // 1 pictures, 2 words, 0 either (a draw per item)
};

inline constexpr CategoryLevel kCategoryLevels[10] = {
    // items named shown kind
    {6, 1, 5, 1},
    {6, 1, 4, 1},
    {8, 1, 5, 2},
    {8, 1, 4, 2},
    {8, 2, 6, 0},
    {8, 2, 5, 0},
    {10, 2, 4, 0},
    {10, 2, 3, 0},
    {10, 3, 4, 0},
    {10, 3, 3, 0},
};
inline constexpr int kCategoryIterations = 3;
inline constexpr const char* kCategoryAtlases[] = {
    "libraryAnimals.plist",    "libraryElectronics.plist", "libraryFood.plist",       "libraryFurniture.plist",
    "libraryMusical.plist",    "libraryProfessions.plist", "libraryTools.plist",      "libraryVehicles.plist",
    "libraryAuxiliar.plist",   "libraryCharacters.plist",  "libraryCountries.plist",  "libraryMonument.plist",
    "libraryBody.plist",       "libraryClothes.plist",     "libraryDrinks.plist",
};
inline constexpr float kCategoryPause = 1.0f;
inline constexpr float kCategorySelfAdministeredFactor = 300;

// First-letter choice: one word per iteration.
struct FirstLetterLevel {
    int iterations;
    const char* list;  // the member of "reading4.json"
    int buttons;
    float answerTime;
    float wordShown;
};

inline constexpr FirstLetterLevel kFirstLetterLevels[10] = {
    // iterations list buttons answer shown
    {4, "Facil", 2, 15, 3},
    {4, "Facil", 3, 12, 3},
    {4, "Medio", 4, 12, 3},
    {4, "Medio", 4, 10, 3},
    {4, "Medio", 5, 8, 2},
    {4, "Medio", 5, 6, 2},
    {4, "Dificil", 5, 8, 2},
    {4, "Dificil", 5, 6, 2},
    {5, "Dificil", 5, 5, 2},
    {5, "Dificil", 5, 4, 2},
};
inline constexpr float kFirstLetterSelfAdministeredFactor = 200;
inline constexpr const char* kFirstLetterAtlases[] = {
    "libraryAuxiliar.plist",  "libraryAnimals.plist",     "libraryElectronics.plist", "libraryFood.plist",
    "libraryFurniture.plist", "libraryMusical.plist",     "libraryMonument.plist",    "libraryProfessions.plist",
    "libraryTools.plist",     "libraryVehicles.plist",    "libraryBody.plist",        "libraryClothes.plist",
    "libraryDrinks.plist",
};

} // namespace exercises
