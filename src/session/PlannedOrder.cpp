/*
 * Picks the next planned exercise from the list and the counters kept in ContextManager.
 * currentIndex turns the count, which starts at 1, into a position, and nextTestId reads the list
 * there. A shuffle is done in place in the context's arrays, so the later calls of the session
 * follow the same order.
 */
#include "session/PlannedOrder.h"

#include <utility>

#include "engine/Rand48.h"
#include "host/ContextManager.h"

namespace session {

using host::ContextManager;

int PlannedOrder::currentIndex()
{
    int total = ContextManager::getTotalPlanifiedTest();
    if (total <= 0) return -1;
    // With 3 planned, count 4 gives 3 % 3 = 0, the start again. Count 0 gives -1, since % keeps
    // the sign, and the next line turns it into 2.
    int i = (ContextManager::getNumTestExecuted() - 1) % total;
    return i < 0 ? i + total : i;
}

std::optional<int> PlannedOrder::nextTestId(engine::Rand48& rng)
{
    int total = ContextManager::getTotalPlanifiedTest();
    if (total <= 0) return std::nullopt;
    auto& tests = ContextManager::getPlanifiedTests();
    auto& levels = ContextManager::getPlanifiedLevels();
    // The count is 1 for the first exercise only, so a later call, or a retry after a skip has
    // raised the count, does not shuffle again and repeat or lose exercises.
    if (ContextManager::isPlanifiedAccess() && ContextManager::getNumTestExecuted() == 1 &&
        ContextManager::getExecutionType() == 0) {
        // j is drawn over the whole list each time, not over what is left.
        for (int i = 0; i < total; ++i) {
            size_t j = static_cast<size_t>(rng.index(total));
            std::swap(tests[static_cast<size_t>(i)], tests[j]);
            std::swap(levels[static_cast<size_t>(i)], levels[j]);
        }
    }
    return tests[static_cast<size_t>(currentIndex())];
}

} // namespace session
