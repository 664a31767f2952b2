#pragma once

#include <optional>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace session {

// The session scene, built anew before every exercise: on the first one it
// reads the planning; each time it counts one more exercise, shows the
// progress panel when the planning asks for it (or only the watermark), and
// hands the next exercise to its area launcher.
//
// A session never hangs here: a planned exercise that cannot run (unknown ID,
// no class) is skipped with one log line, and when nothing planned can run,
// or a free exercise cannot, the session ends with its signal.
class TestManager : public engine::Layer {
public:
    static engine::Ref<engine::Scene> createScene();
    TestManager();

    void getTestPlanning();
    std::optional<int> getNextTestId();
    void CognitiveAreaSelect(float unused);
    void menuContinueCallback(engine::Node* sender);
    void menuQuitCallback(engine::Node* sender);

    bool isProgressShown() const { return progressShown_; }

    static constexpr float kLaunchDelay = 2.0f;
    // The progress panel's texts: a line of the 80-point font, and the share
    // of the screen's width a button's caption may take.
    static constexpr float kLineHeight = 120;
    static constexpr float kCaptionWidth = 0.45f;

private:
    void showProgressPanel();
    void addWatermark(bool centred);
    bool launchPlanned();
    bool launchSelected();

    bool progressShown_ = false;
    bool launched_ = false;
};

} // namespace session
