#include "engine/actions/CallFunc.h"

namespace engine {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) { return Ref<CallFunc>(new CallFunc(std::move(fn), nullptr)); }

Ref<CallFunc> CallFunc::create(std::function<void(Node*)> fn)
{
    return Ref<CallFunc>(new CallFunc(nullptr, std::move(fn)));
}

void CallFunc::update(float)
{
    if (!target_) return;
    Node* target = target_;
    // The function may drop the last other handle to this action (by
    // replacing a kept action, say): keep it, and the function, alive.
    Ref<Action> keep(this);
    if (plain_)
        plain_();
    else if (withTarget_)
        withTarget_(target);
}

Ref<Action> CallFunc::clone() const { return Ref<CallFunc>(new CallFunc(plain_, withTarget_)); }

} // namespace engine
