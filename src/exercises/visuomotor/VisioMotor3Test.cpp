/*
 * Runs a one-board exercise in which figures are dragged onto a dot grid to copy a model pattern.
 * loadConfig sets up the board and both grids from the level row, and onNextIteration picks a
 * pattern and makes its pieces. The board ends when calculateSolution finds all figures in place
 * or the user presses the button. generateResults then scores from wellPlaced_, leaving one figure
 * out of the count.
 */
#include "exercises/visuomotor/VisioMotor3Test.h"

#include <algorithm>
#include <iterator>

#include "engine/Director.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

// Grid size times spacing is 800 on every row, so finer grids pack more dots into the same span.
constexpr VisioMotor3Test::Level kLevels[10] = {
    // set figures grid spacing avaibleTime dotScale
    {0, 4, 8, 100, 80, 0.5f},  {0, 4, 8, 100, 80, 0.5f},  {0, 4, 8, 100, 80, 0.5f},  {1, 5, 16, 50, 60, 0.3f},
    {1, 5, 16, 50, 70, 0.3f},  {1, 5, 16, 50, 60, 0.3f},  {1, 5, 16, 50, 80, 0.3f},  {2, 5, 32, 25, 70, 0.2f},
    {2, 6, 32, 25, 60, 0.2f},  {2, 6, 32, 25, 60, 0.2f},
};

constexpr Color3B kFigureColors[] = {
    {156, 39, 176}, {35, 110, 32}, {255, 152, 0}, {33, 150, 243}, {233, 30, 99}, {255, 235, 59}, {160, 17, 39},
};

// The grid of each set, as the levels use them.
constexpr int kSetGridSizes[] = {8, 16, 32};

// Well placed within one unit of the model's offset.
constexpr float kMatchTolerance = 1;

} // namespace

// A level outside 1 to 10 takes the nearest row: 0 gives the first, 12 the last.
const VisioMotor3Test::Level& VisioMotor3Test::levelRow(int level) { return kLevels[std::clamp(level, 1, 10) - 1]; }

bool VisioMotor3Test::init()
{
    initUICommons();
    initBoard();
    functionId = 10;
    testId = kTestId;
    setPauseText(StaticMethods::getString("VisioMotor3_Description"));
    // Must come before generateMatrixPoints, which draws the grids built here.
    loadConfig();
    generateMatrixPoints();
    pLabelInstructions->setString(StaticMethods::getString("Memory13_Instruction1a"));
    fitLabelIntoRect(pLabelInstructions.get(), pLabelInstructions->getDimensions());
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory13_audio1a");
    return true;
}

void VisioMotor3Test::loadConfig()
{
    GenericTest::loadConfig();
    const Level& row = levelRow(testLevel);
    board_ = Board{row.set, row.figures, 0, row.gridSize, row.spacing, row.spacing / 2, kMatchTolerance};
    avaibleTime = row.avaibleTime;
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
    iterations = 1;
    // A first value only; generateResults replaces it with the number of figures that count.
    numberOfTargets = iterations;
    const float W = visibleSize.width, H = visibleSize.height;
    // The two grids share size, spacing and height, and are set half a screen width apart.
    modelGrid_ = DotGrid(row.gridSize, row.spacing, {W / 2, H / 2}, layoutScale_);
    targetGrid_ = DotGrid(row.gridSize, row.spacing, {W, H / 2}, layoutScale_);
    readPatterns(kPatternFile, {std::begin(kSetGridSizes), std::end(kSetGridSizes)});
}

void VisioMotor3Test::generateMatrixPoints()
{
    const float dot = levelRow(testLevel).dotScale;
    modelGrid_.draw(this, dot, 0);
    // The copy grid's corner lies under the bottom-right button.
    const Rect button = continueFocus ? continueFocus->getBoundingBox() : Rect{};
    targetGrid_.draw(this, dot, 0, button);
}

void VisioMotor3Test::onNextIteration()
{
    setBottomButtonShown(false);
    closeDragging();
    if (currentIteration < iterations) {
        // Starts at 1 for the figure that is not scored; generateResults takes it off again.
        wellPlaced_ = 1;
        removePieces();
        noPattern_ = !choosePattern();
        if (!noPattern_) {
            generatePieces(
                kFigureColors, [](int n) { return Director::current()->getUniformRandom().rangeInt(0, n - 1); }, true);
            showTestPieces();
        }
        generateMatrixPoints();
    }
    GenericTest::onNextIteration();
    // A file with no pattern for this level: nothing to play.
    if (noPattern_ && currentIteration == 1) nextIteration();
}

// Does nothing until the count of well-placed pieces equals the number of figures, so it can be
// called after any move.
void VisioMotor3Test::calculateSolution()
{
    if (calculateNumPiecesOK() == getFigureCount()) {
        launchPositiveSound();
        launchPositiveVoice();
        setBottomButtonShown(false);
        closeDragging();
        nextIteration();
    }
}

void VisioMotor3Test::menuRightBottomCallback(Node*)
{
    // Ignores a press once dragging is closed, so the board can't be ended twice.
    if (!isDraggingAllowed()) return;
    closeDragging();
    nextIteration();
}

void VisioMotor3Test::generateResults()
{
    GenericTest::generateResults();
    // With no pattern loaded, the level's own figure count is used and all but one count as
    // omissions.
    const int figures = pattern_.empty() ? board_.figures : getFigureCount();
    hits = pattern_.empty() ? 0 : wellPlaced_ - 1;
    // With 5 figures and wellPlaced_ at 4, hits is 3, one omission is logged and the targets come
    // to 4.
    omissionFails = figures - 1 - hits;
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    effectiveTime = totalSpentTime;
    numberOfTargets = iterations * (figures - 1);
    averageReactionTime = hits > 0 ? totalSpentTime / static_cast<float>(hits) : totalSpentTime;
    result = calculateResult(0);
}

} // namespace exercises
