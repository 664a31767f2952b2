// The chameleon's place and the matching picture by keys alone: a perfect
// key player scores what a perfect touch player does, keys count only while
// an answer is open, the focus moves over the places, one key per tenth of a
// second, and none under the pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SpeedFixture.h"
#include "exercises/speed/Speed2Test.h"
#include "exercises/speed/Speed4Test.h"
#include "support/KeyLockCheck.h"
#include "support/KeyPath.h"
#include "support/ScreenCases.h"

using namespace engine;
using namespace speed_tests;
using exercises::Speed2Test;
using exercises::Speed4Test;
using framework::KeyFocus;

namespace {

class SpeedKeysTest : public SpeedFixture {
protected:
    // The arrows to `target`, then Enter or the D-pad centre in turn.
    void answerByKeys(const KeyFocus& focus, int target)
    {
        testing_support::walkByKeys(*director, focus, target);
        ASSERT_EQ(focus.index(), target) << "the arrows did not get there";
        press((remote_ = !remote_) ? KeyCode::Enter : KeyCode::DpadCenter);
        settle();
    }
    bool remote_ = false;

    // The frame is drawn round the focused place and inside the screen.
    void expectFrameOn(const KeyFocus& focus, Vec2 centre)
    {
        const Node* frame = focus.getFrame();
        ASSERT_TRUE(frame && frame->isVisible());
        const Rect r = frame->getBoundingBox();
        const Vec2 low = frame->getParent()->convertToWorldSpace({r.getMinX(), r.getMinY()});
        const Vec2 high = frame->getParent()->convertToWorldSpace({r.getMaxX(), r.getMaxY()});
        EXPECT_TRUE(Rect(low.x, low.y, high.x - low.x, high.y - low.y).containsPoint(centre));
        const Size screen = director->getVisibleSize();
        EXPECT_GE(low.x, 0);
        EXPECT_GE(low.y, 0);
        EXPECT_LE(high.x, screen.width);
        EXPECT_LE(high.y, screen.height);
    }

    int lastResult(const char* member) { return parse(host.reports.back())[member].GetInt(); }

    static int correctCircle(const Speed4Test* t)
    {
        for (size_t i = 0; i < t->getCircles().size(); ++i)
            if (t->getCircles()[i]->getCorrect()) return static_cast<int>(i);
        return -1;
    }

    // Plays the exercise by keys alone, answering the place `target` names
    // whenever `open` says an answer is open; the report must score full.
    template <class T>
    void expectFullScoreByKeys(int level, long seed, const std::function<bool(T*)>& open,
                               const std::function<int(T*)>& target)
    {
        host.reports.clear();
        director->getRand48().seed48(seed);
        T* t = launch<T>(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < 12 && host.reports.empty(); ++trial) {
            ASSERT_TRUE(waitFor([&] { return open(t) || !host.reports.empty(); }));
            if (!host.reports.empty()) break;
            answerByKeys(t->getKeyFocus(), target(t));
            EXPECT_FALSE(open(t)) << "Enter answered";
        }
        ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }));
        EXPECT_EQ(lastResult("result"), 100);
        EXPECT_EQ(lastResult("rawHits"), t->getIterations());
        EXPECT_EQ(lastResult("rawFails"), 0);
        EXPECT_EQ(lastResult("rawOmissionFails"), 0);
        moveOn();
    }
};

TEST_F(SpeedKeysTest, PlayedByKeysAloneBothScoreAsByTouch)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int level : {1, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        {
            SCOPED_TRACE("chameleon");
            expectFullScoreByKeys<Speed2Test>(level, level, [](Speed2Test* t) { return t->isAwaitingAnswer(); },
                                              [](Speed2Test* t) { return t->getChameleonPlace(); });
        }
        {
            SCOPED_TRACE("matching picture");
            expectFullScoreByKeys<Speed4Test>(level, level + 20, [](Speed4Test* t) { return t->isAnswerOpen(); },
                                              correctCircle);
        }
    }
}

// ------------------------------------------------------------- the chameleon

TEST_F(SpeedKeysTest, TheChameleonsFocusWalksTheGridFromTheTopLeft)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed2Test* t = launch<Speed2Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
    // Places are numbered row by row from the bottom: 8..11 are the top row.
    struct Step {
        KeyCode key;
        int place;
    };
    const Step walk[] = {
        {KeyCode::Right, 8},  {KeyCode::Right, 9},     {KeyCode::DpadDown, 5}, {KeyCode::Down, 1},
        {KeyCode::Down, 1},   {KeyCode::DpadRight, 2}, {KeyCode::Right, 3},    {KeyCode::Right, 3},
        {KeyCode::Up, 7},     {KeyCode::DpadUp, 11},   {KeyCode::Up, 11},      {KeyCode::Left, 10},
    };
    for (const Step& s : walk) {
        press(s.key);
        settle();
        EXPECT_EQ(t->getKeyFocus().index(), s.place) << "after key " << static_cast<int>(s.key);
        expectFrameOn(t->getKeyFocus(), t->convertToWorldSpace(t->getPlaces()[static_cast<size_t>(s.place)]));
    }
    EXPECT_TRUE(t->isAwaitingAnswer()) << "moving answers nothing";
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
}

