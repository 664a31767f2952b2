#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// One turnable card of the shape N-back: face down it shows its back panel
// with the emblem, face up a coloured shape on a white face. Placed by its
// centre; its size is that of the back panel.
class ShapeCard : public engine::Node {
public:
    static constexpr float kWidth = 170, kHeight = 200;

    static engine::Ref<ShapeCard> create(int shape, int colour);
    ShapeCard();

    bool initPrivate(int shape, int colour);
    // Turns the card over: its width shrinks to 0 and grows back to `scale`
    // (0.2 s each); a card that starts face down rustles.
    void flip(float scale);
    // Swaps face and back at the middle of a turn.
    void onFlip();
    // The tick of a right answer drops onto the card.
    void showHit();
    void hideHit();

    bool isFaceUp() const;
    engine::Sprite* getHitMark() const { return hit_.get(); }

    virtual bool getIsCorrect() const { return isCorrect_; }
    virtual void setIsCorrect(bool on) { isCorrect_ = on; }
    virtual int getOffset() const { return offset_; }
    virtual void setOffset(int offset) { offset_ = offset; }
    virtual int getShapeNumber() const { return shape_; }
    virtual void setShapeNumber(int shape);
    virtual int getShapeColor() const { return colour_; }
    virtual void setShapeColor(int colour);

private:
    int shape_ = 0;
    int colour_ = 0;
    bool isCorrect_ = false;
    int offset_ = 0;
    engine::Ref<framework::Scale9Fake> face_;
    engine::Ref<engine::Sprite> shapeSprite_;
    engine::Ref<framework::Scale9Fake> back_;
    engine::Ref<engine::Sprite> hit_;
};

} // namespace exercises
