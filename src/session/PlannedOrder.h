#pragma once

#include <optional>

namespace engine {
class Rand48;
}

namespace session {

// Which planned exercise comes next, from the session context.
class PlannedOrder {
public:
    // The exercise ID at position numTestExecuted - 1 of the planned list,
    // wrapping around. On the first exercise of a planned session in random
    // order the list is shuffled once first, levels moving with their
    // exercises. Empty when nothing is planned.
    static std::optional<int> nextTestId(engine::Rand48& rng);

    // Index into the planned arrays that nextTestId reads.
    static int currentIndex();
};

} // namespace session
