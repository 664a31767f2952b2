#pragma once

#include "engine/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows part of a sprite by percentage: a pie from 12 o'clock (clockwise, or
// anticlockwise when reversed) or a bar growing from a midpoint. The sprite
// is drawn in this node's space (its own position and transform are not
// used); its colour and opacity multiply with this node's.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static Ref<ProgressTimer> create(Ref<Sprite> sprite);
    explicit ProgressTimer(Ref<Sprite> sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setReverseDirection(bool on) { reverse_ = on; }
    bool isReverseDirection() const { return reverse_; }
    // Radial: the pie's centre. Bar: where the bar starts, as fractions of the size.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar: 1 on an axis grows the bar along it, 0 keeps it full there.
    void setBarChangeRate(Vec2 r) { barRate_ = r; }
    Vec2 getBarChangeRate() const { return barRate_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Ref<Sprite> sprite);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color4B vertexColor() const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percent_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barRate_{1, 1};
};

} // namespace engine
