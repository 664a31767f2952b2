/*
 * Runs two bouncing balls at once, each in a Box2D world of its own, and scores whether the user
 * answers when a ball's colour differs from that of its walls. initElements builds both halves and
 * schedules stepFrame, which cuts the frame time into fixed steps; in each step stepHalf moves a
 * ball, judges its wall hits and may change its colour. Touches and keys end in touchHalf. It
 * shares ballColour, wallColour and answerAllowed with stepHalf, and running_ gates motion and
 * answers alike.
 */
#include "exercises/executive/ExecFuncs2Test.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

struct LevelRow {
    // Has to stay above 2.2, because buildHalf spreads its launch draw over speed - 2.2.
    float speed;   // S, m/s
    int margin;    // P, % of a wall's length
    bool inFlight; // changes in flight rather than at wall hits
    float seconds;
};

constexpr LevelRow kLevels[10] = {
    //S   P   in flight  time
    {3,  30, false, 80},
    {4,  30, false, 80},
    {5,  30, false, 80},
    {6,  30, false, 80},
    {6,  25, true,  70},
    {8,  25, true,  70},
    {9,  25, true,  60},
    {10, 25, true,  60},
    {11, 20, true,  60},
    {12, 20, true,  60},
};

constexpr Color3B kPalette[ExecFuncs2Test::kPaletteSize] = {
    {0, 0, 0}, ui::kFocusBlue, ui::kRed, ui::kGreen, ui::kMagenta, ui::kOrange, ui::kPurple,
};

// The order is bottom, top, left, right. kWallTags and the centres in buildHalf follow it, as one
// index runs through all of them.
constexpr const char* kWallFrames[4] = {"horizDown.png", "horizUp.png", "vertLeft.png", "vertRight.png"};
constexpr int kWallTags[4] = {2, 3, 4, 5};
constexpr int kBallTag = 1;
constexpr float kBallScale = 0.75f;
constexpr float kBallPicture = 52;  // px: the ball's drawn diameter
constexpr float kBoxBottom = 20;
constexpr float kLeftBoxX = 100;
constexpr const char* kStepKey = "tickBoth";
// One step in 30 on average brings a colour change in flight, which at 60 steps a second is about
// every half second while the ball is eligible.
constexpr int kDrawOneIn = 30;

float metres(float pixels) { return pixels / ExecFuncs2Test::kPixelsPerMetre; }
// Serves velocities as well as positions, since both scale by the same factor.
b2Vec2 toWorld(Vec2 p) { return {metres(p.x), metres(p.y)}; }

} // namespace

ExecFuncs2Test::ExecFuncs2Test() = default;
// Defined here, where b2World is a complete type, which the deletion of a half's world requires.
ExecFuncs2Test::~ExecFuncs2Test() = default;

Color3B ExecFuncs2Test::paletteColour(int index)
{
    // An index outside the palette gives white, a tint that leaves a sprite's own colours as they
    // are.
    return index >= 0 && index < kPaletteSize ? kPalette[index] : ui::kWhite;
}

// ------------------------------------------------------------------ set-up

bool ExecFuncs2Test::init()
{
    initUICommons();
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("ExecFuncs2_Description"));
    numberOfTargets = 0;
    functionId = 4;
    testId = 52;
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    touchListener_ = EventListenerTouchOneByOne::create();
    // Touches go on to other listeners too, as this one covers both halves of the screen.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    // Off during the instruction; initElements switches it on once there are balls. Keys need no
    // such switch, because onKeyPressed checks running_.
    touchListener_->setEnabled(false);

    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs2_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("ExecFuncs2_audio1");
    return true;
}

void ExecFuncs2Test::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    const LevelRow& row = kLevels[testLevel - 1];
    speed_ = row.speed;
    // The table holds percent, farFromWalls needs a fraction: 30 becomes 0.3.
    margin_ = static_cast<float>(row.margin) / 100;
    inFlight_ = row.inFlight;
    avaibleTime = row.seconds;
}

