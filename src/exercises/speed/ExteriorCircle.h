#pragma once

#include <functional>
#include <string>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One of the eight circles of the matching-picture row: an off frame
// ("circleOff.png") that lights up ("circleOn.png") for a moment when
// touched, and maybe an object's picture. It hears touches of its own while
// switched on (activateTouch) and reports a touch inside its scaled bounds.
class ExteriorCircle : public engine::Node {
public:
    static constexpr int kImageTag = 100;
    static constexpr float kImageScale = 0.6f;
    static constexpr float kLitSeconds = 0.3f;

    static engine::Ref<ExteriorCircle> create();
    ExteriorCircle();

    virtual bool getCorrect() const { return correct_; }
    virtual void setCorrect(bool on) { correct_ = on; }
    virtual bool getHasImage() const { return hasImage_; }
    virtual void setHasImage(bool on) { hasImage_ = on; }

    void activateTouch(bool on);
    bool isTouchActive() const { return listener_ && listener_->isEnabled(); }
    // The object's picture, hidden until the exercise shows it.
    void setImage(const std::string& name);
    void clearImage();
    engine::Sprite* getImage() const;
    // Puts the light out.
    void bgChange();
    bool isLit() const { return on_ && on_->isVisible(); }
    // Whether a point of the parent's space lies on the circle as drawn.
    bool containsPoint(engine::Vec2 inParent) const;
    // What a touch on the circle does: the light for a moment, then the
    // exercise is told. Enter on the focused circle does the same.
    void press();

    void setCheckedCallback(std::function<void(ExteriorCircle*)> cb) { onChecked_ = std::move(cb); }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    bool correct_ = false;
    bool hasImage_ = false;
    engine::Ref<engine::Sprite> off_, on_;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    std::function<void(ExteriorCircle*)> onChecked_;
};

} // namespace exercises
