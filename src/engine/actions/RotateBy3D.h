#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node about its own x and y axes by the given angles; 180° about
// y is a mirror flip. Turns add up with other changes, as in RotateBy.
class RotateBy3D : public ActionInterval {
public:
    static Ref<RotateBy3D> create(float duration, float deltaX, float deltaY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    RotateBy3D(float duration, float deltaX, float deltaY) : ActionInterval(duration), deltaX_(deltaX), deltaY_(deltaY)
    {
    }

    float deltaX_, deltaY_;
    float startX_ = 0, startY_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

} // namespace engine
