/*
 * Checks the value an action gives a node at a chosen moment, with one table row per case. A row
 * prepares the node, builds and runs its action, steps the director once and compares a single
 * property with a number worked out from the action's parameters. The preparation comes before the
 * run because actions take their starting values from the node. Two separate tests cover instant
 * visibility changes and null inner actions.
 */
#include <algorithm>
#include <cmath>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// Names the one property a case reads, so that the table can stay plain data.
enum class Probe { X, Y, ScaleX, ScaleY, Rotation, RotationX, RotationY, Opacity, Red, Green, Blue };

// Brings each property to float. Opacity and colour channels are whole numbers up to 255, which a
// float holds exactly.
float read(const Node& n, Probe p)
{
    switch (p) {
    case Probe::X: return n.getPositionX();
    case Probe::Y: return n.getPositionY();
    case Probe::ScaleX: return n.getScaleX();
    case Probe::ScaleY: return n.getScaleY();
    case Probe::Rotation: return n.getRotation();
    case Probe::RotationX: return n.getRotationX();
    case Probe::RotationY: return n.getRotationY();
    case Probe::Opacity: return n.getOpacity();
    case Probe::Red: return n.getColor().r;
    case Probe::Green: return n.getColor().g;
    case Probe::Blue: return n.getColor().b;
    }
    // Reached for a value outside the enumerators. NaN is not near any number, so such a case
    // fails instead of passing by chance.
    return NAN;
}

using Factory = Ref<Action> (*)();
using Prepare = void (*)(Node&);

// Leaves a new node's own values as the start, which the cases take to be position 0, scale 1,
// opacity 255 and white. For example, two hops of height 50 in 1 s are a quarter into the first
// hop at 0.125 s: 50 * 4 * 0.25 * 0.75 = 37.5.
void untouched(Node&) {}
// A start away from the origin tells absolute from relative moves: at 0.25 s a move to x = 200
// reads 100 + 0.25 * 100 = 125, and half of a move by 40 reads 120.
void at100x50(Node& n) { n.setPosition(100, 50); }
// For a jump to (100, 40) with one hop of height 30: halfway, x is 20 + 40 = 60 and y is 20 on the
// rising line plus 30, which is 50.
void at20x0(Node& n) { n.setPosition(20, 0); }
// Scaling by 3 from here ends at 6 and is at 4 halfway, whereas scaling to a value ignores the
// factor and runs from 2 to that value.
void scaled2(Node& n) { n.setScale(2); }
// Turning to 10 takes the short way, up by 20 degrees. Halfway reads 360, not 0, as the angle is
// not wrapped.
void turned350(Node& n) { n.setRotation(350); }
// The mirrored case: turning to 350 goes down by 20 degrees and passes 0 halfway.
void turned10(Node& n) { n.setRotation(10); }
// A relative turn keeps its sign and full size: half of -270 from 30 is 30 - 135 = -105.
void turned30(Node& n) { n.setRotation(30); }
// A target of -90 about y is the same direction as 270, only 30 degrees away, so halfway reads
// 285.
void turnedY300(Node& n) { n.setRotationY(300); }
// The orbit sets out from the angle it was given, 270, and not from this 90. Half of its 90 degree
// sweep gives 315.
void turnedY90(Node& n) { n.setRotationY(90); }
// A quarter of a fade in is 63.75 and reads 64, so opacity is rounded and not cut off. With an
// overshooting ease the fade goes past its target, and the value is held at 255.
void transparent(Node& n) { n.setOpacity(0); }
void opacity200(Node& n) { n.setOpacity(200); }
// A middle grey leaves room both ways. Adding 100 would give 300 and subtracting 300 would give
// -100, and these are held at 255 and 0.
void grey200(Node& n) { n.setColor({200, 200, 200}); }

// A move along x from 0 to 1000 in 1 s, so the x position reads as the
// eased progress times 1000.
Ref<ActionInterval> unitMove() { return MoveTo::create(1, {1000, 0}); }

// The table's factories: an action built afresh for each case.
#define ACTION(...) []() -> Ref<Action> { return __VA_ARGS__; }

