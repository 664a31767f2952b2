#pragma once

namespace exercises {

// The question a trial asks about its target face. The numbers are the
// kinds' own: a mixed level draws one of the three.
enum class FaceQuestion { Profession = 0, Age = 1, Name = 2 };

struct FaceRecallLevel {
    int faces;
    int candidates;
    float presentation;  // s
    float window;        // s, the answer window (the question voice runs in it)
    bool mixed;          // the kind drawn per trial, else always the name
    float faceScale;
    float spacingOffset;
};

inline constexpr FaceRecallLevel kFaceRecallLevels[10] = {
    // faces, candidates, presentation, window, mixed, face scale, spacing offset
    {1, 3, 15, 15, false, 2.5f, 0},
    {2, 3, 15, 12, false, 2.5f, -50},
    {3, 4, 8, 10, false, 2.3f, -20},
    {3, 4, 10, 10, false, 2.3f, -20},
    {4, 5, 10, 10, false, 2.0f, 30},
    {4, 5, 8, 10, false, 2.0f, 30},
    {4, 5, 8, 8, true, 2.0f, 30},
    {4, 5, 6, 8, true, 2.0f, 30},
    {5, 6, 10, 8, true, 1.6f, 70},
    {5, 6, 8, 8, true, 1.6f, 70},
};

struct FaceQuestionKeys {
    const char* instruction;
    const char* voice;
};

// By kind number.
inline constexpr FaceQuestionKeys kFaceQuestionKeys[3] = {
    {"Memory19_Instruction2c", "Memory19_audio2c"},
    {"Memory19_Instruction2b", "Memory19_audio2b"},
    {"Memory19_Instruction2a", "Memory19_audio2a"},
};

inline constexpr int kFaceRecallTrials = 4;
// The file holds this many faces; a longer one is read only so far.
inline constexpr int kFaceRecallRecords = 57;

} // namespace exercises
