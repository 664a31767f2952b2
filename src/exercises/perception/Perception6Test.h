#pragma once

#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "exercises/perception/Perception6Triangle.h"
#include "exercises/executive/TriangleFocus.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Find the triangles like the model: a model triangle with one to three
// small shapes in its corners is shown large, then set aside on the right;
// a grid of such triangles, each turned at random, fades in, and the user
// touches every one like the model (or walks a hand over them with the
// arrows and presses Enter), with three wrong touches allowed. At the higher
// levels many of the others are the model's mirror image (its two lower
// shapes swapped). Perception numbers 5 and 6; it reports exercise ID 80.
class Perception6Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 80;
    static constexpr int kChances = 3;
    static constexpr float kTrialSeconds = 60;
    static constexpr float kTargetChance = 0.3f;
    static constexpr float kModelScale = 1.5f, kAsideScale = 0.8f;
    static constexpr float kModelShown = 2.0f, kModelMove = 0.5f;
    static constexpr float kEndDelay = 2.0f;
    static constexpr float kKeyLockSeconds = 0.1f;
    static constexpr unsigned char kWrongOpacity = 150;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    int findReverseFigureCode();
    void posElements();
    void posModel();
    void showGameLayer();
    void manageResponse(bool right);
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void activateKeyListener(float dt);

    // The first code, in table order, whose lower corners carry the model's
    // swapped (the top is not compared); none at complexity 1, which has no
    // lower shapes, or when the table has no such code.
    static std::optional<int> mirrorOf(int targetCode, int complexity);

    // --- what tests look at -------------------------------------------------
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getComplexity() const { return complexity_; }
    float getLevelScale() const { return levelScale_; }
    float getMirrorChance() const { return mirrorChance_; }
    // The scale the pieces take: the level's, or less where a turned piece
    // would not fit its cell.
    float getPieceScale() const { return pieceScale_; }
    int getTargetCode() const { return targetCode_; }
    float getModelRotation() const { return modelRotation_; }
    Perception6Triangle* getModel() const { return model_.get(); }
    framework::Scale9Fake* getModelFrame() const { return modelFrame_.get(); }
    const std::vector<engine::Ref<Perception6Triangle>>& getPieces() const { return pieces_; }
    engine::Layer* getPlayPanel() const { return playPanel_.get(); }
    framework::Scale9Fake* getChancesPanel() const { return chancesPanel_.get(); }
    engine::Label* getChancesLabel() const { return chancesLabel_.get(); }
    engine::Sprite* getHand() const { return pointer_.getHand(); }
    engine::Node* getFocusFrame() const { return pointer_.getFrame(); }
    int getFocus() const { return focus_; }
    // Grids thrown away because they held no target.
    int getRefills() const { return refills_; }
    bool isAccepting() const { return accepting_ && !keyLocked_; }
    engine::Vec2 screenPositionOf(int index) const;
    // The piece a touch at `p` answers: of those whose rectangle holds it,
    // the one with the nearest centre (answered or not); -1 for none.
    int pieceAt(engine::Vec2 p) const;

protected:
    void onNextIteration() override;
    // A tap on the first piece like the model not yet answered.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    void buildChancesPanel();
    void answerPiece(int index);
    void focusOn(int index);
    int drawIndex(int n) const;
    std::vector<engine::Vec2> piecePoints() const;

    int columns_ = 0, rows_ = 0, complexity_ = 1;
    float levelScale_ = 1, mirrorChance_ = 0, pieceScale_ = 1;
    int targetCode_ = 0;
    float modelRotation_ = 0;
    engine::Ref<Perception6Triangle> model_;
    engine::Ref<framework::Scale9Fake> modelFrame_;
    std::vector<engine::Ref<Perception6Triangle>> pieces_;
    engine::Ref<engine::Layer> playPanel_;
    engine::Ref<framework::Scale9Fake> chancesPanel_;
    engine::Ref<engine::Label> chancesLabel_;
    TriangleFocus pointer_;
    int focus_ = -1;
    int refills_ = 0;
    bool accepting_ = false;
    bool keyLocked_ = false;
};

} // namespace exercises
