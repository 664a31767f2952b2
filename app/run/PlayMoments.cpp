#include "app/run/PlayMoments.h"

#include <filesystem>

#include "app/common/Autoplay.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "runner/ScreenshotPlan.h"

namespace app {
namespace {

// After the exercise's cross-fade, so the instructions are on screen alone.
constexpr double kInstructionsAfter = 1.5;
// A moment is pictured a little after it comes, once marks and sounds show.
constexpr double kSettle = 0.45;
// How many answers after the first the "later" picture waits for.
constexpr int kLaterAnswers = 3;

} // namespace

void PlayMoments::shoot(engine::Director& director, runner::ScreenshotPlan& shots, const char* name)
{
    const std::string file = "e" + std::to_string(exercise_) + "-" + name + ".png";
    shots.shoot(director, (std::filesystem::path(folder_) / file).string());
}

void PlayMoments::afterFrame(engine::Director& director, const Autoplay& autoplay, runner::ScreenshotPlan& shots)
{
    engine::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition() || scene->getChildren().empty()) return;
    auto* test = dynamic_cast<framework::GenericTest*>(scene->getChildren()[0].get());
    if (!test) return;
    const double now = director.getTotalTime();
    const int answers = autoplay.rightAnswers() + autoplay.wrongAnswers();
    if (test != test_) {
        test_ = test;
        ++exercise_;
        step_ = Step::Instructions;
        since_ = now;
        dueAt_ = -1;
    }
    // Whatever was still to come, the end is pictured.
    if (test->isFinished() && step_ != Step::End && step_ != Step::Done) {
        step_ = Step::End;
        dueAt_ = now;
    }
    // The moment of the step, then a little later its picture.
    auto settled = [&](bool came, const char* name, Step next) {
        if (dueAt_ < 0 && came) dueAt_ = now;
        if (dueAt_ < 0 || now - dueAt_ < kSettle) return;
        shoot(director, shots, name);
        step_ = next;
        dueAt_ = -1;
        answers_ = answers;
    };
    switch (step_) {
    case Step::Instructions:
        if (now - since_ < kInstructionsAfter) return;
        if (test->getCurrentIteration() == 0) shoot(director, shots, "1-instructions");
        step_ = Step::Play;
        break;
    case Step::Play: settled(test->dueAnswer().has_value(), "2-play", Step::Feedback); break;
    case Step::Feedback: settled(answers > answers_, "3-feedback", Step::Later); break;
    case Step::Later: settled(answers >= answers_ + kLaterAnswers, "4-later", Step::End); break;
    case Step::End: settled(test->isFinished(), "5-end", Step::Done); break;
    case Step::Done: break;
    }
}

} // namespace app