void ExecFuncs2Test::onNextIteration()
{
    if (currentIteration > 0) effectiveTime += playTime;
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void ExecFuncs2Test::initElements()
{
    visibleSize = Director::current()->getVisibleSize();
    // For a width of 1280 the right box starts at 690, 50 past the middle.
    rightBoxX_ = std::floor(visibleSize.width / 2 + 50);
    leftScreen();
    rightScreen();
    // Time left from an earlier run must not turn into steps for the new balls.
    accumulator_ = 0;
    schedule([this](float dt) { stepFrame(dt); }, kStepKey);
    startEventTemporizerRight();
    startEventTemporizerLeft();
    running_ = true;
    touchListener_->setEnabled(true);
}

void ExecFuncs2Test::leftScreen()
{
    buildHalf(halves_[kLeft], kLeftBoxX, {200, 200}, visibleSize.width / 2);
}

void ExecFuncs2Test::rightScreen()
{
    const float X = rightBoxX_;
    // The outer frame is half a screen wide from X on, so for a width of 1280 it runs from 690 to
    // 1330.
    buildHalf(halves_[kRight], X, {X + 200, 200}, X + visibleSize.width / 2);
}

// Builds one half: world, outer frame, ball and four walls, then launches the ball. With a world
// for each half, one ball cannot touch the other's walls.
void ExecFuncs2Test::buildHalf(Half& h, float originX, Vec2 ballAt, float frameRight)
{
    h.originX = originX;
    h.world = std::make_unique<b2World>(b2Vec2(0, 0));
    // The world keeps this pointer, so the Half has to stay in place as long as its world lives.
    h.world->SetContactListener(&h.listener);

    // The frame the balls can never leave, far outside the walls.
    {
        b2BodyDef def;
        b2Body* frame = h.world->CreateBody(&def);
        const float left = metres(frameRight - visibleSize.width / 2), right = metres(frameRight);
        const float top = metres(visibleSize.height);
        const b2Vec2 corners[4] = {{left, 0}, {right, 0}, {right, top}, {left, top}};
        for (int k = 0; k < 4; ++k) {
            b2EdgeShape edge;
            // The modulo closes the loop: the fourth edge runs from corner 3 back to corner 0.
            edge.SetTwoSided(corners[k], corners[(k + 1) % 4]);
            frame->CreateFixture(&edge, 0);
        }
    }

    h.ballSprite = Sprite::createWithSpriteFrameName("bola2.png");
    h.ballSprite->setScale(kBallScale);
    h.ballSprite->setPosition(ballAt);
    addChild(h.ballSprite, 2, kBallTag);
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = toWorld(ballAt);
        h.ball = h.world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kBallScale * kBallPicture / kPixelsPerMetre;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0;
        fixture.restitution = 1;
        fixture.density = 0;
        h.ballFixture = h.ball->CreateFixture(&fixture);
        // A mass of 1 makes the launch impulse the ball's velocity. This Box2D
        // leaves a body of density 0 without mass (it would never move), so
        // the mass is given outright; no inertia, as density 0 implies.
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        mass.I = 0;
        h.ball->SetMassData(&mass);
    }

    Size size[4];
    for (int w = 0; w < 4; ++w) {
        h.walls[w] = Sprite::createWithSpriteFrameName(kWallFrames[w]);
        size[w] = h.walls[w]->getContentSize();
    }
    const float bottomW = size[kBottom].width, leftH = size[kLeftWall].height;
    // Wall centres: bottom and left from the box's lower-left corner, right
    // ending where the bottom ends, top ending where the left ends.
    const Vec2 centre[4] = {
        {originX + size[kBottom].width / 2, kBoxBottom + size[kBottom].height / 2},
        {originX + size[kTop].width / 2, kBoxBottom + leftH - size[kTop].height / 2},
        {originX + size[kLeftWall].width / 2, kBoxBottom + size[kLeftWall].height / 2},
        {originX + bottomW - size[kRightWall].width / 2, kBoxBottom + size[kRightWall].height / 2},
    };
    for (int w = 0; w < 4; ++w) {
        h.walls[w]->setPosition(centre[w]);
        addChild(h.walls[w], 1, kWallTags[w]);
        b2BodyDef def;
        def.position = toWorld(centre[w]);
        b2Body* body = h.world->CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox expects half the width and half the height.
        box.SetAsBox(metres(size[w].width / 2), metres(size[w].height / 2));
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0;
        // Box2D uses the larger restitution of two touching fixtures, so the ball's 1 prevails
        // over this 0.1 and it bounces off without loss. The density has no effect, as the wall's
        // body is static.
        fixture.restitution = 0.1f;
        fixture.density = 10;
        h.wallFixtures[w] = body->CreateFixture(&fixture);
    }

    // Launched at speed S in a direction that is never close to an axis.
    const float S = speed_;
    // At S = 3 the sideways speed lies between 1.1 and 1.9, and the root leaves 2.8 down to 2.3
    // for the other axis, so the total stays 3. Box2D lets impacts slower than 1 m/s end without a
    // bounce by default; 1.1 is above that.
    float vx = randomFraction() * (S - 2.2f) + 1.1f;
    if (randomFraction() > 0.5f) vx = -vx;
    float vy = std::sqrt(std::max(0.0f, S * S - vx * vx));
    if (randomFraction() > 0.5f) vy = -vy;
    h.ball->ApplyLinearImpulseToCenter({vx, vy}, true);
}

