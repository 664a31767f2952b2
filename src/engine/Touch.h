/*
 * Tracks one touch: begin() sets all three points alike, so the delta starts at zero, and moveTo()
 * then shifts the current point into the previous one.
 */
#pragma once

#include "engine/Vec2.h"

namespace engine {

// The single touch, in design coordinates (origin bottom-left).
class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(Vec2 p)
    {
        start_ = previous_ = location_ = p;
    }
    void moveTo(Vec2 p)
    {
        previous_ = location_;
        location_ = p;
    }

private:
    Vec2 location_, previous_, start_;
};

} // namespace engine
