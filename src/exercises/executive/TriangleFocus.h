#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/render/Scale9Sprite.h"
#include "exercises/executive/TrianglePiece.h"
#include "exercises/reasoning/HandPointer.h"

namespace exercises {

// The keyboard focus of the triangle exercises: the hand pointing at the
// focused piece from just outside its reach, so it covers none of its
// shapes, and a blue outline round the piece's place, so that the hand's
// fingertip, which may come near a neighbour, never leaves a doubt.
class TriangleFocus {
public:
    static constexpr int kFrameZ = 4;

    // Both hidden, on `layer` (the exercise's), the hand at its centre.
    void attach(engine::Node& layer, engine::Vec2 centre);

    // Onto `piece` (in `from`'s space), the outline `outline` in size, in
    // kMoveSeconds; shown when hidden.
    void showOn(const TrianglePiece& piece, const engine::Node& from, engine::Size outline);
    void setShown(bool shown);
    bool isShown() const { return hand_ && hand_->isVisible(); }

    HandPointer* getHand() const { return hand_.get(); }
    engine::Scale9Sprite* getFrame() const { return frame_.get(); }

private:
    engine::Node* layer_ = nullptr;
    engine::Ref<HandPointer> hand_;
    engine::Ref<engine::Scale9Sprite> frame_;
};

} // namespace exercises
