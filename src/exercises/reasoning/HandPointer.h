#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

namespace exercises {

// The hand of "hand.png" (libraryAuxiliar) that points with its fingertip, at
// the top centre of the picture: the keyboard pointer of the exercises that
// focus items with a hand, and the hand of their tutorials. It hangs below
// the point it shows, so the item's face stays readable.
class HandPointer : public engine::Sprite {
public:
    static constexpr int kZOrder = 100;
    static constexpr float kMoveSeconds = 0.1f;

    // Hidden, anchored at the fingertip.
    static engine::Ref<HandPointer> create();

    // Where the fingertip goes on `target`, in the space of `parent` (the
    // pointer's parent): a quarter of the target's height above its lower
    // edge, on its centre line.
    static engine::Vec2 spotOn(const engine::Node& target, const engine::Node& parent);

    // Moves onto the target in kMoveSeconds (the move before is dropped),
    // never so low that the hand leaves the screen.
    void pointAt(const engine::Node& target);
    // The same onto a spot of the parent's space; a hidden hand appears there.
    void pointAt(engine::Vec2 spot);
    // Points at an item centred at `centre` (the parent's space) from just
    // below its reach, so the hand covers none of it; from above, turned
    // over, where hanging below the hand would go past `bottom`.
    void pointFromBelow(engine::Vec2 centre, float reach, float bottom);
};

} // namespace exercises
