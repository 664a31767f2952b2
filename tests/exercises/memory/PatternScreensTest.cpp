/*
 * Drives the pattern rebuilding through its stages and saves a picture of each under a name made
 * of language, level and stage. Waits on the exercise's own state come before the pattern and
 * pieces shots, and a short advance lets the screen settle before each picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "PatternFixture.h"
#include "exercises/memory/Memory13Test.h"

using exercises::Memory13Test;
using pattern_tests::PatternFixture;

namespace {

// Screens of the pattern rebuilding, in both languages, to be looked at.
class PatternScreensTest : public PatternFixture {};

TEST_F(PatternScreensTest, RebuildingFromMemory)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        loadTexts(lang);
        const std::string l = lang;
        // Both levels give pattern and pieces pictures; the instructions, drops and pause are
        // taken at level 10 alone.
        for (int level : {1, 10}) {
            auto* t = launch<Memory13Test>(level);
            ASSERT_NE(t, nullptr);
            director->advance(0.5);
            if (level == 10) shoot("memory13-" + l + "-instructions.png");
            ASSERT_TRUE(waitFor([&] { return t->isPatternShown(); }));
            director->advance(1);
            shoot("memory13-" + l + "-level" + std::to_string(level) + "-pattern.png");
            ASSERT_TRUE(toPieces(t));
            director->advance(0.5);
            shoot("memory13-" + l + "-level" + std::to_string(level) + "-pieces.png");
            if (level == 10) {
                place(t, movable(t));
                director->advance(0.2);
                shoot("memory13-" + l + "-right.png");
                // The grid point is in the exercise's own coordinates, while the drag needs a
                // world position.
                dragPiece(t, movable(t, 1), t->convertToWorldSpace(t->getTargetGrid().point(7, 7)));
                director->advance(0.2);
                shoot("memory13-" + l + "-wrong.png");
                t->menuPauseCallback(nullptr);
                director->advance(0.5);
                shoot("memory13-" + l + "-pause.png");
                t->menuResumeCallback(nullptr);
            }
            // Ends the exercise with its pieces unfinished, then gives it time to close before the
            // next launch.
            t->menuRightBottomCallback(nullptr);
            director->advance(2.5);
        }
    }
}

TEST_F(PatternScreensTest, WideAndSelfAdministered)
{
    // Set before the launch, so the exercise is built on the wide frame.
    frame(2400, 1080);
    auto* t = launch<Memory13Test>(10, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([&] { return t->isWaitingForTouch(); }));
    director->advance(1.5);
    shoot("memory13-en-wide-self-pattern.png");
    // The self-administered pattern waits for the player; Enter moves on to the pieces.
    press(engine::KeyCode::Enter);
    ASSERT_TRUE(toPieces(t));
    director->advance(0.5);
    shoot("memory13-en-wide-pieces.png");
}

} // namespace
