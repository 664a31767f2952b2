#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the node invisible; its actions and callbacks go on.
class Hide : public ActionInstant {
public:
    static Ref<Hide> create();

    void update(float t) override;
    Ref<Action> clone() const override;

private:
    Hide() = default;
};

} // namespace engine
