#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// A point to connect: the green balloon with its label on it, numbered in
// the order the points were made (the chain is 1, 2, 3…; the label is what
// the user reads).
class TouchablePoint : public engine::Sprite {
public:
    static engine::Ref<TouchablePoint> create(int number);

    int getNumber() const { return number_; }
    void setLabelString(const std::string& text);
    engine::Label* getLabel() const { return label_.get(); }

private:
    int number_ = 0;
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
