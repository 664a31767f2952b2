#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Changes the node's opacity from its value at the start to a given one.
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

} // namespace engine
