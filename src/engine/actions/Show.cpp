/*
 * Makes the target visible on update, whatever the progress, and does nothing without a target.
 */
#include "engine/actions/Show.h"

#include "engine/Node.h"

namespace engine {

Ref<Show> Show::create() { return Ref<Show>(new Show()); }

void Show::update(float)
{
    if (target_) target_->setVisible(true);
}

Ref<Action> Show::clone() const { return create(); }

} // namespace engine
