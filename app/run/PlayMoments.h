#pragma once

#include <string>

namespace engine {
class Director;
class Node;
}

namespace runner {
class ScreenshotPlan;
}

namespace app {

class Autoplay;

// Pictures of the moments that show what an exercise is (--play-screenshots
// DIR): for the N-th exercise of a run, eN-1-instructions.png while its
// instructions run, eN-2-play.png when the first answer is due,
// eN-3-feedback.png just after the first answer, eN-4-later.png a few
// answers on, eN-5-end.png just after it finished. A moment that never comes
// (no answer is given, say) has no picture.
class PlayMoments {
public:
    explicit PlayMoments(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }

    // Looks at the screen after a frame and takes what is due.
    void afterFrame(engine::Director& director, const Autoplay& autoplay, runner::ScreenshotPlan& shots);

private:
    enum class Step { Instructions, Play, Feedback, Later, End, Done };

    void shoot(engine::Director& director, runner::ScreenshotPlan& shots, const char* name);

    std::string folder_;
    const engine::Node* test_ = nullptr;
    int exercise_ = 0;
    Step step_ = Step::Done;
    double since_ = 0;    // when the exercise appeared
    double dueAt_ = -1;   // when the step's moment came (-1: not yet)
    int answers_ = 0;     // answers given when the step began
};

} // namespace app
