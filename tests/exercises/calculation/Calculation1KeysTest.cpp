// Column arithmetic by keys: the first key ends the tutorial, the arrows and
// Enter pick a digit from the keypad and drop it on a box, scored as a drop
// there is, and keys count only while a board takes answers.
#include "Calculation1Fixture.h"

#include "support/KeyLockCheck.h"
#include "support/KeyPath.h"
#include "support/ScreenCases.h"

using namespace engine;
using framework::KeyFocus;

namespace {

// Adds key-driven play to the fixture. The focus works with place indices, which nodeOfPlace()
// turns into nodes; pickUp() and dropOn() walk to a node and confirm there, so both need a board
// that takes answers.
class Calculation1KeysTest : public Calculation1Fixture {
protected:
    // Searches anew on each call, because the set of places changes during play. The result is -1
    // for a node that is no place now, such as a result box already answered.
    int placeOf(const Node* n) const
    {
        for (int p = 0; p < static_cast<int>(test->getKeyFocus().places().size()); ++p)
            if (test->nodeOfPlace(p) == n) return p;
        return -1;
    }
    // The index is -1 when nothing is focused, as just after a pick-up, so callers must be ready
    // for a null node.
    Node* focused() const { return test->nodeOfPlace(test->getKeyFocus().index()); }
    Sprite* tile(int digit) const
    {
        for (auto& t : test->getKeypadTiles())
            if (t->getTag() == digit) return t.get();
        return nullptr;
    }

    // As the ASSERT ends only this helper, pickUp() and dropOn() still press their key after a
    // failed walk.
    void walkTo(const Node* n)
    {
        testing_support::walkByKeys(*director, test->getKeyFocus(), placeOf(n));
        ASSERT_EQ(focused(), n) << "the arrows did not get there";
    }
    // pickUp() confirms with Enter and dropOn() with DpadCenter, so one pick and drop covers both
    // key codes.
    void enter(bool remote = false)
    {
        press(remote ? KeyCode::DpadCenter : KeyCode::Enter);
        settle();
    }
    void pickUp(int digit)
    {
        walkTo(tile(digit));
        enter();
        ASSERT_TRUE(test->isKeyHolding());
    }
    void dropOn(const Node* cell)
    {
        walkTo(cell);
        enter(true);
    }

    // Arrows and Enter change nothing and lock nothing.
    bool noKeyTakesEffect()
    {
        // The state is recorded before the presses and compared after them. Hits and fails are
        // added up so that a scored answer of either kind shows.
        const int focus = test->getKeyFocus().index();
        const bool holding = test->isKeyHolding(), frame = test->getKeyFocus().getFrame()->isVisible();
        const Sprite* dragged = test->getDraggedTile();
        const int answered = test->getHits() + test->getFails();
        for (KeyCode k : {KeyCode::Right, KeyCode::Enter, KeyCode::DpadLeft, KeyCode::DpadCenter}) {
            press(k);
            // Looked at after each key, since a lock that is lifted again later would not show at
            // the end.
            if (!director->getEventDispatcher().isEnabled()) return false;
        }
        return test->getKeyFocus().index() == focus && test->isKeyHolding() == holding &&
               test->getKeyFocus().getFrame()->isVisible() == frame && test->getDraggedTile() == dragged &&
               test->getHits() + test->getFails() == answered;
    }
};

TEST_F(Calculation1KeysTest, TheFirstKeyEndsTheTutorialAsTheFirstTouchDoesButNotBack)
{
    struct Case {
        KeyCode key;
        bool ends;
    };
    const Case cases[] = {{KeyCode::Enter, true},     {KeyCode::DpadCenter, true}, {KeyCode::Right, true},
                          {KeyCode::DpadDown, true},  {static_cast<KeyCode>(65), true}, {KeyCode::Back, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)));
        // Each case launches a fresh exercise, so speech left from the case before must go first.
        host.spoken.clear();
        host.texts["Calc1_audio1"] = "Solve the operation";
        launch(2);
        director->advance(4);
        press(c.key);
        EXPECT_EQ(test->isTutorialRunning(), !c.ends);
        EXPECT_EQ(test->getHand() == nullptr, c.ends);
        EXPECT_EQ(test->isPauseEnabled(), c.ends);
        EXPECT_EQ(host.spoken, c.ends ? std::vector<std::string>{"Solve the operation"} : std::vector<std::string>{});
        EXPECT_FALSE(test->isKeyHolding()) << "the key picks nothing up";
        // After Back the tutorial is still running, so waiting for a board would use up the whole
        // guard and fail.
        if (!c.ends) continue;
        waitForBoard();
        EXPECT_EQ(test->getTutorialRuns(), 0);
    }
}

