#include <gtest/gtest.h>

#include <set>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory4Tables.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory4Test;

namespace {

// The running letters on the real director, driven by touches and keys.
class RunningLettersTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Instructions over: the button that starts a trial is up.
    Memory4Test* launchToContinue(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory4Test>(level, selfAdministered);
        if (t) {
            EXPECT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; })) << "no start button";
        }
        return t;
    }

    // Starts a trial and runs its sequence and voices until answers count.
    void toAnswers(Memory4Test* t)
    {
        ASSERT_TRUE(t->moveOnButton());
        tapNode(t->getContinueButton());
        ASSERT_TRUE(t->isTrialLive());
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); })) << "answers never opened";
    }

    // The index of the button that answers position c rightly.
    int rightButton(Memory4Test* t, int c) const
    {
        for (size_t i = 0; i < t->getButtons().size(); ++i)
            if (t->getButtons()[i]->isRigthTarget() && t->getButtons()[i]->getLetter() == t->letterToRecall(c))
                return static_cast<int>(i);
        return -1;
    }
    int wrongButton(Memory4Test* t, int c) const
    {
        for (size_t i = 0; i < t->getButtons().size(); ++i)
            if (t->getButtons()[i]->getLetter() != t->letterToRecall(c)) return static_cast<int>(i);
        return -1;
    }
    void tapButton(Memory4Test* t, int i) { tap(t->buttonWorldPosition(i)); }

    std::vector<std::string> spokenSince(size_t from) const
    {
        return {host.spoken.begin() + static_cast<long>(from), host.spoken.end()};
    }
};

// Over many seeds at every level, with the host's alphabet and with short
// ones: the length in range, no letter twice, the K letters to recall each
// on one button, lures only from the letters shown before them, other
// distractors never a letter to recall.
TEST_F(RunningLettersTest, EveryTrialKeepsTheRulesOfItsLevel)
{
    struct Alphabet {
        const char* text;
        int letters;  // what the exercise draws from
    };
    for (const Alphabet& a : {Alphabet{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26}, Alphabet{"ABCDEFGHIJKL", 26},
                              Alphabet{"ABCDEFGHIJKLMNO", 15}, Alphabet{"AÑBCDEFGHIJKLMNOP", 16}}) {
        SCOPED_TRACE(std::string("alphabet ") + a.text);
        host.texts["alphabet"] = a.text;
        const std::string pool = Memory4Test::letterPool();
        ASSERT_EQ(static_cast<int>(pool.size()), a.letters);
        EXPECT_EQ(std::set<char>(pool.begin(), pool.end()).size(), pool.size());
        for (int level = 1; level <= 10; ++level) {
            const exercises::LetterLevel& row = exercises::kLetterLevels[level - 1];
            for (long seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
                director->getRand48().seed48(seed);
                const Memory4Test::Trial trial = Memory4Test::drawTrial(row, a.letters);
                const auto& s = trial.sequence;
                const int length = static_cast<int>(s.size());
                EXPECT_GE(length, row.minLength);
                EXPECT_LE(length, row.maxLength);
                EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), s.size()) << "a letter twice";
                for (int l : s) {
                    EXPECT_GE(l, 0);
                    EXPECT_LT(l, a.letters);
                }
                const std::set<int> toRecall(s.begin(), s.begin() + row.k);
                const std::set<int> before(s.begin() + row.k, s.end());
                ASSERT_EQ(static_cast<int>(trial.buttons.size()), row.buttons);
                std::set<int> targets;
                for (const auto& b : trial.buttons) {
                    if (b.rightTarget) {
                        EXPECT_TRUE(toRecall.count(b.letter));
                        EXPECT_TRUE(targets.insert(b.letter).second) << "a letter to recall on two buttons";
                    } else if (row.lures) {
                        EXPECT_TRUE(before.count(b.letter)) << "a lure not shown before the letters to recall";
                    } else {
                        EXPECT_FALSE(toRecall.count(b.letter)) << "a distractor that is a letter to recall";
                    }
                }
                EXPECT_EQ(static_cast<int>(targets.size()), row.k);
            }
        }
    }
}

