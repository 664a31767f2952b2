/*
 * Maps progress t onto a table of child segments that the constructor builds once, and walks a
 * cursor forward through it. update() turns t into seconds, finishes the children whose time is up
 * and passes the rest to the one under way. The cursor goes back only in startWithTarget(), which
 * first stops a child still running, as stop() does.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions) : ActionInterval(0)
{
    for (auto& a : actions) {
        if (!a) continue;
        double length = std::max(0.0f, a->getDuration());
        begins_.push_back(total_);
        lengths_.push_back(length);
        total_ += length;
        actions_.push_back(std::move(a));
    }
    duration_ = static_cast<float>(total_);
}

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return Ref<Sequence>(new Sequence(std::move(actions)));
}

void Sequence::startWithTarget(Node* target)
{
    // The flag is cleared before the call, so a child that stops this sequence from its own stop()
    // is not stopped twice.
    if (currentStarted_) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::startWithTarget(target);
    ++run_;
    current_ = 0;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentStarted_ = true;
    }
}

void Sequence::stop()
{
    if (currentStarted_) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!target_) return;
    const unsigned run = run_;
    // With children of 1 s and 3 s, t = 0.5 gives now = 2: the first is finished and the second
    // gets (2 - 1) / 3.
    const double now = t >= 1.0f ? total_ : static_cast<double>(t) * total_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double begin = begins_[current_];
        const double length = lengths_[current_];
        if (t < 1.0f && now < begin + length) {
            if (length > 0) child->update(static_cast<float>((now - begin) / length));
            return;
        }
        child->update(1.0f);
        // The child may have stopped or restarted the sequence; the cursor then belongs to another
        // run and must not be advanced.
        if (interrupted(run)) return;
        currentStarted_ = false;
        child->stop();
        ++current_;
    }
}

Ref<Action> Sequence::clone() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (auto& a : actions_) copies.push_back(a->cloneFinite());
    return create(std::move(copies));
}

} // namespace engine
