/*
 * Tests an exercise in which points are joined in the order of a chain by dragging from one to the
 * next. The labelling rules are checked directly on the label maker over many seeds; the other
 * tests launch the exercise, wait until its touches are on, and drag between screen positions
 * looked up by a point's number in the chain. Results are read from the due index, the event
 * string and the state of the line being drawn. Several tests place a touch just before the
 * board's time limit, where the end of a board, a pending undo and a held finger meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "VisuomotorFixture.h"
#include "engine/audio/VirtualAudio.h"
#include "exercises/visuomotor/VisioMotor2Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace visuomotor_tests;
using exercises::TouchablePoint;
using exercises::VisioMotor2Test;

namespace {

class ConnectPointsTest : public VisuomotorFixture {
protected:
    // The exercise at its first board, its touches on.
    VisioMotor2Test* firstBoard(int level)
    {
        auto* t = launch<VisioMotor2Test>(level);
        if (!t) return nullptr;
        // Null also stands for a board whose touches did not come on within ten seconds, so one
        // assertion in the caller covers both failures.
        return waitFor([t] { return t->isListenerEnabled(); }, 10) ? t : nullptr;
    }
    // The number is the place in the chain, counted from 1, and not the label: point 1 may well be
    // labelled 30.
    static Vec2 at(const VisioMotor2Test* t, int number) { return t->onScreen(t->pointNumbered(number)); }
    void link(const VisioMotor2Test* t, int from, int to) { drag(at(t, from), at(t, to)); }

    // Somewhere on the play area that is no point, on screen.
    static Vec2 emptySpace(const VisioMotor2Test* t, int nth = 0)
    {
        // Scans a grid over the play area in its own coordinates, keeping 40 units from the edges,
        // and takes the free spot with index nth, so different values of nth give different places
        // on one board.
        const Size area = t->getPlayArea()->getContentSize();
        for (float y = 40; y < area.height - 40; y += 37)
            for (float x = 40; x < area.width - 40; x += 41) {
                const Vec2 p{x, y};
                const bool free = std::none_of(t->getPoints().begin(), t->getPoints().end(), [&](auto& pt) {
                    Rect r = t->touchRect(pt.get());
                    // The touch area is widened by 30 on each side, so a release here can't count
                    // as one on a point: a 200 by 200 area at (100, 100) becomes 260 by 260 at
                    // (70, 70).
                    return Rect(r.origin.x - 30, r.origin.y - 30, r.size.width + 60, r.size.height + 60).containsPoint(p);
                });
                // The counter goes down only on free spots, because the right side isn't evaluated
                // otherwise; nth 5 therefore returns the sixth free spot. It is converted because
                // touches are given in screen coordinates.
                if (free && nth-- == 0) return t->getPlayArea()->convertToWorldSpace(p);
            }
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and the origin returned.
        ADD_FAILURE() << "no empty space";
        return {};
    }
    int lineNodes(const VisioMotor2Test* t) const { return static_cast<int>(t->getLineContainer()->getChildrenCount()); }
    bool failSoundPlayed() const { return effectPlayed(framework::ui::kFailSound); }
};

// --------------------------------------------------------------- labelling

TEST_F(ConnectPointsTest, LabelsFollowTheirRuleOverManySeeds)
{
    // One row describes one labelling: chain labels come first in the result, then the extra ones
    // that belong to no link. The sets hold all permitted values, and each of them must also turn
    // up.
    struct Rule {
        int labelling, chain, extra;
        std::set<int> firsts;  // the first label (a letter's index from A)
        std::set<int> steps;   // from one chain label to the next
        int chainParity;       // 0 even, 1 odd, -1 either
        int extraMin, extraMax;
        int extraParity;
    };
    // For letters the values are positions from 0. Labelling 4 can start at 2 and take six steps
    // of 3, ending at 20, the 21st letter; labelling 6 can run 30, 26, 22, 18, 14. The parity of
    // -1 in rows without extras is not looked at.
    const Rule rules[] = {
        {1, 5, 0, {1}, {1}, -1, 0, 0, -1},
        {2, 7, 0, {2, 3}, {2, 3}, -1, 0, 0, -1},
        {3, 7, 0, {0}, {1}, -1, 0, 0, -1},
        {4, 7, 0, {1, 2}, {2, 3}, -1, 0, 0, -1},
        {5, 5, 4, {2, 4}, {2, 4}, 0, 1, 9, 1},
        {6, 5, 4, {30}, {-2, -4}, 0, 1, 29, 1},  // 30 down, odd extras below 30
        {7, 5, 4, {3, 5}, {2, 4}, 1, 2, 10, 0},
        {8, 5, 4, {31}, {-2, -4}, 1, 2, 30, 0},
    };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const Rule& r : rules) {
        SCOPED_TRACE("labelling " + std::to_string(r.labelling));
        const bool isLetters = r.labelling == 3 || r.labelling == 4;
        std::set<int> firsts, steps, extras;
        // Many seeds are needed because the checks after the loop demand that each permitted start
        // and step, and both ends of the extras' range, were drawn at least once.
        for (long seed = 1; seed <= 300; ++seed) {
            director->getRand48().seed48(seed);
            const auto labels = VisioMotor2Test::makeLabels(r.labelling, r.chain, r.extra, letters);
            ASSERT_EQ(static_cast<int>(labels.size()), r.chain + r.extra);
            std::vector<int> values;
            for (int i = 0; i < r.chain; ++i) {
                const std::string& l = labels[static_cast<size_t>(i)];
                ASSERT_FALSE(l.empty());
                // A label missing from the alphabet makes find return npos, which turns into -1
                // here and is stopped by the next assertion.
                values.push_back(isLetters ? static_cast<int>(letters.find(l)) : std::atoi(l.c_str()));
                ASSERT_GE(values.back(), 0) << l;
                if (r.chainParity >= 0) {
                    EXPECT_EQ(values.back() % 2, r.chainParity) << l;
                }
            }
            ASSERT_TRUE(r.firsts.count(values[0])) << labels[0];
            firsts.insert(values[0]);
            for (size_t i = 1; i < values.size(); ++i) {
                const int step = values[i] - values[i - 1];
                ASSERT_TRUE(r.steps.count(step)) << labels[i - 1] << " then " << labels[i];
                steps.insert(step);
            }
            for (int i = r.chain; i < r.chain + r.extra; ++i) {
                const int v = std::atoi(labels[static_cast<size_t>(i)].c_str());
                EXPECT_TRUE(v >= r.extraMin && v <= r.extraMax && v % 2 == r.extraParity) << "extra " << v;
                extras.insert(v);
            }
        }
        // Inside the loop, values outside the rule were already refused; equality now adds that
        // none of the permitted ones was left out.
        EXPECT_EQ(firsts, r.firsts) << "every first label is drawn";
        EXPECT_EQ(steps, r.steps) << "both steps are drawn";
        if (r.extra > 0) {
            EXPECT_TRUE(extras.count(r.extraMin) && extras.count(r.extraMax)) << "the extras reach their range";
        }
    }
}

TEST_F(ConnectPointsTest, LetterLabelsUseTheHostsAlphabetOnlyWhenItIsLongEnough)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* alphabet;
        const char* letters;  // what the level-7 labels come from
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},  // 20: the chain reaches the 21st
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
        {"ABCDEFGHIJKLMN\xC3\x91OPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},  // Ñ is never split
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphabet);
        // Has to be in place before the launch, as the labels of the first board are drawn from
        // it.
        host.texts["alphabet"] = c.alphabet;
        for (long seed : {1, 2, 3}) {
            director->getRand48().seed48(seed);
            auto* t = firstBoard(7);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getLetters(), c.letters);
            // The host's alphabet is still reported as given, even when the exercise falls back to
            // its own letters.
            EXPECT_EQ(host::ContextManager::getAlphabet(), c.alphabet);
            for (auto& p : t->getPoints()) {
                const std::string label = p->getLabel()->getString();
                // Labels are compared by bytes. Half of a two-byte letter would pass this size
                // check but not the search in the expected letters below.
                ASSERT_EQ(label.size(), 1u);
                EXPECT_NE(std::string(c.letters).find(label), std::string::npos) << label;
            }
        }
    }
}

TEST_F(ConnectPointsTest, TheHardestLevelsDrawTheirRuleOnceAndSayIt)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Two voices of 3 s each: at 4.5 s the second is still speaking and no point may exist yet,
    // and the further wait of 3 s covers its end.
    host.speechSeconds = 3;
    std::set<int> drawn;
    for (long seed = 1; seed <= 12; ++seed) {
        director->getRand48().seed48(seed);
        // Cleared before each launch, so that exactly the two voices of this run are counted.
        host.spoken.clear();
        auto* t = launch<VisioMotor2Test>(9);
        ASSERT_NE(t, nullptr);
        const int labelling = t->getLabelling();
        ASSERT_TRUE(labelling >= 5 && labelling <= 8) << labelling;
        drawn.insert(labelling);
        const std::string instruction = VisioMotor2Test::instructionOf(labelling);
        EXPECT_EQ(t->getPLabelInstructions()->getString(),
                  host.texts["VisioMotor2_Instruction1"] + " " + host.texts[instruction]);
        // The board waits for both voices.
        director->advance(4.5);
        EXPECT_TRUE(t->getPoints().empty());
        ASSERT_TRUE(waitFor([t] { return t->isListenerEnabled(); }, 3));
        ASSERT_EQ(host.spoken.size(), 2u);
        EXPECT_EQ(host.spoken[0], host.texts["VisioMotor2_audio1"]);
        EXPECT_EQ(host.spoken[1], host.texts[VisioMotor2Test::voiceOf(labelling)]);
        // The next board keeps the rule: its chain starts where the rule starts.
        t->menuRightBottomCallback(nullptr);
        const int first = std::atoi(t->pointNumbered(1)->getLabel()->getString().c_str());
        // Indexed by labelling minus 5, so labelling 7 looks at {3, 5}. These are the same starts
        // as in the rule table above.
        const std::set<int> firsts[] = {{2, 4}, {30}, {3, 5}, {31}};
        EXPECT_TRUE(firsts[labelling - 5].count(first)) << first;
    }
    // Twelve launches must be enough to draw each of the four rules at least once.
    EXPECT_EQ(drawn, (std::set<int>{5, 6, 7, 8}));
}

// ---------------------------------------------------------------- placing

TEST_F(ConnectPointsTest, PointsNeverOverlapAndStayOnThePlayArea)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        director->getRand48().seed48(level);
        auto* t = firstBoard(level);
        ASSERT_NE(t, nullptr);
        const Size area = t->getPlayArea()->getContentSize();
        // Every board of the level is looked at, since each one places its points anew.
        for (int board = 1; board <= t->getIterations(); ++board) {
            const auto& points = t->getPoints();
            ASSERT_EQ(static_cast<int>(points.size()), t->getLevel().chain + t->getLevel().extra);
            for (size_t i = 0; i < points.size(); ++i) {
                const Rect a = t->touchRect(points[i].get());
                EXPECT_TRUE(a.getMinX() >= 0 && a.getMinY() >= 0 && a.getMaxX() <= area.width &&
                            a.getMaxY() <= area.height);
                for (size_t j = 0; j < i; ++j) {
                    const Rect b = t->touchRect(points[j].get());
                    // Two rectangles are apart when one ends before the other begins on at least
                    // one axis. Shared edges are allowed, hence <= and not <.
                    const bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() ||
                                       a.getMaxY() <= b.getMinY() || b.getMaxY() <= a.getMinY();
                    EXPECT_TRUE(apart) << "points " << j + 1 << " and " << i + 1;
                }
            }
            t->menuRightBottomCallback(nullptr);
        }
        moveOn();
    }
}

TEST_F(ConnectPointsTest, PlacingGivesUpOnACrowdedScreenAndStillBuildsTheBoard)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // A very wide screen: 280 units of play area for points 266 tall, so five
    // rarely find free places by chance.
    director->setFrameSize({1920, 400});
    director->setDesignResolutionSize({1920, 1080});
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    const Size area = t->getPlayArea()->getContentSize();
    ASSERT_EQ(t->getPoints().size(), 5u);
    // Only the number of points and their bounds are checked. Freedom from overlap can't be asked
    // for when placing may give up, but a point outside the play area would be out of reach.
    for (auto& p : t->getPoints()) {
        const Rect r = t->touchRect(p.get());
        EXPECT_TRUE(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= area.width && r.getMaxY() <= area.height);
    }
}

// ---------------------------------------------------------------- linking

TEST_F(ConnectPointsTest, AWrongEndPointFailsThenTheRightLinkIsRedAndOnlyTheNextCounts)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    // Ending on point 3 while 2 is due counts one fail and leaves the due index at 1, so the same
    // link has to be tried again.
    link(t, 1, 3);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#F");
    EXPECT_EQ(t->getDueIndex(), 1);
    EXPECT_TRUE(failSoundPlayed());
    EXPECT_EQ(t->getDrawnLinks(), 0);
    EXPECT_FALSE(t->isUndoPending()) << "undone at once";

    // The second try makes the link but in red: the events get another #F, while neither hits nor
    // fails move. The chain still goes on to point 2.
    link(t, 1, 2);
    EXPECT_EQ(t->getEventsArray(), "#F#F");
    EXPECT_EQ(t->getHits(), 0);
    EXPECT_EQ(t->getFails(), 1) << "a red link is no fail count";
    EXPECT_EQ(t->getRedLinks(), 1);
    EXPECT_EQ(t->getDueIndex(), 2);

    // The red mark belongs to the link that was missed and not to the board, so a clean next link
    // is a hit again.
    link(t, 2, 3);
    EXPECT_EQ(t->getEventsArray(), "#F#F#H");
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getRedLinks(), 1);
    EXPECT_EQ(t->getDrawnLinks(), 2);
    // Each of the three attempts that ended on a point carries its time, the failed one included.
    EXPECT_EQ(std::count(t->getTimeArray().begin(), t->getTimeArray().end(), '#'), 3);
}

TEST_F(ConnectPointsTest, ALineLetGoAwayFromThePointsGoesOnWhenTheFingerComesBackInHalfASecond)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        double away;
        bool continues;
    };
    // The two waits lie on either side of the half second after which a line let go is undone.
    for (const Case& c : {Case{0.3, true}, Case{0.7, false}}) {
        SCOPED_TRACE("away " + std::to_string(c.away) + " s");
        auto* t = firstBoard(1);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        drag(at(t, 1), emptySpace(t, 0));
        EXPECT_TRUE(t->isUndoPending());
        director->advance(c.away);
        // This drag starts on empty space, so it can reach point 2 as a link only if the line from
        // point 1 is still alive.
        drag(emptySpace(t, 5), at(t, 2));
        if (c.continues) {
            EXPECT_EQ(t->getEventsArray(), "#H");
            EXPECT_EQ(t->getDueIndex(), 2);
            EXPECT_FALSE(failSoundPlayed());
        } else {
            // Undone: a new line from empty space links nothing.
            EXPECT_TRUE(failSoundPlayed());
            // An undone line plays the fail sound but writes no event, unlike a line that ends on
            // a wrong point.
            EXPECT_EQ(t->getEventsArray(), "");
            EXPECT_EQ(t->getDueIndex(), 1);
            EXPECT_FALSE(t->wasLastAttemptCorrect());
        }
    }
}

TEST_F(ConnectPointsTest, EveryLineStartsAfreshAfterALink)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    link(t, 1, 2);
    ASSERT_EQ(t->getEventsArray(), "#H");

    // From empty space to the next point: no link.
    audio->clearCalls();
    // Point 3 is the right end, but the line did not start on point 2. The finished link must not
    // lend its end to this new line.
    drag(emptySpace(t), at(t, 3));
    EXPECT_EQ(t->getDueIndex(), 2);
    EXPECT_EQ(t->getEventsArray(), "#H");
    director->advance(0.6);
    EXPECT_TRUE(failSoundPlayed());
    EXPECT_EQ(t->getCurrentLine(), nullptr);

    // From the due point into empty space: undone.
    director->advance(1);
    audio->clearCalls();
    drag(at(t, 2), emptySpace(t));
    EXPECT_TRUE(t->isUndoPending());
    director->advance(0.6);
    EXPECT_TRUE(failSoundPlayed());
    EXPECT_EQ(t->getCurrentLine(), nullptr);
    // The undo takes away only the open line; the link from 1 to 2 stays drawn.
    EXPECT_EQ(t->getDrawnLinks(), 1);
}

TEST_F(ConnectPointsTest, LinksLeftUnmadeAreOneOmissionEach)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        bool button;
        int expired;
    };
    // Both ways of ending a board early must write the same events, and only the time limit may
    // count as expired.
    for (const Case& c : {Case{"the button", true, 0}, Case{"the time limit", false, 1}}) {
        SCOPED_TRACE(c.name);
        auto* t = firstBoard(1);
        ASSERT_NE(t, nullptr);
        link(t, 1, 2);
        if (c.button)
            tap(t->getRBottomButton()->getPosition());
        else
            ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 51));
        EXPECT_EQ(t->getCurrentIteration(), 2);
        // Five points make four links: one was made, and the three left give three omissions.
        EXPECT_EQ(t->getEventsArray(), "#H#O#O#O");
        EXPECT_EQ(t->getTimeExpired(), c.expired);
        EXPECT_EQ(t->getDueIndex(), 1);
        EXPECT_TRUE(t->getRBottomButton()->isVisible());
    }
}

TEST_F(ConnectPointsTest, TheLastLinkJustBeforeTheLimitStartsOneNewBoard)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    link(t, 1, 2);
    link(t, 2, 3);
    link(t, 3, 4);
    // Leaves less than a second of the board's time, so the limit falls while the finished board
    // is still being closed.
    ASSERT_TRUE(waitFor([t] { return t->getPlayTime() >= 49.2f; }, 50));
    link(t, 4, 5);
    ASSERT_TRUE(t->isBoardEnding());
    // While the board is closing there is no button to press and no answer due, so nothing else
    // can end it a second time.
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_FALSE(t->dueAnswer());
    // 49.2 + 2.2 goes past both the closing of the board and the time limit. An iteration of 3, or
    // added omissions, would mean that both had started a board.
    director->advance(2.2);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getEventsArray(), "#H#H#H#H");
    EXPECT_EQ(t->getTimeExpired(), 0);
    EXPECT_TRUE(t->isListenerEnabled());
    // Gives a late second start time to show itself before the iteration is checked again.
    director->advance(5);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    link(t, 1, 2);
    EXPECT_EQ(t->getEventsArray(), "#H#H#H#H#H");
}

TEST_F(ConnectPointsTest, ANewBoardStartsCleanWhateverTheFingerWasDoing)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Let go away from the points just before the limit; back within half a
    // second, on the new board: a line of its own.
    {
        auto* t = firstBoard(1);
        ASSERT_NE(t, nullptr);
        // Letting go at 49.7 s makes the half-second undo outlast the board, so its timer has to
        // be dropped with the old points.
        ASSERT_TRUE(waitFor([t] { return t->getPlayTime() >= 49.7f; }, 50));
        drag(at(t, 1), emptySpace(t));
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 2));
        EXPECT_FALSE(t->isUndoPending());
        EXPECT_EQ(lineNodes(t), 0);
        link(t, 1, 2);
        // Four omissions close the untouched first board. The link on the new one must then be a
        // plain hit, because a line carried over could have marked it red.
        EXPECT_EQ(t->getEventsArray(), "#O#O#O#O#H");
        EXPECT_EQ(t->getRedLinks(), 0);
    }
    // Down on the old board, up on the new one: nothing.
    {
        auto* t = firstBoard(1);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->getPlayTime() >= 49.5f; }, 50));
        // Only the start of the touch is sent, so the finger is still down when the limit changes
        // the board.
        director->queueTouch(TouchPhase::Began, at(t, 1));
        director->step(kFrame);
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 2));
        EXPECT_FALSE(t->isTouchInProgress());
        // The release falls on point 2 of the new board. Since the change of board ended the
        // touch, it must neither link nor leave an undo waiting.
        director->queueTouch(TouchPhase::Ended, at(t, 2));
        director->step(kFrame);
        EXPECT_EQ(t->getEventsArray(), "#O#O#O#O");
        EXPECT_FALSE(t->isUndoPending());
        EXPECT_EQ(lineNodes(t), 0);
        link(t, 1, 2);
        EXPECT_EQ(t->getEventsArray(), "#O#O#O#O#H");
    }
}

TEST_F(ConnectPointsTest, ACancelledTouchEndsAsAReleaseWould)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    // The touch is sent by hand, one phase per frame, because it has to end in a cancel instead of
    // a release.
    director->queueTouch(TouchPhase::Began, at(t, 1));
    director->step(kFrame);
    director->queueTouch(TouchPhase::Moved, emptySpace(t));
    director->step(kFrame);
    director->queueTouch(TouchPhase::Cancelled, emptySpace(t));
    director->step(kFrame);
    EXPECT_FALSE(t->isTouchInProgress());
    // A cancel gets the same half second of grace as letting go over empty space, and only then is
    // the line undone.
    EXPECT_TRUE(t->isUndoPending());
    director->advance(0.6);
    EXPECT_TRUE(failSoundPlayed());
    EXPECT_EQ(t->getCurrentLine(), nullptr);
    // The next touch is heard.
    link(t, 1, 2);
    EXPECT_EQ(t->getDueIndex(), 2);
}

TEST_F(ConnectPointsTest, ABoardShownWithoutACrossFadeHearsTouches)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // The scene is put up directly with a duration of 0, so the level that launch would otherwise
    // take has to be set first.
    host::ContextManager::setTestLevel(1);
    director->replaceScene(framework::GenericTest::createScene<VisioMotor2Test>(), 0);
    director->step(kFrame);
    auto* t = running<VisioMotor2Test>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(director->getEventDispatcher().isEnabled());
    ASSERT_TRUE(waitFor([t] { return t->isListenerEnabled(); }, 10));
    link(t, 1, 2);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(ConnectPointsTest, EveryLinkMadeGivesAHundred)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstBoard(1);
    ASSERT_NE(t, nullptr);
    for (int board = 1; board <= 3; ++board) {
        // After a completed board the touches come on again only when the next one is ready; a
        // drag made earlier would be lost.
        ASSERT_TRUE(waitFor([t] { return t->isListenerEnabled(); }, 3));
        for (int n = 1; n < 5; ++n) {
            // The due answer is asked for before each drag and must name the same two points, so
            // whoever follows it makes the link that counts.
            ASSERT_TRUE(t->dueAnswer());
            EXPECT_EQ(t->dueAnswer()->at, at(t, n));
            EXPECT_EQ(t->dueAnswer()->to, at(t, n + 1));
            link(t, n, n + 1);
            director->advance(0.5);
        }
    }
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 17);
    EXPECT_EQ(d["result"].GetInt(), 100);
    // Three boards of four links make 12 hits, which is the full result of 100.
    EXPECT_EQ(d["rawHits"].GetInt(), 12);
    EXPECT_EQ(d["rawFails"].GetInt(), 0);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_EQ(d["expiredTime"].GetInt(), 0);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#H#H#H#H#H#H#H#H#H#H#H");
}

} // namespace
