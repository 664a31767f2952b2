#pragma once

#include <memory>
#include <optional>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/executive/MyContactListener.h"
#include "framework/GenericTest.h"

class b2World;
class b2Body;
class b2Fixture;

namespace exercises {

// Divided attention: the screen is split in two halves, and in each a ball
// bounces for ever inside a box of four walls. Now and then a ball changes
// colour; the user answers each change by touching that half (or the arrow
// on that side), which paints the box's walls in the ball's new colour. A
// change still unanswered when the ball next hits a wall is missed; a touch
// when ball and walls already match is a fail. Each half is its own physics
// world, stepped in fixed steps so a seed and a script replay exactly.
class ExecFuncs2Test : public framework::GenericTest {
public:
    enum Side { kLeft = 0, kRight = 1 };
    enum Wall { kBottom = 0, kTop = 1, kLeftWall = 2, kRightWall = 3 };
    static constexpr float kPixelsPerMetre = 32;
    static constexpr float kStep = 1.0f / 60;
    // Whole steps one frame may run; a longer frame loses the rest rather
    // than freezing the screen to catch up.
    static constexpr int kMaxStepsPerFrame = 4;
    static constexpr float kNearHit = 0.5f;  // s: hits closer than this are one
    static constexpr int kPaletteSize = 7;
    static constexpr int kUntinted = -1;

    ExecFuncs2Test();
    ~ExecFuncs2Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void finishTest() override;

    void initElements();
    void leftScreen();
    void rightScreen();
    void tick(float dt);
    void tick2(float dt);
    // The frame callback: whole fixed steps of both halves, tick then tick2.
    void stepFrame(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchLeft();
    void onTouchRight();
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    void startEventTemporizerLeft();
    void startEventTemporizerRight();
    void updateEventTimeLeft(float dt);
    void updateEventTimeRight(float dt);
    void stopEventTemporizerLeft(const char* code);
    void stopEventTemporizerRight(const char* code);
    float getEventResponseTimeLeft() const { return halves_[kLeft].eventClock; }
    void setEventResponseTimeLeft(float t) { halves_[kLeft].eventClock = t; }
    float getEventResponseTimeRight() const { return halves_[kRight].eventClock; }
    void setEventResponseTimeRight(float t) { halves_[kRight].eventClock = t; }

    // --- what tests look at and set up -------------------------------------
    bool isRunning() const { return running_; }
    float getSpeed() const { return speed_; }
    float getMargin() const { return margin_; }
    bool changesInFlight() const { return inFlight_; }
    int getBallColour(Side s) const { return halves_[s].ballColour; }
    int getWallColour(Side s) const { return halves_[s].wallColour; }
    bool isAnswerAllowed(Side s) const { return halves_[s].answerAllowed; }
    int getChangesSinceWallHit(Side s) const { return halves_[s].changesSinceWallHit; }
    float getTimeSinceWallHit(Side s) const { return halves_[s].sinceWallHit; }
    float getReactionTimeSum() const { return reactionTimeSum_; }
    int getWallHits(Side s) const { return halves_[s].wallHits; }
    int getColourChanges(Side s) const { return halves_[s].changes; }
    engine::Sprite* getBall(Side s) const { return halves_[s].ballSprite.get(); }
    engine::Sprite* getWall(Side s, Wall w) const { return halves_[s].walls[w].get(); }
    const MyContactListener& getContactListener(Side s) const { return halves_[s].listener; }
    // The inside of a box (between the walls' inner faces), in screen units.
    engine::Rect getBox(Side s) const;
    // Puts a ball at a point (screen units) with a velocity (pixels per second).
    void placeBall(Side s, engine::Vec2 at, engine::Vec2 velocity);
    // The colour a ball takes next instead of a drawn one (tests only).
    void forceNextColour(Side s, int colour) { halves_[s].forcedColour = colour; }
    static engine::Color3B paletteColour(int index);

protected:
    void onNextIteration() override;
    // A tap on the half whose change is most urgent, open until its ball
    // reaches a wall.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    // One half of the screen: its own world and listener (the world goes
    // first, so it dies before the listener it calls), its ball and walls.
    struct Half {
        MyContactListener listener;
        std::unique_ptr<b2World> world;
        b2Body* ball = nullptr;
        b2Fixture* ballFixture = nullptr;
        b2Fixture* wallFixtures[4] = {};
        engine::Ref<engine::Sprite> ballSprite;
        engine::Ref<engine::Sprite> walls[4];
        float originX = 0;
        float sinceWallHit = 0;
        float sinceChange = 0;
        float flightTimer = 0;
        int changesSinceWallHit = 0;
        bool answerAllowed = true;
        float eventClock = 0;
        bool clockRunning = false;
        int ballColour = kUntinted;
        int wallColour = kUntinted;
        int forcedColour = kUntinted;
        int wallHits = 0;
        int changes = 0;
    };

    void buildHalf(Half& h, float originX, engine::Vec2 ballAt, float frameRight);
    void stepHalf(Half& h);
    void touchHalf(Half& h);
    void changeColour(Half& h);
    void paintWalls(Half& h, int colour);
    void stopEventTemporizerSide(Half& h, const char* code);
    int wallOf(const Half& h, const MyContact& c) const;
    bool farFromWalls(const Half& h, engine::Vec2 ball, bool horizontally, bool vertically) const;
    float secondsToWall(const Half& h) const;

    Half halves_[2];
    float speed_ = 0;   // m/s
    float margin_ = 0;  // fraction of a wall's length
    bool inFlight_ = false;
    bool running_ = false;
    float accumulator_ = 0;
    float reactionTimeSum_ = 0;
    float rightBoxX_ = 0;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace exercises