// The space inside the walls in pixels, measured between their inner edges. It is empty until the
// half has been built.
Rect ExecFuncs2Test::getBox(Side s) const
{
    const Half& h = halves_[s];
    if (!h.walls[0]) return {};
    const float left = h.walls[kLeftWall]->getBoundingBox().getMaxX();
    const float right = h.walls[kRightWall]->getBoundingBox().getMinX();
    const float bottom = h.walls[kBottom]->getBoundingBox().getMaxY();
    const float top = h.walls[kTop]->getBoundingBox().getMinY();
    return {left, bottom, right - left, top - bottom};
}

// Takes pixels and pixels per second. The body is woken because Box2D does not move a sleeping
// one, and the sprite is set at once instead of at the next step.
void ExecFuncs2Test::placeBall(Side s, Vec2 at, Vec2 velocity)
{
    Half& h = halves_[s];
    if (!h.ball) return;
    h.ball->SetTransform(toWorld(at), 0);
    h.ball->SetLinearVelocity(toWorld(velocity));
    h.ball->SetAwake(true);
    h.ballSprite->setPosition(at);
}

// ------------------------------------------------------------- the motion

void ExecFuncs2Test::stepFrame(float dt)
{
    if (!running_) return;
    // The physics advances by kStep whatever the frame rate: a frame of 0.05 s runs three steps of
    // 1/60 s if the limit per frame allows it.
    accumulator_ += dt;
    int steps = 0;
    // A hair of slack so a frame of exactly 1/60 s runs exactly one step.
    while (accumulator_ >= kStep * 0.999f && steps < kMaxStepsPerFrame) {
        tick(kStep);
        tick2(kStep);
        accumulator_ -= kStep;
        ++steps;
    }
    // After a long stall the backlog is cut to one step at most, so the balls do not race to catch
    // up.
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kStep);
    // The slack lets a step run on slightly too little time, which leaves a tiny negative rest.
    accumulator_ = std::max(0.0f, accumulator_);
}

void ExecFuncs2Test::tick(float dt)
{
    // The clock goes first, so an event logged in this step includes the step's own time.
    updateEventTimeLeft(dt);
    stepHalf(halves_[kLeft]);
}

void ExecFuncs2Test::tick2(float dt)
{
    updateEventTimeRight(dt);
    stepHalf(halves_[kRight]);
}

// Gives the wall the ball touched, or -1 for a contact with the outer frame, which is not a hit.
int ExecFuncs2Test::wallOf(const Half& h, const MyContact& c) const
{
    for (int w = 0; w < 4; ++w)
        if (c.involves(h.ballFixture, h.wallFixtures[w])) return w;
    return -1;
}

// Measures from the ball's centre to the wall's centre and compares with a share of the wall's
// longer side: for a wall 1000 long and a margin of 0.3, more than 300. An axis not asked about
// passes.
bool ExecFuncs2Test::farFromWalls(const Half& h, Vec2 ball, bool horizontally, bool vertically) const
{
    auto length = [&](int w) {
        const Size s = h.walls[w]->getContentSize();
        return std::max(s.width, s.height);
    };
    auto at = [&](int w) { return h.walls[w]->getPosition(); };
    const float P = margin_;
    const bool clearSides = ball.x - at(kLeftWall).x > P * length(kLeftWall) &&
                            at(kRightWall).x - ball.x > P * length(kRightWall);
    const bool clearEnds = ball.y - at(kBottom).y > P * length(kBottom) && at(kTop).y - ball.y > P * length(kTop);
    return (!horizontally || clearSides) && (!vertically || clearEnds);
}

