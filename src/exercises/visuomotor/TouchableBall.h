#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// The orange ball of the hidden-ball exercise.
class TouchableBall : public engine::Sprite {
public:
    static engine::Ref<TouchableBall> create(const std::string& frameName);

    bool getIsCorrect() const { return isCorrect_; }
    void setIsCorrect(bool on) { isCorrect_ = on; }

private:
    bool isCorrect_ = false;
};

} // namespace exercises
