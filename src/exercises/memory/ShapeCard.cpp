/*
 * Builds a card from stacked layers and turns it by squeezing its width to nothing, swapping the
 * visible layers and widening it again. The visibility of the shape sprite is the only record of
 * which side is up, so the turn, its sound and the face-up query all depend on it. A new card lies
 * face down, and the tick is a separate top layer that turning leaves alone.
 */
#include "exercises/memory/ShapeCard.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/actions/Actions.h"
#include "exercises/memory/Memory9Tables.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
namespace ui = framework::ui;

namespace {

constexpr float kTurnSeconds = 0.2f;
constexpr float kEmblemScale = 0.8f;

// Keeps a table index within 0 to n - 1: with n = 6, 7 becomes 5 and -1 becomes 0.
int clampIndex(int i, int n) { return std::clamp(i, 0, n - 1); }

} // namespace

Ref<ShapeCard> ShapeCard::create(int shape, int colour)
{
    auto card = make<ShapeCard>();
    card->initPrivate(shape, colour);
    return card;
}

ShapeCard::ShapeCard() = default;

bool ShapeCard::initPrivate(int shape, int colour)
{
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({kWidth, kHeight});
    // A card fading away takes everything on it along.
    setCascadeOpacityEnabled(true);
    const Vec2 centre{kWidth / 2, kHeight / 2};

    face_ = Scale9Fake::create();
    face_->setContentSize({kWidth, kHeight});
    face_->setColor(ui::kWhite);
    face_->setPosition(centre);
    face_->setVisible(false);
    addChild(face_, 0);

    shapeSprite_ = Sprite::createWithSpriteFrameName(kCardShapes[clampIndex(shape, 6)]);
    shapeSprite_->setPosition(centre);
    shapeSprite_->setVisible(false);
    addChild(shapeSprite_, 1);

    back_ = Scale9Fake::create();
    back_->setContentSize({kWidth, kHeight});
    back_->setColor(kCardBack);
    back_->setPosition(centre);
    addChild(back_, 2);
    // As a child of the back panel, the emblem appears and vanishes with it, so onFlip() need not
    // handle it.
    auto emblem = Sprite::createWithSpriteFrameName("icono.png");
    emblem->setScale(kEmblemScale);
    emblem->setPosition(centre);
    back_->addChild(emblem);

    hit_ = Sprite::createWithSpriteFrameName("hit.png");
    hit_->setPosition(centre);
    hit_->setVisible(false);
    addChild(hit_, 3);

    setShapeNumber(shape);
    setShapeColor(colour);
    return true;
}

void ShapeCard::setShapeNumber(int shape)
{
    // The number is stored unclamped, so the getter returns what was passed even when the picture
    // drawn is that of the nearest valid index.
    shape_ = shape;
    if (shapeSprite_) shapeSprite_->setSpriteFrame(kCardShapes[clampIndex(shape, 6)]);
}

void ShapeCard::setShapeColor(int colour)
{
    colour_ = colour;
    if (shapeSprite_) shapeSprite_->setColor(kCardColours[clampIndex(colour, 6)]);
}

bool ShapeCard::isFaceUp() const { return shapeSprite_->isVisible(); }

void ShapeCard::flip(float scale)
{
    // This must be tested before the turn runs, because onFlip() changes the answer halfway
    // through.
    if (!isFaceUp()) Audio::get().playEffect(ui::kPageSound, false, 1.0f, 0.0f, 1.0f);
    runAction(Sequence::create({ScaleTo::create(kTurnSeconds, 0, scale), CallFunc::create([this] { onFlip(); }),
                                ScaleTo::create(kTurnSeconds, scale, scale)}));
}

void ShapeCard::onFlip()
{
    const bool faceUp = isFaceUp();
    shapeSprite_->setVisible(!faceUp);
    face_->setVisible(!faceUp);
    back_->setVisible(faceUp);
}

void ShapeCard::showHit()
{
    // Stopping an earlier drop keeps two animations from pulling at the same mark. It then falls
    // from the top edge (85, 200) to the centre (85, 100) while shrinking from 2.5 to 1.2.
    hit_->stopAllActions();
    hit_->setVisible(true);
    hit_->setScale(2.5f);
    hit_->setPosition(kWidth / 2, kHeight);
    hit_->runAction(Spawn::create({ScaleTo::create(0.3f, 1.2f), JumpTo::create(0.3f, {kWidth / 2, kHeight / 2}, 30, 1)}));
}

void ShapeCard::hideHit()
{
    hit_->stopAllActions();
    hit_->setVisible(false);
}

} // namespace exercises
