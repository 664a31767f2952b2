#pragma once

#include <span>

#include "engine/Ref.h"
#include "exercises/executive/TrianglePiece.h"

namespace exercises {

// One triangle of the matching exercise: complexity 1 carries a shape at the
// top, 2 one in each lower corner, 3 and 4 one in every corner (4: three
// different ones). Two triangles are the same when their codes are equal.
class ExecFuncs6Triangle : public TrianglePiece {
public:
    static constexpr PieceCorners kCorners{{150, 235}, {90, 115}, {210, 115}};

    static engine::Ref<ExecFuncs6Triangle> create(int code, int complexity);

    // The codes of a complexity (1 to 4), in code order; empty outside.
    static std::span<const PieceShapes> table(int complexity);
    static int codeCount(int complexity) { return static_cast<int>(table(complexity).size()); }

private:
    void initPrivate(int code, int complexity);
};

} // namespace exercises
