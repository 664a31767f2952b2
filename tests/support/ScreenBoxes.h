#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/render/Label.h"

namespace testing_support {

// Where a node's content box, and a label's laid-out text, lie on the screen.
inline engine::Rect screenBox(const engine::Node& n)
{
    return n.getNodeToWorldTransform().applyToRect({{0, 0}, n.getContentSize()});
}

inline engine::Rect screenTextBox(const engine::Label& l)
{
    return l.getNodeToWorldTransform().applyToRect(l.getTextRect());
}

// Inside, allowing for rounding.
inline bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    constexpr float kSlack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

} // namespace testing_support
