/*
 * Checks how sequences, spawns and repeats pass time on to their children, using both large uneven
 * steps and many single frames. Instant children append letters to a log, which shows how often
 * and in what order they fired, while the node's position and scale show how far the timed
 * children got. The rule behind most of the expected numbers is that time left over by one child
 * or round goes to the next and is not lost at a step or frame boundary.
 */
#include <string>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

class Composites : public ActionFixture {
protected:
    // An instant child that appends its letter to the log.
    Ref<CallFunc> mark(char letter)
    {
        return CallFunc::create([this, letter] { log += letter; });
    }
    // Collects letters over the whole test and is not cleared between steps, so the comparisons
    // are against everything logged so far.
    std::string log;
};

// The step is the time added, while the position and the log are the totals expected after it.
struct SequencePoint {
    float step;  // seconds of this step
    float x, y;
    const char* log;
};

// MoveBy 1 s (+100, 0), mark 'a', MoveBy 0.5 s (0, +50), mark 'b': stepped
// with uneven steps, what each step leaves over goes to the next child.
const SequencePoint kSequencePoints[] = {
    {0.5f, 50, 0, ""},
    {0.75f, 100, 25, "a"},
    {0.125f, 100, 37.5f, "a"},
    {0.125f, 100, 50, "ab"},
    {1.0f, 100, 50, "ab"},
};

TEST_F(Composites, SequenceCarriesLeftoverTimeIntoTheNextChild)
{
    node->runAction(Sequence::create(MoveBy::create(1, {100, 0}), mark('a'), MoveBy::create(0.5f, {0, 50}), mark('b')));
    // The second step brings the clock to 1.25 s: the first move ends at 1 s, 'a' fires, and the
    // remaining 0.25 s takes the second move halfway, to y = 25. The last step comes after the end
    // and must change nothing.
    for (const auto& p : kSequencePoints) {
        director.step(p.step);
        SCOPED_TRACE(director.getTotalTime());
        EXPECT_NEAR(node->getPositionX(), p.x, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-4f);
        EXPECT_EQ(log, p.log);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, SequenceOverFramesEndsExactlyAndOnTime)
{
    node->runAction(Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(0.5f, {0, 50}), mark('x')));
    // 60 frames add up to 1 s, right at the end of the first move. The summed frame times may fall
    // slightly to either side of it, so x is compared with a tolerance.
    director.advanceFrames(60);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_EQ(log, "");
    director.advanceFrames(30);
    // At the end the position is compared exactly, because a finished move is put on its target
    // whatever the frame sums were.
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(log, "x");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, SequenceChildStartsFromTheStateTheEarlierOnesLeft)
{
    // The second MoveTo takes its start when its turn comes, not when the
    // sequence is run.
    node->runAction(Sequence::create(MoveTo::create(1, {100, 0}), MoveTo::create(1, {100, 100})));
    // Halfway through the second move. Had it taken its start when the sequence was run, it would
    // go from (0, 0) and be at (50, 50) here.
    director.step(1.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(Composites, SingleHugeStepFiresEveryInstantChildOnceInOrder)
{
    node->runAction(Sequence::create(mark('a'), MoveBy::create(1, {10, 0}), mark('b'),
                                     Repeat::create(mark('c'), 3), DelayTime::create(1), mark('d'),
                                     Spawn::create(mark('e'), MoveBy::create(0.5f, {0, 10})), mark('f')));
    // The children last 1 + 1 + 0.5 = 2.5 s together, so this one step passes through the whole
    // sequence, including the three rounds of the repeat.
    director.step(100);
    EXPECT_EQ(log, "abcccdef");
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    director.advanceFrames(10);
    EXPECT_EQ(log, "abcccdef");
}

TEST_F(Composites, InstantChildFiresOnceOverManyFrames)
{
    node->runAction(Sequence::create(mark('a'), DelayTime::create(1), mark('b'), DelayTime::create(1)));
    // Half a second into the first delay. The 200 frames below go well beyond the 2 s total, and
    // 'b' must still appear once.
    director.advanceFrames(30);
    EXPECT_EQ(log, "a");
    director.advanceFrames(200);
    EXPECT_EQ(log, "ab");
}

TEST_F(Composites, SequenceOfInstantsOnlyFiresAllOnItsFirstStep)
{
    node->runAction(Sequence::create(mark('a'), mark('b'), Hide::create()));
    // Running the action fires nothing by itself. Even a sequence without duration waits for the
    // first step.
    EXPECT_EQ(log, "");
    director.step(1.0f / 60);
    EXPECT_EQ(log, "ab");
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, SpawnRunsChildrenTogetherAndLastsAsTheLongest)
{
    auto spawn = Spawn::create(MoveBy::create(1, {100, 0}), ScaleTo::create(2, 3), mark('a'));
    // The longest child decides: 2 s from the scale, against 1 s for the move and none for the
    // mark.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2);
    node->runAction(spawn);
    director.step(0.5f);
    EXPECT_EQ(log, "a");
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    director.step(1.0f);
    // The move is over and exactly at its end while the scale goes on.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    // 1.5 of 2 s is three quarters of the way from 1 to 3.
    EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director.step(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, RepeatRunsEachRoundFromWhereTheLastEnded)
{
    auto repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), mark('r')), 4);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1);
    node->runAction(repeat);
    // Two and a half rounds of 0.25 s: 'r' twice, and a position of 2 * 10 + 5. The long step
    // after it stops at four rounds and discards the rest of its time.
    director.step(0.625f);
    EXPECT_EQ(log, "rr");
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    director.step(10);
    EXPECT_EQ(log, "rrrr");
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composites, RepeatOverFramesDoesNotLoseTimeBetweenRounds)
{
    // A round of 0.125 s is 7.5 frames: a repeat that restarted rounds on
    // frame boundaries would need 8 frames a round and fall behind.
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.125f, {8, 0}), mark('r')), 40));
    director.advanceFrames(147);  // 2.45 s: 19.6 rounds
    EXPECT_EQ(log.size(), 19u);
    EXPECT_NEAR(node->getPositionX(), 19 * 8 + 0.6f * 8, 1e-2f);
    // Brings the total to 300 frames, 5 s, which is exactly 40 rounds of 0.125 s.
    director.advanceFrames(153);
    EXPECT_EQ(log.size(), 40u);
    EXPECT_EQ(node->getPositionX(), 320);
}

