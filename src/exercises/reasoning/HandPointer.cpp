/*
 * Moves a hand picture so that its fingertip, which is its anchor point, lands on a spot. The
 * overloads of pointAt share one tagged move, so a new target replaces the move under way.
 */
#include "exercises/reasoning/HandPointer.h"

#include <algorithm>

#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

namespace {
constexpr int kMoveTag = 5101;
}

Ref<HandPointer> HandPointer::create()
{
    auto hand = make<HandPointer>();
    hand->setSpriteFrame("hand.png");
    hand->setAnchorPoint({0.5f, 1.0f});
    hand->setVisible(false);
    return hand;
}

Vec2 HandPointer::spotOn(const Node& target, const Node& parent)
{
    const Size s = target.getContentSize();
    return parent.convertToNodeSpace(target.convertToWorldSpace({s.width / 2, s.height / 4}));
}

void HandPointer::pointAt(const Node& target)
{
    if (!getParent()) return;
    // Two moves running together would both set the position.
    stopActionByTag(kMoveTag);
    Vec2 spot = spotOn(target, *getParent());
    // An item near the bottom edge is pointed at higher up: the hand hangs
    // below the point and stays on the screen.
    const float floor = getParent()->convertToNodeSpace({0, 0}).y + getContentSize().height * getScaleY();
    spot.y = std::max(spot.y, floor);
    auto move = MoveTo::create(kMoveSeconds, spot);
    move->setTag(kMoveTag);
    runAction(move);
}

void HandPointer::pointFromBelow(Vec2 centre, float reach, float bottom)
{
    const float length = getContentSize().height * getScaleY();
    // With centre.y 100, reach 40, a hand 80 long and bottom 0, the hand would end at -20, so it
    // is turned over and points from 140.
    const bool over = centre.y - reach - length < bottom;
    setRotation(over ? 180.0f : 0.0f);
    pointAt(centre + Vec2{0, over ? reach : -reach});
}

void HandPointer::pointAt(Vec2 spot)
{
    // A hidden hand is put on the spot at once, so it does not slide in from its old place.
    if (!isVisible()) {
        setPosition(spot);
        setVisible(true);
    }
    stopActionByTag(kMoveTag);
    auto move = MoveTo::create(kMoveSeconds, spot);
    move->setTag(kMoveTag);
    runAction(move);
}

} // namespace exercises