// Moves one ball by a step, then handles its hits in a fixed order: an open change is settled
// first, then a new one may start. The other way round, the new change would be counted as missed
// at once.
void ExecFuncs2Test::stepHalf(Half& h)
{
    if (!h.world) return;
    h.world->Step(kStep, 10, 10);
    const b2Vec2 p = h.ball->GetPosition();
    const Vec2 ball{p.x * kPixelsPerMetre, p.y * kPixelsPerMetre};
    h.ballSprite->setPosition(ball);
    h.ballSprite->setRotation(-h.ball->GetAngle() * 180.0f / b2_pi);

    h.sinceWallHit += kStep;
    h.sinceChange += kStep;

    // Only a contact's beginning is a hit: a ball that stays against a wall
    // for a few steps hit it once.
    bool hit = false;
    for (const MyContact& c : h.listener.takeBegun()) {
        const int wall = wallOf(h, c);
        if (wall < 0) continue;
        hit = true;
        ++h.wallHits;
        // The time condition keeps a second hit right after the first, as in a corner, from being
        // counted as an omission.
        if (h.ballColour != h.wallColour && h.sinceWallHit > kNearHit) {
            // The last change went unanswered.
            stopEventTemporizerSide(h, "O");
            paintWalls(h, h.ballColour);
        } else {
            // Equal colours at a hit mean the user had nothing to answer, and such a hit counts as
            // a non-target.
            ++numberOfNonTargers;
        }
        // Each hit allows one answer, also when the colours match; that answer is then a mistake.
        h.answerAllowed = true;
        h.changesSinceWallHit = 0;

        if (!inFlight_ && h.sinceWallHit > kNearHit) {
            // Away from the corners only.
            const bool endWall = wall == kBottom || wall == kTop;
            // A ball on the bottom or top wall is tested against the side walls only, since it is
            // close to the wall it hit in any case.
            if (farFromWalls(h, ball, endWall, !endWall)) changeColour(h);
        }
    }
    // Reset after the loop, so that two walls hit in the same step are judged by the same elapsed
    // time.
    if (hit) h.sinceWallHit = 0;

    if (inFlight_ && farFromWalls(h, ball, true, true)) {
        // Counts only the time spent away from all four walls, and starts again at each change.
        h.flightTimer += kStep;
        // The limit lets two changes through between hits: the count goes from 0 to 1 to 2 and
        // then waits for a wall.
        if (h.changesSinceWallHit <= 1 && h.flightTimer > kNearHit && randomDraw() % kDrawOneIn == 1) {
            h.flightTimer = 0;
            changeColour(h);
            h.answerAllowed = true;
            ++h.changesSinceWallHit;
        }
    }
}

void ExecFuncs2Test::changeColour(Half& h)
{
    // It may draw the walls' colour: then nothing changed for the user.
    int colour = randomIndex(kPaletteSize);
    // A forced colour holds for one change. The random draw is made even then, so the later draws
    // are not shifted by it.
    if (h.forcedColour != kUntinted) {
        colour = h.forcedColour;
        h.forcedColour = kUntinted;
    }
    h.ballColour = colour;
    h.ballSprite->setColor(paletteColour(colour));
    ++h.changes;
    // Both the log's clock and the reaction time start at the change, even if an earlier one is
    // still unanswered.
    h.eventClock = 0;
    h.clockRunning = true;
    h.sinceChange = 0;
}

// Both callers pass the ball's colour, which makes the two equal again and so closes the open
// change.
void ExecFuncs2Test::paintWalls(Half& h, int colour)
{
    h.wallColour = colour;
    for (auto& w : h.walls) w->setColor(paletteColour(colour));
}

// --------------------------------------------------------------- answering

bool ExecFuncs2Test::onTouchBegan(Touch* touch, Event*)
{
    if (!running_ || isFinished()) return true;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    // The screen's middle divides the answers, not the boxes: a touch exactly on it, or in the gap
    // before the right box, counts as right.
    if (p.x < visibleSize.width / 2)
        onTouchLeft();
    else
        onTouchRight();
    return true;
}

void ExecFuncs2Test::onKeyPressed(KeyCode key, Event*)
{
    // Keys answer only while the balls run: during the instruction there is
    // no ball to ask about.
    if (!running_ || isFinished()) return;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: onTouchLeft(); break;
    case KeyCode::Right:
    case KeyCode::DpadRight: onTouchRight(); break;
    default: break;
    }
}

void ExecFuncs2Test::onTouchLeft() { touchHalf(halves_[kLeft]); }
void ExecFuncs2Test::onTouchRight() { touchHalf(halves_[kRight]); }

// Judges an answer by the colours at this moment. The permission is used up whether it was right
// or wrong, so a second touch does nothing until a wall hit or a change in flight grants another.
void ExecFuncs2Test::touchHalf(Half& h)
{
    if (!running_ || !h.answerAllowed) return;
    if (h.ballColour != h.wallColour) {
        paintWalls(h, h.ballColour);
        stopEventTemporizerSide(h, "H");
        reactionTimeSum_ += h.sinceChange;
        // The coming wall hit finds equal colours and would count a non-target.
        --numberOfNonTargers;
        Log::debug("Bien hecho!");
        launchPositiveSound();
    } else {
        // A fail is not a target, so numberOfTargets stays as it is.
        ++fails;
        stopEventTemporizerSide(h, "F");
        Log::debug("Fallo!");
        launchNegativeSound();
    }
    h.answerAllowed = false;
}

