/*
 * Chooses at most one random input a frame from the state of the running exercise and queues it on
 * the director. beforeFrame() joins next(), which decides and counts, to deliver(), which queues.
 * A drag lives across frames in the drag fields, and its finger comes up before another input is
 * chosen. The draws come from one generator in code order, so adding or moving a draw changes
 * everything a seed does after it.
 */
#include "app/soak/Monkey.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"

namespace app {
namespace {

using engine::KeyCode;
using engine::Vec2;

// The draws from this table use index(8), so they must change with its length.
constexpr KeyCode kMoves[] = {KeyCode::Left,     KeyCode::Right,     KeyCode::Up,     KeyCode::Down,
                              KeyCode::DpadLeft, KeyCode::DpadRight, KeyCode::DpadUp, KeyCode::DpadDown};

// Big nodes are backgrounds: a tap on one is a tap anywhere.
constexpr float kLargestTarget = 0.25f;

// Gathers the centres of the nodes below `node`, parents before their children; `node` itself is
// no candidate.
void collect(const engine::Node& node, Vec2 screen, std::vector<Vec2>& out)
{
    for (const auto& child : node.getChildren()) {
        // A hidden or fully transparent child is skipped with all that is under it.
        if (!child->isVisible() || child->getDisplayedOpacity() == 0) continue;
        const engine::Size s = child->getContentSize();
        // Areas are compared: on a 1920 by 1080 screen the limit is 518400, so a 960 by 540 node
        // is just too big. Its children are still looked at.
        if (s.width > 0 && s.height > 0 && s.width * s.height < kLargestTarget * screen.x * screen.y) {
            const Vec2 c = child->convertToWorldSpace({s.width / 2, s.height / 2});
            if (c.x >= 0 && c.x <= screen.x && c.y >= 0 && c.y <= screen.y) out.push_back(c);
        }
        collect(*child, screen, out);
    }
}

} // namespace

framework::GenericTest* Monkey::runningTest(engine::Director& director)
{
    engine::Scene* scene = director.getRunningScene();
    // The exercise is looked for only as the scene's first child; any other kind of node there
    // gives null through the cast.
    if (!scene || director.isInTransition() || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<framework::GenericTest*>(scene->getChildren()[0].get());
}

double Monkey::gap(double least, double most) { return least + rng_.fraction() * (most - least); }

Monkey::Input Monkey::key(KeyCode code) { return {Input::Kind::Key, {}, code}; }

// Braces evaluate left to right, so x takes the first draw and y the second.
Vec2 Monkey::anywhere(Vec2 screen) { return {rng_.fraction() * screen.x, rng_.fraction() * screen.y}; }

Vec2 Monkey::pick(const std::vector<Vec2>& points, Vec2 screen)
{
    return points.empty() ? anywhere(screen) : points[static_cast<size_t>(rng_.index(static_cast<int>(points.size())))];
}

std::vector<Vec2> Monkey::targets(const framework::GenericTest& test, Vec2 screen) const
{
    std::vector<Vec2> out;
    collect(test, screen, out);
    return out;
}

// With dragSteps_ at 4 the calls give moves at 1/4, 1/2 and 3/4 of the way, then the lift at
// dragTo_. dragSteps_ back at 0 means no drag is under way.
std::optional<Monkey::Input> Monkey::continueDrag()
{
    ++dragStep_;
    if (dragStep_ >= dragSteps_) {
        dragSteps_ = 0;
        return Input{Input::Kind::Up, dragTo_};
    }
    const float f = static_cast<float>(dragStep_) / static_cast<float>(dragSteps_);
    return Input{Input::Kind::Move, dragFrom_ + (dragTo_ - dragFrom_) * f};
}

std::optional<Monkey::Input> Monkey::next(engine::Director& director)
{
    std::optional<Input> in = decide(director);
    // A drag counts once, when the finger goes down; its moves and its lift are not counted.
    if (in && in->kind == Input::Kind::Tap) ++stats_.taps;
    if (in && in->kind == Input::Kind::Down) ++stats_.drags;
    if (in && in->kind == Input::Kind::Key) ++stats_.keys;
    return in;
}

std::optional<Monkey::Input> Monkey::decide(engine::Director& director)
{
    framework::GenericTest* test = runningTest(director);
    const double now = director.getTotalTime();
    // The old exercise may be gone by now, so test_ is compared and not followed.
    if (test != test_) {
        test_ = test;
        wasPaused_ = false;
        // Each exercise starts its own rhythm (a new session's clock starts at
        // 0); now and then a slow one, so time limits run out too.
        nextAt_ = now;
        // The draw comes before the test of pace_, so both paces use up the generator alike here.
        slow_ = rng_.index(5) == 0 && pace_ == Pace::Mixed;
        // A finger down on a screen that went away is lifted; menus act only
        // on a touch that began on them, so the lift presses nothing.
        if (dragSteps_ > 0) {
            dragSteps_ = 0;
            return Input{Input::Kind::Up, dragTo_};
        }
    }
    // Comes after the lift above, which has to go out even when no exercise runs any more.
    if (!test) return std::nullopt;
    const engine::Size vis = director.getVisibleSize();
    const Vec2 screen{vis.width, vis.height};
    if (test->isPaused()) {
        // Only the first paused frame counts the pause and starts its clock.
        if (!wasPaused_) {
            wasPaused_ = true;
            pausedSince_ = now;
            ++stats_.pauses;
        }
        return whilePaused(*test, now, screen);
    }
    wasPaused_ = false;
    // A drag moves one step a frame and does not wait for nextAt_.
    if (dragSteps_ > 0) return continueDrag();
    if (now < nextAt_) return std::nullopt;
    nextAt_ = now + (slow_ ? gap(3, 12) : gap(0.15, 1.0));
    return whilePlaying(*test, screen);
}

std::optional<Monkey::Input> Monkey::whilePlaying(framework::GenericTest& test, Vec2 screen)
{
    // One draw shares out the inputs: 50% taps on targets, 10% taps anywhere, 12% drags, 20%
    // moves, 5% Enter or D-pad centre, 3% Back.
    const int r = rng_.index(100);
    if (r < 50) return Input{Input::Kind::Tap, pick(targets(test, screen), screen)};
    if (r < 60) return Input{Input::Kind::Tap, anywhere(screen)};
    if (r < 72) {
        const std::vector<Vec2> points = targets(test, screen);
        dragFrom_ = pick(points, screen);
        dragTo_ = pick(points, screen);
        // The lift comes 3 to 12 frames after the finger goes down.
        dragSteps_ = 3 + rng_.index(10);
        dragStep_ = 0;
        return Input{Input::Kind::Down, dragFrom_};
    }
    if (r < 92) return key(kMoves[rng_.index(8)]);
    if (r < 97) return key(rng_.index(2) ? KeyCode::Enter : KeyCode::DpadCenter);
    return key(KeyCode::Back);
}

std::optional<Monkey::Input> Monkey::whilePaused(framework::GenericTest& test, double now, Vec2 screen)
{
    // A pause that opens during a drag ends it first, without the remaining moves.
    if (dragSteps_ > 0) {
        dragSteps_ = 0;
        return Input{Input::Kind::Up, dragTo_};
    }
    if (now < nextAt_) return std::nullopt;
    nextAt_ = now + gap(0.2, 1.0);
    // 0 is the exit, 1 "continue".
    const int selection = test.getKeySelection();
    // Presses Right until "continue" is selected, then Enter.
    if (now - pausedSince_ > kMostPausedSeconds) return key(selection == 1 ? KeyCode::Enter : KeyCode::Right);
    const int r = rng_.index(100);
    if (r < 45) return key(kMoves[rng_.index(8)]);
    if (r < 75) {
        const KeyCode enter = rng_.index(2) ? KeyCode::Enter : KeyCode::DpadCenter;
        return key(selection == 0 ? KeyCode::Right : enter);
    }
    if (r < 90) {
        // On a height of 1000 the tap lands at a y between 820 and 1000.
        const float band = kVeilBand * screen.y;
        return Input{Input::Kind::Tap, {rng_.fraction() * screen.x, band + rng_.fraction() * (screen.y - band)}};
    }
    return key(KeyCode::Back);
}

void Monkey::deliver(engine::Director& director, const Input& in)
{
    switch (in.kind) {
    case Input::Kind::Tap: director.queueTap(in.point); break;
    case Input::Kind::Down: director.queueTouch(engine::TouchPhase::Began, in.point); break;
    case Input::Kind::Move: director.queueTouch(engine::TouchPhase::Moved, in.point); break;
    case Input::Kind::Up: director.queueTouch(engine::TouchPhase::Ended, in.point); break;
    case Input::Kind::Key:
        // Press and release are queued together, so no key is held from one decision to the next.
        director.queueKey(in.key, true);
        director.queueKey(in.key, false);
        break;
    }
}

void Monkey::beforeFrame(engine::Director& director)
{
    if (std::optional<Input> in = next(director)) deliver(director, *in);
}

} // namespace app