// One row of the table. A new case needs just a row, with a name that no other row uses.
struct ValueCase {
    const char* name;
    // A plain function pointer, so the action is built inside the running test and not while the
    // table is set up. The lambdas in the table can convert to it because they capture nothing.
    Factory make;
    // Runs before the action does, since the action's start values are read from the node.
    Prepare prepare;
    float time;  // one step of this many seconds after the action is run
    Probe probe;
    // For an eased move this is the eased progress times 1000. EaseIn with rate 2 at 0.5 gives 0.5
    // squared, 250; EaseOut with rate 3 at 0.125 gives the cube root 0.5, so 500; EaseInOut with
    // rate 2 at 0.25 gives half of 0.5 squared, 125.
    float expected;
};

// Durations are 1 s unless the name says otherwise; times are exact binary
// fractions so that the progress handed to each action is exact.
const ValueCase kValueCases[] = {
    {"MoveToStartsFromCurrentPosition", ACTION(MoveTo::create(1, {200, 100})), at100x50, 0.25f, Probe::X, 125},
    {"MoveToHalfwayY", ACTION(MoveTo::create(1, {200, 100})), at100x50, 0.5f, Probe::Y, 75},
    {"MoveToEndsOnTarget", ACTION(MoveTo::create(1, {200, 100})), at100x50, 3.0f, Probe::X, 200},
    {"MoveByHalfwayX", ACTION(MoveBy::create(1, {40, -20})), at100x50, 0.5f, Probe::X, 120},
    {"MoveByHalfwayY", ACTION(MoveBy::create(1, {40, -20})), at100x50, 0.5f, Probe::Y, 40},
    {"JumpByTopOfFirstHop", ACTION(JumpBy::create(1, {100, 0}, 50, 2)), untouched, 0.25f, Probe::Y, 50},
    {"JumpByQuarterOfHop", ACTION(JumpBy::create(1, {100, 0}, 50, 2)), untouched, 0.125f, Probe::Y, 37.5f},
    {"JumpByLandsBetweenHops", ACTION(JumpBy::create(1, {100, 0}, 50, 2)), untouched, 0.5f, Probe::Y, 0},
    {"JumpByAdvancesEvenly", ACTION(JumpBy::create(1, {100, 0}, 50, 2)), untouched, 0.25f, Probe::X, 25},
    {"JumpToTopOfHopOverRisingLine", ACTION(JumpTo::create(1, {100, 40}, 30, 1)), at20x0, 0.5f, Probe::Y, 50},
    {"JumpToHalfwayX", ACTION(JumpTo::create(1, {100, 40}, 30, 1)), at20x0, 0.5f, Probe::X, 60},
    {"JumpToLandsOnTarget", ACTION(JumpTo::create(1, {100, 40}, 30, 1)), at20x0, 1.0f, Probe::Y, 40},
    {"ScaleToUniform", ACTION(ScaleTo::create(1, 3)), untouched, 0.5f, Probe::ScaleY, 2},
    {"ScaleToPerAxisX", ACTION(ScaleTo::create(1, 2, 0.5f)), untouched, 0.5f, Probe::ScaleX, 1.5f},
    {"ScaleToPerAxisY", ACTION(ScaleTo::create(1, 2, 0.5f)), untouched, 0.5f, Probe::ScaleY, 0.75f},
    {"ScaleToFromCurrentScale", ACTION(ScaleTo::create(1, 0)), scaled2, 0.25f, Probe::ScaleX, 1.5f},
    {"ScaleByMultipliesCurrentScale", ACTION(ScaleBy::create(1, 3)), scaled2, 0.5f, Probe::ScaleX, 4},
    {"ScaleByPerAxisEndX", ACTION(ScaleBy::create(1, 2, 0.5f)), scaled2, 1.0f, Probe::ScaleX, 4},
    {"ScaleByPerAxisEndY", ACTION(ScaleBy::create(1, 2, 0.5f)), scaled2, 1.0f, Probe::ScaleY, 1},
    {"ScaleByZeroCollapses", ACTION(ScaleBy::create(0.5f, 0, 1)), scaled2, 0.5f, Probe::ScaleX, 0},
    {"RotateToHalfway", ACTION(RotateTo::create(1, 90)), untouched, 0.5f, Probe::Rotation, 45},
    {"RotateToGoesUpThroughZero", ACTION(RotateTo::create(1, 10)), turned350, 0.5f, Probe::Rotation, 360},
    {"RotateToGoesDownThroughZero", ACTION(RotateTo::create(1, 350)), turned10, 0.5f, Probe::Rotation, 0},
    {"RotateToIgnoresWholeTurns", ACTION(RotateTo::create(1, 765)), untouched, 0.5f, Probe::Rotation, 22.5f},
    {"RotateToHalfTurnGoesClockwise", ACTION(RotateTo::create(1, -180)), untouched, 0.5f, Probe::Rotation, 90},
    {"RotateByFromCurrentAngle", ACTION(RotateBy::create(1, -270)), turned30, 0.5f, Probe::Rotation, -105},
    {"RotateByKeepsWholeTurns", ACTION(RotateBy::create(1, 720)), untouched, 1.0f, Probe::Rotation, 720},
    {"RotateTo3DAboutY", ACTION(RotateTo3D::create(1, 0, 180)), untouched, 0.5f, Probe::RotationY, 90},
    {"RotateTo3DAboutX", ACTION(RotateTo3D::create(1, 30, -90)), turnedY300, 0.5f, Probe::RotationX, 15},
    {"RotateTo3DShortWayAboutY", ACTION(RotateTo3D::create(1, 30, -90)), turnedY300, 0.5f, Probe::RotationY, 285},
    {"RotateBy3DMirrorFlip", ACTION(RotateBy3D::create(0.5f, 0, 180)), untouched, 0.5f, Probe::RotationY, 180},
    {"RotateBy3DLeavesXAlone", ACTION(RotateBy3D::create(0.5f, 0, 180)), untouched, 0.25f, Probe::RotationX, 0},
    {"OrbitFromItsOwnStartAngle", ACTION(Orbit::create(1, 270, 90)), turnedY90, 0.5f, Probe::RotationY, 315},
    {"OrbitFirstHalfOfCardFlip", ACTION(Orbit::create(0.125f, 0, 90)), untouched, 0.0625f, Probe::RotationY, 45},
    {"OrbitBackwards", ACTION(Orbit::create(1, 0, -180)), untouched, 1.0f, Probe::RotationY, -180},
    {"FadeToFromCurrentOpacity", ACTION(FadeTo::create(1, 55)), untouched, 0.5f, Probe::Opacity, 155},
    {"FadeInRounds", ACTION(FadeIn::create(1)), transparent, 0.25f, Probe::Opacity, 64},
    {"FadeInEndsOpaque", ACTION(FadeIn::create(1)), transparent, 1.0f, Probe::Opacity, 255},
    {"FadeOutFromCurrentOpacity", ACTION(FadeOut::create(1)), opacity200, 0.5f, Probe::Opacity, 100},
    {"TintToRed", ACTION(TintTo::create(1, 0, 100, 255)), untouched, 0.5f, Probe::Red, 128},
    {"TintToGreen", ACTION(TintTo::create(1, 0, 100, 255)), untouched, 0.5f, Probe::Green, 178},
    {"TintToBlueUnchanged", ACTION(TintTo::create(1, 0, 100, 255)), untouched, 0.5f, Probe::Blue, 255},
    {"TintByDown", ACTION(TintBy::create(1, -100, 50, 0)), grey200, 0.5f, Probe::Red, 150},
    {"TintByUp", ACTION(TintBy::create(1, -100, 50, 0)), grey200, 0.5f, Probe::Green, 225},
    {"TintByStopsAt255", ACTION(TintBy::create(1, 0, 100, 0)), grey200, 1.0f, Probe::Green, 255},
    {"TintByStopsAt0", ACTION(TintBy::create(1, -300, 0, 0)), grey200, 1.0f, Probe::Red, 0},
    {"DelayTimeChangesNothing", ACTION(DelayTime::create(1)), at100x50, 0.5f, Probe::X, 100},

    // Eases, read through a 0 → 1000 move.
    {"EaseInRate2", ACTION(EaseIn::create(unitMove(), 2)), untouched, 0.5f, Probe::X, 250},
    {"EaseInRateBelowOne", ACTION(EaseIn::create(unitMove(), 0.3f)), untouched, 0.5f, Probe::X, 812.2524f},
    {"EaseOutIsRootNotMirror", ACTION(EaseOut::create(unitMove(), 3)), untouched, 0.125f, Probe::X, 500},
    {"EaseOutRate2", ACTION(EaseOut::create(unitMove(), 2)), untouched, 0.25f, Probe::X, 500},
    {"EaseInOutFirstHalf", ACTION(EaseInOut::create(unitMove(), 2)), untouched, 0.25f, Probe::X, 125},
    {"EaseInOutMiddle", ACTION(EaseInOut::create(unitMove(), 2)), untouched, 0.5f, Probe::X, 500},
    {"EaseInOutSecondHalf", ACTION(EaseInOut::create(unitMove(), 2)), untouched, 0.75f, Probe::X, 875},
    {"EaseInOutEnd", ACTION(EaseInOut::create(unitMove(), 3)), untouched, 1.0f, Probe::X, 1000},
    {"EaseBackInBacksUp", ACTION(EaseBackIn::create(unitMove())), untouched, 0.5f, Probe::X, -87.6975f},
    {"EaseBackOutOvershoots", ACTION(EaseBackOut::create(unitMove())), untouched, 0.5f, Probe::X, 1087.6975f},
    {"EaseBackOutEndsOnTarget", ACTION(EaseBackOut::create(unitMove())), untouched, 1.0f, Probe::X, 1000},
    {"EaseBackInOutFirstQuarter", ACTION(EaseBackInOut::create(unitMove())), untouched, 0.25f, Probe::X, -99.6818f},
    {"EaseBackInOutLastQuarter", ACTION(EaseBackInOut::create(unitMove())), untouched, 0.75f, Probe::X, 1099.6818f},
    {"EaseBackOutFadeStaysOpaque", ACTION(EaseBackOut::create(FadeTo::create(1, 255))), transparent, 0.5f,
     Probe::Opacity, 255},
    {"EaseOfSequenceEasesTheWhole",
     ACTION(EaseIn::create(Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {100, 0})), 2)), untouched,
     1.5f, Probe::X, 112.5f},
};

