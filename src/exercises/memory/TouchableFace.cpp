/*
 * Shows a photo that can be turned over to a tinted back, both centred on the same point of one
 * node. The photo's visibility tells which side is up, and each turn swaps the two sides at its
 * midpoint.
 */
#include "exercises/memory/TouchableFace.h"

#include "engine/actions/Actions.h"
#include "exercises/executive/TouchablePhoto.h"

namespace exercises {

using namespace engine;

Ref<TouchableFace> TouchableFace::create(const std::string& photoName, float scale)
{
    auto face = make<TouchableFace>();
    face->initPrivate(photoName, scale);
    return face;
}

void TouchableFace::initPrivate(const std::string& photoName, float scale)
{
    photoName_ = photoName;
    photo_ = Sprite::createWithSpriteFrameName(photoName);
    back_ = Sprite::createWithSpriteFrameName("photoBG.png");
    setContentSize(photo_->getContentSize());
    for (Sprite* s : {photo_.get(), back_.get()}) {
        s->setPosition(0, 0);
        addChild(s);
    }
    // The same slate back as the new-photo cards.
    back_->setColor(TouchablePhoto::kBackTint);
    back_->setVisible(false);
    setScale(scale);
}

void TouchableFace::flip(float scale)
{
    // Only the width goes to 0 while the height stays at `scale`, so the swap happens when nothing
    // can be seen.
    runAction(Sequence::create({ScaleTo::create(kHalfFlipSeconds, 0.0f, scale), CallFunc::create([this] { onFlip(); }),
                                ScaleTo::create(kHalfFlipSeconds, scale)}));
}

void TouchableFace::onFlip()
{
    if (photo_->isVisible()) {
        photo_->setVisible(false);
        back_->setVisible(true);
        // A caption child is optional; turning face up again leaves its visibility untouched.
        if (Node* caption = getChildByTag(kCaptionTag)) caption->setVisible(false);
    } else {
        photo_->setVisible(true);
        back_->setVisible(false);
    }
}

} // namespace exercises
