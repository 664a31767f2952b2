#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node about its vertical axis from a given angle through a given
// sweep, whatever its turn before; card flips are two of these with the
// face changed edge-on in between (0° to 90°, then 270° to 360°).
class Orbit : public ActionInterval {
public:
    static Ref<Orbit> create(float duration, float startAngle, float deltaAngle);

    void update(float t) override;
    Ref<Action> clone() const override;

private:
    Orbit(float duration, float startAngle, float deltaAngle)
        : ActionInterval(duration), start_(startAngle), delta_(deltaAngle)
    {
    }

    float start_, delta_;
};

} // namespace engine
