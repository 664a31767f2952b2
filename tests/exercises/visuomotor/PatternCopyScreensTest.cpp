/*
 * Takes screenshots of the pattern copy exercise at chosen moments: instructions, board, a placed
 * piece, keyboard focus and pause. The assertions only make sure that each launch succeeds and the
 * pieces appear; how the screens look is left to the images.
 */
#include <gtest/gtest.h>

#include <string>

#include "../memory/PatternFixture.h"
#include "exercises/visuomotor/VisioMotor3Test.h"

using exercises::VisioMotor3Test;
using pattern_tests::PatternFixture;

namespace {

// Screens of the pattern copy, in both languages and on a wide window.
class PatternCopyScreensTest : public PatternFixture {};

TEST_F(PatternCopyScreensTest, CopyingAtLevelsOneAndNine)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        // Texts are loaded before the launch so that the exercise is built in that language.
        loadTexts(lang);
        const std::string l = lang;
        for (int level : {1, 9}) {
            auto* t = launch<VisioMotor3Test>(level);
            ASSERT_NE(t, nullptr);
            director->advance(0.5);
            if (level == 1) shoot("visiomotor3-" + l + "-instructions.png");
            ASSERT_TRUE(toPieces(t));
            director->advance(0.5);
            shoot("visiomotor3-" + l + "-level" + std::to_string(level) + ".png");
            if (level == 9) {
                place(t, movable(t));
                director->advance(0.2);
                shoot("visiomotor3-" + l + "-right.png");
                press(engine::KeyCode::Right);
                director->advance(0.2);
                shoot("visiomotor3-" + l + "-focus.png");
                t->menuPauseCallback(nullptr);
                director->advance(0.5);
                shoot("visiomotor3-" + l + "-pause.png");
                t->menuResumeCallback(nullptr);
            }
            // Ends the copy with pieces still missing, then gives the finish 2.5 s to play out
            // before the next launch.
            t->menuRightBottomCallback(nullptr);
            director->advance(2.5);
        }
    }
}

TEST_F(PatternCopyScreensTest, WideWindow)
{
    // The window is resized first, so the exercise lays itself out for the wide shape from the
    // start.
    frame(2400, 1080);
    auto* t = launch<VisioMotor3Test>(10);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(toPieces(t));
    director->advance(0.5);
    shoot("visiomotor3-en-wide-level10.png");
}

} // namespace
