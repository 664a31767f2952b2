#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace exercises {

// One item of a cancellation grid: a picture or a text (its visual, a child
// centred in it) with the item number it stands for. It is checked once, by
// a touch inside it or by check() from the keys; the exercise hears of it
// through the checked callback and then marks it as a hit or a fail.
class TouchableItem : public engine::Node {
public:
    using CheckedCallback = std::function<void(TouchableItem*)>;

    int getNumber() const { return number_; }
    bool getChecked() const { return checked_; }
    engine::Node* getVisual() const { return visual_.get(); }

    void setCheckedCallback(CheckedCallback cb) { onChecked_ = std::move(cb); }

    // Marks the item checked, plays its selection animation and tells the
    // exercise; nothing when it is checked already.
    void check();
    virtual void markHit() = 0;
    virtual void markFail() = 0;

    // The touch area in the parent's space: the content size times the
    // scale, centred on the position.
    engine::Rect touchRect() const;

protected:
    explicit TouchableItem(int number) : number_(number) {}
    // Makes `visual` the item's picture and listens for touches.
    void setVisual(engine::Ref<engine::Node> visual);
    // A pulse: twice the size and back.
    virtual void playSelection();

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    int number_;
    bool checked_ = false;
    engine::Ref<engine::Node> visual_;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    CheckedCallback onChecked_;
};

} // namespace exercises