TEST_F(RunningLettersTest, InstructionsNameTheNumberOfLetters)
{
    EXPECT_EQ(Memory4Test::withTargets("Remember the last $numberOfTargets letters", 3), "Remember the last 3 letters");
    EXPECT_EQ(Memory4Test::withTargets("$numberOfTargets and $numberOfTargets again", 4),
              "4 and $numberOfTargets again");
    // Fifteen characters or fewer are left as they are.
    EXPECT_EQ(Memory4Test::withTargets("$numberOfTarget", 2), "$numberOfTarget");
}

// K = 1 speaks and shows the single-letter keys and no number; K > 1 says
// the two pieces with the number between them, and writes it.
TEST_F(RunningLettersTest, TheVoicesAndTitlesFollowK)
{
    struct Case {
        int level, k;
        std::vector<const char*> first, second;
        const char* title1;
        const char* title2;
    };
    const Case cases[] = {
        {1, 1, {"Memory4_audio_1"}, {"Memory4_audio_2"}, "Remember the last letter", "Touch the last letter you saw"},
        {5, 3, {"Memory4_audio1_1", "number3", "Memory4_audio1_2"}, {"Memory4_audio2_1", "number3", "Memory4_audio2_2"},
         "Remember the last 3 letters", "Touch the last 3 letters in the order you saw them"},
    };
    host.speechSeconds = 1.2;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const size_t before = host.spoken.size();
        auto* t = launchToContinue(c.level);
        ASSERT_NE(t, nullptr);
        std::vector<std::string> expected;
        for (const char* k : c.first) expected.push_back(host.texts[k]);
        EXPECT_EQ(spokenSince(before), expected);
        EXPECT_EQ(t->getPLabelInstructions()->getString(), c.title1);
        const size_t second = host.spoken.size();
        toAnswers(t);
        expected.clear();
        for (const char* k : c.second) expected.push_back(host.texts[k]);
        EXPECT_EQ(spokenSince(second), expected);
        EXPECT_EQ(t->getPLabelInstructions()->getString(), c.title2);
        EXPECT_GT(t->getInstructionTime(), 1.0f);
        t->menuRightBottomCallback(nullptr);
    }
}

// The sequence runs from its last letter to its first, one per show time;
// the title bar's instruction changes when it stops.
TEST_F(RunningLettersTest, TheSequenceShowsOneLetterAtATime)
{
    auto* t = launchToContinue(3);
    ASSERT_NE(t, nullptr);
    tapNode(t->getContinueButton());
    const auto& labels = t->getSequenceLabels();
    const int length = static_cast<int>(labels.size());
    ASSERT_EQ(length, static_cast<int>(t->getTrial().sequence.size()));
    EXPECT_FALSE(t->dueAnswer());
    EXPECT_FALSE(t->getContinueButton()->isVisible());
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to give up yet";
    director->advance(1.0);  // the middle of the first letter's time
    for (int i = length - 1; i >= 0; --i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        EXPECT_EQ(t->getShownIndex(), i);
        for (int j = 0; j < length; ++j) EXPECT_EQ(labels[static_cast<size_t>(j)]->isVisible(), j == i);
        director->advance(2.0);
    }
    EXPECT_FALSE(t->getSequenceNode()->isVisible());
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 30 + 2.0f * static_cast<float>(length));
}

// Every letter right: each trial ends on its K-th answer, and the exercise
// scores 100 after the last trial.
TEST_F(RunningLettersTest, RightAnswersScoreEveryLetter)
{
    for (int level : {1, 6, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        audio->clearCalls();
        auto* t = launchToContinue(level);
        ASSERT_NE(t, nullptr);
        const int k = t->getLevel().k;
        for (int trial = 0; trial < t->getIterations(); ++trial) {
            toAnswers(t);
            for (int c = 1; c <= k; ++c) {
                ASSERT_TRUE(t->isAccepting()) << "answer " << c;
                tapButton(t, rightButton(t, c));
            }
            EXPECT_FALSE(t->isAccepting());
            EXPECT_EQ(t->getTrialHits(), k);
            ASSERT_TRUE(stepUntil([&] { return t->moveOnButton() || t->isFinished(); }, 5));
        }
        EXPECT_TRUE(positiveVoicePlayed());
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 34);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), k * t->getIterations());
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0);
        director->advance(2.5);
    }
}

