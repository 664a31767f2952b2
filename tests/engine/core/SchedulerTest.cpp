/*
 * Checks on which frames scheduled callbacks fire, and with what dt, by stepping a Director
 * through frames of 1/60 s. Tests put callbacks on nodes, advance the director, then compare what
 * the callbacks counted or recorded. The fixture's node is already attached to the running scene,
 * which matters because callbacks on a detached node wait. Many callbacks capture test locals by
 * reference, so no frame may be advanced once those locals are gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// A running scene with one active node, and a record of when callbacks fire.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        director.runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // The returned callback holds `times` by reference and `dts` as a pointer, so both must
    // outlive its last call. With `dts` null only the times are kept.
    std::function<void(float)> recorder(std::vector<double>& times, std::vector<float>* dts = nullptr)
    {
        return [this, &times, dts](float dt) {
            times.push_back(director.getTotalTime());
            if (dts) dts->push_back(dt);
        };
    }

    Director director;
    Ref<Scene> scene;
    Ref<Node> node;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first, so 1 gives two calls.
    unsigned repeat;
    // A non-zero delay replaces the first interval instead of adding to it: delay 0.5 with
    // interval 1 fires on frames 30, 90 and 150.
    float delay;
    double run;                 // seconds of 1/60 s frames
    std::vector<int> frames;    // frames on which the callback fires (1-based)
};

// Has to stay in the namespace of TimerCase, since GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }


const TimerCase kTimerCases[] = {
    {"every second", 1.0f, Scheduler::kRepeatForever, 0, 3.0, {60, 120, 180}},
    {"repeat 1 runs twice", 0.5f, 1, 0, 3.0, {30, 60}},
    {"first after a delay", 1.0f, 2, 0.5f, 5.0, {30, 90, 150}},
    {"once after a delay", 0.0f, 0, 2.0f, 5.0, {120}},
    {"every frame", 0.0f, 3, 0, 1.0, {1, 2, 3, 4}},
};

class TimerTable : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, FiresOnTheExpectedFrames)
{
    const auto& c = GetParam();
    std::vector<int> fired;
    node->schedule([&](float) { fired.push_back(static_cast<int>(director.getFrameCount())); }, c.interval, c.repeat,
                   c.delay, "t");
    director.advance(c.run);
    EXPECT_EQ(fired, c.frames);
}

// GoogleTest accepts only letters, digits and underscores here, so "every second" becomes
// "every_second". Names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, TimerTable, ::testing::ValuesIn(kTimerCases), [](const auto& info) {
    std::string s = info.param.name;
    for (auto& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
});

TEST_F(SchedulerTest, IntervalCallbacksGetTheIntervalAsDt)
{
    std::vector<double> times;
    std::vector<float> dts;
    node->schedule(recorder(times, &dts), 0.2f, "poll");
    director.advance(1.0);
    ASSERT_EQ(dts.size(), 5u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 0.2f);
}

TEST_F(SchedulerTest, AOneSecondTimerDoesNotDriftOverAnHour)
{
    // 216,000 frames of 1/60 s, a step with no exact binary value, so accumulated rounding error
    // could cost or add a call.
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.0f, "timer");
    director.advanceFrames(60 * 3600);
    EXPECT_EQ(calls, 3600);
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback)
{
    int calls = 0;
    node->schedule(
        [&](float) {
            if (++calls == 3) node->unschedule("poll");
        },
        "poll");
    director.advanceFrames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("poll"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleAnotherOrRemoveItsNode)
{
    int a = 0, b = 0;
    auto other = Node::create();
    scene->addChild(other);
    // "a" runs before "b" in a frame, so it cancels "b" before its first turn.
    node->schedule([&](float) { ++a; other->unscheduleAllCallbacks(); }, "a");
    other->schedule([&](float) { ++b; }, "b");
    director.advanceFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0) << "unscheduled earlier in the same frame";

    Node* raw = node.get();
    // Captures a raw pointer because a Ref held by the node's own callback would keep the node
    // alive.
    node->schedule([raw](float) { raw->removeFromParent(); }, "suicide");
    node.reset();  // the scene holds the only handle now
    director.advanceFrames(3);  // must not touch freed memory
    // "a" was scheduled first, so it runs once more in the frame that removes the node: 3 + 1 = 4.
    EXPECT_EQ(a, 4);
}

TEST_F(SchedulerTest, SchedulingAgainReplacesTheKey)
{
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 1.0f, "k");
    director.advance(0.5);
    node->schedule([&](float) { ++second; }, 1.0f, "k");
    // Ends at 1.5 s. The replacement counts from zero at 0.5 s, so it is due just then.
    director.advance(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, CallbackScheduledDuringAFrameStartsCountingOnTheNext)
{
    std::vector<double> times;
    node->scheduleOnce(
        [&](float) {
            // Scheduled at t = 1.0 with a 2.0 s delay: fires at t = 3.0.
            node->scheduleOnce(recorder(times), 2.0f, "inner");
        },
        1.0f, "outer");
    director.advance(4.0);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0], 3.0, 1e-6);
}

TEST_F(SchedulerTest, PauseHoldsTimeAndResumeContinues)
{
    std::vector<double> times;
    node->schedule(recorder(times), 1.0f, "timer");
    director.advance(0.5);
    node->pause();
    director.advance(10.0);
    EXPECT_TRUE(times.empty());
    node->resume();
    director.advance(0.5);
    ASSERT_EQ(times.size(), 1u);
    // 0.5 s before the pause, 10 s held and 0.5 s after it: the part already waited is kept.
    EXPECT_NEAR(times[0], 11.0, 1e-6);
}

TEST_F(SchedulerTest, PausingAParentLeavesChildrenRunning)
{
    int parentCalls = 0, childCalls = 0;
    auto child = Node::create();
    node->addChild(child);
    node->schedule([&](float) { ++parentCalls; }, "p");
    child->schedule([&](float) { ++childCalls; }, "c");
    node->pause();
    director.advanceFrames(5);
    EXPECT_EQ(parentCalls, 0);
    EXPECT_EQ(childCalls, 5);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneWait)
{
    int calls = 0;
    auto loose = Node::create();
    loose->schedule([&](float) { ++calls; }, "t");
    director.advanceFrames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(loose);
    director.advanceFrames(5);
    // The five frames spent outside the scene are not made up, otherwise this would be 10.
    EXPECT_EQ(calls, 5);
}

} // namespace
