#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

// Calls a function once, with or without the node it runs on. The function
// may stop actions or remove the node: composites check for that.
class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    static Ref<CallFunc> create(std::function<void(Node*)> fn);

    void update(float t) override;
    Ref<Action> clone() const override;

private:
    CallFunc(std::function<void()> fn, std::function<void(Node*)> withTarget)
        : plain_(std::move(fn)), withTarget_(std::move(withTarget))
    {
    }

    std::function<void()> plain_;
    std::function<void(Node*)> withTarget_;
};

} // namespace engine
