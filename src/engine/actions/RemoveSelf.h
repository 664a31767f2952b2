#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Takes the node out of its parent, by default for good (cleanup stops its
// actions, this one and any composite holding it included).
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create(bool cleanup = true);

    void update(float t) override;
    Ref<Action> clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    bool cleanup_;
};

} // namespace engine
