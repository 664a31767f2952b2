#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Multiplies the node's scale at the start by a uniform or per-axis factor.
// Unlike the moves it does not carry over outside changes: a scale set by
// code while it runs is overridden, so a pulse always ends where it began.
class ScaleBy : public ActionInterval {
public:
    static Ref<ScaleBy> create(float duration, float factor);
    static Ref<ScaleBy> create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY)
    {
    }

    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
};

} // namespace engine
