/*
 * Moves a hand and an outline together from piece to piece on the exercise's layer. attach must
 * come first, as it makes both nodes; until then showOn and setShown do nothing.
 */
#include "exercises/executive/TriangleFocus.h"

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

void TriangleFocus::attach(Node& layer, Vec2 centre)
{
    layer_ = &layer;
    hand_ = HandPointer::create();
    hand_->setPosition(centre);
    layer.addChild(hand_, HandPointer::kZOrder);
    // Nine-slice: the stroke and the corners keep their width at any size.
    frame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    frame_->setColor(framework::ui::kFocusBlue);
    frame_->setVisible(false);
    layer.addChild(frame_, kFrameZ);
}

void TriangleFocus::showOn(const TrianglePiece& piece, const Node& from, Size outline)
{
    if (!layer_) return;
    // The piece's position is in its parent's space, so it goes through world space into the
    // layer's.
    const Vec2 centre = layer_->convertToNodeSpace(from.convertToWorldSpace(piece.getPosition()));
    frame_->setContentSize(outline);
    // A hidden outline appears on the piece at once; a visible one glides over from the last
    // piece.
    if (!frame_->isVisible()) frame_->setPosition(centre);
    frame_->setVisible(true);
    // Drops a glide still running, so quick moves do not pull the outline two ways.
    frame_->stopAllActions();
    frame_->runAction(MoveTo::create(HandPointer::kMoveSeconds, centre));
    hand_->setScale(piece.getScale());
    const Vec2 bottom = layer_->convertToNodeSpace(Director::current()->getVisibleOrigin());
    hand_->pointFromBelow(centre, piece.reach(), bottom.y);
}

void TriangleFocus::setShown(bool shown)
{
    if (!hand_) return;
    hand_->setVisible(shown);
    frame_->setVisible(shown);
}

} // namespace exercises
