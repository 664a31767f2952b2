/*
 * Builds and copies a fade to opacity 0, run by FadeTo.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

Ref<FadeOut> FadeOut::create(float duration) { return Ref<FadeOut>(new FadeOut(duration)); }

Ref<Action> FadeOut::clone() const { return create(duration_); }

} // namespace engine
