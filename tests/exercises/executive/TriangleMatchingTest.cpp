/*
 * Plays the triangle matching exercise: a model triangle is shown, then several turned ones, and
 * the player picks the one like the model. Each trial goes from memorising to answering to a
 * solution, and a run has four of them. The tests drive it by touch and by key on simulated time
 * and check positions, scales, events and the final report. Entry 0 of the triangle list is the
 * model's, which lets a test choose a right or wrong pick by index. Two more groups check the
 * focus walk and the placement of points as plain functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ExecutiveFixture.h"
#include "exercises/executive/ExecFuncs6Test.h"
#include "session/TestManager.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs6Test;
using Direction = ExecFuncs6Test::Direction;

namespace {

// Builds the expected events, for example "#O#O#O" after three missed trials.
std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class TriangleMatchingTest : public ExecutiveFixture {
protected:
    TriangleMatchingTest() : ExecutiveFixture({.assetMarker = "Triangles.plist"}) {}

    // Returns once the first trial takes answers. The wait is long because the instruction, the
    // model and a second voice come first. Null means the level did not show; a timeout records a
    // failure but still returns the exercise.
    ExecFuncs6Test* launchToAnswers(int level)
    {
        auto* t = show<ExecFuncs6Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 60)) << "no answers came";
        }
        return t;
    }

    // Centres in the panel's coordinates and in list order, so an index here is also an index into
    // getTriangles() and what nextElement expects.
    std::vector<Vec2> points(ExecFuncs6Test* t) const
    {
        std::vector<Vec2> p;
        for (auto& tri : t->getTriangles()) p.push_back(tri->getPosition());
        return p;
    }
    // A wrong triangle: any but the model's (entry 0).
    static int wrongOne() { return 1; }

    // Keys that walk the hand from no focus to triangle `to`: the first Right,
    // then the arrows along the walk.
    std::vector<KeyCode> keysTo(ExecFuncs6Test* t, int to)
    {
        // Searches breadth first over the exercise's own nextElement, so the keys found are those
        // that really move the hand. It assumes no focus yet: the first Right puts the hand on the
        // leftmost triangle, which is where the search starts.
        const std::vector<Vec2> p = points(t);
        int start = 0;
        for (size_t i = 1; i < p.size(); ++i)
            if (p[i].x < p[static_cast<size_t>(start)].x) start = static_cast<int>(i);
        const std::pair<Direction, KeyCode> moves[] = {{Direction::Left, KeyCode::Left},
                                                       {Direction::Right, KeyCode::Right},
                                                       {Direction::Up, KeyCode::DpadUp},
                                                       {Direction::Down, KeyCode::DpadDown}};
        // Holds the keys to each triangle reached so far, and doubles as the record of those
        // already visited.
        std::map<int, std::vector<KeyCode>> way{{start, {KeyCode::Right}}};
        std::deque<int> open{start};
        while (!open.empty() && !way.count(to)) {
            const int f = open.front();
            open.pop_front();
            for (auto [d, key] : moves) {
                const int n = ExecFuncs6Test::nextElement(p, f, d);
                // nextElement returns the triangle it was given when nothing lies that way. One
                // already reached has a way at least as short, so it is kept.
                if (n == f || way.count(n)) continue;
                way[n] = way[f];
                way[n].push_back(key);
                open.push_back(n);
            }
        }
        // Empty means the arrows cannot reach it. A real way holds at least the first Right, so
        // the two cannot be confused.
        return way.count(to) ? way[to] : std::vector<KeyCode>{};
    }
    // Use this for walking: a key that follows another too closely is dropped, and the hand would
    // then be one triangle behind.
    void pressSpaced(KeyCode k)
    {
        press(k);
        settle();
    }
};

// Each level's triangles, shapes, scale, model time and answer time, as a
// player meets them; the others never carry the model's code.
TEST_F(TriangleMatchingTest, EachLevelShowsItsTrianglesForItsTimes)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level, triangles, shapes;
        float scale;
        double answer;
    };
    // The answer time is 10 s up to level 7, then 7 s and 5 s. The triangles shrink to 0.7 once
    // there are eight of them.
    const Case cases[] = {{1, 3, 1, 1.0f, 10}, {3, 4, 2, 1.0f, 10}, {5, 4, 3, 1.0f, 10},
                          {7, 8, 3, 0.7f, 10}, {9, 8, 3, 0.7f, 7},  {10, 8, 3, 0.7f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto* t = show<ExecFuncs6Test>(c.level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 30));
        const double start = director->getTotalTime();
        ASSERT_EQ(static_cast<int>(t->getTriangles().size()), c.triangles);
        EXPECT_FLOAT_EQ(t->getTriangles()[0]->getScale(), ExecFuncs6Test::kModelScale) << "the model large";
        EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "the button cannot act while the model is learnt";
        for (size_t i = 0; i < t->getTriangles().size(); ++i) {
            const auto& tri = *t->getTriangles()[i];
            // Each shape is one child of its triangle, so the child count gives the number of
            // shapes.
            EXPECT_EQ(static_cast<int>(tri.getChildrenCount()), c.shapes);
            // Holds in both directions: entry 0 must carry the target code and no other may, or a
            // trial would have two right answers.
            EXPECT_EQ(tri.getPieceCode() == t->getTargetCode(), i == 0) << "triangle " << i;
        }
        const std::string second = host.texts["ExecFuncs6_Instruction2"];
        // The change to the second instruction marks the end of the model's time, so the time
        // passed since the trial began is what the model was shown for.
        ASSERT_TRUE(waitFor([t, &second] { return t->getPLabelInstructions()->getString() == second; }, 30));
        EXPECT_NEAR(director->getTotalTime() - start, 5.0, 0.05) << "the model is shown 5 s";
        untilAnswers(t);
        EXPECT_TRUE(t->getRBottomButton()->isVisible());
        for (auto& tri : t->getTriangles()) EXPECT_FLOAT_EQ(tri->getScale(), c.scale);
        // The clock starts when the answers open and not with the trial, so voices and movement do
        // not count towards the answer time.
        const double open = director->getTotalTime();
        ASSERT_TRUE(waitFor([t] { return !t->isAnswerOpen(); }, 20));
        EXPECT_NEAR(director->getTotalTime() - open, c.answer, 0.05);
        EXPECT_EQ(t->getEventsArray(), "#O");
        // Lets the remaining trials run out unanswered before the next level is shown.
        director->advance(200);
    }
}

TEST_F(TriangleMatchingTest, ARightTouchInEveryTrialScoresOneHundred)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Seeded before show, because the trials draw from this generator; the run is then the same
    // each time.
    director->getRand48().seed48(12);
    auto* t = show<ExecFuncs6Test>(8);
    ASSERT_NE(t, nullptr);
    for (int trial = 1; trial <= ExecFuncs6Test::kTrials; ++trial) {
        SCOPED_TRACE(trial);
        untilAnswers(t);
        EXPECT_EQ(t->getCurrentIteration(), trial);
        // One second of thinking per trial, which the average reaction time in the report has to
        // show.
        director->advance(1.0);
        audio->clearCalls();
        tap(t->screenPositionOf(0));
        EXPECT_TRUE(successSoundPlayed());
        EXPECT_FALSE(t->isAnswerOpen());
        EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "the solution is no time to move on";
        // A second touch, now during the solution. The events at the end still hold four hits, so
        // it must have been ignored.
        tap(t->screenPositionOf(0));
    }
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 10));
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 78);
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_EQ(d["hits"].GetInt(), 100);
    EXPECT_EQ(d["rawFails"].GetInt(), 0);
    EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#H#H#H#H");
    EXPECT_EQ(d["expiredTime"].GetInt(), 0);
    // About a second of answering each trial.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), 1.0, 0.1);
    // The effective time is the sum over the four trials, so an average of 1.0 s goes with about 4
    // s.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble() * 4, d["effectiveTime"].GetDouble(), 1e-3);
}

// A wrong pick is a fail: the model comes back large in the middle, the
// others dim, and the pick stands beside it, upright; the next trial starts
// 2 s after the answer.
TEST_F(TriangleMatchingTest, AWrongTouchMovesThePickBesideTheSolution)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    director->getRand48().seed48(5);
    auto* t = launchToAnswers(6);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    tap(t->screenPositionOf(wrongOne()));
    const double answered = director->getTotalTime();
    EXPECT_EQ(t->getEventsArray(), "#F");
    EXPECT_TRUE(failSoundPlayed());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // Long enough for the moves to end, and still inside the 2 s in which the solution stands.
    director->advance(0.6);
    const Size panel = t->getPlayPanel()->getContentSize();
    const auto& model = *t->getTriangles()[0];
    const auto& pick = *t->getTriangles()[wrongOne()];
    EXPECT_EQ(model.getPosition(), Vec2(panel.width / 2, panel.height / 2));
    EXPECT_FLOAT_EQ(model.getScale(), ExecFuncs6Test::kSolutionScale);
    // Compared modulo a full turn, because upright may be reached at 0 or at 360 degrees;
    // std::remainder turns both into about 0.
    EXPECT_NEAR(std::remainder(model.getRotation(), 360.0f), 0.0f, 1e-3f);
    // Half its own width beyond the panel's right edge, so the pick stands just outside the panel,
    // at the height of the solution.
    EXPECT_EQ(pick.getPosition(), Vec2(panel.width + pick.getContentSize().width / 2, panel.height / 2));
    EXPECT_NEAR(std::remainder(pick.getRotation(), 360.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pick.getScale(), ExecFuncs6Test::kWrongScale);
    // Triangle 2 was not touched and serves as the measure for the pick being raised.
    EXPECT_GT(pick.getLocalZOrder(), t->getTriangles()[2]->getLocalZOrder()) << "in front";
    // Starts at 1, so the dimmed ones include the wrong pick; only the model keeps full opacity.
    for (size_t i = 1; i < t->getTriangles().size(); ++i) EXPECT_EQ(t->getTriangles()[i]->getOpacity(), 125) << i;
    EXPECT_EQ(model.getOpacity(), 255);
    // Beside, not on top: the pick stands clear of the enlarged solution.
    EXPECT_FALSE(pick.getBoundingBox().intersectsRect(model.getBoundingBox()));
    EXPECT_LE(pick.getBoundingBox().getMaxX(), director->getVisibleSize().width) << "on the screen";

    tap(t->screenPositionOf(0));
    EXPECT_EQ(t->getEventsArray(), "#F") << "the solution takes no answer";
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 30));
    // Measured from the answer, so the 0.6 s above and the second tap are part of the 2 s.
    EXPECT_NEAR(director->getTotalTime() - answered, 2.0, 0.05);
}

// No answer within A: an "O" event, the solution, and about 2 s later the
// next trial; omissions are not counted (the score counts hits only).
TEST_F(TriangleMatchingTest, NoTouchWithinTheAnswerTimeShowsTheSolutionAndMovesOn)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = show<ExecFuncs6Test>(10);
    ASSERT_NE(t, nullptr);
    for (int trial = 1; trial <= ExecFuncs6Test::kTrials; ++trial) {
        SCOPED_TRACE(trial);
        untilAnswers(t);
        const double open = director->getTotalTime();
        ASSERT_TRUE(waitFor([t] { return !t->isAnswerOpen(); }, 10));
        EXPECT_NEAR(director->getTotalTime() - open, t->getAnswerTime(), 0.05);
        EXPECT_EQ(t->getEventsArray(), repeated("#O", trial));
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        director->advance(0.6);
        EXPECT_FLOAT_EQ(t->getTriangles()[0]->getScale(), ExecFuncs6Test::kSolutionScale);
        if (trial < ExecFuncs6Test::kTrials) {
            ASSERT_TRUE(waitFor([t, trial] { return t->getCurrentIteration() == trial + 1; }, 5));
            // From opening to the next trial: the answer time of 5 s at this level and 2 s of
            // solution, about 7 s. The last trial has no successor and is followed by the report
            // instead.
            EXPECT_NEAR(director->getTotalTime() - open, t->getAnswerTime() + 2.0, 0.1);
        }
    }
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 10));
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["result"].GetInt(), 0);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_EQ(d["omissionFails"].GetInt(), 0);
    // Time ran out, which the report flags. With no answer given there is also no reaction time to
    // list, so the time array is empty.
    EXPECT_EQ(d["expiredTime"].GetInt(), 1);
    EXPECT_EQ(std::string(d["timeArray"].GetString()), "");
}

TEST_F(TriangleMatchingTest, TheBottomRightButtonGivesUpATrialWithoutAFail)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchToAnswers(2);
    ASSERT_NE(t, nullptr);
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getEventsArray(), "#O");
    // Read right after the tap: giving up skips the 2 s of solution that a missed or wrong answer
    // brings.
    EXPECT_EQ(t->getCurrentIteration(), 2) << "straight to the next trial";
    EXPECT_TRUE(t->isMemorising());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // Touches the place of the hidden button while the second model is shown; no further event may
    // come.
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getEventsArray(), "#O") << "hidden, it does nothing";
}

// The hand: the first arrow starts at an edge (not on the list's first
// triangle, the model's), the arrows walk it, Enter picks; past the last
// triangle on the way the bottom-right button takes the focus.
TEST_F(TriangleMatchingTest, KeysWalkTheHandAndEnterPicks)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    director->getRand48().seed48(9);
    auto* t = launchToAnswers(7);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Enter);
    // Past the 0.1 s between keys, so the arrow below is not dropped because of this Enter.
    director->advance(0.12);
    EXPECT_EQ(t->getEventsArray(), "") << "Enter without a focus picks nothing";

    const std::vector<Vec2> p = points(t);
    // Finds the leftmost or rightmost triangle, the lower index winning a tie. Left as the first
    // key is expected to enter from the right, hence edge(false) below.
    auto edge = [&](bool leftmost) {
        int e = 0;
        for (size_t i = 1; i < p.size(); ++i)
            if (leftmost ? p[i].x < p[static_cast<size_t>(e)].x : p[i].x > p[static_cast<size_t>(e)].x) e = static_cast<int>(i);
        return e;
    };
    pressSpaced(KeyCode::Left);
    EXPECT_EQ(t->getFocus(), edge(false));
    EXPECT_TRUE(t->getHand()->isVisible());
    const Vec2 at = t->getHand()->getPosition();
    const Vec2 piece = t->screenPositionOf(t->getFocus());
    EXPECT_NEAR(at.x, piece.x, 0.5f);
    // The fingertip just outside the turned triangle's reach, below it (or
    // above, the hand turned over, near the bottom): the hand covers none of
    // its shapes and stays on the screen.
    const float reach = 0.5f * t->getTriangles()[0]->getContentSize().height * t->getPieceScale();
    const bool over = t->getHand()->getRotation() == 180.0f;
    EXPECT_NEAR(at.y, over ? piece.y + reach : piece.y - reach, 0.5f);
    EXPECT_GE(t->getHand()->getBoundingBox().getMinY(), 0.0f);
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusFrame()->getPosition(), piece) << "the triangle outlined";

    // One key per 0.1 s: the second of two at once is dropped.
    const int before = t->getFocus();
    // One step from the present focus. If both presses below counted, the hand would as a rule be
    // a triangle further.
    const int expected = ExecFuncs6Test::nextElement(p, before, Direction::Left);
    press(KeyCode::Left);
    press(KeyCode::Left);
    director->advance(0.12);
    EXPECT_EQ(t->getFocus(), expected);

    // Along the top edge to the right, then past the last: the button.
    for (int i = 0; i < 20 && !t->getContinueFocus()->isVisible(); ++i) pressSpaced(KeyCode::Right);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getHand()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    pressSpaced(KeyCode::Up);
    EXPECT_FALSE(t->getContinueFocus()->isVisible()) << "another key goes back to the triangles";
    EXPECT_TRUE(t->getHand()->isVisible());

    // Back to the button, and Enter there gives the trial up.
    for (int i = 0; i < 20 && !t->getContinueFocus()->isVisible(); ++i) pressSpaced(KeyCode::Right);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getCurrentIteration(), 2);

    // In the next trial, a walk to the model's triangle and Enter: a hit.
    untilAnswers(t);
    // A new trial clears the focus, which keysTo relies on, since its first Right has to start the
    // walk and not continue one.
    EXPECT_EQ(t->getFocus(), -1);
    const std::vector<KeyCode> walk = keysTo(t, 0);
    ASSERT_FALSE(walk.empty()) << "the model's triangle cannot be reached";
    for (KeyCode k : walk) pressSpaced(k);
    EXPECT_EQ(t->getFocus(), 0);
    press(KeyCode::DpadCenter);
    EXPECT_EQ(t->getEventsArray(), "#O#H");
    EXPECT_FALSE(t->getHand()->isVisible());
}

TEST_F(TriangleMatchingTest, AWrongPickByKeyShrinksAndFadesBeforeItMovesAside)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    director->getRand48().seed48(9);
    auto* t = launchToAnswers(7);
    ASSERT_NE(t, nullptr);
    // Takes the first wrong triangle the arrows can reach, as the layout may leave some out of
    // reach. The result is -1 if there is none, and the assertion below stops the test.
    const int wrong = [&] {
        for (int i = 1; i < static_cast<int>(t->getTriangles().size()); ++i)
            if (!keysTo(t, i).empty()) return i;
        return -1;
    }();
    ASSERT_GT(wrong, 0);
    for (KeyCode k : keysTo(t, wrong)) pressSpaced(k);
    ASSERT_EQ(t->getFocus(), wrong);
    const auto& pick = *t->getTriangles()[static_cast<size_t>(wrong)];
    const Vec2 was = pick.getPosition();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), "#F");
    // A pick by key fades to 100 at once, lower than the 125 of the dimmed triangles after a
    // touch.
    EXPECT_EQ(pick.getOpacity(), 100);
    // A pick by key first shrinks where it stands, to three quarters of its scale: 0.7 would
    // become 0.525. It moves aside only afterwards, so it is checked after 0.5 s and again after
    // 1.05 s.
    director->advance(0.5);
    EXPECT_NEAR(pick.getScale(), t->getPieceScale() * 0.75f, 0.01f) << "shrunk in its place";
    EXPECT_EQ(pick.getPosition(), was);
    director->advance(0.55);
    EXPECT_FLOAT_EQ(pick.getScale(), ExecFuncs6Test::kWrongScale);
    EXPECT_EQ(pick.getPositionY(), t->getPlayPanel()->getContentSize().height / 2);
}

// One touch, one triangle: where the unscaled boxes of neighbours overlap,
// the nearest centre wins; a touch off every box picks nothing.
TEST_F(TriangleMatchingTest, OneTouchChoosesTheTriangleWithTheNearestCentre)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launchToAnswers(7);
    ASSERT_NE(t, nullptr);
    auto& tris = t->getTriangles();
    // Neighbours one cell (252) apart; each unscaled box is 300 wide.
    tris[1]->setPosition(500, 500);
    tris[2]->setPosition(752, 500);
    for (size_t i = 3; i < tris.size(); ++i) tris[i]->setPosition(1300, 120.0f * static_cast<float>(i - 2));
    tris[0]->setPosition(100, 150);
    struct Case {
        Vec2 at;
        int chosen;
    };
    // Both boxes hold x 602 to 650; the centres are 626 apart either side.
    for (const Case& c : {Case{{460, 500}, 1}, Case{{620, 500}, 1}, Case{{610, 580}, 1}, Case{{640, 500}, 2},
                          Case{{630, 420}, 2}, Case{{900, 500}, 2}, Case{{1000, 700}, -1}})
        EXPECT_EQ(t->triangleAt(t->getPlayPanel()->convertToWorldSpace(c.at)), c.chosen) << c.at.x << "," << c.at.y;
    tap(t->getPlayPanel()->convertToWorldSpace({1000, 700}));
    EXPECT_TRUE(t->isAnswerOpen()) << "a touch on no triangle answers nothing";
    // In the overlap, 140 from triangle 1 and 112 from triangle 2. Only the nearer may react, even
    // though both boxes hold the point.
    tap(t->getPlayPanel()->convertToWorldSpace({640, 500}));
    EXPECT_EQ(t->getEventsArray(), "#F");
    director->advance(0.6);
    EXPECT_FLOAT_EQ(tris[2]->getScale(), ExecFuncs6Test::kWrongScale) << "the nearer one went aside";
    EXPECT_FLOAT_EQ(tris[1]->getScale(), t->getPieceScale()) << "its neighbour stayed";
}

TEST(TriangleMatchingFocus, TheWalkTakesTheNearestTriangleMostlyInTheKeysDirection)
{
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int from;
        Direction direction;
        int expected;
    };
    // A triangle counts for a direction only if it lies further that way than across it. From
    // (500, 500), (420, 600) is 80 left but 100 up and so not left, which leaves the farther (200,
    // 480). With 100 each way it is in neither direction.
    const Case cases[] = {
        {"the nearest to the left", {{500, 500}, {300, 500}, {100, 500}}, 0, Direction::Left, 1},
        {"nearer but mostly above is not left", {{500, 500}, {420, 600}, {200, 480}}, 0, Direction::Left, 2},
        {"a diagonal is in no direction", {{500, 500}, {400, 600}}, 0, Direction::Left, 0},
        {"none to the right: the focus stays", {{500, 500}, {300, 500}}, 0, Direction::Right, 0},
        {"right", {{100, 100}, {400, 150}, {250, 120}}, 0, Direction::Right, 2},
        {"up takes larger y", {{500, 500}, {500, 300}, {520, 800}}, 0, Direction::Up, 2},
        {"down takes smaller y", {{500, 500}, {500, 300}, {520, 800}}, 0, Direction::Down, 1},
        {"mostly sideways is not down", {{500, 500}, {700, 400}, {480, 100}}, 0, Direction::Down, 2},
        // Best distances are kept as whole numbers: 100.5 does not beat 100.7.
        {"whole-number distances", {{500, 500}, {399.3f, 500}, {399.5f, 500}}, 0, Direction::Left, 1},
        {"no focus stays none", {{500, 500}, {300, 500}}, -1, Direction::Left, -1},
    };
    // When nothing qualifies, the starting index itself comes back, and -1 stays -1, so a caller
    // tells "no move" by comparing with where it was.
    for (const Case& c : cases) EXPECT_EQ(ExecFuncs6Test::nextElement(c.points, c.from, c.direction), c.expected) << c.name;
}

// Plain geometry that needs no pictures, so these cases run without the generated assets. The
// fixture is there for the director, whose random generator is seeded below.
class TrianglePlacementTest : public ExecutiveFixture {};

// Placement always ends: random points a cell apart while they fit, grid
// cells after a few restarts, a smaller cell only when even a grid is too
// small. The 21:9 panel is 1630 x 690.
TEST_F(TrianglePlacementTest, PointsStandACellApartAndPlacementAlwaysEnds)
{
    struct Case {
        const char* name;
        Size panel;
        float cell;
        int count;
        bool shrinks;
    };
    // What fits follows from whole cells. On 1630 x 690 a cell of 360 gives 4 columns and 1 row,
    // so four points fit and a fifth does not; a cell of 252 gives 6 x 2 = 12, enough for eight. A
    // panel of 300 x 200 does not hold even one cell of 360.
    const Case cases[] = {
        {"16:9, eight of 0.7", {1630, 960}, 252, 8, false},
        {"16:9, five of 1.0", {1630, 960}, 360, 5, false},
        {"21:9, three of 1.0", {1630, 690}, 360, 3, false},
        {"21:9, four of 1.0 (a row only)", {1630, 690}, 360, 4, false},
        {"21:9, five of 1.0 (cannot fit)", {1630, 690}, 360, 5, true},
        {"21:9, eight of 0.7", {1630, 690}, 252, 8, false},
        {"a panel smaller than a cell", {300, 200}, 360, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several seeds, because the points are drawn at random and one lucky draw would prove
        // little.
        for (long seed : {1L, 2L, 3L}) {
            director->getRand48().seed48(seed);
            const ExecFuncs6Test::Placement p = ExecFuncs6Test::placePoints(c.panel, c.cell, c.count);
            ASSERT_EQ(static_cast<int>(p.points.size()), c.count);
            if (c.shrinks) {
                // A smaller cell is allowed only together with the grid, and it must stay above 0
                // or the triangles would vanish. In the other rows the requested cell must come
                // back unchanged.
                EXPECT_TRUE(p.grid);
                EXPECT_LT(p.cell, c.cell);
                EXPECT_GT(p.cell, 0.0f);
            } else {
                EXPECT_FLOAT_EQ(p.cell, c.cell);
            }
            for (size_t i = 0; i < p.points.size(); ++i) {
                const Vec2 a = p.points[i];
                // A point is the centre of its cell, so it keeps half a cell from each edge of the
                // panel. The 0.01 takes up rounding.
                EXPECT_GE(a.x, p.cell / 2 - 0.01f);
                EXPECT_LE(a.x, c.panel.width - p.cell / 2 + 0.01f);
                EXPECT_GE(a.y, p.cell / 2 - 0.01f);
                EXPECT_LE(a.y, c.panel.height - p.cell / 2 + 0.01f);
                for (size_t j = 0; j < i; ++j) {
                    const Vec2 b = p.points[j];
                    // Being a full cell apart on one axis is enough: the square cells around the
                    // two points then do not overlap, however close they are on the other axis.
                    EXPECT_TRUE(std::fabs(a.x - b.x) >= p.cell - 0.01f || std::fabs(a.y - b.y) >= p.cell - 0.01f)
                        << "points " << j << " and " << i;
                }
            }
        }
    }
}

// On a 21:9 screen the fifth triangle of level 4 does not fit at full size:
// the trial still comes, the triangles smaller, a cell apart, inside the panel.
TEST_F(TriangleMatchingTest, OnAWideScreenEveryLevelReachesItsAnswers)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // The wide frame is set before the level is shown, since the panel takes its size from the
    // screen.
    director->setFrameSize({2560, 1080});
    director->setDesignResolutionSize({1920, 1080});
    for (int level : {2, 4, 7}) {
        SCOPED_TRACE(level);
        auto* t = launchToAnswers(level);
        ASSERT_NE(t, nullptr);
        const Size panel = t->getPlayPanel()->getContentSize();
        EXPECT_LT(panel.height, 700.0f);
        const auto& placement = t->getPlacement();
        // Five triangles at full size need two rows, and this panel has the height for one. The
        // grid with a smaller cell is therefore expected, and the scale goes down with it.
        if (level == 4) {
            EXPECT_TRUE(placement.grid);
            EXPECT_LT(t->getPieceScale(), 1.0f);
        }
        for (auto& tri : t->getTriangles()) {
            EXPECT_FLOAT_EQ(tri->getScale(), t->getPieceScale());
            // A little less than half the width, so that a triangle touching the edge does not
            // fail through rounding.
            const float reach = 0.49f * tri->getContentSize().width * tri->getScale();
            EXPECT_GE(tri->getPositionY() - reach, 0.0f);
            EXPECT_LE(tri->getPositionY() + reach, panel.height) << "under the title bar";
            EXPECT_LE(tri->getPositionX() + reach, panel.width) << "clear of the bottom-right button";
        }
        director->advance(200);
    }
}

// The first trial's second voice may outlast the answer time: the trial's
// time limit starts with its answers, so the voice ends, the triangles fly
// in once, and the answer time is whole before the next trial.
TEST_F(TriangleMatchingTest, ALongSecondVoiceStaysInItsTrial)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Set before show, so that the voices of this run take that long. The answer time is 10 s
    // here, so a limit counted from the start of the trial would run out during the voice.
    host.speechSeconds = 16;  // longer than A + 1 at level 1
    auto* t = show<ExecFuncs6Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 30));
    const double start = director->getTotalTime();
    EXPECT_EQ(t->getAvaibleTime(), 0.0f) << "no limit before the answers";
    untilAnswers(t);
    const double open = director->getTotalTime() - start;
    EXPECT_GE(open, 5.0 + 16.0) << "the answers follow the voice";
    EXPECT_EQ(t->getCurrentIteration(), 1);
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 30));
    // Counted from the opening of the answers: 10 s to answer and 2 s of solution, with nothing
    // taken off for the long voice.
    EXPECT_NEAR(director->getTotalTime() - start - open, 10.0 + 2.0, 0.1) << "the whole answer time, then the solution";
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_TRUE(t->isMemorising()) << "the second trial starts from its model";
    EXPECT_EQ(t->getTriangles()[0]->getPosition(),
              Vec2(t->getPlayPanel()->getContentSize().width / 2, t->getPlayPanel()->getContentSize().height / 2));
    // Just short of the 5 s the model is shown, so the second trial must still be memorising. A
    // leftover step of the first trial would show here.
    director->advance(4.5);
    EXPECT_TRUE(t->isMemorising()) << "no triangles flown in early";
    // Until they fly in, the other triangles wait to the left of the panel, at negative x.
    EXPECT_LT(t->getTriangles()[1]->getPositionX(), 0.0f);
    untilAnswers(t);
    EXPECT_EQ(t->getEventsArray(), "#O");
}

// Self-administered: the model stays until a touch (or a key) on the
// blinking strip, and the answers have a hundred times the time.
TEST_F(TriangleMatchingTest, TheSelfAdministeredModelWaitsForATouch)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // A static setting, so it applies to whatever runs next; it goes in before show and is put
    // back to 0 at the end.
    host::ContextManager::setSelfAdministratedTime(1);
    auto* t = show<ExecFuncs6Test>(3);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 30));
    // Six times the usual 5 s, to show that no timer ends the model here.
    director->advance(30);
    EXPECT_TRUE(t->isMemorising());
    EXPECT_GT(t->getStartLayer()->getOpacity(), 0) << "the strip asks for a touch";
    EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["ExecFuncs6_Instruction1"]);
    tap({960, 540});
    ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 10));
    // The limit less the time already played is what is left to answer in: 10 s at level 3, times
    // a hundred.
    EXPECT_NEAR(t->getAvaibleTime() - t->getPlayTime(), 1000.0f, 0.1f);
    // Ten times the ordinary answer time passes, and the trial must still be open for the hit that
    // follows.
    director->advance(100);
    EXPECT_TRUE(t->isAnswerOpen());
    tap(t->screenPositionOf(0));
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 2; }, 5));
    // The second trial must wait for the player just as the first did; this time a key ends the
    // wait.
    director->advance(30);
    EXPECT_TRUE(t->isMemorising());
    press(KeyCode::Enter);
    EXPECT_FALSE(t->areTouchesOn()) << "Enter ends the wait as a touch does";
    ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 10));
    host::ContextManager::setSelfAdministratedTime(0);
}

TEST_F(TriangleMatchingTest, TheLauncherStartsItAndItReportsAs78)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Registered before the planning is played, so that the session flow can create its scene.
    framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    const auto kinds = playPlanning(R"({"accessType":1,"executionType":1,"planifiedTests":[78],"planifiedLevels":[5]})",
                                    [](framework::GenericTest* t) {
                                        // Any other exercise gives "?", so a plan that starts the
                                        // wrong class fails the comparison below.
                                        return dynamic_cast<ExecFuncs6Test*>(t) ? "ExecFuncs6Test" : "?";
                                    });
    EXPECT_EQ(kinds, std::vector<std::string>{"ExecFuncs6Test"});
    expectFullScores({78}, {5});
}

} // namespace
