/*
 * Drives a director by hand, frame by frame, and checks view sizes, which director is current, the
 * order of work inside a frame, scene changes with and without a fade, and pausing and ending. No
 * window is opened: the tests queue a touch or schedule callbacks, then call step, advance or
 * advanceFrames and look at the state left behind. A scene change asked for with replaceScene
 * takes effect only at the end of a frame, so the tests run a frame before they look for its
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct ViewCase {
    Size frame;
    Size visible;
};

// The width stays 1920 and the height follows the shape of the frame: 1920 * 768 / 1024 = 1440,
// 1920 * 1080 / 2560 = 810 and 1920 * 1920 / 1080 = 3413.33.
const ViewCase kViewCases[] = {
    {{1920, 1080}, {1920, 1080}},
    {{1280, 720}, {1920, 1080}},
    {{1024, 768}, {1920, 1440}},   // 4:3: taller than the design
    {{2560, 1080}, {1920, 810}},   // ultra-wide: shorter
    {{1080, 1920}, {1920, 3413.3333f}},
};

TEST(DirectorView, FixedWidthKeepsTheDesignWidthAndFollowsTheAspect)
{
    for (const auto& c : kViewCases) {
        Director d;
        d.setDesignResolutionSize({1920, 1080});
        d.setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(d.getVisibleSize().width, c.visible.width);
        EXPECT_NEAR(d.getVisibleSize().height, c.visible.height, 1e-2) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(d.getVisibleOrigin(), (Vec2{0, 0}));
    }
}

TEST(DirectorView, FramePixelsMapToDesignUnitsWithYUp)
{
    Director d;
    d.setFrameSize({960, 540});
    // The frame is half the expected design width, so x doubles from 480 to 960. Frame y counts
    // down from the top, so 0 becomes the top of the design, 1080.
    Vec2 p = d.convertFrameToDesign({480, 0});
    EXPECT_FLOAT_EQ(p.x, 960);
    EXPECT_FLOAT_EQ(p.y, 1080);
}

// Directors nest like a stack: a new one becomes current, and its destruction brings back the one
// before it, or null.
TEST(DirectorLifetime, OneCurrentDirectorAndNothingLeftBehind)
{
    EXPECT_EQ(Director::current(), nullptr);
    {
        Director outer;
        EXPECT_EQ(Director::current(), &outer);
        {
            Director inner;
            EXPECT_EQ(Director::current(), &inner);
        }
        EXPECT_EQ(Director::current(), &outer);
    }
    EXPECT_EQ(Director::current(), nullptr);
}

// Records its steps into a log.
class LoggingAction : public ActionInterval {
public:
    // The log is held by reference and must outlive each use of the action and its clones. A
    // duration of 100 keeps the action from ending within the single frame of the test.
    LoggingAction(std::vector<std::string>& log) : ActionInterval(100), log_(log) {}
    void update(float) override { log_.push_back("action"); }
    Ref<Action> clone() const override { return make<LoggingAction>(log_); }

private:
    std::vector<std::string>& log_;
};

TEST(DirectorFrame, InputThenCallbacksThenActionsThenSceneChange)
{
    Director d;
    auto first = Scene::create();
    d.runWithScene(first);
    std::vector<std::string> log;
    auto n = Node::create();
    first->addChild(n);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("input");
        return false;
    };
    d.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    n->runAction(make<LoggingAction>(log));
    auto second = Scene::create();
    n->schedule(
        [&](float) {
            log.push_back("callback");
            // The change is asked for in the middle of the frame, yet the action of the old scene
            // still has to run after it; the "action" entry in the log proves that.
            d.replaceScene(second);
            EXPECT_EQ(d.getRunningScene(), first.get()) << "the change waits for the end of the frame";
        },
        "cb");
    d.queueTouch(TouchPhase::Began, {1, 1});
    d.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "callback", "action"}));
    EXPECT_EQ(d.getRunningScene(), second.get());
    EXPECT_FALSE(n->isRunning());
}

TEST(DirectorTransition, CrossFadeTurnsInputOffUntilItEnds)
{
    Director d;
    auto first = Scene::create();
    d.runWithScene(first);
    auto second = Scene::create();
    int oldTicks = 0;
    auto old = Node::create();
    first->addChild(old);
    old->schedule([&](float) { ++oldTicks; }, "t");

    d.replaceScene(second, 1.0f);
    // One frame is needed for the change to begin; replaceScene alone only asks for it.
    d.step(1.0f / 60);
    EXPECT_TRUE(d.isInTransition());
    EXPECT_FALSE(d.getEventDispatcher().isEnabled());
    EXPECT_TRUE(second->isRunning()) << "the incoming scene runs during the fade";
    EXPECT_EQ(d.getOutgoingScene(), first.get());

    d.advance(0.5);
    // The tolerance is a little more than one frame of a one-second fade, 1/60 = 0.0167, since the
    // fade begins at a frame boundary.
    EXPECT_NEAR(d.getTransitionProgress(), 0.5f, 0.02f);
    EXPECT_FALSE(d.getEventDispatcher().isEnabled());

    d.advance(0.5);
    EXPECT_FALSE(d.isInTransition());
    EXPECT_TRUE(d.getEventDispatcher().isEnabled());
    EXPECT_FALSE(first->isRunning());
    int ticksAtEnd = oldTicks;
    // A further second of frames would raise the count if the callback of the old scene were still
    // scheduled.
    d.advance(1.0);
    EXPECT_EQ(oldTicks, ticksAtEnd) << "the old scene is cleaned up";
}

TEST(DirectorTransition, InputSwitchedOffDuringSetUpComesBackWhenTheFadeEnds)
{
    Director d;
    d.runWithScene(Scene::create());
    auto next = Scene::create();
    d.getEventDispatcher().setEnabled(false);  // as an exercise does while it builds
    d.replaceScene(next, 1.0f);
    d.advance(1.1);
    EXPECT_TRUE(d.getEventDispatcher().isEnabled());
}

TEST(DirectorTransition, ANewChangeCutsARunningFadeShort)
{
    Director d;
    auto a = Scene::create(), b = Scene::create(), c = Scene::create();
    d.runWithScene(a);
    d.replaceScene(b, 1.0f);
    d.advance(0.3);
    d.replaceScene(c, 1.0f);
    // At the end of this frame the first fade is dropped: a leaves at once and b, until now the
    // incoming scene, becomes the outgoing one.
    d.step(1.0f / 60);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(d.getOutgoingScene(), b.get());
    d.advance(1.0);
    EXPECT_EQ(d.getRunningScene(), c.get());
    EXPECT_FALSE(b->isRunning());
}

TEST(DirectorLoop, PauseStopsCallbacksAndEndStopsTheClock)
{
    Director d;
    auto s = Scene::create();
    d.runWithScene(s);
    int ticks = 0;
    s->schedule([&](float) { ++ticks; }, "t");
    d.pause();
    d.advanceFrames(10);
    EXPECT_EQ(ticks, 0);
    d.resume();
    d.advanceFrames(10);
    EXPECT_EQ(ticks, 10);
    s->schedule([&](float) { d.end(); }, 0.5f, "stop");
    d.advance(5.0);
    EXPECT_TRUE(d.isEnded());
    // Paused frames count towards the total time: 10 paused and 10 running frames give 20/60, and
    // the callback ends the director 0.5 s later, so about 0.833 s and not the 5 s asked for.
    EXPECT_NEAR(d.getTotalTime(), 10.0 / 60 * 2 + 0.5, 1e-6);
}

} // namespace
