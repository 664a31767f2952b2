#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades from the node's opacity at the start to fully transparent.
class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float duration);

    Ref<Action> clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace engine