// A wrong answer shakes its button and does not stop the trial: it runs to
// K answers; each answer turns its result box to the letter that was due.
TEST_F(RunningLettersTest, AWrongAnswerDoesNotStopTheTrial)
{
    auto* t = launchToContinue(5);  // K = 3
    ASSERT_NE(t, nullptr);
    toAnswers(t);
    audio->clearCalls();
    tapButton(t, wrongButton(t, 1));
    EXPECT_TRUE(t->isAccepting());
    EXPECT_TRUE(effectPlayed(framework::ui::kFailSound));
    tapButton(t, rightButton(t, 2));
    EXPECT_TRUE(t->isAccepting());
    director->advance(0.6);
    auto* box1 = t->getResultBox(1);
    auto* box2 = t->getResultBox(2);
    ASSERT_TRUE(box1 && box2);
    EXPECT_TRUE(box1->getChildByTag(exercises::kResultLabelTag + 1)->isVisible());
    EXPECT_EQ(box1->getColor(), framework::ui::kSlate) << "a wrong answer stays grey";
    EXPECT_EQ(box2->getColor(), exercises::kLetterHit);
    EXPECT_FALSE(t->getResultBox(3)->getChildByTag(exercises::kResultLabelTag + 3)->isVisible());
    tapButton(t, rightButton(t, 3));
    EXPECT_FALSE(t->isAccepting()) << "K answers end the trial";
    EXPECT_EQ(t->getEventsArray(), "#F#H#H");
    EXPECT_TRUE(negativeVoicePlayed());
}

// The limit of a trial: one "O" for each position not answered, then the
// start button; a trial started later has its own answers.
TEST_F(RunningLettersTest, ATimeOutLeavesOneOmissionPerUnansweredPosition)
{
    auto* t = launchToContinue(5);  // K = 3
    ASSERT_NE(t, nullptr);
    toAnswers(t);
    tapButton(t, rightButton(t, 1));
    ASSERT_TRUE(stepUntil([&] { return !t->isTrialLive(); }, 60));
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#O#O");
    EXPECT_FALSE(t->getLettersArea()->isVisible());
    EXPECT_TRUE(t->getContinueButton()->isVisible());
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to give up between trials";
    director->advance(5);
    EXPECT_EQ(t->getEventsArray(), "#H#O#O") << "the clock stands between trials";
}

// A trial ends once, whichever of the K-th answer, the bottom-right button
// and the limit comes first; what comes after, and a call left pending,
// does nothing to it or to the next trial.
TEST_F(RunningLettersTest, ATrialEndsOnce)
{
    auto* t = launchToContinue(3);  // K = 2, 3 trials
    ASSERT_NE(t, nullptr);
    // The bottom-right button, pressed twice: one end, one "O" per position.
    toAnswers(t);
    ASSERT_TRUE(t->getRBottomButton()->isVisible());
    tapNode(t->getRBottomButton());
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    t->menuRightBottomCallback(nullptr);
    tapButton(t, rightButton(t, 1));
    EXPECT_EQ(t->getHits(), 0) << "no answer after giving up";
    ASSERT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; }, 3));
    EXPECT_EQ(t->getEventsArray(), "#O#O");
    EXPECT_EQ(t->getCurrentIteration(), 1);

    // The K-th answer, then the button and the limit: still one end.
    toAnswers(t);
    tapButton(t, rightButton(t, 1));
    tapButton(t, rightButton(t, 2));
    t->menuRightBottomCallback(nullptr);
    t->timer(1000);
    ASSERT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; }, 3));
    EXPECT_EQ(t->getEventsArray(), "#O#O#H#H");
    EXPECT_EQ(t->getTimeExpired(), 0);

    // The next trial runs its whole sequence: nothing pending cuts it short.
    tapNode(t->getContinueButton());
    director->advance(2.5);
    EXPECT_TRUE(t->isTrialLive());
    EXPECT_EQ(t->getCurrentIteration(), 3);
    EXPECT_TRUE(t->getSequenceNode()->isVisible());
}

// A limit that runs out while the second instructions are spoken ends the
// trial; when the voice stops, the answers of that trial stay closed.
TEST_F(RunningLettersTest, TheVoicesOfAnEndedTrialOpenNothing)
{
    auto* t = launchToContinue(1);
    ASSERT_NE(t, nullptr);
    host.speechSeconds = 80;  // longer than the trial's limit
    tapNode(t->getContinueButton());
    ASSERT_TRUE(stepUntil([&] { return t->isAnswering(); }, 20));
    ASSERT_TRUE(stepUntil([&] { return !t->isTrialLive(); }, 60));
    EXPECT_EQ(t->getEventsArray(), "#O");
    director->advance(60);  // the voice ends
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getLettersArea()->isVisible());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_TRUE(t->getContinueButton()->isVisible());
}

