#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// A vehicle of the signal-length exercise: its picture, and whether it is
// the answer of the trial (the one whose signal lasted longer).
class TouchableVehicle : public engine::Sprite {
public:
    static engine::Ref<TouchableVehicle> create(const std::string& frameName);

    virtual bool getIsCorrect() const { return isCorrect_; }
    virtual void setIsCorrect(bool correct) { isCorrect_ = correct; }

protected:
    void initPrivate(const std::string& frameName);

private:
    bool isCorrect_ = false;
};

} // namespace exercises
