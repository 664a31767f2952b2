#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

namespace exercises {

// The small shapes a triangle piece carries in its corners ("Triangles.plist").
enum class InnerShape : uint8_t { None, Triangle, Circle, Star, Moon };

// What one piece code shows: a shape (or none) in each corner.
struct PieceShapes {
    InnerShape top, lowerLeft, lowerRight;
    constexpr bool operator==(const PieceShapes&) const = default;
};

// Where the shapes sit on "baseTriangle.png" (its own coordinates).
struct PieceCorners {
    engine::Vec2 top, lowerLeft, lowerRight;
};

// One triangle piece of "Triangles.plist": the empty base with the inner
// shapes of its code at the corner points. The triangle exercises each keep
// their own code tables and corner points and derive from this.
class TrianglePiece : public engine::Sprite {
public:
    static constexpr const char* kBaseFrame = "baseTriangle.png";
    static const char* frameOf(InnerShape shape);

    int getPieceCode() const { return pieceCode_; }
    const PieceShapes& getShapes() const { return shapes_; }

    // The code's shapes in a table, or no shape at all for a code outside it.
    static PieceShapes shapesIn(std::span<const PieceShapes> table, int code);
    // An exercise's table of a complexity (1 to the number of tables); empty
    // outside.
    static std::span<const PieceShapes> ofComplexity(std::span<const std::span<const PieceShapes>> tables,
                                                     int complexity)
    {
        if (complexity < 1 || complexity > static_cast<int>(tables.size())) return {};
        return tables[static_cast<size_t>(complexity - 1)];
    }

    // Whether the piece's frame, centred on its position (scaled with the
    // piece, or at its own size), holds `p` (in the parent's space).
    bool boxHolds(engine::Vec2 p, bool scaled) const;

    // The piece one touch at `p` chooses: of those whose box holds it, the
    // one with the nearest centre, so that where the boxes of neighbours
    // overlap one touch still chooses one piece; -1 for none.
    template <class Piece>
    static int nearestHolding(const std::vector<engine::Ref<Piece>>& pieces, engine::Vec2 p, bool scaled)
    {
        int chosen = -1;
        float nearest = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i]->boxHolds(p, scaled)) continue;
            const float d = p.distance(pieces[i]->getPosition());
            if (chosen < 0 || d < nearest) {
                chosen = static_cast<int>(i);
                nearest = d;
            }
        }
        return chosen;
    }

    // How far a turned piece reaches from its centre: half its frame, scaled.
    float reach() const { return 0.5f * getContentSize().height * getScaleY(); }

protected:
    // The base frame, opacity cascading to the shapes, the code's shapes.
    void build(int code, const PieceShapes& shapes, const PieceCorners& corners);

private:
    int pieceCode_ = 0;
    PieceShapes shapes_{};
};

} // namespace exercises
