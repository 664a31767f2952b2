/*
 * Checks what happens to actions over their life on a node: being run again, moved to another
 * node, combined, stopped from inside, tagged and paused. Each test steps the director by chosen
 * times and reads the node, the count of running actions, or a log to which marker functions
 * append letters, so the log shows which instants fired and in what order. The parameterised test
 * puts one body, which stops its actions or removes its node midway, into each of the composite
 * wrappers.
 */
#include <string>
#include <tuple>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

class Lifecycle : public ActionFixture {
protected:
    // Gives an instant action that appends its letter when it fires. The function refers to the
    // fixture's log, so the action must not fire after the fixture is gone.
    Ref<CallFunc> mark(char letter)
    {
        return CallFunc::create([this, letter] { log += letter; });
    }
    std::string log;
};

// ------------------------------------------------------------ kept actions

TEST_F(Lifecycle, KeptSequenceStartsFromTheNodesStateEachRun)
{
    // A vehicle's grow sequence, built once and run for every trial.
    auto grow = Sequence::create(EaseInOut::create(ScaleBy::create(0.5f, 5), 2), FadeOut::create(0.125f));
    // The scale and opacity are reset before each run, so identical readings in the three trials
    // show that the kept action takes its start afresh and carries no progress over.
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        node->setScale(0.5f);
        node->setOpacity(255);
        node->runAction(grow);
        // Half of the 0.5 s growth. The ease passes through one half there, so the scale goes from
        // 0.5 halfway to 0.5 * 5 = 2.5, which is 1.5.
        director.step(0.25f);
        EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
        EXPECT_EQ(node->getOpacity(), 255);
        // Passes the remaining 0.25 s of growth and the 0.125 s fade in one step.
        director.step(1);
        EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Lifecycle, KeptSequenceStoppedHalfwayRunsAgainFromItsFirstChild)
{
    auto omission = Sequence::create(DelayTime::create(1), mark('a'), DelayTime::create(0.5f), mark('b'));
    node->runAction(omission);
    director.step(0.75f);
    node->stopAction(omission);
    node->runAction(omission);
    // The second run has now waited 0.75 s of its 1 s delay. Had the stopped run's 0.75 s been
    // kept, the total of 1.5 s would already have logged 'a'.
    director.step(0.75f);
    EXPECT_EQ(log, "");
    director.step(0.25f);
    EXPECT_EQ(log, "a");
    director.step(0.5f);
    EXPECT_EQ(log, "ab");
}

TEST_F(Lifecycle, KeptActionRunOnAnotherNodeMovesThereAndStartsFromThatNode)
{
    auto move = Sequence::create(MoveBy::create(1, {100, 0}), mark('m'));
    node->runAction(move);
    director.step(0.25f);
    auto second = Node::create();
    second->setPosition(500, 0);
    scene->addChild(second);
    // Running the action here takes it off the first node, which stays at 25 after a quarter of
    // its move. It begins again from x = 500 and ends at 600, and 'm' fires once in total.
    second->runAction(move);
    director.step(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_FLOAT_EQ(second->getPositionX(), 600);
    EXPECT_EQ(log, "m");
}

TEST_F(Lifecycle, FunctionThatRestartsItsOwnSequenceRestartsItCleanly)
{
    int firstCalls = 0;
    // Filled in after the sequence is made, because the function that uses it has to exist before
    // the sequence that contains it.
    Action* self = nullptr;
    auto seq = Sequence::create(DelayTime::create(1), CallFunc::create([&](Node* n) {
                                    if (++firstCalls == 1) n->runAction(self);
                                }),
                                mark('z'));
    self = seq.get();
    node->runAction(seq);
    // The first call restarts the sequence from within its own step. The rest of the old run is
    // dropped, so 'z' is not logged and the full 1 s delay has to pass again.
    director.step(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(log, "");
    director.step(1);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(log, "z");
}

// ------------------------------------------------------------- composition

TEST_F(Lifecycle, TwoMovesOnOneNodeAddUp)
{
    // Each move adds its own share to the position. After 0.25 s they have given 25 + 50 = 75 in
    // x, and at the end 100 + 100 = 200.
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {100, 50}));
    director.step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(75, 25));
    director.step(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 50));
}

