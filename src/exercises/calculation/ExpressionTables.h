#pragma once

// What the two expression exercises are made of: their level tables and the
// one table of what differs between them.
namespace exercises {

// One row of a level table. Operands after "+" or "-" (and the first) come
// from [low, high), operands after a multiplication from [mulLow, mulHigh);
// an empty range gives its lower end.
struct ExpressionLevel {
    int options;
    int operands;
    int operatorKinds;  // 1: +; 2: + and -; 3: +, - and ×
    int low, high;
    int mulLow, mulHigh;
};

// Calculation 5: what is the result?
inline constexpr ExpressionLevel kResultLevels[10] = {
    // A  B  C  [D, E)    [F, G)
    {2, 2, 1, 1, 5, 1, 1},    {2, 3, 1, 1, 5, 1, 1},    {3, 2, 1, 1, 10, 1, 1},  {3, 3, 1, 1, 10, 1, 1},
    {3, 3, 2, 1, 10, 1, 1},   {4, 4, 2, 1, 10, 1, 1},   {4, 4, 2, 10, 20, 1, 1}, {5, 4, 3, 10, 20, 2, 2},
    {5, 4, 3, 10, 20, 2, 5},  {6, 5, 3, 10, 20, 2, 5},
};

// Calculation 6: which operand is hidden?
inline constexpr ExpressionLevel kOperandLevels[10] = {
    // A  B  C  [D, E)    [F, G)
    {2, 2, 1, 1, 5, 1, 1},    {2, 3, 1, 1, 5, 1, 1},    {3, 2, 1, 1, 10, 1, 1},  {3, 3, 1, 1, 10, 1, 1},
    {3, 2, 2, 1, 10, 1, 1},   {3, 3, 2, 1, 10, 1, 1},   {4, 4, 2, 1, 10, 1, 1},  {4, 4, 2, 10, 20, 1, 1},
    {5, 4, 3, 10, 20, 2, 2},  {5, 4, 3, 10, 20, 2, 5},
};

inline constexpr int kMaxOperands = 5;
inline constexpr int kMaxExpressionOptions = 6;

enum class Asked { Result, Operand };

struct ExpressionMember {
    const char* keyPrefix;
    Asked asked;
    const ExpressionLevel* levels;
    int testId;
};

inline constexpr ExpressionMember kExpressionMembers[2] = {
    // prefix  asked            levels          id
    {"Calc5", Asked::Result, kResultLevels, 83},
    {"Calc6", Asked::Operand, kOperandLevels, 84},
};

} // namespace exercises
