/*
 * Plays the new-photo exercise and saves its screens, first level 1 from the instruction to a
 * found round, then level 10 on the normal and the wide screen. The first part waits step by step
 * because study() would run past the instruction.
 */
#include <gtest/gtest.h>

#include <string>

#include "NewPhotosFixture.h"
#include "support/LanguageScreens.h"

using namespace engine;
using namespace executive_tests;

namespace {

// The new-photo exercise as a person sees it, saved for review in both
// languages and on a wide screen.
class NewPhotosScreensTest : public testing_support::LanguageScreens<NewPhotosFixture> {
protected:
    NewPhotosScreensTest() : LanguageScreens("newphotos") {}
};

TEST_P(NewPhotosScreensTest, StudyRoundsFeedbackAndPause)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 3;
    auto* t = show<Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(1.5);
    shoot(name("instruction"));
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1 && t->getRBottomButton()->isVisible(); }, 30));
    director->advance(0.5);
    shoot(name("study-level1"));
    pausedShot(t, name("pause"));
    tap(t->getRBottomButton()->getPosition());
    // Half a second after the button, the study photos are turned over and round 2 is not yet
    // open.
    director->advance(0.5);
    shoot(name("turned-over"));
    untilAnswerable(t, 2);
    shoot(name("round-level1"));
    findAll(t);
    director->advance(0.4);
    shoot(name("found-level1"));
    leave();

    for (bool isWide : {false, true}) {
        if (isWide) wide();
        const std::string w = isWide ? "-wide" : "";
        auto* s = study(10);
        ASSERT_NE(s, nullptr);
        director->advance(0.5);
        shoot(name("study-level10" + w));
        nextRoundByButton(s);
        // Level 10 allows more than one mistake, so the round stays open and shows a hit beside a
        // wrong photo.
        touch(s, photos(s, true).front());
        touch(s, photos(s, false).front());
        director->advance(0.6);
        press(KeyCode::Right);
        director->advance(0.2);
        shoot(name("round-level10-hit-and-wrong" + w));
        leave();
    }
}

// No name generator is given, so en runs as /0 and es as /1.
INSTANTIATE_TEST_SUITE_P(Languages, NewPhotosScreensTest, ::testing::Values("en", "es"));

} // namespace
