/*
 * Plays the face recall on the virtual clock, saves a picture at each stage and checks that
 * captions and titles fit their places. One launch serves a whole run of pictures: its first three
 * trials end in a wrong answer, a right one and a pass. The tests run once per language, and the
 * fixture skips them when the assets are missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "FaceRecallFixture.h"
#include "engine/KeyCode.h"
#include "support/LanguageScreens.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::FaceQuestion;

namespace {

// The face recall as a person sees it, in both languages: the faces with
// their captions at levels 2 and 9, the faces gathered, the question with
// its column, an age question, right and wrong feedback, a pass, the pause
// panel, and a wide screen.
class FaceRecallScreensTest : public testing_support::LanguageScreens<FaceRecallFixture> {
protected:
    FaceRecallScreensTest() : LanguageScreens("memory19") {}

    void shot(const std::string& what) { shoot(name(what)); }

    // A failed ASSERT leaves only this function, so the calling test still goes on to its next
    // level.
    void screens(int level, const std::string& name)
    {
        Test* t = launch<Test>(level);
        ASSERT_NE(t, nullptr);
        stepUntil([&] { return !director->isInTransition(); });
        shot(name + "-start");
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }, 60));
        director->advance(0.5);
        shot(name + "-faces");
        // Every caption fits the card's strip, inside the photo's clear sides.
        for (const auto& face : t->getFaces()) {
            auto* caption = dynamic_cast<engine::Label*>(face->getChildByTag(exercises::TouchableFace::kCaptionTag));
            ASSERT_NE(caption, nullptr);
            // The text size is taken before scaling, hence the factor: a text 300 wide at scale
            // 0.8 takes 240 and needs a face at least 300 wide.
            EXPECT_LE(caption->getTextSize().width * caption->getScaleX(), face->getContentSize().width - 60)
                << caption->getString();
        }
        // Half a second of the presentation is already spent, so this lands 0.7 s past its end:
        // with 15 s, 15.2 more.
        director->advance(t->getConfig().presentation - 0.5 + 0.7);
        shot(name + "-turning");
        toAnswers(t);
        director->advance(0.5);
        shot(name + "-question");
        settle();
        press(KeyCode::Up);
        director->advance(0.2);
        shot(name + "-key-focus");
        // The parameter hides the inherited name(), so the call has to be qualified.
        pausedShot(t, LanguageScreens::name(name + "-pause"));
        tapNode(item(t, false));
        // The tints take 0.5 s, so the colours are final by now.
        director->advance(0.6);
        shot(name + "-wrong");
        toNextTrial(t, 2);
        toAnswers(t);
        tapNode(item(t, true));
        director->advance(0.6);
        shot(name + "-right");
        toNextTrial(t, 3);
        toAnswers(t);
        tapNode(t->getRBottomButton());
        director->advance(0.6);
        shot(name + "-pass");
    }
};

TEST_P(FaceRecallScreensTest, FacesQuestionsAndFeedback)
{
    screens(2, "level2");
    screens(9, "level9");
    // Set before the launch and after the other levels, as nothing here puts the sizes back.
    director->setFrameSize({2400, 1080});
    director->setDesignResolutionSize({1920, 1080});
    screens(10, "wide");
}

// An age question: the seeds are tried until a trial asks one.
TEST_P(FaceRecallScreensTest, AnAgeQuestion)
{
    bool shown = false;
    // The kind is known once the first trial begins; any other kind means a new launch with the
    // next seed.
    for (long seed = 1; seed <= 20 && !shown; ++seed) {
        director->getRand48().seed48(seed);
        Test* t = launch<Test>(9);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }, 60));
        if (t->getTrial().kind != FaceQuestion::Age) continue;
        director->advance(0.5);
        shot("age-faces");
        toAnswers(t);
        director->advance(0.5);
        shot("age-question");
        shown = true;
    }
    EXPECT_TRUE(shown);
}

// The titles and the pause text fit.
TEST_P(FaceRecallScreensTest, EveryTitleFitsTheTitleBar)
{
    Test* t = launch<Test>(1);
    ASSERT_NE(t, nullptr);
    engine::Label* title = t->getPLabelInstructions();
    const engine::Size box = title->getDimensions();
    // The two levels take different parts in their instruction. The label of the last launch is
    // kept for the question texts below.
    for (int level : {1, 7}) {
        Test* l = launch<Test>(level);
        ASSERT_NE(l, nullptr);
        title = l->getPLabelInstructions();
        EXPECT_LE(title->getTextSize().height, box.height) << title->getString();
    }
    for (const char* key : {"Memory19_Instruction2a", "Memory19_Instruction2b", "Memory19_Instruction2c"}) {
        const std::string text = host.texts[key];
        // An empty text would fit any box and prove nothing.
        ASSERT_FALSE(text.empty()) << key;
        title->setString(text);
        EXPECT_LE(title->getTextSize().height, box.height) << text;
        EXPECT_LE(title->getTextSize().width, box.width) << text;
    }
}

// The language code becomes part of the test name, where only letters, digits and underscores are
// allowed.
INSTANTIATE_TEST_SUITE_P(Languages, FaceRecallScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