TEST_F(SpeedKeysTest, TheChameleonTakesKeysOnlyOnceTheQuestionIsAsked)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Spoken, not played from files, so each voice lasts three seconds.
    host.texts["Speed2_audio1"] = "Follow the chameleon.";
    host.texts["Speed2_audio2"] = "Where was it last?";
    host.speechSeconds = 3;
    Speed2Test* t = launch<Speed2Test>(3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getCurrentIteration(), 0);
    auto keysDoNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        for (KeyCode k : {KeyCode::Right, KeyCode::Enter, KeyCode::DpadLeft, KeyCode::DpadCenter}) {
            press(k);
            EXPECT_TRUE(dispatchOn()) << "no lock-out for a key that does nothing";
        }
        EXPECT_EQ(t->getKeyFocus().index(), -1);
        EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
        EXPECT_EQ(t->getHits() + t->getFails() + t->getOmissionFails(), 0);
    };
    keysDoNothing("the instruction");
    ASSERT_TRUE(waitFor([t] { return t->getChameleon() && t->getChameleon()->isVisible(); }));
    keysDoNothing("the appearances");
    ASSERT_TRUE(waitFor([&] { return t->getPLabelInstructions()->getString() == host.texts["Speed2_Instruction2"]; }));
    director->advance(1);
    ASSERT_FALSE(t->isAwaitingAnswer());
    keysDoNothing("the spoken question");

    ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
    press(KeyCode::Left);
    settle();
    const int focused = t->getKeyFocus().index();
    ASSERT_GE(focused, 0);
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    // The reveal: the frame goes, and keys move nothing.
    EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
    settle();
    press(KeyCode::Right);
    EXPECT_EQ(t->getKeyFocus().index(), focused);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    // The next question shows the focus where it was.
    ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
    EXPECT_TRUE(t->getKeyFocus().getFrame()->isVisible());
    EXPECT_EQ(t->getKeyFocus().index(), focused);
}

TEST_F(SpeedKeysTest, EnterOnAPlaceScoresAsATouchAtItsCentre)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (bool onTheChameleon : {true, false}) {
        SCOPED_TRACE(onTheChameleon ? "its place" : "another place");
        Speed2Test* t = launch<Speed2Test>(1);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
        const int place = t->getChameleonPlace();
        // A place whose centre lies outside the hit zone.
        int other = 0;
        while (t->getHitZone().containsPoint(t->getPlaces()[static_cast<size_t>(other)])) ++other;
        audio->clearCalls();
        answerByKeys(t->getKeyFocus(), onTheChameleon ? place : other);
        EXPECT_EQ(t->getHits(), onTheChameleon ? 1 : 0);
        EXPECT_EQ(t->getFails(), onTheChameleon ? 0 : 1);
        EXPECT_TRUE(onTheChameleon ? positiveVoicePlayed() : negativeVoicePlayed());
        EXPECT_EQ(t->getEventsArray(), onTheChameleon ? "#H" : "#F");
        EXPECT_TRUE(t->getChameleon()->isVisible()) << "the reveal follows";
    }
}

// -------------------------------------------------------- the matching picture

TEST_F(SpeedKeysTest, TheMatchingPicturesFocusRunsAlongTheRow)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int wide : {0, 1}) {
        SCOPED_TRACE(wide ? "2400 wide" : "1920 wide");
        director->setFrameSize({wide ? 2400.0f : 1920.0f, 1080});
        director->setDesignResolutionSize({1920, 1080});
        // Self-administered runs change nothing here; level 1 leaves time to walk.
        Speed4Test* t = launch<Speed4Test>(1);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
        struct Step {
            KeyCode key;
            int circle;
        };
        const Step walk[] = {
            {KeyCode::Left, 7},  {KeyCode::Right, 7}, {KeyCode::DpadLeft, 6}, {KeyCode::Up, 6},
            {KeyCode::Down, 6},  {KeyCode::Left, 5},  {KeyCode::Left, 4},     {KeyCode::Left, 3},
            {KeyCode::Left, 2},  {KeyCode::Left, 1},  {KeyCode::DpadLeft, 0}, {KeyCode::Left, 0},
            {KeyCode::Right, 1},
        };
        for (const Step& s : walk) {
            press(s.key);
            // The walk is quicker than a trial: each key comes just after the lock-out.
            director->advance(0.1);
            EXPECT_EQ(t->getKeyFocus().index(), s.circle) << "after key " << static_cast<int>(s.key);
            expectFrameOn(t->getKeyFocus(), t->convertToWorldSpace(t->getCircles()[static_cast<size_t>(s.circle)]->getPosition()));
        }
        EXPECT_FALSE(t->isAnswered()) << "moving answers nothing";
    }
}

