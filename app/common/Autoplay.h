#pragma once

#include <deque>
#include <optional>

#include "engine/Rand48.h"
#include "engine/Vec2.h"
#include "framework/Answer.h"

namespace engine {
class Director;
class Node;
}

namespace framework {
class GenericTest;
}

namespace app {

// A hands-off player (--autoplay). It moves on as a patient person would:
// "continue now" on the progress panel after kPanelSeconds; in an exercise
// the blinking touch-to-continue strip after kStripSeconds and the
// bottom-right button after kButtonSeconds of showing, an exercise's own
// move-on button (GenericTest::moveOnButton) after kStripSeconds, but never
// while an answer is due and it is answering, and never the bottom-right
// button of an exercise that ends by itself (GenericTest::endsByItself).
//
// With a skill above 0 it also answers: whenever the exercise names a due
// answer (GenericTest::dueAnswer) it waits a human-like delay, then gives the
// right answer with probability `skill` and otherwise, half and half, a
// wrong one (a tap or a drop elsewhere, a stray arrow key) or none for a
// while. Skill 0 never answers. Its draws come from its own generator seeded
// by the run's seed, so the exercises' draws are not disturbed and a seed
// and a skill give the same run.
class Autoplay {
public:
    static constexpr double kPanelSeconds = 2;
    static constexpr double kStripSeconds = 3;
    static constexpr double kButtonSeconds = 8;
    // How long a person takes to answer, and to come back after letting an
    // answer go.
    static constexpr double kLeastDelay = 0.6, kMostDelay = 2.0;
    static constexpr double kLeastHesitation = 2.0, kMostHesitation = 4.0;
    // Frames a drag takes from pick-up to drop.
    static constexpr int kDragFrames = 8;

    explicit Autoplay(double skill = 0, long seed = 0) : skill_(skill), rng_(seed) {}

    void setSkill(double skill) { skill_ = skill; }
    double skill() const { return skill_; }

    // Looks at the running scene and queues the input that is due.
    void beforeFrame(engine::Director& director);

    // How many answers were given, right and wrong.
    int rightAnswers() const { return right_; }
    int wrongAnswers() const { return wrong_; }

private:
    enum class Waiting { Nothing, Panel, Strip, Button, OwnButton };
    enum class Choice { Right, Wrong, None };
    struct Decision {
        framework::Answer answer;
        double at = 0;  // when to act
        Choice choice = Choice::Right;
    };
    struct Step {
        enum class Kind { Down, Move, Up, Key } kind;
        engine::Vec2 point;
        framework::Answer answer;
    };

    void press(engine::Director& director, Waiting what, double now, float x, float y, double after);
    void moveOn(engine::Director& director, framework::GenericTest* test, double now);
    // True while it is busy with an answer (waiting to give it or giving it).
    bool answer(engine::Director& director, framework::GenericTest& test, double now);
    void perform(const framework::Answer& a);
    framework::Answer wrongOf(const framework::Answer& right, engine::Director& director);
    static bool sameAnswer(const framework::Answer& a, const framework::Answer& b);
    double uniform(double least, double most);

    double skill_;
    engine::Rand48 rng_;
    const engine::Node* scene_ = nullptr;
    Waiting waiting_ = Waiting::Nothing;
    double since_ = 0;
    std::optional<Decision> decision_;
    std::deque<Step> steps_;
    int right_ = 0, wrong_ = 0;
};

} // namespace app
