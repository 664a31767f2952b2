/*
 * Turns a card by rotating it edge-on, swapping its face and back children there and rotating on
 * until it lies flat. faceUp_ changes when a turn starts and backShowing_ at the swap, so the two
 * together tell a card that lies face-down from one still in the first half of a turn.
 */
#include "exercises/longterm/Card.h"

#include "engine/Audio.h"
#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

Ref<Card> Card::cardWithFile(const std::string& faceFrame, const std::string& backFrame)
{
    auto card = make<Card>();
    card->initWithFiles(faceFrame, backFrame);
    return card;
}

bool Card::initWithFiles(const std::string& faceFrame, const std::string& backFrame)
{
    const bool known = setSpriteFrame(backFrame);
    setCascadeOpacityEnabled(true);
    const Size s = getContentSize();
    // The faces are transparent round the picture: the plate under them keeps
    // the back the card itself draws from showing through.
    face_ = Sprite::createWithSpriteFrameName(kFrontFrame);
    face_->setCascadeOpacityEnabled(true);
    face_->setPosition(s.width / 2, s.height / 2);
    auto picture = Sprite::createWithSpriteFrameName(faceFrame);
    const Size plate = face_->getContentSize();
    picture->setPosition(plate.width / 2, plate.height / 2);
    face_->addChild(picture);
    face_->setVisible(false);
    addChild(face_);
    back_ = Sprite::createWithSpriteFrameName(backFrame);
    back_->setPosition(s.width / 2, s.height / 2);
    addChild(back_);
    backShowing_ = true;
    faceUp_ = false;
    // Turning does not clear this; the game does so through setNeverSeen.
    neverSeen_ = true;
    // Tells whether the back's frame was found; the face's frame has no part in it.
    return known;
}

void Card::turn()
{
    faceUp_ = !faceUp_;
    // A turn begun while the last one ends takes over from it.
    stopAllActions();
    // The second half starts at 270 degrees, not 90, so the new side comes round to 360
    // unmirrored. Both halves take 0.25 seconds.
    runAction(Sequence::create({Orbit::create(kHalfTurnSeconds, 0, 90), CallFunc::create([this] { changeFace(); }),
                                Orbit::create(kHalfTurnSeconds, 270, 90)}));
}

void Card::flip()
{
    if (onFlip_) onFlip_();
    turn();
    Audio::get().playEffect(framework::ui::kPageSound, false, 1.0f, 0.0f, 1.0f);
}

void Card::flipTutorial() { turn(); }

void Card::changeFace()
{
    const bool faceShown = !face_->isVisible();
    face_->setVisible(faceShown);
    back_->setVisible(!faceShown);
    backShowing_ = !faceShown;
}

} // namespace exercises
