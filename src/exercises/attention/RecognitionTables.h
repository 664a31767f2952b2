#pragma once

// What the two yes/no recognition exercises are made of: their level table
// and the one table of what differs between the word and the picture member.
namespace exercises {

// One row of the level table (the same for both members).
struct RecognitionLevel {
    int blocks;
    int columns;
    int rows;
    int studied;       // N: items shown in the study grid
    int tests;         // T: items asked about, one at a time
    float studyTime;   // s
    float answerTime;  // s, per test
    bool categoryRule; // words: new test words come from the studied words' categories
};

inline constexpr RecognitionLevel kRecognitionLevels[10] = {
    // blocks cols rows N  T  study answer category
    {2, 2, 2, 4, 1, 10, 5, false},
    {2, 2, 2, 4, 1, 10, 5, false},
    {3, 2, 3, 5, 2, 12, 5, false},
    {3, 2, 3, 6, 2, 12, 5, false},
    {3, 2, 3, 5, 3, 12, 4, false},
    {3, 2, 3, 5, 4, 12, 4, false},
    {3, 2, 4, 7, 5, 15, 4, true},
    {3, 2, 4, 7, 5, 13, 4, true},
    {3, 2, 4, 7, 5, 12, 3, true},
    {3, 2, 4, 8, 5, 12, 3, true},
};

// A self-administered planning gives this many times the study and the
// answer time (the study then ends with a touch).
inline constexpr float kRecognitionSelfAdministeredFactor = 100;

inline constexpr const char* kRecognitionWordAtlases[] = {"libraryAuxiliar.plist"};
inline constexpr const char* kRecognitionPictureAtlases[] = {
    "libraryAuxiliar.plist",  "libraryAnimals.plist", "libraryElectronics.plist", "libraryFood.plist",
    "libraryFurniture.plist", "libraryMonument.plist", "libraryMusical.plist",    "libraryProfessions.plist",
    "libraryTools.plist",     "libraryVehicles.plist", "libraryCountries.plist",  "libraryBody.plist",
    "libraryClothes.plist",   "libraryDrinks.plist",
};

enum class RecognitionKind { Words, Pictures };

// Everything in which the two members differ.
struct RecognitionMember {
    const char* keyPrefix;
    const char* className;  // names the member in a log line
    RecognitionKind kind;
    const char* catalogueFile;
    int testId;
    const char* const* atlases;
    int atlasCount;
};

inline constexpr RecognitionMember kRecognitionMembers[2] = {
    {"Atention11", "Atention11Test", RecognitionKind::Words, "Words2.json", 27, kRecognitionWordAtlases, 1},
    {"Atention12", "Atention12Test", RecognitionKind::Pictures, "Objects1.json", 28, kRecognitionPictureAtlases,
     14},
};

} // namespace exercises