// Takes the shorter of the times to the wall ahead on each axis: 200 px at 100 px/s is 2 s, 90 px
// at 60 px/s is 1.5 s, so the result is 1.5. An axis without speed is left out, which avoids a
// division by zero, and a ball already at the wall gives 0.
float ExecFuncs2Test::secondsToWall(const Half& h) const
{
    const b2Vec2 v = h.ball->GetLinearVelocity();
    const b2Vec2 p = h.ball->GetPosition();
    const Rect box = getBox(&h == &halves_[kLeft] ? kLeft : kRight);
    const float r = kBallScale * kBallPicture / 2;
    const Vec2 at{p.x * kPixelsPerMetre, p.y * kPixelsPerMetre};
    const Vec2 vel{v.x * kPixelsPerMetre, v.y * kPixelsPerMetre};
    float t = std::numeric_limits<float>::max();
    if (vel.x > 0) t = std::min(t, (box.getMaxX() - r - at.x) / vel.x);
    if (vel.x < 0) t = std::min(t, (box.getMinX() + r - at.x) / vel.x);
    if (vel.y > 0) t = std::min(t, (box.getMaxY() - r - at.y) / vel.y);
    if (vel.y < 0) t = std::min(t, (box.getMinY() + r - at.y) / vel.y);
    return std::max(0.0f, t);
}

std::optional<framework::Answer> ExecFuncs2Test::rightAnswer() const
{
    if (!running_ || !touchListener_->isEnabled()) return {};
    std::optional<framework::Answer> best;
    for (const Side s : {kLeft, kRight}) {
        const Half& h = halves_[s];
        // Without permission or with equal colours a touch would be ignored or wrong, so such a
        // half offers no answer.
        if (!h.answerAllowed || h.ballColour == h.wallColour) continue;
        const float window = secondsToWall(h);
        // With both halves open, the one whose ball reaches a wall sooner comes first; on a tie
        // the left one stays.
        if (best && best->window <= window) continue;
        const Rect box = getBox(s);
        best = framework::Answer::tap(convertToWorldSpace({box.getMidX(), box.getMidY()}), window);
    }
    return best;
}

// ------------------------------------------------------------ event clocks

void ExecFuncs2Test::startEventTemporizerLeft()
{
    // Covers the time up to the first colour change; after that changeColour restarts the clock.
    halves_[kLeft].eventClock = 0;
    halves_[kLeft].clockRunning = true;
}

void ExecFuncs2Test::startEventTemporizerRight()
{
    halves_[kRight].eventClock = 0;
    halves_[kRight].clockRunning = true;
}

void ExecFuncs2Test::updateEventTimeLeft(float dt)
{
    if (halves_[kLeft].clockRunning) halves_[kLeft].eventClock += dt;
}

void ExecFuncs2Test::updateEventTimeRight(float dt)
{
    if (halves_[kRight].clockRunning) halves_[kRight].eventClock += dt;
}

void ExecFuncs2Test::stopEventTemporizerLeft(const char* code) { stopEventTemporizerSide(halves_[kLeft], code); }
void ExecFuncs2Test::stopEventTemporizerRight(const char* code) { stopEventTemporizerSide(halves_[kRight], code); }

// Logs the event with the half's clock, which runs on afterwards. "O" and "H" both close a change
// and count as targets; "F" is just logged, and a null code is logged as an empty one.
void ExecFuncs2Test::stopEventTemporizerSide(Half& h, const char* code)
{
    const std::string c = code ? code : "";
    if (c == "O" || c == "H") {
        ++numberOfTargets;
        if (c == "H") ++hits;
        if (c == "O") ++omissionFails;
    }
    eventLog.record(c, h.eventClock);
}

// ------------------------------------------------------------------ the end

void ExecFuncs2Test::timer(float dt) { GenericTest::timer(dt); }

void ExecFuncs2Test::finishTest()
{
    // Stops the steps and the answers before the base class ends the exercise, so the counters no
    // longer change.
    running_ = false;
    GenericTest::finishTest();
}

void ExecFuncs2Test::generateResults()
{
    // Keeps the fails from exceeding the non-targets: with 2 non-targets and 3 fails, it becomes
    // 3. A mistaken touch counts at once, but its non-target comes from a wall hit.
    if (numberOfNonTargers < fails) numberOfNonTargers = fails;
    // No change at all to answer scores 0 (no division by zero).
    result = calculateResult(1);
    // Without a hit there is no reaction to average, so the exercise's full time stands in.
    averageReactionTime = hits > 0 ? reactionTimeSum_ / static_cast<float>(hits) : avaibleTime;
}

} // namespace exercises
