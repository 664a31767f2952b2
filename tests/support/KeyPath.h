#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "framework/KeyFocus.h"

namespace testing_support {

// The arrows that take an exercise's focus from where it is to `target`, the
// shortest way, planned on its own places; empty when it is there already or
// cannot get there (the test then sees the focus elsewhere).
inline std::vector<framework::KeyFocus::Direction> keyPath(const framework::KeyFocus& focus, int target)
{
    using framework::KeyFocus;
    constexpr KeyFocus::Direction all[] = {KeyFocus::Direction::Left, KeyFocus::Direction::Right,
                                           KeyFocus::Direction::Up, KeyFocus::Direction::Down};
    const auto& places = focus.places();
    if (focus.index() == target) return {};
    // −1 stands for where the focus is now.
    std::map<int, std::pair<int, KeyFocus::Direction>> cameFrom;
    std::deque<int> todo{-1};
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        for (KeyFocus::Direction d : all) {
            int next;
            if (at >= 0) {
                next = KeyFocus::step(places, places[static_cast<size_t>(at)], d);
            } else {
                next = KeyFocus::step(places, focus.remembered(), d);
                if (next < 0 && focus.index() < 0) next = KeyFocus::step(places, std::nullopt, d);
            }
            if (next < 0 || next == focus.index() || cameFrom.count(next)) continue;
            cameFrom[next] = {at, d};
            if (next == target) {
                std::vector<KeyFocus::Direction> path;
                for (int p = target; p != -1; p = cameFrom[p].first) path.insert(path.begin(), cameFrom[p].second);
                return path;
            }
            todo.push_back(next);
        }
    }
    return {};
}

// The key of a direction, from a keyboard or from a remote's D-pad.
inline engine::KeyCode keyOf(framework::KeyFocus::Direction d, bool remote)
{
    using D = framework::KeyFocus::Direction;
    using engine::KeyCode;
    switch (d) {
    case D::Left: return remote ? KeyCode::DpadLeft : KeyCode::Left;
    case D::Right: return remote ? KeyCode::DpadRight : KeyCode::Right;
    case D::Up: return remote ? KeyCode::DpadUp : KeyCode::Up;
    case D::Down: return remote ? KeyCode::DpadDown : KeyCode::Down;
    }
    return KeyCode::None;
}

// Presses the arrows of keyPath one by one, keyboard and remote keys in turn,
// each after the last one's lock-out has passed.
inline void walkByKeys(engine::Director& director, const framework::KeyFocus& focus, int target)
{
    bool remote = false;
    for (framework::KeyFocus::Direction d : keyPath(focus, target)) {
        const engine::KeyCode key = keyOf(d, remote = !remote);
        director.queueKey(key, true);
        director.queueKey(key, false);
        director.step(1.0f / 60);
        director.advance(0.12);
    }
}

} // namespace testing_support
