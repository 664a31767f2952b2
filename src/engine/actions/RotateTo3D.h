#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node about its own x and y axes to the given angles, each the
// short way round (see RotateTo).
class RotateTo3D : public ActionInterval {
public:
    static Ref<RotateTo3D> create(float duration, float angleX, float angleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    RotateTo3D(float duration, float angleX, float angleY) : ActionInterval(duration), angleX_(angleX), angleY_(angleY)
    {
    }

    float angleX_, angleY_;
    float startX_ = 0, startY_ = 0;
    float turnX_ = 0, turnY_ = 0;
};

} // namespace engine
