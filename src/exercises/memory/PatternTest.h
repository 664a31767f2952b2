#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Color3B.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/memory/DotGrid.h"
#include "exercises/memory/PatternFile.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"

namespace exercises {

// What the pattern exercises share: a pattern of tinted figures drawn from a
// pattern file stands on a dot grid on the left (the models), and movable
// copies of them (the pieces, then any distractors) are dragged onto the
// dots of a target grid: the same grid (rebuilding from memory) or one on the
// right (copying). One piece, the reference, already sits where it belongs;
// a piece is well placed when its offset from the reference is its model's
// offset from the reference's model. Each exercise sets the board up from
// its level and says when it is solved and how it scores.
//
// Keys: the arrows walk a blue focus over the movable pieces (past the last
// to the bottom-right button), Enter lifts the focused piece onto the target
// grid, the arrows then move it dot by dot (right past column 0 puts it back
// where it lay) and Enter drops it as a finger would.
class PatternTest : public framework::GenericTest {
public:
    static constexpr int kReferenceTag = 1000;
    // A piece is placed at random this many times at most before it takes
    // the middle of the free area.
    static constexpr int kPlacementTries = 60;
    static constexpr float kFadeSeconds = 0.25f;

    // What a level asks of the board.
    struct Board {
        int set = 0;
        int figures = 0;      // the figure count of the patterns drawn
        int distractors = 0;
        int gridSize = 8;
        float spacing = 100;
        float snapReach = 50;      // a drop this near a dot (x and y) snaps to it
        float matchTolerance = 10; // well placed within this in x and y
    };

    // The usable patterns of `set` with `figures` figures, or of the nearest
    // lower set that has some; the set used goes to `used` (−1: none).
    static const std::vector<PatternFile::Pattern>* patternsFor(const PatternFile& file, int set, int figures,
                                                                int* used = nullptr);

    bool onPieceTouchBegan(engine::Touch* touch, engine::Event* event, engine::Sprite* piece);
    void onPieceTouchMoved(engine::Touch* touch, engine::Event* event);
    void onPieceTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void onEnterTransitionDidFinish() override;

    // --- what tests look at -------------------------------------------------
    const Board& getBoard() const { return board_; }
    const PatternFile& getPatternFile() const { return patterns_; }
    const PatternFile::Pattern& getPattern() const { return pattern_; }
    const std::vector<engine::Ref<engine::Sprite>>& getModels() const { return models_; }
    // The pattern's pieces first, then the distractors.
    const std::vector<engine::Ref<engine::Sprite>>& getPieces() const { return pieces_; }
    int getReferenceIndex() const { return reference_; }
    int getFigureCount() const { return static_cast<int>(pattern_.size()); }
    bool isDraggingAllowed() const { return dragging_; }
    int getWellPlaced() const { return wellPlaced_; }
    const DotGrid& getModelGrid() const { return modelGrid_; }
    const DotGrid& getTargetGrid() const { return targetGrid_; }
    // Where pattern piece i belongs now (the reference's place plus its
    // model's offset).
    engine::Vec2 targetOf(int i) const;
    bool isWellPlaced(int i) const;
    // The right half below the title bar, clear of the bottom-right button.
    engine::Rect freeArea() const;
    // Whether a piece at `position` lies wholly inside the right half below
    // the title bar.
    bool positionIsInsideMiddleRigthScreen(const engine::Sprite* piece, engine::Vec2 position) const;
    int getCarried() const { return carried_; }
    const framework::KeyFocus& getFocus() const { return focus_; }

protected:
    // Set-up shared by both: the atlas, the key listener, the focus; call
    // from init() after initUICommons(). Input stays off until the scene is in.
    void initBoard();
    // Reads `file` with the frames that exist and the figures that fit the
    // right half; `gridSizes` per set.
    void readPatterns(const char* file, std::vector<int> gridSizes);
    // Draws a pattern of board_'s count; false (logged) when the file has
    // none for this set or any lower one.
    bool choosePattern();
    // Models and pieces of the chosen pattern: colours from `colours`, the
    // reference drawn by `pickReference(figures)`, distractors in colours no pattern
    // piece has; the pieces placed on the right and left transparent when
    // `hidden`.
    void generatePieces(std::span<const engine::Color3B> colours, const std::function<int(int)>& pickReference,
                        bool hidden);
    void removePieces();
    void calculateRigthPiecePosition(engine::Sprite* piece);
    // Snaps a dropped piece to the first target dot within reach.
    void calculateTheNearestRightPoint(engine::Sprite* piece);
    // Counts the well-placed pattern pieces (the reference counts itself),
    // with an "H" when the count grew and an "F" when it shrank.
    int calculateNumPiecesOK();
    int calculateNumDistractorsOK() const;
    // The pieces fade in and dragging opens, with the stopwatch and the
    // bottom-right button.
    void showTestPieces();
    // Ends dragging and any carrying by key.
    void closeDragging();
    // After every drop.
    virtual void calculateSolution() = 0;
    // Half extents of a piece as drawn (turned), for placing it.
    static engine::Vec2 halfExtents(const engine::Sprite* piece);
    static engine::Vec2 halfExtents(const PatternFigure& figure, engine::Size frame, float layoutScale);

    // A drag of the first piece not yet where it belongs (a distractor out
    // of the right half back to where it lay), while dragging is open.
    std::optional<framework::Answer> rightAnswer() const override;

    PatternFile patterns_;
    Board board_;
    PatternFile::Pattern pattern_;
    DotGrid modelGrid_;
    DotGrid targetGrid_;
    float layoutScale_ = 1;
    std::vector<engine::Ref<engine::Sprite>> models_;
    std::vector<engine::Ref<engine::Sprite>> pieces_;
    std::vector<engine::Vec2> homes_;  // where each piece was laid out
    int reference_ = -1;
    engine::Sprite* dragged_ = nullptr;
    engine::Vec2 lastTouch_;
    bool dragging_ = false;
    int wellPlaced_ = 1;

private:
    int pieceIndex(const engine::Sprite* piece) const;
    int nearestHolding(engine::Vec2 p) const;
    void dropPiece(engine::Sprite* piece);
    void refreshFocus();
    void carryKey(engine::KeyCode key);

    engine::Ref<engine::EventListenerTouchOneByOne> pieceListener_;
    framework::KeyFocus focus_;
    std::vector<int> focusPieces_;  // piece index of each focus place
    int carried_ = -1;
    std::pair<int, int> carriedDot_{0, 0};
};

} // namespace exercises
