#pragma once

#include "exercises/memory/PatternTest.h"

namespace exercises {

// Pattern copy: a pattern of coloured figures stands on a dot grid on the
// left and stays; the same grid is repeated on the right, where one figure
// already sits and copies of the others lie scattered. The user drags them
// onto the right grid to copy the pattern. Ends when the copy is complete,
// by the bottom-right button or at the time limit; each piece not placed is
// an omission.
class VisioMotor3Test : public PatternTest {
public:
    static constexpr int kTestId = 69;
    static constexpr const char* kPatternFile = "VisioMotor3_patterns.plist";
    static constexpr float kSelfAdministeredFactor = 20;

    struct Level {
        int set;
        int figures;
        int gridSize;
        float spacing;
        float avaibleTime;
        float dotScale;  // of "white-circle.png": finer grids, finer dots
    };
    static const Level& levelRow(int level);

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    // Both grids, the model's on the left and the copy's on the right.
    void generateMatrixPoints();

protected:
    void onNextIteration() override;
    void calculateSolution() override;

private:
    bool noPattern_ = false;
};

} // namespace exercises
