#pragma once

#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "exercises/executive/ExecFuncs6Triangle.h"
#include "exercises/executive/TriangleFocus.h"
#include "framework/GenericTest.h"

namespace exercises {

// Triangle matching: a model triangle with one to three small shapes in its
// corners is shown large for a few seconds and hidden; then several such
// triangles fly in, scattered and turned, and the user touches the one like
// the model (or walks a hand over them with the arrows and presses Enter).
// The model then comes back large in the middle. Four trials. Executive
// function number 6, exercise ID 78.
class ExecFuncs6Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 78;
    static constexpr int kTrials = 4;
    static constexpr float kCellMargin = 60;      // added to the triangle's width
    static constexpr float kModelScale = 1.5f;    // the model while it is learnt
    static constexpr float kSolutionScale = 2.0f;
    static constexpr float kWrongScale = 0.8f;    // a wrong pick beside the solution
    static constexpr float kSolutionSeconds = 2;  // the solution on screen
    static constexpr float kDimmed = 125;
    static constexpr int kRejectedDraws = 200;    // before all points are drawn again
    static constexpr int kRandomRestarts = 3;     // before the points take grid cells
    static constexpr float kKeyLockSeconds = 0.1f;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void timer(float dt) override;

    void initElements();
    void posElements();
    void hideElements();
    void runAudio2();
    void waitAudio2(float dt);
    void showElements();
    void secondPhase();
    void manageResponse(bool correct);
    void showSolution();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;
    void activateKeyListener(float dt);

    // Where the triangles are to stand in a panel: points at least a cell
    // apart on one axis, drawn at random; after kRandomRestarts rounds of
    // kRejectedDraws rejections, shuffled cells of a grid that fits the panel,
    // with the cell shrunk only when even such a grid cannot hold them all.
    struct Placement {
        std::vector<engine::Vec2> points;
        float cell = 0;  // the cell the points keep apart (smaller than asked when shrunk)
        bool grid = false;
        int restarts = 0;
    };
    static Placement placePoints(engine::Size panel, float cell, int count);

    // The focus walk: from points[from], the nearest point whose offset lies
    // mostly along the direction (left: smaller x and |dx| > |dy|; up: larger
    // y and |dy| > |dx|), distances kept as whole numbers from 10000 down;
    // `from` itself when there is none.
    enum class Direction { Left, Right, Up, Down };
    static int nextElement(const std::vector<engine::Vec2>& points, int from, Direction direction);

    // --- what tests look at -------------------------------------------------
    int getTriangleCount() const { return triangleCount_; }
    int getComplexity() const { return complexity_; }
    float getLevelScale() const { return levelScale_; }
    float getPieceScale() const { return pieceScale_; }
    float getModelTime() const { return modelTime_; }
    float getAnswerTime() const { return answerTime_; }
    int getTargetCode() const { return targetCode_; }
    const std::vector<engine::Ref<ExecFuncs6Triangle>>& getTriangles() const { return triangles_; }
    const Placement& getPlacement() const { return placement_; }
    engine::Layer* getPlayPanel() const { return playPanel_.get(); }
    engine::Sprite* getHand() const { return pointer_.getHand(); }
    engine::Node* getFocusFrame() const { return pointer_.getFrame(); }
    int getFocus() const { return focus_; }
    bool isMemorising() const { return memorising_; }
    bool areTouchesOn() const { return touchesOn_; }
    // From secondPhase until an answer, the button or the end of the answer time.
    bool isAnswerOpen() const { return touchesOn_ && !memorising_; }
    // Where a triangle stands on the screen.
    engine::Vec2 screenPositionOf(int index) const;
    // The triangle a touch at `p` chooses: of those whose unscaled box holds
    // it, the one with the nearest centre; -1 for none.
    int triangleAt(engine::Vec2 p) const;

protected:
    void onNextIteration() override;
    // A tap on the triangle like the model while answers are open.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void choose(int index, bool byKey);
    void focusOn(int index);
    std::vector<engine::Vec2> trianglePoints() const;
    int edgeTriangle(bool leftmost) const;

    int triangleCount_ = 0, complexity_ = 1;
    float levelScale_ = 1, pieceScale_ = 1, modelTime_ = 0, answerTime_ = 0;
    int targetCode_ = 0;
    std::vector<engine::Ref<ExecFuncs6Triangle>> triangles_;
    Placement placement_;
    engine::Ref<engine::Layer> playPanel_;
    TriangleFocus pointer_;
    int focus_ = -1;
    bool touchesOn_ = false;
    bool memorising_ = true;
};

} // namespace exercises
