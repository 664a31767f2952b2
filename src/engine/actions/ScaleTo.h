#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the node from its scale at the start to a uniform or per-axis scale.
class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

} // namespace engine
