#pragma once

#include <string>

#include "engine/Size.h"
#include "engine/render/Label.h"
#include "exercises/attention/TouchableItem.h"

namespace exercises {

// A grid item drawn as text: black with a black outline in a box of the
// item's size; a hit turns it green, a fail red.
class TouchableText : public TouchableItem {
public:
    engine::Label* getLabel() const { return label_.get(); }

    void markHit() override;
    void markFail() override;

protected:
    TouchableText(int number, const std::string& text, engine::Size itemSize);

private:
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