// Puts the case name and its time into failure messages in place of a dump of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name << " at " << c.time << " s"; }

class ActionValues : public ActionFixture, public ::testing::WithParamInterface<ValueCase> {};

// The tolerance is 0.001 for expected values up to 100 and grows in proportion beyond that, to
// 0.01 at 1000.
TEST_P(ActionValues, ReadsTheExpectedValue)
{
    const ValueCase& c = GetParam();
    c.prepare(*node);
    node->runAction(c.make());
    // The whole time goes in as a single step, also when it exceeds the duration: a 1 s move
    // stepped by 3 s stays on its target. In the eased sequence, 1.5 s of 2 s is progress 0.75,
    // eased to 0.5625, or 1.125 s into the children, which gives 100 + 12.5.
    director.step(c.time);
    // Single-precision arithmetic: allow a few units in the last place of large values.
    EXPECT_NEAR(read(*node, c.probe), c.expected, 1e-3f * std::max(1.0f, std::abs(c.expected) / 100));
}

// Makes a separate test of each row, so one wrong value does not hide the rows after it.
INSTANTIATE_TEST_SUITE_P(EveryAction, ActionValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, ShowAndHideFireOnTheirStep)
{
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(1), Show::create()));
    // Hide has no duration and fires on this first step, and the 0.5 s goes into the delay.
    director.step(0.5f);
    EXPECT_FALSE(node->isVisible());
    // The delay ends exactly here, and Show fires in the same step and not one later.
    director.step(0.5f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionFixture, MissingInnerActionGivesNoAction)
{
    // A wrapper without an inner action gives a null handle, so a caller has to check the result
    // before running it.
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
    EXPECT_FALSE(Repeat::create(nullptr, 3));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    // Null children are skipped rather than followed.
    auto seq = Sequence::create({nullptr, MoveBy::create(1, {10, 0}), nullptr});
    // The skipped nulls add no time, which leaves the 1 s of the move.
    EXPECT_FLOAT_EQ(seq->getDuration(), 1);
    node->runAction(seq);
    director.step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

} // namespace
