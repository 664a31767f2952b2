/*
 * Turns keys into moves and moves into the index of the next focused item. The functions keep no
 * state: the caller holds the focus, passes it in and stores the result, and treats kToContinue as
 * leaving the items.
 */
#include "exercises/reasoning/DirectionalFocus.h"

#include <algorithm>

namespace exercises {

using engine::KeyCode;
using engine::Vec2;

DirectionalFocus::Move DirectionalFocus::of(KeyCode key)
{
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: return Move::Left;
    case KeyCode::Right:
    case KeyCode::DpadRight: return Move::Right;
    case KeyCode::Up:
    case KeyCode::DpadUp: return Move::Up;
    case KeyCode::Down:
    case KeyCode::DpadDown: return Move::Down;
    case KeyCode::DpadCenter:
    case KeyCode::Enter: return Move::Press;
    default: return Move::None;
    }
}

int DirectionalFocus::nearest(const std::vector<Vec2>& points, int from, Move move)
{
    // With no valid focus there is no point to measure from, so the index comes back unchanged.
    if (from < 0 || from >= static_cast<int>(points.size())) return from;
    const Vec2 f = points[static_cast<size_t>(from)];
    auto onSide = [&](Vec2 p) {
        switch (move) {
        case Move::Left: return p.x < f.x;
        case Move::Right: return p.x > f.x;
        case Move::Up: return p.y > f.y;
        case Move::Down: return p.y < f.y;
        default: return false;
        }
    };
    int best = from;
    float bestDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!onSide(points[i])) continue;
        const float d = points[i].distance(f);
        // While best is still from, nothing has been found, because the strict tests in onSide
        // exclude the starting point itself. On equal distances the lower index stays.
        if (best == from || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int DirectionalFocus::overPoints(const std::vector<Vec2>& points, int focus, Move move)
{
    if (points.empty() || move == Move::None || move == Move::Press) return focus;
    // Any negative focus counts as none, kToContinue included, so a move from there enters the
    // items again.
    if (focus < 0) return move == Move::Left || move == Move::Up ? static_cast<int>(points.size()) - 1 : 0;
    const int next = nearest(points, focus, move);
    return next == focus && (move == Move::Right || move == Move::Down) ? kToContinue : next;
}

int DirectionalFocus::alongRow(int count, int focus, Move move, bool downLeaves)
{
    if (count <= 0) return focus;
    switch (move) {
    case Move::Left: return focus < 0 ? count - 1 : std::max(0, focus - 1);
    // With three options, right goes from 1 to 2 and from 2 to kToContinue, while left stops at 0.
    case Move::Right: return focus < 0 ? 0 : focus >= count - 1 ? kToContinue : focus + 1;
    case Move::Down:
        if (!downLeaves) return focus;
        return focus < 0 ? 0 : kToContinue;
    default: return focus;
    }
}

} // namespace exercises
