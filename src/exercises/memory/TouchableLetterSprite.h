#pragma once

#include <functional>
#include <string>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One letter button of the running-letters exercise: a slate "box.png" with
// its letter in white. A touch inside it, while the area holding it is on
// screen, tells the exercise; the button that takes a touch keeps it, so one
// touch never answers two buttons.
class TouchableLetterSprite : public engine::Sprite {
public:
    using CheckedCallback = std::function<void(TouchableLetterSprite*)>;

    static engine::Ref<TouchableLetterSprite> create(const std::string& letter, int number);
    TouchableLetterSprite();

    bool initPrivate(const std::string& letter, int number);

    int getNumber() const { return number_; }
    const std::string& getLetter() const { return letter_->getString(); }
    engine::Label* getLabel() const { return letter_.get(); }
    void setRigthTarget(bool on) { rightTarget_ = on; }
    bool isRigthTarget() const { return rightTarget_; }
    void setButtonScale(float scale);
    float getButtonScale() const { return buttonScale_; }
    void setCheckedCallback(CheckedCallback cb) { onChecked_ = std::move(cb); }

    // The touch area in the parent's space.
    engine::Rect touchRect() const;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    int number_ = 0;
    bool rightTarget_ = false;
    float buttonScale_ = 1;
    engine::Ref<engine::Label> letter_;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    CheckedCallback onChecked_;
};

} // namespace exercises
