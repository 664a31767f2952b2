/*
 * Plays all children against one clock, from a table of lengths built in the constructor. update()
 * turns t into seconds and gives each running child its own progress; running_ marks those started
 * and not yet stopped, so a finished child is skipped until the next start. startWithTarget() and
 * stop() both stop the marked children first.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions) : ActionInterval(0)
{
    for (auto& a : actions) {
        if (!a) continue;
        double length = std::max(0.0f, a->getDuration());
        lengths_.push_back(length);
        total_ = std::max(total_, length);
        actions_.push_back(std::move(a));
    }
    running_.assign(actions_.size(), 0);
    duration_ = static_cast<float>(total_);
}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return Ref<Spawn>(new Spawn(std::move(actions)));
}

void Spawn::stopRunningChildren()
{
    for (size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) {
            // Cleared before stop(), so a nested call from the child does not stop it again.
            running_[i] = 0;
            actions_[i]->stop();
        }
}

void Spawn::startWithTarget(Node* target)
{
    stopRunningChildren();
    ActionInterval::startWithTarget(target);
    ++run_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = 1;
    }
}

void Spawn::stop()
{
    stopRunningChildren();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!target_) return;
    const unsigned run = run_;
    // With children of 1 s and 4 s, t = 0.5 gives now = 2: the first is finished, the second gets
    // 2 / 4.
    const double now = t >= 1.0f ? total_ : static_cast<double>(t) * total_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* child = actions_[i].get();
        const double length = lengths_[i];
        if (t < 1.0f && now < length) {
            if (length > 0) child->update(static_cast<float>(now / length));
        } else {
            child->update(1.0f);
            // If the child stopped or restarted this action, running_ already describes the new
            // state and must be left alone.
            if (interrupted(run)) return;
            running_[i] = 0;
            child->stop();
        }
        if (interrupted(run)) return;
    }
}

Ref<Action> Spawn::clone() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (auto& a : actions_) copies.push_back(a->cloneFinite());
    return create(std::move(copies));
}

} // namespace engine
