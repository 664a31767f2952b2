#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/memory/ColorFigure.h"
#include "exercises/memory/Memory20Tables.h"
#include "exercises/memory/PatternFile.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"

namespace exercises {

// Pattern recolouring from memory. A pattern of coloured figures shows on the
// left half for 10 s (or until a touch when self-administered); then the
// figures turn white and the user paints each back by dragging a colour from
// the 3 × 3 palette on the right onto it. It ends when every figure is right,
// by the bottom-right button or when the time runs out. Memory exercise 20,
// reported as exercise 68.
//
// Keys: the arrows walk the palette and Enter picks the colour up; the
// arrows then walk the figures (the colour goes along) and Enter drops it.
class Memory20Test : public framework::GenericTest {
public:
    // The pattern a level plays: uniform among the set's patterns of the
    // level's figure count; a set missing or without one gives way to the
    // nearest lower set that has one. Empty when no set has one.
    static std::vector<PatternFigure> choosePattern(const PatternFile& file, int set, int figures);

    Memory20Test();
    ~Memory20Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    bool generatePieces();
    void hideTestPieces();
    void showTestPieces();
    int calculateNumPiecesOK() const;
    int calculateOmissions();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const PatternRecolourLevel& getLevel() const { return *level_; }
    const PatternFile& getPatterns() const { return patterns_; }
    const std::vector<engine::Ref<ColorFigure>>& getFigures() const { return figures_; }
    const std::vector<engine::Ref<engine::Sprite>>& getPalette() const { return palette_; }
    engine::Sprite* getDragToken() const { return token_.get(); }
    bool isAnswerPhase() const { return answerPhase_; }
    bool isWaitingForTouch() const { return waitingForTouch_; }
    float getPresentationTotal() const { return presentationTotal_; }
    const framework::KeyFocus& getKeyFocus() const { return keyFocus_; }
    // Where figure (column, row) of the grid sits on the screen.
    engine::Vec2 gridPoint(int column, int row) const;

protected:
    void onNextIteration() override;
    // In the answer phase: a drag from the palette box of a figure not yet
    // right onto that figure.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kHideKey = "hideTestPieces";
    static constexpr const char* kEmptyEndKey = "noPattern";

    void buildPalette();
    void pickUp(int box);
    void drop(engine::Vec2 at);
    // The colour held goes back to the palette, painting nothing.
    void dropNothing();
    void endAnswers();
    void focusPalette(int box);
    void focusFigures();
    // The colour carried by keys shown by figure i.
    void carryOver(int figure);
    // The palette box whose rectangle holds `p`, or −1.
    int paletteBoxAt(engine::Vec2 p) const;
    // A point of figure i that no other figure covers (its centre if none).
    engine::Vec2 dropPointOf(size_t i) const;

    const PatternRecolourLevel* level_ = nullptr;
    PatternFile patterns_;
    std::vector<engine::Ref<ColorFigure>> figures_;
    std::vector<engine::Ref<engine::Sprite>> palette_;
    engine::Ref<engine::Sprite> token_;
    engine::Vec2 lastTouch_;
    int tokenColor_ = -1;
    bool answerPhase_ = false;
    bool dragging_ = false;
    // The colour goes with the key focus, not with a finger.
    bool carriedByKey_ = false;
    bool waitingForTouch_ = false;
    float presentationTotal_ = 0;
    // The figures the pattern brings: every count follows it.
    int figureCount_ = 0;

    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    framework::KeyFocus keyFocus_;
};

} // namespace exercises
