#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Base of the eases: wraps an interval action, lasts as long, and hands it
// progress bent by a curve. Back curves go below 0 or above 1 on purpose.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(Ref<ActionInterval> inner);
    virtual float ease(float t) const = 0;
    Ref<ActionInterval> cloneInner() const;

    Ref<ActionInterval> inner_;
};

} // namespace engine
