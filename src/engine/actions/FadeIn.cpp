/*
 * Builds and copies a fade to opacity 255, run by FadeTo.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

Ref<FadeIn> FadeIn::create(float duration) { return Ref<FadeIn>(new FadeIn(duration)); }

Ref<Action> FadeIn::clone() const { return create(duration_); }

} // namespace engine
