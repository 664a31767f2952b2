#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One answer box of the letter and colour recall: a "box.png" sprite that
// stands for an item (a letter or a colour) by its number, knows whether it
// is the right one, and tells the exercise when a touch lands on it while it
// is on screen. check() shows it as chosen; each kind says how.
class Atention13Option : public engine::Sprite {
public:
    using TouchedCallback = std::function<void(Atention13Option*)>;

    int getNumber() const { return number_; }
    bool isChecked() const { return checked_; }
    void setRigthTarget(bool right) { rightTarget_ = right; }
    bool isRigthTarget() const { return rightTarget_; }
    void setTouchedCallback(TouchedCallback cb) { onTouched_ = std::move(cb); }

    virtual void check() = 0;

    // The box as it is shown (scaled), centred on its position, in the
    // parent's space.
    engine::Rect shownBox() const;

protected:
    // The box picture, the number and the touch listener (not swallowing).
    void initOption(int number);
    void setChecked() { checked_ = true; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    bool isOnScreen() const;

    int number_ = 0;
    bool checked_ = false;
    bool rightTarget_ = false;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    TouchedCallback onTouched_;
};

} // namespace exercises
