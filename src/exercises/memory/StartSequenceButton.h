#pragma once

#include "engine/Ref.h"
#include "engine/ui/MenuItemSprite.h"

namespace exercises {

// The red button that starts a sequence of the memory exercises: a flat
// face `width` × 100 with the host's "start_sequence" fitted on it. Placed,
// shown and put in a menu by its exercise.
class StartSequenceButton {
public:
    static engine::Ref<engine::MenuItemSprite> create(float width, engine::MenuItem::Callback callback);
};

} // namespace exercises
