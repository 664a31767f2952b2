/*
 * Plays three executive exercises on the virtual clock and saves a shot at each moment worth
 * looking at, once per language. A test shows an exercise, waits until its getters report the
 * state wanted, acts by tap, key or direct call, then shoots; the assertions only make sure that
 * the state was reached, and the pictures are left for a person to judge. Before another exercise
 * is shown, the running one is left or finished and the clock moves 2.5 seconds on. The wide
 * screen stays set once chosen, so the wide shots come last.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExecutiveFixture.h"
#include "support/LanguageScreens.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs1Test;
using exercises::ExecFuncs2Test;
using exercises::ExecFuncs7Test;

namespace {

// The executive exercises as a person sees them, saved for review in both
// languages and on a wide screen.
class ExecutiveScreensTest : public testing_support::LanguageScreens<ExecutiveFixture> {
protected:
    ExecutiveScreensTest() : LanguageScreens("executive") {}
};

TEST_P(ExecutiveScreensTest, SequenceOrdering)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 3;
    auto* t = show<ExecFuncs1Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(1.5);
    shoot(name("seq-instruction"));
    // The pictures exist only after the instruction, and itemOfStep gives -1 while there are none,
    // so taps have to wait for a filled list.
    ASSERT_TRUE(waitFor([t] { return !t->getItems().empty(); }, 30));
    director->advance(0.5);
    shoot(name("seq-pictures"));
    tap(t->getItemWorldPosition(itemOfStep(t, 0)));
    director->advance(0.7);
    tap(t->getItemWorldPosition(itemOfStep(t, 2)));
    director->advance(0.1);
    shoot(name("seq-picture-placed"));
    pausedShot(t, name("seq-pause"));
    t->menuRightBottomCallback(nullptr);
    director->advance(2.5);

    // Both levels get the same picks: step 0, then 2 out of turn, then 1 with no pause after the
    // mistake. The shot thus holds the marks of right and wrong picks together.
    for (int level : {3, 10}) {
        auto* s = show<ExecFuncs1Test>(level);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(waitFor([s] { return !s->getItems().empty(); }, 30));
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
    // From here on the screen is wide, for level 10 and also for the level 2 pictures at the end.
    wide();
    auto* w = show<ExecFuncs1Test>(10);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([w] { return !w->getItems().empty(); }, 30));
    tap(w->getItemWorldPosition(itemOfStep(w, 0)));
    director->advance(1.2);
    shoot(name("seq-list-level10-wide"));
    w->menuRightBottomCallback(nullptr);
    director->advance(2.5);
    auto* p = show<ExecFuncs1Test>(2);
    ASSERT_TRUE(waitFor([p] { return !p->getItems().empty(); }, 30));
    tap(p->getItemWorldPosition(itemOfStep(p, 0)));
    director->advance(0.7);
    shoot(name("seq-pictures-wide"));
}

TEST_P(ExecutiveScreensTest, BouncingBalls)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool isWide : {false, true}) {
        if (isWide) wide();
        auto* t = show<ExecFuncs2Test>(5);
        ASSERT_NE(t, nullptr);
        if (!isWide) shoot(name("balls-instruction"));
        ASSERT_TRUE(waitFor([t] { return t->isRunning(); }, 30));
        // Both walls tinted: a change on each side, answered.
        director->advance(0.5);
        // Each side gets its own next colour, 2 on the left and 5 on the right, and its ball
        // starts from the middle of its box.
        for (auto side : {ExecFuncs2Test::kLeft, ExecFuncs2Test::kRight}) {
            const Rect box = t->getBox(side);
            t->forceNextColour(side, side == ExecFuncs2Test::kLeft ? 2 : 5);
            t->placeBall(side, {box.getMidX(), box.getMidY()}, {0, 0});
        }
        // The keys answer changes that have already happened, so both sides must have counted one
        // before either key is pressed.
        ASSERT_TRUE(waitFor([t] {
            return t->getColourChanges(ExecFuncs2Test::kLeft) > 0 && t->getColourChanges(ExecFuncs2Test::kRight) > 0;
        }, 40));
        press(KeyCode::Left);
        press(KeyCode::Right);
        // A further change on the left comes after its answer, so the shot has a new colour there
        // that no key has answered.
        t->forceNextColour(ExecFuncs2Test::kLeft, 1);
        t->placeBall(ExecFuncs2Test::kLeft, t->getBall(ExecFuncs2Test::kLeft)->getPosition(), {200, 280});
        ASSERT_TRUE(waitFor([t] { return t->getColourChanges(ExecFuncs2Test::kLeft) > 1; }, 40));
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
        auto* t = show<ExecFuncs7Test>(1);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->isWaitingStart(); }, 30));
        director->advance(1.0);
        if (!isWide) shoot(name("switch-start"));
        tap({960, 500});
        // A shape in panel 2 with its ring half run.
        for (int trial = 0; trial < 20; ++trial) {
            // A shape for another question is answered correctly to bring the next one, until
            // question 2 comes up. An expected answer of true means the yes button, false the no
            // button.
            ASSERT_TRUE(waitFor([t] { return t->isShapeShown(); }, 10));
            if (t->getCurrentQuestion() == 2) break;
            tap((t->getExpectedAnswer() ? t->getYesButton() : t->getNoButton())->getPosition());
        }
        director->advance(3.0);
        shoot(name(isWide ? "switch-panel2-wide" : "switch-panel2"));
        // The wide pass needs only the panel shot, so it leaves here and skips the feedback and
        // pause shots.
        if (isWide) {
            t->menuRightBottomCallback(nullptr);
            director->advance(2.5);
            continue;
        }
        tap((t->getExpectedAnswer() ? t->getYesButton() : t->getNoButton())->getPosition());
        director->advance(0.15);
        shoot(name("switch-right"));
        ASSERT_TRUE(waitFor([t] { return t->isShapeShown(); }, 10));
        // The buttons are swapped against the tap above, which makes this answer wrong whichever
        // one is expected.
        tap((t->getExpectedAnswer() ? t->getNoButton() : t->getYesButton())->getPosition());
        director->advance(0.1);
        shoot(name("switch-wrong"));
        pausedShot(t, name("switch-pause"));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// The last argument names the cases after their language, so a run lists them as /en and /es
// instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Languages, ExecutiveScreensTest, ::testing::Values("en", "es"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
