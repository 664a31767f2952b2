/*
 * Keeps timed callbacks in a list and fires those that are due on each update. Cancelling only
 * marks an entry dead; purge() erases it, at once outside an update and otherwise when the update
 * ends. That keeps indices and entry pointers valid while callbacks schedule or cancel.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Scheduler::schedule(Node* target, const std::string& key, Callback cb, float interval, unsigned repeat,
                         float delay)
{
    // An empty callback returns before the unschedule, so an existing entry under the key stays.
    if (!target || !cb) return;
    unschedule(target, key);
    auto e = std::make_unique<Entry>(Entry{target, key, std::move(cb), std::max(0.0f, interval),
                                           std::max(0.0f, delay), 0, repeat, 0, delay > 0, false, frameOpen_});
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const Node* target, const std::string& key)
{
    for (auto& e : entries_)
        if (!e->dead && e->target == target && e->key == key) e->dead = true;
    if (!updating_) purge();
}

void Scheduler::unscheduleAll(const Node* target)
{
    for (auto& e : entries_)
        if (e->target == target) e->dead = true;
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->dead && e->target == target && e->key == key; });
}

size_t Scheduler::size() const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void Scheduler::fire(Entry& e, float dt)
{
    ++e.runs;
    // Marked before the call, so the last run already counts as unscheduled inside its callback.
    // With repeat 2, the third run sets it.
    if (e.repeat != kRepeatForever && e.runs > e.repeat) e.dead = true;
    // Copy: the callback may unschedule (and so destroy) its own entry's function.
    Callback cb = e.callback;
    cb(dt);
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Entries appended by callbacks lie past this count and are not visited in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->fresh || !e->target->isActive()) continue;
        // Hold the node: a callback may remove it from the tree.
        Ref<Node> keep(e->target);
        e->elapsed += dt;
        if (e->waitingForDelay) {
            if (e->elapsed + 1e-9 < e->delay) continue;
            // The time beyond the delay counts towards the interval: delay 0.5 and elapsed 0.75
            // leave 0.25, enough for a 0.25 s timer to fire again this frame.
            e->elapsed -= e->delay;
            e->waitingForDelay = false;
            fire(*e, static_cast<float>(e->delay));
            if (e->interval == 0) {
                e->elapsed = 0;
                continue;
            }
        }
        // Zero intervals must not reach the loop below, which would subtract nothing and never end
        // on its own.
        if (e->interval == 0) {
            if (!e->dead) fire(*e, dt);
            e->elapsed = 0;
            continue;
        }
        // The small tolerance keeps a 1.0 s timer on 60 frames of 1/60 s from
        // slipping a frame through rounding.
        while (!e->dead && e->elapsed + 1e-9 >= e->interval) {
            // A long frame is caught up in several runs, and the remainder carries over to the
            // next.
            e->elapsed -= e->interval;
            fire(*e, static_cast<float>(e->interval));
        }
    }
    updating_ = false;
    purge();
}

void Scheduler::endFrame()
{
    for (auto& e : entries_) e->fresh = false;
    frameOpen_ = false;
}

void Scheduler::purge()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

} // namespace engine
