/*
 * Plays the recolouring exercise with queued touches and keys and takes a picture at each stage.
 * Each screens() call is one exercise from launch to end, and its stages build on each other: the
 * wrong drop needs the right one to have left the exercise open, and the keys and pause shots show
 * what both drops painted. The assertions only check that a stage was reached; how the pictures
 * look is not asserted.
 */
#include <gtest/gtest.h>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory20Test.h"
#include "support/LanguageScreens.h"

using namespace trial_tests;
using engine::KeyCode;
using engine::Vec2;
using exercises::Memory20Test;

namespace {

// The pattern recolouring as a person sees it, in both languages: the
// instruction, the pattern in colour at levels 1 and 10, the white figures
// with a colour in mid-drag, after a right and a wrong drop, the keys' focus,
// the self-administered show, a wide screen and the pause panel.
class PatternRecolourScreensTest : public testing_support::LanguageScreens<MemoryTrialsFixture> {
protected:
    PatternRecolourScreensTest() : LanguageScreens("memory20") {}

    void SetUp() override
    {
        LanguageScreens::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    void shot(const std::string& what) { shoot(name(what)); }

    Vec2 boxOf(Memory20Test* t, int colour) const { return t->getPalette().at(static_cast<size_t>(colour))->getPosition(); }

    // A fatal assertion here leaves only this call, so Screens still goes on to its next run.
    void screens(int level, const std::string& name, int selfAdministered = 0)
    {
        host.speechSeconds = 3;
        auto* t = launch<Memory20Test>(level, selfAdministered);
        ASSERT_NE(t, nullptr);
        stepUntil([&] { return !director->isInTransition(); });
        director->advance(1.0);
        shot(name + "-instruction");
        ASSERT_TRUE(stepUntil([&] { return !t->getFigures().empty(); }, 30));
        director->advance(1.0);
        shot(name + "-colour");
        // A self-administered show stays until touched; without this tap the wait for the answers
        // would run out.
        if (selfAdministered) {
            tap({960, 540});
        }
        ASSERT_TRUE(stepUntil([&] { return t->isAnswerPhase(); }, 30));
        director->advance(0.5);
        shot(name + "-white");
        // Mid-drag: a colour halfway to the first figure.
        const auto& first = *t->getFigures()[0];
        const Vec2 from = boxOf(t, first.getColorNumber()), to = first.getPosition();
        director->queueTouch(engine::TouchPhase::Began, from);
        director->step(kFrame);
        director->queueTouch(engine::TouchPhase::Moved, (from + to) * 0.5f);
        director->advance(0.5);
        shot(name + "-middrag");
        director->queueTouch(engine::TouchPhase::Ended, to);
        director->advance(0.3);
        shot(name + "-right");
        // A pattern of one figure is finished by its right drop, and there is no second figure to
        // index below.
        if (t->isFinished()) {
            director->advance(3);
            return;
        }
        // A wrong colour on the second figure.
        const auto& second = *t->getFigures()[1];
        // Takes the colour after the second figure's own, or the one after that if the first
        // figure has it. With the second at 7 and the first at 8, 8 is skipped and (7 + 2) % 9
        // gives 0.
        const int wrong = (second.getColorNumber() + 1) % 9 == first.getColorNumber() ? (second.getColorNumber() + 2) % 9
                                                                                      : (second.getColorNumber() + 1) % 9;
        director->queueTouch(engine::TouchPhase::Began, boxOf(t, wrong));
        director->step(kFrame);
        director->queueTouch(engine::TouchPhase::Ended, second.getPosition());
        director->advance(0.3);
        shot(name + "-wrong");
        // Right brings the focus to the palette, Enter takes the colour there, and Down then moves
        // among the figures with it.
        press(KeyCode::Right);
        settle();
        press(KeyCode::Enter);
        settle();
        press(KeyCode::Down);
        director->advance(0.3);
        shot(name + "-keys");
        // The parameter called name hides the member function, hence the qualified call.
        pausedShot(t, LanguageScreens::name(name + "-pause"));
        t->menuRightBottomCallback(nullptr);
        director->advance(3.5);
    }
};

TEST_P(PatternRecolourScreensTest, Screens)
{
    screens(1, "level1");
    screens(10, "level10");
    screens(6, "self", 1);
    // Stays last, as nothing sets the frame back to its former size for a run after it.
    director->setFrameSize({2400, 1080});
    director->setDesignResolutionSize({1920, 1080});
    screens(10, "wide");
}

INSTANTIATE_TEST_SUITE_P(Languages, PatternRecolourScreensTest, ::testing::Values("en", "es"));

} // namespace
