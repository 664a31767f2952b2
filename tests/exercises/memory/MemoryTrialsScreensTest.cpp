/*
 * Steps three memory exercises to chosen moments on the virtual clock and takes a picture at each,
 * with one test per exercise, run once per language. Helpers launch an exercise and step it frame
 * by frame until it takes input; the tests then tap or press keys, advance a fixed time and call
 * shot. The exercise's state decides when to act, and the fixed advance decides how far an
 * animation has got. The wide screen comes last in each test, after the ordinary shots.
 */
#include <gtest/gtest.h>

#include "MemoryTrialsFixture.h"
#include "support/LanguageScreens.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory4Test;
using exercises::Memory6Test;
using exercises::Memory9Test;

namespace {

// The screens of the card N-back, the running letters and the tone sequence
// as a person sees them, saved for review in both languages: the start, a
// board at levels 1 and 10, the moments after a right and a wrong answer,
// the keys' focus, a wide screen and the pause panel.
class MemoryTrialsScreensTest : public testing_support::LanguageScreens<MemoryTrialsFixture> {
protected:
    MemoryTrialsScreensTest() : LanguageScreens("memory") {}

    void SetUp() override
    {
        LanguageScreens::SetUp();
        // A skip raised in SetUp also keeps the test body from running.
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    void shot(const std::string& what) { shoot(name(what)); }

    // --- card N-back -------------------------------------------------------
    Memory9Test* cardsToQuestion(int level)
    {
        auto* t = launch<Memory9Test>(level);
        // ASSERT_NE needs a void function, so a failed launch goes back as null for the caller to
        // assert on.
        if (!t) return nullptr;
        while (!t->isWaitingForAnswer() && !t->isFinished()) {
            // This point is empty play area, where a touch deals the next card to remember. The
            // loop checks for an open question first, because the same touch would then count as
            // an omission.
            if (t->isScreenTouchEnabled()) tap({150, 560});
            director->step(kFrame);
        }
        return t;
    }
    void answerCard(Memory9Test* t, bool right)
    {
        const bool match = t->askedCard()->getIsCorrect();
        // "Yes" is right for a match and "no" otherwise. A non-match to be answered wrongly gives
        // false == false, so "yes" is tapped.
        tapNode(match == right ? t->getYesButton() : t->getNoButton());
    }
    void cardScreens(int level, const std::string& name)
    {
        Memory9Test* t = cardsToQuestion(level);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
        ASSERT_NE(t, nullptr);
        director->advance(0.4);
        shot("cards-" + name + "-question");
        answerCard(t, true);
        director->advance(0.35);
        shot("cards-" + name + "-hit");
        // The next card is dealt 2 s after an answer: 0.35 + 2.0 = 2.35 s gets past that, and the
        // loop waits out the rest until the second question opens.
        director->advance(2.0);
        while (!t->isWaitingForAnswer()) director->step(kFrame);
        answerCard(t, false);
        director->advance(0.9);
        shot("cards-" + name + "-fail");
    }

    // --- running letters ----------------------------------------------------
    Memory4Test* lettersToAnswers(int level)
    {
        auto* t = launch<Memory4Test>(level);
        if (!t) return nullptr;
        while (!t->moveOnButton()) director->step(kFrame);
        tapNode(t->getContinueButton());
        while (!t->isAccepting()) director->step(kFrame);
        return t;
    }
    // Finds the first button whose letter is, or is not, the one due at the current answer count.
    // With buttons A, B, C and B due, right gives 1 and wrong gives 0. If no button fits, the
    // result is 0 as well.
    int buttonFor(Memory4Test* t, bool right) const
    {
        for (size_t i = 0; i < t->getButtons().size(); ++i)
            if ((t->getButtons()[i]->getLetter() == t->letterToRecall(t->getAnswerCounter())) == right)
                return static_cast<int>(i);
        return 0;
    }
    void letterScreens(int level, const std::string& name)
    {
        Memory4Test* t = lettersToAnswers(level);
        ASSERT_NE(t, nullptr);
        shot("letters-" + name + "-answers");
        tap(t->buttonWorldPosition(buttonFor(t, true)));
        director->advance(0.6);
        // The wrong tap is made only if answers are still taken after the first. The button is
        // looked up again, since the letter due depends on the answer count.
        if (t->isAccepting()) {
            tap(t->buttonWorldPosition(buttonFor(t, false)));
            director->advance(0.15);
            for (KeyCode k : {KeyCode::Right, KeyCode::Up}) {
                press(k);
                settle();
            }
        }
        shot("letters-" + name + "-feedback");
    }

    // --- tone sequence --------------------------------------------------------
    Memory6Test* tonesToStart(int level)
    {
        auto* t = launch<Memory6Test>(level);
        if (!t) return nullptr;
        while (!t->isWaitingForStart()) director->step(kFrame);
        return t;
    }
};

TEST_P(MemoryTrialsScreensTest, CardNBack)
{
    {
        auto* t = launch<Memory9Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("cards-start");
        while (!t->isScreenTouchEnabled()) director->step(kFrame);
        director->advance(0.3);
        shot("cards-remember");
    }
    {
        // launch sets self-administration on every call, so this 1 does not carry over to the
        // launches below, which pass 0 by default.
        auto* t = launch<Memory9Test>(3, 1);
        ASSERT_NE(t, nullptr);
        while (!t->isScreenTouchEnabled()) director->step(kFrame);
        director->advance(0.3);
        shot("cards-self-administered");
    }
    cardScreens(1, "level1");
    cardScreens(10, "level10");
    {
        Memory9Test* t = cardsToQuestion(5);
        ASSERT_NE(t, nullptr);
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shot("cards-pause");
        t->menuResumeCallback(nullptr);
        director->advance(0.7);
    }
    // The "-wide" suffix keeps the shots from here on apart from those of the same levels above.
    wide();
    cardScreens(10, "level10-wide");
    cardScreens(1, "level1-wide");
}

TEST_P(MemoryTrialsScreensTest, RunningLetters)
{
    {
        auto* t = launch<Memory4Test>(5);
        ASSERT_NE(t, nullptr);
        while (!t->moveOnButton()) director->step(kFrame);
        shot("letters-start");
        tapNode(t->getContinueButton());
        director->advance(1.0);
        shot("letters-letter");
    }
    letterScreens(1, "level1");
    letterScreens(10, "level10");
    {
        Memory4Test* t = lettersToAnswers(4);
        ASSERT_NE(t, nullptr);
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shot("letters-pause");
        t->menuResumeCallback(nullptr);
        director->advance(0.7);
    }
    wide();
    letterScreens(10, "level10-wide");
    {
        auto* t = launch<Memory4Test>(7);
        ASSERT_NE(t, nullptr);
        while (!t->moveOnButton()) director->step(kFrame);
        shot("letters-start-wide");
    }
}

TEST_P(MemoryTrialsScreensTest, ToneSequence)
{
    {
        auto* t = tonesToStart(1);
        ASSERT_NE(t, nullptr);
        director->advance(1.2);
        shot("tones-start");
        tap({960, 60});
        director->advance(0.5);
        shot("tones-lit");
        while (!t->isAccepting()) director->step(kFrame);
        director->advance(0.35);
        shot("tones-bell");
        director->advance(1.0);
        press(KeyCode::Right);
        settle();
        shot("tones-focus");
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shot("tones-pause");
        t->menuResumeCallback(nullptr);
        director->advance(0.7);
    }
    wide();
    auto* t = tonesToStart(10);
    ASSERT_NE(t, nullptr);
    tap({960, 60});
    director->advance(0.5);
    shot("tones-lit-wide");
}

// The lambda ends each run's name with its language, as in CardNBack/en; three tests in two
// languages make six runs.
INSTANTIATE_TEST_SUITE_P(Languages, MemoryTrialsScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