TEST_F(Lifecycle, MoveCarriesWhatCodeMovedMeanwhile)
{
    node->runAction(MoveBy::create(1, {100, 0}));
    director.step(0.5f);
    // The move stood at x = 50 and is pushed to 80. Its remaining 50 is added to that, giving 130,
    // and y keeps the 7 because the move has no share in y.
    node->setPosition(node->getPositionX() + 30, 7);
    director.step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(130, 7));
}

TEST_F(Lifecycle, JumpAndTurnCarryOtherChangesToo)
{
    // The jump's three hops are over at 1 s, so its height adds nothing and y holds the 20 of the
    // plain move. The turn ends at 90 - 10 = 80.
    node->runAction(JumpBy::create(1, {100, 0}, 40, 3));
    node->runAction(RotateBy::create(1, 90));
    node->runAction(MoveBy::create(1, {0, 20}));
    director.step(0.5f);
    node->setRotation(node->getRotation() - 10);
    director.step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 20));
    EXPECT_FLOAT_EQ(node->getRotation(), 80);
}

TEST_F(Lifecycle, ScaleSetRightAfterAPulseStartsIsOverridden)
{
    // A wrongly chosen colour item: its pulse started from the grid scale,
    // then its scale was set to 0.5; it ends back at the grid scale.
    node->setScale(1.5f);
    node->runAction(Sequence::create(ScaleBy::create(0.25f, 2), ScaleBy::create(0.25f, 0.5f)));
    node->setScale(0.5f);
    director.step(0.25f);
    // The first child took its start, 1.5, when the action was run, so it ends at 3 whatever was
    // set afterwards. The second halves that to 1.5. Unlike a move, a scale writes its own value
    // over outside changes.
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    director.step(0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
}

// ------------------------------------------------ stops inside composites

struct Wrapper {
    // Becomes the first half of the generated test name, so it may hold only characters that are
    // valid there.
    const char* name;
    Ref<Action> (*wrap)(Ref<FiniteTimeAction> body);
};

// Several wrappers leave work over when the body stops: a 3 s move beside it, further rounds, or a
// wait after it. That work would show up if the stop ended the body alone.
const Wrapper kWrappers[] = {
    {"Alone", [](Ref<FiniteTimeAction> b) -> Ref<Action> { return b; }},
    {"InSequence",
     [](Ref<FiniteTimeAction> b) -> Ref<Action> { return Sequence::create(DelayTime::create(0.25f), b); }},
    {"InSpawn", [](Ref<FiniteTimeAction> b) -> Ref<Action> { return Spawn::create(MoveBy::create(3, {0, 9}), b); }},
    {"InRepeat", [](Ref<FiniteTimeAction> b) -> Ref<Action> { return Repeat::create(b, 3); }},
    {"InRepeatForever", [](Ref<FiniteTimeAction> b) -> Ref<Action> { return RepeatForever::create(b); }},
    {"InEase", [](Ref<FiniteTimeAction> b) -> Ref<Action> {
         // The added second keeps the ease running beyond the moment at which the body interrupts
         // it.
         return EaseInOut::create(Sequence::create(b, DelayTime::create(1)), 2);
     }},
};

struct Interrupter {
    const char* name;
    Ref<FiniteTimeAction> (*make)();
    // True if the action takes the node off the scene, which decides what the test can check
    // afterwards.
    bool removesNode;
};

const Interrupter kInterrupters[] = {
    {"StopAllActions",
     []() -> Ref<FiniteTimeAction> { return CallFunc::create([](Node* n) { n->stopAllActions(); }); }, false},
    {"RemoveFromParent",
     []() -> Ref<FiniteTimeAction> { return CallFunc::create([](Node* n) { n->removeFromParent(); }); }, true},
    {"RemoveSelf", []() -> Ref<FiniteTimeAction> { return RemoveSelf::create(); }, true},
};

// GoogleTest finds these overloads by argument type and prints the names instead of the raw bytes
// of the parameters.
void PrintTo(const Wrapper& w, std::ostream* os) { *os << w.name; }
void PrintTo(const Interrupter& i, std::ostream* os) { *os << i.name; }

class Interruptions : public Lifecycle, public ::testing::WithParamInterface<std::tuple<Wrapper, Interrupter>> {};

TEST_P(Interruptions, NothingAfterTheStopRunsAndNothingBreaks)
{
    const auto& [wrapper, interrupter] = GetParam();
    // The move ends at 0.5 s, the interrupter fires next, and 'z' would be logged directly after
    // it if the sequence went on.
    auto body = Sequence::create(MoveBy::create(0.5f, {10, 0}), interrupter.make(), mark('z'));
    node->runAction(wrapper.wrap(body));
    // The scene holds the only handle, so a removed node dies with its frame.
    Node* raw = node.get();
    node.reset();
    // One large step brings the move and the stop into the same update, while the composite is
    // still working through its children. The frames after it give leftovers a chance to run.
    director.step(10);
    director.advanceFrames(5);
    EXPECT_EQ(log, "");
    if (interrupter.removesNode) {
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    } else {
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        // The raw pointer is read only in this branch, where the scene still holds the node. After
        // a removal it would dangle.
        EXPECT_EQ(raw->getNumberOfRunningActions(), 0u);
        // Exactly one move of 10 was made, so the repeating wrappers did not begin another round.
        EXPECT_FLOAT_EQ(raw->getPositionX(), 10);
    }
    EXPECT_EQ(director.getActionManager().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryComposite, Interruptions,
                         ::testing::Combine(::testing::ValuesIn(kWrappers), ::testing::ValuesIn(kInterrupters)),
                         [](const auto& info) {
                             // Joins both names, for example InSpawnRemoveSelf.
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

TEST_F(Lifecycle, RemoveSelfWithoutCleanupLeavesTheSequenceGoing)
{
    auto parked = Node::create();
    // With false the node leaves its parent but keeps its actions. The fixture's own handle keeps
    // the node alive while it is off the scene.
    node->runAction(Sequence::create(RemoveSelf::create(false), mark('a'), DelayTime::create(1), mark('b')));
    director.step(0.5f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(log, "a");
    // Off the scene it stands still; back on it, it goes on.
    director.step(1);
    EXPECT_EQ(log, "a");
    // The node comes back through a different parent, and its actions resume once that parent is
    // on the scene.
    parked->addChild(node);
    scene->addChild(parked);
    director.step(1);
    EXPECT_EQ(log, "ab");
}

// ----------------------------------------------------------- tags, pause

TEST_F(Lifecycle, TagsFindCountAndStopActions)
{
    node->runAction(MoveBy::create(1, {100, 0}))->setTag(7);
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    spin->setTag(8);
    node->runAction(DelayTime::create(0.5f));
    // The delayed drop of a dragged tile, cancelled before it fires.
    node->runAction(Sequence::create(DelayTime::create(0.5f), mark('d')))->setTag(2332);
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    EXPECT_EQ(node->getActionByTag(8), spin);
    EXPECT_EQ(node->getActionByTag(99), nullptr);

    director.step(0.25f);
    // Stops the drop at 0.25 s, half of its delay, so 'd' is missing from the log when 0.5 s is
    // reached.
    node->stopActionByTag(2332);
    director.step(0.25f);
    EXPECT_EQ(log, "");
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);  // the delay is over

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The move was stopped at 0.5 s and stays at 50, while the spin goes on to 0.75 of a turn, 270
    // degrees.
    director.step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getRotation(), 270);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Lifecycle, PausedNodeHoldsItsActionsAndResumesWhereItStood)
{
    node->runAction(Sequence::create(MoveBy::create(1, {100, 0}), mark('s')));
    node->runAction(RepeatForever::create(Sequence::create(mark('r'), DelayTime::create(0.25f))));
    // Rounds of the repeat begin at 0 and 0.25 s, which logs 'r' twice. The move is at 37.5 of
    // 100.
    director.step(0.375f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 37.5f);
    EXPECT_EQ(log, "rr");

    node->pause();
    // 300 frames are 5 s, long enough to finish the move and many rounds if the pause did not hold
    // them.
    director.advanceFrames(300);
    EXPECT_FLOAT_EQ(node->getPositionX(), 37.5f);
    EXPECT_EQ(log, "rr");

    node->resume();
    director.step(0.125f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(log, "rrr");
    // Both actions reach 1 s. The sequence ends its move and logs 's', then the repeat logs 'r'
    // for the rounds at 0.75 and 1 s.
    director.step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(log, "rrrsrr");  // the sequence ran first in the frame
}

} // namespace
