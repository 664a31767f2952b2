#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Ref<Show> create();

    void update(float t) override;
    Ref<Action> clone() const override;

private:
    Show() = default;
};

} // namespace engine
