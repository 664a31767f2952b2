#pragma once

#include <vector>

#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

namespace exercises {

// The 4 × 4 board of the lit-cell exercises: the picture "4x4.png", open at
// its cells, with the lit cells ("white-box.png", one cell each) drawn behind
// it. A cell is (column, row), row 0 at the top; keyboard places count their
// rows from the bottom. Only the cells are hit by touches, never any other
// child (a focus frame), and a touch on a line between two cells finds one.
class CellBoard : public engine::Sprite {
public:
    static constexpr int kSide = 4;
    static constexpr int kLitTag = 500;
    // A cell found is retagged kFoundTag + the hits so far.
    static constexpr int kFoundTag = 1000;

    static engine::Ref<CellBoard> create();

    engine::Size cellSize() const { return cellSize_; }
    // The centre of cell (column, row) in the board's space.
    engine::Vec2 cellCentre(int column, int row) const;
    // The centre of the keyboard place (column, row counted from the bottom).
    engine::Vec2 placeCentre(int column, int rowFromBottom) const;

    // A cell tinted `colour` behind the picture, tagged kLitTag.
    engine::Sprite* addCell(int column, int row, engine::Color3B colour);
    void removeCells();
    const std::vector<engine::Ref<engine::Sprite>>& cells() const { return cells_; }
    // The cell under a screen point (the nearest of those holding it), or null.
    engine::Sprite* cellAt(engine::Vec2 world) const;
    // The cell at a keyboard place, or null.
    engine::Sprite* cellAtPlace(int column, int rowFromBottom) const;
    // Where a node of the board (a cell) is on the screen.
    engine::Vec2 worldPosition(const engine::Node* child) const;

    // Holds or lets go the board's and the cells' own actions (a pause holds
    // only the layer's).
    void holdCells(bool held);
    // The lit cells not found (faded out, or fading) fade back in.
    void showOmissions(float seconds);

private:
    engine::Size cellSize_;
    std::vector<engine::Ref<engine::Sprite>> cells_;
};

} // namespace exercises
