#pragma once

#include "engine/Ref.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

namespace framework {

// An upright bar of hits or fails: "pBar.png" filling from the bottom,
// empty at first, centred behind a border frame ("pBarHitsBorder.png",
// "pBarFailsBorder.png") that frames it. The caller places the border and
// adds it; the bar goes with it.
struct ScoreBar {
    engine::Ref<engine::Sprite> border;
    engine::Ref<engine::ProgressTimer> bar;

    static ScoreBar create(const char* borderFrame);
};

} // namespace framework