TEST_F(Calculation1KeysTest, PlayedByKeysAloneItScoresAsByDragging)
{
    continueAfterEachExercise();
    for (int level : {1, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        // The level doubles as the seed, which makes each run repeatable.
        launch(level, level);
        press(KeyCode::DpadCenter);
        settle();
        // Five boards at most, so an exercise that does not finish fails at the ASSERT below and
        // does not loop on.
        for (int board = 0; board < 5 && !test->isFinished(); ++board) {
            waitForBoard();
            for (const Target& target : resultTargets()) {
                pickUp(target.digit);
                dropOn(target.cell);
            }
            director->advance(2.1);
        }
        ASSERT_TRUE(test->isFinished());
        auto d = report();
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawFails"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_GT(d["rawHits"].GetInt(), 0);
        director->advance(2.5);
    }
}

TEST_F(Calculation1KeysTest, OnTheKeypadTheFocusMovesByRowsAndPastTheEdgeToTheButton)
{
    launch(1);
    startPlaying();
    struct Step {
        KeyCode key;
        int digit;  // −1: the bottom-right button
    };
    // The walk shows the rows 7 8 9, 4 5 6 and 1 2 3, with 0 below them. The first Right, with no
    // digit focused yet, lands on 7. The button lies past the right edge and below 0, and leaving
    // it by Left or Up returns to 9 or 0. Right on the button and Up on 8 leave the focus where it
    // is.
    const Step walk[] = {
        {KeyCode::Right, 7},   {KeyCode::Right, 8},  {KeyCode::DpadRight, 9}, {KeyCode::Right, -1},
        {KeyCode::Right, -1},  {KeyCode::Left, 9},   {KeyCode::Down, 6},      {KeyCode::Down, 3},
        {KeyCode::DpadDown, 0}, {KeyCode::Down, -1}, {KeyCode::Up, 0},
        {KeyCode::Left, 1},    // nothing left of 0 in its row: the nearest row that has
        {KeyCode::Up, 4},      {KeyCode::Right, 5},  {KeyCode::Up, 8},        {KeyCode::Up, 8},
    };
    for (const Step& s : walk) {
        press(s.key);
        settle();
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(s.key)));
        // One of the two frames shows at a time: the button has its own, and the digit frame is
        // hidden meanwhile.
        const bool onButton = s.digit < 0;
        EXPECT_EQ(test->getContinueFocus()->isVisible(), onButton);
        EXPECT_EQ(test->getKeyFocus().getFrame()->isVisible(), !onButton);
        if (onButton) continue;
        EXPECT_EQ(focused(), tile(s.digit));
        EXPECT_TRUE(test->getKeyFocus().getFrame()->getBoundingBox().containsPoint(
            test->convertToNodeSpace(Calculation1Test::worldCentre(tile(s.digit)))));
    }
    EXPECT_FALSE(test->isKeyHolding()) << "moving picks nothing up";
}