TEST_F(SpeedKeysTest, TheMatchingPictureTakesKeysOnlyWhileThePicturesAreUp)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Spoken, not played from a file, so the instruction outlasts the cross-fade.
    host.texts["Speed4_audio1"] = "Touch the same picture.";
    host.speechSeconds = 3;
    director->getRand48().seed48(3);
    Speed4Test* t = launch<Speed4Test>(2);
    ASSERT_NE(t, nullptr);
    auto keysDoNothing = [&](const char* when, int focus) {
        SCOPED_TRACE(when);
        for (KeyCode k : {KeyCode::Right, KeyCode::DpadCenter, KeyCode::Left, KeyCode::Enter}) {
            press(k);
            EXPECT_TRUE(dispatchOn()) << "no lock-out for a key that does nothing";
        }
        EXPECT_EQ(t->getKeyFocus().index(), focus);
        EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
    };
    ASSERT_EQ(t->getCurrentIteration(), 0);
    keysDoNothing("the instruction", -1);

    ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
    const int right = correctCircle(t);
    answerByKeys(t->getKeyFocus(), right);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H");
    EXPECT_TRUE(t->getCircles()[static_cast<size_t>(right)]->isLit()) << "lit as by a touch";
    ASSERT_FALSE(t->areImagesShown()) << "the next trial's empty half second";
    keysDoNothing("the next trial's empty half second", right);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);

    // Enter on an empty circle is a fail, as a touch on it is.
    ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
    EXPECT_TRUE(t->getKeyFocus().getFrame()->isVisible()) << "the focus is back where it was";
    int empty = 0;
    while (t->getCircles()[static_cast<size_t>(empty)]->getHasImage()) ++empty;
    answerByKeys(t->getKeyFocus(), empty);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#F");
}

// ---------------------------------------------------- lock-out and the pause

TEST_F(SpeedKeysTest, OneKeyCountsPerTenthOfASecondAndNoneUnderThePause)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    {
        SCOPED_TRACE("chameleon");
        Speed2Test* t = launch<Speed2Test>(1);
        ASSERT_TRUE(t && waitFor([t] { return t->isAwaitingAnswer(); }));
        // The grid's top row is places 8 to 11.
        testing_support::expectOneKeyPerTenthAndNoneUnderThePause(*director, *t, [t] { return t->getKeyFocus().index(); },
                                                                  8, 9);
    }
    {
        SCOPED_TRACE("matching picture");
        Speed4Test* t = launch<Speed4Test>(1);
        ASSERT_TRUE(t && waitFor([t] { return t->isAnswerOpen(); }));
        testing_support::expectOneKeyPerTenthAndNoneUnderThePause(*director, *t, [t] { return t->getKeyFocus().index(); },
                                                                  0, 1);
    }
}

// The focus frame as a person sees it, in both languages and on a wider
// screen: on a place of the chameleon's grid at levels 1 and 10, and on the
// matching picture's circles, the last one at the row's end included.
TEST_F(SpeedKeysTest, Screens)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (const testing_support::ScreenCase& s : testing_support::kScreenCases) {
        const std::string name = s.name();
        SCOPED_TRACE(name);
        loadTexts(s.language);
        s.apply(*director);
        for (int level : {1, 10}) {
            director->getRand48().seed48(level);
            Speed2Test* t = launch<Speed2Test>(level);
            ASSERT_TRUE(t && waitFor([t] { return t->isAwaitingAnswer(); }));
            for (KeyCode k : {KeyCode::Right, KeyCode::Right, KeyCode::Down}) {
                press(k);
                settle();
            }
            shoot("keys-speed2-level" + std::to_string(level) + "-" + name + ".png");
        }
        Speed4Test* m = launch<Speed4Test>(9);
        ASSERT_TRUE(m && waitFor([m] { return m->isAnswerOpen(); }));
        press(KeyCode::Left);
        director->advance(0.1);
        shoot("keys-speed4-last-" + name + ".png");
        press(KeyCode::Left);
        director->advance(0.1);
        press(KeyCode::Left);
        director->advance(0.1);
        shoot("keys-speed4-" + name + ".png");
    }
}

} // namespace
