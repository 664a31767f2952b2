#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades from the node's opacity at the start to fully opaque.
class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float duration);

    Ref<Action> clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