TEST_F(Calculation1KeysTest, EnterPicksADigitUpAndDropsItOnABoxScoredAsADrop)
{
    // 8 + 7 at level 2: a carry box above the first operand, 15 to write.
    launch(2, seedFor(2, [](const auto& o) { return o.first == 8 && o.second == 7; }));
    startPlaying();
    Sprite* units = nullptr;
    Sprite* tens = nullptr;
    // Telling the boxes apart by digit works because 15 has two different ones: 5 is the units and
    // 1 the tens.
    for (const Target& t : resultTargets()) (t.digit == 5 ? units : tens) = t.cell;
    ASSERT_TRUE(units && tens);

    pickUp(5);
    ASSERT_NE(test->getDraggedTile(), nullptr) << "the tile copy appears as when a drag begins";
    EXPECT_EQ(test->getDraggedTile()->getTag(), 5);
    EXPECT_EQ(test->getKeyFocus().index(), -1) << "the next arrow goes into the boxes";
    // The first arrow left enters at the last box: the units.
    press(KeyCode::Left);
    settle();
    ASSERT_EQ(focused(), units);
    EXPECT_NEAR(Calculation1Test::worldCentre(test->getDraggedTile()).distance(Calculation1Test::worldCentre(units)), 0,
                1) << "the digit is carried over the box";
    enter();
    EXPECT_EQ(test->getHits(), 1);
    // The string gains "#H" for a hit and "#F" for a fail, in the order of the answers.
    EXPECT_EQ(test->getEventsArray(), "#H");
    EXPECT_EQ(answerOf(units), "5");
    EXPECT_FALSE(test->isKeyHolding());
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    EXPECT_EQ(focused(), tile(5)) << "back on the keypad at the digit used";

    // A carry box takes any digit, and a later one over it; nothing is scored.
    ASSERT_FALSE(test->getScratchCells().empty());
    Sprite* carry = test->getScratchCells().front().get();
    // The 3 is dropped first and the 1 replaces it. The one answer counted after the loop is still
    // the 5 on the units.
    for (int digit : {3, 1}) {
        pickUp(digit);
        dropOn(carry);
        auto* label = dynamic_cast<Label*>(carry->getChildByTag(Calculation1Test::kScratchLabelTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(digit));
        EXPECT_TRUE(label->isVisible());
    }
    EXPECT_EQ(test->getHits() + test->getFails(), 1);

    // The answered box is no place any more; a wrong digit on the tens fails
    // as a drop would, and ends the board.
    pickUp(2);
    EXPECT_EQ(placeOf(units), -1);
    dropOn(tens);
    EXPECT_EQ(test->getFails(), 1);
    EXPECT_EQ(test->getEventsArray(), "#H#F");
    EXPECT_FALSE(test->isPlayListenerEnabled()) << "every result box answered";
    EXPECT_FALSE(test->getKeyFocus().getFrame()->isVisible());
    director->advance(1.5);
    // The box ends up with the expected 1, not the 2 that was dropped. The correction takes time,
    // hence the wait before it is read.
    EXPECT_EQ(answerOf(tens), "1") << "corrected as after a wrong drop";
}

TEST_F(Calculation1KeysTest, WhileADigitIsHeldEnterOnTheKeypadPicksAnotherInstead)
{
    launch(1);
    startPlaying();
    pickUp(4);
    // The Ref keeps the first copy alive after the exercise lets go of it, so that its parent can
    // still be read below.
    Ref<Sprite> first = test->getDraggedTile();
    // Goes into the boxes first, so that the walk to 6 returns to the keypad with the 4 still
    // held.
    press(KeyCode::Left);
    settle();
    ASSERT_NE(focused(), nullptr);
    // Right of the board lies the keypad.
    walkTo(tile(6));
    EXPECT_NEAR(Calculation1Test::worldCentre(test->getDraggedTile()).distance(Calculation1Test::worldCentre(tile(4))), 0,
                1) << "over the keypad the held digit waits on its own tile";
    enter();
    ASSERT_TRUE(test->isKeyHolding());
    EXPECT_EQ(test->getDraggedTile()->getTag(), 6);
    EXPECT_EQ(first->getParent(), nullptr) << "the first copy is gone";
    EXPECT_EQ(test->getHits() + test->getFails(), 0);
}

TEST_F(Calculation1KeysTest, AFingerTakesOverAHeldDigitAndKeysWaitWhileItDrags)
{
    // Two digits to write, so the board is still up after the first.
    launch(2, seedFor(2, [](const auto& o) { return o.result >= 10; }));
    startPlaying();
    const Target target = resultTargets().front();
    pickUp(target.digit);
    // The finger lands at a fixed point, not on the digit's key, and takes the held digit over all
    // the same.
    director->queueTouch(TouchPhase::Began, {300, 300});
    director->step(kFrame);
    EXPECT_FALSE(test->isKeyHolding()) << "the finger has it now";
    EXPECT_TRUE(noKeyTakesEffect()) << "no key while a finger drags";
    director->queueTouch(TouchPhase::Moved, {320, 300});
    director->queueTouch(TouchPhase::Moved, target.at);
    director->step(kFrame);
    director->queueTouch(TouchPhase::Ended, target.at);
    director->advance(0.6);
    EXPECT_EQ(test->getHits(), 1) << "scored as the finger's drop";
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    press(KeyCode::Right);
    // Right lands on 7, as it does when no digit has been focused yet.
    EXPECT_EQ(focused(), tile(7)) << "keys count again";
}

TEST_F(Calculation1KeysTest, KeysDoNothingBeforeABoardTakesAnswersNorAfterItIsDone)
{
    host.texts["Calc1_audio1"] = "Solve the operation";
    // Three seconds of speech keep the instruction going while the first keys are tried; the 3.3 s
    // below get past it into the gap, where the first round has begun but takes no answers.
    host.speechSeconds = 3.0;
    launch(1);
    endTutorial();
    EXPECT_TRUE(noKeyTakesEffect()) << "the instruction";
    director->advance(3.3);
    ASSERT_EQ(test->getCurrentIteration(), 1);
    ASSERT_FALSE(test->isPlayListenerEnabled());
    EXPECT_TRUE(noKeyTakesEffect()) << "the gap before the board";
    waitForBoard();
    // Answering all the result boxes closes the board, which leads to the second gap.
    for (const Target& target : resultTargets()) {
        pickUp(target.digit);
        dropOn(target.cell);
    }
    ASSERT_FALSE(test->isPlayListenerEnabled());
    EXPECT_TRUE(noKeyTakesEffect()) << "the gap after the board";
}

TEST_F(Calculation1KeysTest, OneKeyCountsPerTenthOfASecondAndNoneUnderThePause)
{
    launch(1);
    startPlaying();
    // Gives the focused tile's digit, or -1 when nothing is focused.
    auto digit = [this] { return focused() ? focused()->getTag() : -1; };
    // 7 and 8 are the first two digits that Right reaches from a fresh keypad.
    testing_support::expectOneKeyPerTenthAndNoneUnderThePause(*director, *test, digit, 7, 8);
    // A digit held over the pause is still held after it.
    press(KeyCode::Enter);
    settle();
    ASSERT_TRUE(test->isKeyHolding());
    // Back opens the pause. Right and Enter then act on the pause and close it; had they reached
    // the board, the held digit could have been moved or dropped.
    press(KeyCode::Back);
    director->advance(0.6);
    press(KeyCode::Right);
    press(KeyCode::Enter);
    director->advance(0.6);
    ASSERT_FALSE(test->isPaused());
    EXPECT_TRUE(test->isKeyHolding());
    press(KeyCode::Left);
    settle();
    EXPECT_NE(focused(), nullptr) << "into the boxes";
}

// The focus frame as a person sees it, in both languages and on a wider
// screen: on the keypad, and a held digit over a box, at levels 2 and 10.
TEST_F(Calculation1KeysTest, Screens)
{
    for (const testing_support::ScreenCase& s : testing_support::kScreenCases) {
        const std::string name = s.name();
        SCOPED_TRACE(name);
        loadTexts(s.language);
        // Applied before launch(), so that the exercise is built for this screen and language.
        s.apply(*director);
        for (int level : {2, 10}) {
            // Seeds 3 and 11 for levels 2 and 10, so each screen case shows the same boards.
            launch(level, level + 1);
            press(KeyCode::Enter);
            settle();
            waitForBoard();
            walkTo(tile(5));
            director->advance(0.5);
            shoot("keys-calc1-keypad-level" + std::to_string(level) + "-" + name + ".png");
            // Picked up only after the first picture, which has to show the focus frame on the
            // keypad with nothing held.
            pickUp(5);
            director->advance(0.5);
            // Over a carry or scratch box where the board has one, else a result box.
            const Node* box = test->getScratchCells().empty() ? resultTargets().front().cell
                                                              : test->getScratchCells().back().get();
            walkTo(box);
            shoot("keys-calc1-held-level" + std::to_string(level) + "-" + name + ".png");
        }
    }
}

} // namespace