// Buttons that lie over each other: one touch answers one of them.
TEST_F(RunningLettersTest, OneTouchAnswersOneButton)
{
    auto* t = launchToContinue(5);
    ASSERT_NE(t, nullptr);
    toAnswers(t);
    auto& buttons = t->getButtons();
    buttons[1]->setPosition(buttons[0]->getPosition());
    tapButton(t, 0);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    EXPECT_EQ(t->getAnswerCounter(), 2);
}

// Keys while no answer is taken press the start button (the back key
// opens the pause panel and nothing else).
TEST_F(RunningLettersTest, AnyKeyStartsATrialButBack)
{
    auto* t = launchToContinue(2);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Back);
    EXPECT_TRUE(t->isPaused());
    EXPECT_FALSE(t->isTrialLive());
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    press(KeyCode::Up);
    EXPECT_TRUE(t->isTrialLive());
    EXPECT_FALSE(t->getContinueButton()->isVisible());
}

// The focus moves over the grid as the table says (columns filled from the
// bottom up), Enter answers the focused button, and past the last column the
// focus goes to the bottom-right button, whose Enter gives the trial up.
TEST_F(RunningLettersTest, TheArrowsMoveTheFocusOverTheGrid)
{
    struct Case {
        int level;  // the grid
        std::vector<KeyCode> keys;
        int focus;  // -1: the bottom-right button
    };
    const Case cases[] = {
        // 2 × 1
        {1, {KeyCode::Right}, 0},
        {1, {KeyCode::Left}, 1},
        {1, {KeyCode::Down}, 0},
        {1, {KeyCode::Right, KeyCode::Right}, 1},
        {1, {KeyCode::Right, KeyCode::Up}, 0},
        {1, {KeyCode::Right, KeyCode::Right, KeyCode::Right}, -1},
        // 3 × 2 with five buttons: the last column has one
        {4, {KeyCode::Left}, 4},
        {4, {KeyCode::Down}, 1},
        {4, {KeyCode::DpadUp}, 0},
        {4, {KeyCode::Up, KeyCode::Up}, 1},
        {4, {KeyCode::Up, KeyCode::Up, KeyCode::Down}, 0},
        {4, {KeyCode::Down, KeyCode::Right, KeyCode::Right}, 4},
        {4, {KeyCode::Left, KeyCode::Up}, 4},
        {4, {KeyCode::Left, KeyCode::Left, KeyCode::DpadLeft}, 0},
        // 5 × 2
        {9, {KeyCode::DpadRight, KeyCode::Right, KeyCode::Up}, 3},
        {9, {KeyCode::Left, KeyCode::Up, KeyCode::Right}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.keys.size()) + " keys to " +
                     std::to_string(c.focus));
        auto* t = launchToContinue(c.level);
        ASSERT_NE(t, nullptr);
        toAnswers(t);
        for (KeyCode k : c.keys) {
            press(k);
            settle();
        }
        if (c.focus < 0) {
            EXPECT_TRUE(t->getContinueFocus()->isVisible());
            press(KeyCode::Enter);
            EXPECT_FALSE(t->isAccepting()) << "Enter on the bottom-right button gives up";
        } else {
            EXPECT_EQ(t->getFocusIndex(), c.focus);
            EXPECT_TRUE(t->getFocusFrame()->isVisible());
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->buttonWorldPosition(c.focus));
            press(KeyCode::Enter);
            EXPECT_EQ(t->getAnswerCounter(), 2) << "Enter answers the focused button";
            const bool right = t->getButtons()[static_cast<size_t>(c.focus)]->getLetter() == t->letterToRecall(1);
            EXPECT_EQ(t->getHits(), right ? 1 : 0);
        }
    }
}

// Self-administered: thirty times the time of a trial.
TEST_F(RunningLettersTest, SelfAdministeredTrialsHaveThirtyTimesTheTime)
{
    auto* t = launchToContinue(1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 900);
    tapNode(t->getContinueButton());
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 900 + 2.0f * static_cast<float>(t->getTrial().sequence.size()));
}

} // namespace
