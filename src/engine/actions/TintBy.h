#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Color3B.h"

namespace engine {

// Shifts the node's colour from its value at the start by signed amounts per
// channel; each channel stops at 0 and 255.
class TintBy : public ActionInterval {
public:
    static Ref<TintBy> create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    TintBy(float duration, int16_t r, int16_t g, int16_t b) : ActionInterval(duration), deltaR_(r), deltaG_(g), deltaB_(b)
    {
    }

    int16_t deltaR_, deltaG_, deltaB_;
    Color3B from_;
};

} // namespace engine
