#pragma once

#include <optional>
#include <utility>

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace exercises {

// The dot grid of the pattern exercises: dot (column i, row j) lies at the
// grid's origin + (−100 − spacing·i, 300 − spacing·j), the origin being the
// window centre (moved right by half the window for a copy grid). Column 0
// is the one nearest the origin's x, row 0 the top one. On a window shorter
// than the 1080 design height the whole layout (offsets, spacing, and the
// figures with it) shrinks by layoutScale() so the grid stays under the
// title bar.
class DotGrid {
public:
    static constexpr float kDesignHeight = 1080;
    static constexpr const char* kDotFrame = "white-circle.png";

    static float layoutScale(const engine::Size& visible);

    DotGrid() = default;
    DotGrid(int size, float spacing, engine::Vec2 origin, float layoutScale = 1);

    int size() const { return size_; }
    // Between neighbouring dots, as drawn.
    float spacing() const { return spacing_ * scale_; }
    float layoutScale() const { return scale_; }
    engine::Vec2 point(int column, int row) const;
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < size_ && row < size_; }

    // The first dot, scanning columns then rows, no farther than `reach`
    // from `p` in x and in y; nothing when none is.
    std::optional<std::pair<int, int>> dotWithin(engine::Vec2 p, float reach) const;
    // The dot nearest `p`.
    std::pair<int, int> nearestDot(engine::Vec2 p) const;

    // Draws every dot as "white-circle.png" tinted black at `dotScale` into
    // `parent` at depth `z`, replacing what this grid drew before; dots that
    // `hiddenBy` covers (a button over the grid's corner) are left out.
    void draw(engine::Node* parent, float dotScale, int z, const engine::Rect& hiddenBy = {});
    engine::Node* dots() const { return dots_.get(); }

private:
    int size_ = 0;
    float spacing_ = 0;
    engine::Vec2 origin_;
    float scale_ = 1;
    engine::Ref<engine::Node> dots_;
};

} // namespace exercises
