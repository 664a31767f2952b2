/*
 * Casts the generic clone back, so the copy's duration stays reachable.
 */
#include "engine/FiniteTimeAction.h"

namespace engine {

Ref<FiniteTimeAction> FiniteTimeAction::cloneFinite() const { return ref_cast<FiniteTimeAction>(clone()); }

} // namespace engine
