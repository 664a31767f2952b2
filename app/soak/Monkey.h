#pragma once

#include <optional>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Rand48.h"
#include "engine/Vec2.h"

namespace engine {
class Director;
class Node;
}

namespace framework {
class GenericTest;
}

namespace app {

// Random input for a soak: taps (mostly on what is drawn), drags from one
// thing to another, arrow, D-pad and Enter keys, and the back key into the
// pause panel, where it moves with the arrows and leaves with Enter on
// "continue". It never presses the panel's exit: Enter is not sent while the
// exit is focused, and while paused touches only land on the veil's top band,
// well clear of the panel.
//
// One exercise in five it plays slowly, a move every few seconds, so the
// exercises' time limits run out as well.
//
// It acts only on a running exercise, at most one input a frame, so every
// decision is made on the screen the input will reach. Its draws come from
// its own generator: the exercises' draws are not disturbed by it.
class Monkey {
public:
    struct Input {
        enum class Kind { Tap, Down, Move, Up, Key } kind;
        engine::Vec2 point;
        engine::KeyCode key = engine::KeyCode::None;
    };

    struct Stats {
        int taps = 0;
        int drags = 0;
        int keys = 0;
        int pauses = 0;  // times the pause panel was seen opening
    };

    // Pauses last a few seconds; past kMostPausedSeconds the monkey heads for
    // "continue", so an exercise is never left standing.
    static constexpr double kMostPausedSeconds = 6;
    // The veil's band that is safe to touch while paused: above this share of
    // the visible height (the panel stays below 0.75).
    static constexpr float kVeilBand = 0.82f;

    // Mixed: one exercise in five slowly; Busy: every exercise at the quick
    // rhythm (benchmarks of input-driven frames).
    enum class Pace { Mixed, Busy };

    explicit Monkey(long seed, Pace pace = Pace::Mixed) : rng_(seed), pace_(pace) {}

    // The input for the coming frame, if any (decided on the screen as it is now).
    std::optional<Input> next(engine::Director& director);
    static void deliver(engine::Director& director, const Input& input);
    void beforeFrame(engine::Director& director);

    const Stats& stats() const { return stats_; }

    // The running exercise, unless a cross-fade is on or none runs.
    static framework::GenericTest* runningTest(engine::Director& director);

private:
    std::optional<Input> decide(engine::Director& director);
    std::optional<Input> whilePaused(framework::GenericTest& test, double now, engine::Vec2 screen);
    std::optional<Input> whilePlaying(framework::GenericTest& test, engine::Vec2 screen);
    std::optional<Input> continueDrag();
    std::vector<engine::Vec2> targets(const framework::GenericTest& test, engine::Vec2 screen) const;
    engine::Vec2 anywhere(engine::Vec2 screen);
    engine::Vec2 pick(const std::vector<engine::Vec2>& points, engine::Vec2 screen);
    Input key(engine::KeyCode code);
    double gap(double least, double most);

    engine::Rand48 rng_;
    Pace pace_;
    Stats stats_;
    const framework::GenericTest* test_ = nullptr;
    double nextAt_ = 0;
    bool slow_ = false;
    bool wasPaused_ = false;
    double pausedSince_ = 0;
    // A drag under way: the finger is down at from_ and moves to to_ in steps.
    int dragSteps_ = 0;
    int dragStep_ = 0;
    engine::Vec2 dragFrom_, dragTo_;
};

} // namespace app