TEST_F(Composites, RepeatForeverKeepsTimeOverTenThousandFrames)
{
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.125f, {8, -4}), CallFunc::create([&calls] { ++calls; }))));
    director.advanceFrames(10000);
    // 10 000 frames of 1/60 s are 166.667 s: 1333 whole rounds and a third.
    EXPECT_EQ(calls, 1333);
    // The third of a round still under way adds a third of its 8 units. The small tolerance would
    // show drift built up over the many rounds.
    EXPECT_NEAR(node->getPositionX(), 1333 * 8 + 8.0f / 3, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), -1333 * 4 - 4.0f / 3, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Composites, RepeatForeverBigStepRunsEveryRoundItPasses)
{
    node->runAction(RepeatForever::create(Sequence::create(mark('x'), DelayTime::create(0.25f))));
    director.step(1.0f);
    // Rounds begin at 0, 0.25, 0.5, 0.75 and 1.0.
    EXPECT_EQ(log, "xxxxx");
    // The next round is due at 1.25 s and the clock is at 1.125 s, so no letter is added.
    director.step(0.125f);
    EXPECT_EQ(log, "xxxxx");
}

TEST_F(Composites, RepeatForeverOfAnInstantRunsOncePerFrame)
{
    // A round without duration uses up no time, so it has to be limited to one per step. Otherwise
    // the repeat would go round without end within a single frame.
    node->runAction(RepeatForever::create(mark('i')));
    director.advanceFrames(10);
    EXPECT_EQ(log, "iiiiiiiiii");
}

TEST_F(Composites, CardFlipChangesFaceOnceWhenEdgeOn)
{
    std::vector<float> turnAtChange;
    node->runAction(Sequence::create(Orbit::create(0.125f, 0, 90),
                                     CallFunc::create([&](Node* n) { turnAtChange.push_back(n->getRotationY()); }),
                                     Orbit::create(0.125f, 270, 90)));
    // 20 frames are a third of a second, past the 0.25 s of both orbits.
    director.advanceFrames(20);
    ASSERT_EQ(turnAtChange.size(), 1u);
    // The change falls at 7.5 frames, between two of them. The angle is still exactly 90, because
    // the first orbit is brought to its end before the function is called.
    EXPECT_FLOAT_EQ(turnAtChange[0], 90);
    EXPECT_FLOAT_EQ(node->getRotationY(), 360);
}

TEST_F(Composites, NestedCompositesShareOneClock)
{
    // Repeat of a spawn of a sequence: 3 rounds of 1 s.
    node->runAction(Repeat::create(
        Spawn::create(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {10, 0})), mark('s')), 3));
    // In the second round, 0.75 s have passed: 0.5 s of delay and half of the move. That gives 10
    // + 5 = 15, with 's' logged at the start of both rounds.
    director.step(1.75f);
    EXPECT_EQ(log, "ss");
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    director.step(2);
    EXPECT_EQ(log, "sss");
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(Composites, CloneIsAFreshIndependentCopy)
{
    auto original = Sequence::create(MoveBy::create(1, {100, 0}), mark('c'));
    node->runAction(original);
    director.step(0.5f);
    auto other = Node::create();
    scene->addChild(other);
    // The clone is taken while the original is half done, yet it starts from its beginning and
    // leaves the original running on its node. Running the original itself here would have taken
    // it away from that node.
    other->runAction(original->clone());
    director.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionX(), 50);
    EXPECT_EQ(log, "c");
    // The clone now reaches its own end and logs the second 'c', half a second after the original.
    director.step(0.5f);
    EXPECT_EQ(log, "cc");
}

} // namespace
