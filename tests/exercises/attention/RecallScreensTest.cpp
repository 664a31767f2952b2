/*
 * Plays the recognition and recall exercises to chosen moments and saves a picture at each one.
 * Two helpers hold the order of steps: each seeds the random generator, launches, waits for a
 * phase, acts and takes its shot, then ends on the pause panel. The tests call them with a
 * language, a level and a name that goes into the file names. The assertions here check only that
 * the exercise starts and reaches its phases; how the pictures look is left to the viewer.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecallFixture.h"

using namespace attention_tests;
using engine::KeyCode;
using exercises::Atention13Test;
using Phase = exercises::RecognitionTest::Phase;
using RecallPhase = exercises::Atention13Test::Phase;

namespace {

// The yes/no recognition and the letter and colour recall as a person sees
// them, saved under build/<preset>/screens for review by eye, in both
// languages and on a wider screen.
class RecallScreensTest : public RecallFixture {
protected:
    void SetUp() override
    {
        RecallFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // The study grid, a test, a right and a wrong answer, and the pause panel.
    void recognitionScreens(const RecognitionMemberCase& m, int level, const std::string& name)
    {
        // A fixed seed before the launch keeps the drawn items the same from run to run, so that
        // pictures can be compared.
        director->getRand48().seed48(3);
        RecognitionTest* t = launchToStudy(m, level);
        ASSERT_NE(t, nullptr);
        director->advance(0.6);
        shoot(name + "-study.png");
        ASSERT_TRUE(untilTestShown(t, 30));
        director->advance(0.3);
        shoot(name + "-test.png");
        // The button is chosen by whether the item was in the study grid, which makes this answer
        // right; the negated choice further down makes the next one wrong.
        tap(t->getButtonWorldPosition(currentIsStudied(t)));
        director->advance(0.05);
        shoot(name + "-right.png");
        ASSERT_TRUE(untilTestShown(t, 30));
        tap(t->getButtonWorldPosition(!currentIsStudied(t)));
        director->advance(0.05);
        shoot(name + "-wrong.png");
        pausedShot(t, name + "-pause.png");
    }

    // Plays one level 10 trial: the flash, the letters with a focus and after a wrong pick, the
    // colours with a focus and after the right one, then the pause panel.
    void recallScreens(const std::string& name)
    {
        director->getRand48().seed48(4);
        Atention13Test* t = launchRecall(10);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([&] { return t->getPhase() == RecallPhase::Flash; }, 10));
        director->advance(0.1);
        shoot(name + "-letter.png");
        ASSERT_TRUE(waitFor([&] { return t->getPhase() == RecallPhase::Letters; }, 2));
        // Two keys, as the first one only brings the focus to the first letter and the second
        // moves it up the column.
        press(KeyCode::Right);
        settle();
        press(KeyCode::Up);
        settle();
        shoot(name + "-letters-focus.png");
        // A wrong letter: the right one green, the chosen one red.
        for (const auto& o : t->getLetterOptions())
            if (!o->isRigthTarget()) {
                tap(t->getOptionWorldPosition(o.get()));
                break;
            }
        // Time for the option colours to change while the letters are still on screen; the wait
        // for the colours comes after the shot.
        director->advance(0.7);
        shoot(name + "-letters-wrong.png");
        ASSERT_TRUE(waitFor([&] { return t->getPhase() == RecallPhase::Colours; }, 2));
        press(KeyCode::Right);
        settle();
        shoot(name + "-colours-focus.png");
        tap(t->dueAnswer()->at);
        director->advance(0.7);
        shoot(name + "-colours-right.png");
        pausedShot(t, name + "-pause.png");
    }
};

TEST_F(RecallScreensTest, WordAndPictureRecognition)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        loadTexts(lang);
        const std::string l = lang;
        recognitionScreens(kWordRecognition, 10, "recognition-words-level10-" + l);
        recognitionScreens(kWordRecognition, 1, "recognition-words-level1-" + l);
        recognitionScreens(kPictureRecognition, 10, "recognition-pictures-level10-" + l);
        recognitionScreens(kPictureRecognition, 3, "recognition-pictures-level3-" + l);
    }
    // Self-administered: the touch strip under the grid.
    host::ContextManager::setSelfAdministratedTime(1);
    // No texts are loaded after the loop, so this runs in its last language, Spanish, as the file
    // name says.
    RecognitionTest* t = launchToStudy(kWordRecognition, 7);
    ASSERT_NE(t, nullptr);
    director->advance(2.5);
    shoot("recognition-words-selfadministered-es.png");
    host::ContextManager::setSelfAdministratedTime(0);

    // The wide shots come last and load English again, since the loop ended in Spanish.
    wide();
    loadTexts("en");
    recognitionScreens(kWordRecognition, 10, "recognition-words-level10-wide-en");
    recognitionScreens(kPictureRecognition, 10, "recognition-pictures-level10-wide-en");
}

TEST_F(RecallScreensTest, LetterAndColourRecall)
{
    for (const char* lang : {"en", "es"}) {
        SCOPED_TRACE(lang);
        loadTexts(lang);
        recallScreens(std::string("recall-level10-") + lang);
    }
    // Level 1, with few options, still in Spanish from the loop. It is played here step by step
    // because recallScreens is fixed to level 10.
    director->getRand48().seed48(2);
    Atention13Test* t = launchRecall(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([&] { return t->getPhase() == RecallPhase::Letters; }, 10));
    shoot("recall-level1-letters-es.png");
    tap(t->dueAnswer()->at);
    ASSERT_TRUE(waitFor([&] { return t->getPhase() == RecallPhase::Colours; }, 3));
    tap(t->dueAnswer()->at);
    director->advance(0.7);
    shoot("recall-level1-colours-right-es.png");

    wide();
    loadTexts("en");
    recallScreens("recall-level10-wide-en");
}

} // namespace
