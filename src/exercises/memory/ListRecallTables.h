#pragma once

#include "engine/Color3B.h"

// What the two list-recall exercises are made of: their level table and the
// one table of what differs between the word and the picture member.
namespace exercises {

// One row of the level table (the same for both members). Seconds per item
// is the integer quotient presentation / presented.
struct RecallLevel {
    int columns;
    int rows;
    int toFind;
    int presented;
    int buttons;
    float presentationTime;
    float avaibleTime;
};

inline constexpr RecallLevel kRecallLevels[10] = {
    // cols rows find shown buttons presentation time
    {2, 2, 2, 2, 4, 10, 30},
    {2, 3, 2, 2, 5, 10, 40},
    {2, 3, 3, 3, 6, 15, 50},
    {2, 4, 3, 3, 7, 15, 60},
    {2, 4, 4, 4, 8, 16, 70},
    {2, 5, 4, 4, 10, 16, 80},
    {3, 5, 5, 5, 15, 20, 100},
    {3, 5, 6, 6, 15, 18, 120},
    {4, 4, 7, 7, 16, 21, 150},
    {4, 5, 7, 7, 20, 21, 200},
};

// A self-administered planning gives this many times the available time.
inline constexpr float kSelfAdministeredFactor = 30;
// Levels up to this one take their distractors outside the targets'
// categories; the levels above take them only from those categories.
inline constexpr int kLastLevelOfOtherCategories = 6;

inline constexpr const char* kPictureAtlases[] = {
    "libraryAuxiliar.plist",    "libraryAnimals.plist",     "libraryElectronics.plist", "libraryFood.plist",
    "libraryFurniture.plist",   "libraryMusical.plist",     "libraryMonument.plist",    "libraryProfessions.plist",
    "libraryTools.plist",       "libraryVehicles.plist",    "libraryBody.plist",        "libraryClothes.plist",
    "libraryDrinks.plist",
};
inline constexpr const char* kWordAtlases[] = {"libraryAuxiliar.plist"};

enum class RecallKind { Words, Pictures };

// Everything in which the two members differ.
struct RecallMember {
    const char* keyPrefix;
    const char* className;  // names the member in a log line
    RecallKind kind;
    int testId;
    const char* lowFile;    // levels up to kLastLevelOfOtherCategories
    const char* highFile;   // the levels above
    int mostTargets;        // targets placed in the grid; 0: every item to find
    int fewestForLimit;     // the limit applies from this many items to find on
    float timerInterval;    // 0: every frame
    int panelTag;
    const char* const* atlases;
    int atlasCount;
};

inline constexpr int kItemLabelTag = 2000;

inline constexpr RecallMember kListRecallMembers[2] = {
    {"Memory1", "Memory1Test", RecallKind::Words, 4, "Words2.json", "Words2.json", 0, 0, 1.0f, 2001, kWordAtlases,
     1},
    {"Memory2", "Memory2Test", RecallKind::Pictures, 5, "ObjectsWithWords1.json", "ObjectsWithWords2.json", 5, 6,
     0.0f, 3000, kPictureAtlases, 13},
};

// Colours of the grid.
inline constexpr engine::Color3B kCellColour{95, 100, 117};
inline constexpr engine::Color3B kCellHit{70, 123, 64};
inline constexpr engine::Color3B kCellFail{174, 48, 71};
inline constexpr engine::Color3B kFocusColour{33, 150, 243};

} // namespace exercises
