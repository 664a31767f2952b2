#pragma once

#include <span>

#include "engine/Ref.h"
#include "exercises/executive/TrianglePiece.h"

namespace exercises {

// One piece of the find-the-triangles grid, with this exercise's own code
// tables (no shape twice at complexity 2, no piece of one shape only at 3)
// and corner points. It remembers whether it has been answered.
class Perception6Triangle : public TrianglePiece {
public:
    static constexpr PieceCorners kCorners{{150, 235}, {90, 120}, {210, 120}};
    static constexpr const char* kCheckFrame = "check.png";
    static constexpr float kCheckFade = 0.5f;

    static engine::Ref<Perception6Triangle> create(int code, int complexity);

    static std::span<const PieceShapes> table(int complexity);
    static int codeCount(int complexity) { return static_cast<int>(table(complexity).size()); }

    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }

    // The tick of a right answer, fading in at the centre; turned by
    // -rotation so that it stands upright once the piece has turned to
    // `rotation`.
    void drawCheck(float rotation);
    engine::Sprite* getCheck() const { return check_.get(); }

private:
    void initPrivate(int code, int complexity);

    bool checked_ = false;
    engine::Ref<engine::Sprite> check_;
};

} // namespace exercises
