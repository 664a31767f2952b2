#include <gtest/gtest.h>

#include <string>

#include "ExecutiveFixture.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs1Test;
using exercises::ExecFuncs2Test;
using exercises::ExecFuncs7Test;

namespace {

// The executive exercises as a person sees them, saved for review in both
// languages and on a wide screen.
class ExecutiveScreensTest : public ExecutiveFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExecutiveFixture::SetUp();
        host.texts.clear();
        loadTexts(GetParam());
    }
    std::string name(const std::string& what) const { return "executive-" + what + "-" + GetParam() + ".png"; }
    void wide()
    {
        director->setFrameSize({2400, 1080});
        director->setDesignResolutionSize({1920, 1080});
    }
    int itemOfStep(ExecFuncs1Test* t, int step) const
    {
        for (size_t i = 0; i < t->getItems().size(); ++i)
            if (t->getItems()[i]->getTag() == step) return static_cast<int>(i);
        return -1;
    }
};

TEST_P(ExecutiveScreensTest, SequenceOrdering)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 3;
    auto* t = launch<ExecFuncs1Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(1.5);
    shoot(name("seq-instruction"));
    ASSERT_TRUE(stepUntil([t] { return !t->getItems().empty(); }));
    director->advance(0.5);
    shoot(name("seq-pictures"));
    tap(t->getItemWorldPosition(itemOfStep(t, 0)));
    director->advance(0.7);
    tap(t->getItemWorldPosition(itemOfStep(t, 2)));
    director->advance(0.1);
    shoot(name("seq-picture-placed"));
    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    shoot(name("seq-pause"));
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    t->menuRightBottomCallback(nullptr);
    director->advance(2.5);

    for (int level : {3, 10}) {
        auto* s = launch<ExecFuncs1Test>(level);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(stepUntil([s] { return !s->getItems().empty(); }));
        tap(s->getItemWorldPosition(itemOfStep(s, 0)));
        director->advance(0.6);
        tap(s->getItemWorldPosition(itemOfStep(s, 2)));  // wrong
        tap(s->getItemWorldPosition(itemOfStep(s, 1)));  // right after a wrong pick
        director->advance(1.2);
        press(KeyCode::Down);
        director->advance(0.2);
        shoot(name("seq-list-level" + std::to_string(level)));
        s->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
    wide();
    auto* w = launch<ExecFuncs1Test>(10);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(stepUntil([w] { return !w->getItems().empty(); }));
    tap(w->getItemWorldPosition(itemOfStep(w, 0)));
    director->advance(1.2);
    shoot(name("seq-list-level10-wide"));
    w->menuRightBottomCallback(nullptr);
    director->advance(2.5);
    auto* p = launch<ExecFuncs1Test>(2);
    ASSERT_TRUE(stepUntil([p] { return !p->getItems().empty(); }));
    tap(p->getItemWorldPosition(itemOfStep(p, 0)));
    director->advance(0.7);
    shoot(name("seq-pictures-wide"));
}

TEST_P(ExecutiveScreensTest, BouncingBalls)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool isWide : {false, true}) {
        if (isWide) wide();
        auto* t = launch<ExecFuncs2Test>(5);
        ASSERT_NE(t, nullptr);
        if (!isWide) shoot(name("balls-instruction"));
        ASSERT_TRUE(stepUntil([t] { return t->isRunning(); }));
        // Both walls tinted: a change on each side, answered.
        director->advance(0.5);
        for (auto side : {ExecFuncs2Test::kLeft, ExecFuncs2Test::kRight}) {
            const Rect box = t->getBox(side);
            t->forceNextColour(side, side == ExecFuncs2Test::kLeft ? 2 : 5);
            t->placeBall(side, {box.getMidX(), box.getMidY()}, {0, 0});
        }
        ASSERT_TRUE(stepUntil([t] {
            return t->getColourChanges(ExecFuncs2Test::kLeft) > 0 && t->getColourChanges(ExecFuncs2Test::kRight) > 0;
        }, 40));
        press(KeyCode::Left);
        press(KeyCode::Right);
        t->forceNextColour(ExecFuncs2Test::kLeft, 1);
        t->placeBall(ExecFuncs2Test::kLeft, t->getBall(ExecFuncs2Test::kLeft)->getPosition(), {200, 280});
        ASSERT_TRUE(stepUntil([t] { return t->getColourChanges(ExecFuncs2Test::kLeft) > 1; }, 40));
        shoot(name(isWide ? "balls-wide" : "balls"));
        if (!isWide) {
            t->menuPauseCallback(nullptr);
            director->advance(0.6);
            shoot(name("balls-pause"));
        }
        t->finishTest();
        director->advance(2.5);
    }
}

TEST_P(ExecutiveScreensTest, TaskSwitching)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool isWide : {false, true}) {
        if (isWide) wide();
        auto* t = launch<ExecFuncs7Test>(1);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([t] { return t->isWaitingStart(); }));
        director->advance(1.0);
        if (!isWide) shoot(name("switch-start"));
        tap({960, 500});
        // A shape in panel 2 with its ring half run.
        for (int trial = 0; trial < 20; ++trial) {
            ASSERT_TRUE(stepUntil([t] { return t->isShapeShown(); }, 10));
            if (t->getCurrentQuestion() == 2) break;
            tap((t->getExpectedAnswer() ? t->getYesButton() : t->getNoButton())->getPosition());
        }
        director->advance(3.0);
        shoot(name(isWide ? "switch-panel2-wide" : "switch-panel2"));
        if (isWide) {
            t->menuRightBottomCallback(nullptr);
            director->advance(2.5);
            continue;
        }
        tap((t->getExpectedAnswer() ? t->getYesButton() : t->getNoButton())->getPosition());
        director->advance(0.15);
        shoot(name("switch-right"));
        ASSERT_TRUE(stepUntil([t] { return t->isShapeShown(); }, 10));
        tap((t->getExpectedAnswer() ? t->getNoButton() : t->getYesButton())->getPosition());
        director->advance(0.1);
        shoot(name("switch-wrong"));
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shoot(name("switch-pause"));
        t->menuResumeCallback(nullptr);
        director->advance(0.6);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ExecutiveScreensTest, ::testing::Values("en", "es"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
