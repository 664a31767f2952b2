#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Color3B.h"

namespace engine {

// Changes the node's colour from its value at the start to a given one.
class TintTo : public ActionInterval {
public:
    static Ref<TintTo> create(float duration, Color3B color);
    static Ref<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, {r, g, b}); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), to_(color) {}

    Color3B to_;
    Color3B from_;
};

} // namespace engine
