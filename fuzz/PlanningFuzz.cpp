// The planning comes from the host: any text must read without a crash and
// leave the session context inside its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Rand48.h"
#include "host/ContextManager.h"
#include "session/ExerciseCatalogue.h"
#include "session/PlannedOrder.h"
#include "session/PlanningReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A planning that does not read is logged; millions of them are not read.
    static const bool quiet = [] {
        engine::Log::setLevel(engine::LogLevel::Silent);
        return true;
    }();
    (void)quiet;
    using host::ContextManager;
    ContextManager::setSessionInProgress(false);
    ContextManager::setPlanifiedAccess(false);
    session::PlanningReader::read(std::string(reinterpret_cast<const char*>(data), size));

    int total = ContextManager::getTotalPlanifiedTest();
    if (total < 0 || total > ContextManager::kMaxPlanifiedTests) std::abort();
    // Walk the whole planned order the way sessions do, wrap-around included.
    engine::Rand48 rng(1);
    for (int n = 1; n <= total + 2; ++n) {
        ContextManager::setNumTestExecuted(n);
        auto id = session::PlannedOrder::nextTestId(rng);
        if (total == 0 && id) std::abort();
        if (id) (void)session::ExerciseCatalogue::lookup(*id);
    }
    return 0;
}
