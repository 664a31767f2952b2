/*
 * Turns a photo card by squeezing its width to nothing, swapping the sides there and widening it
 * again. The face sprite's visibility is the record of which side is up, and onFlip changes it
 * together with touchable_. The flip runs on the card and the tick's landing on the tick sprite,
 * each under its own tag so that it can be stopped alone.
 */
#include "exercises/executive/TouchablePhoto.h"

#include "engine/Audio.h"
#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

namespace {
constexpr int kHitTag = 8102;
constexpr float kHitSeconds = 0.3f;
}

Ref<TouchablePhoto> TouchablePhoto::create(const std::string& photoName, float scale)
{
    auto photo = make<TouchablePhoto>();
    photo->initPrivate(photoName, scale);
    return photo;
}

void TouchablePhoto::initPrivate(const std::string& photoName, float scale)
{
    photoName_ = photoName;
    face_ = Sprite::createWithSpriteFrameName(photoName);
    back_ = Sprite::createWithSpriteFrameName("photoBG.png");
    hit_ = Sprite::createWithSpriteFrameName("hit.png");
    const Size s = face_->getContentSize();
    setContentSize(s);
    setAnchorPoint({0.5f, 0.5f});
    for (Sprite* sprite : {face_.get(), back_.get(), hit_.get()}) {
        sprite->setPosition(s.width / 2, s.height / 2);
        addChild(sprite);
    }
    back_->setColor(kBackTint);
    face_->setVisible(false);
    hit_->setVisible(false);
    setScale(scale);
    correct_ = false;
}

void TouchablePhoto::flip(float scale)
{
    // The page sounds only when the face is about to come up; turning back is silent.
    if (!face_->isVisible()) Audio::get().playEffect(framework::ui::kPageSound, false, 1.0f, 0.0f, 1.0f);
    auto turn = Sequence::create({ScaleTo::create(kHalfFlipSeconds, 0.0f, scale), CallFunc::create([this] { onFlip(); }),
                                  ScaleTo::create(kHalfFlipSeconds, scale)});
    turn->setTag(kFlipTag);
    runAction(turn);
}

void TouchablePhoto::onFlip()
{
    const bool faceUp = face_->isVisible();
    face_->setVisible(!faceUp);
    back_->setVisible(faceUp);
    // Changes at the edge, 0.2 seconds into the 0.4 second flip, not at its end.
    touchable_ = !faceUp;
}

void TouchablePhoto::turnFaceDown(float scale)
{
    // Must come before the test of the face: a dropped flip can no longer swap the sides
    // afterwards.
    stopActionByTag(kFlipTag);
    touchable_ = false;
    if (face_->isVisible()) {
        flip(scale);
        return;
    }
    // A flip stopped before its middle leaves the card narrowed, so the full width is put back.
    setScale(scale);
}

void TouchablePhoto::showHit()
{
    const Size s = getContentSize();
    // A tick shown again starts over from its large size instead of running two landings at once.
    hit_->stopActionByTag(kHitTag);
    hit_->setVisible(true);
    hit_->setScale(2.5f);
    // The tick lands on the photo's middle; the sprite's own anchor is its centre.
    auto land = Spawn::create(ScaleTo::create(kHitSeconds, 1.2f),
                              JumpTo::create(kHitSeconds, {s.width / 2, s.height / 2}, 30, 1));
    land->setTag(kHitTag);
    hit_->runAction(land);
}

void TouchablePhoto::hideHit()
{
    hit_->stopActionByTag(kHitTag);
    hit_->setVisible(false);
    const Size s = getContentSize();
    // A landing stopped in mid-jump would leave the tick off the middle.
    hit_->setPosition(s.width / 2, s.height / 2);
}

} // namespace exercises
