#pragma once

#include "engine/Event.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "engine/render/DrawNode.h"
#include "framework/GenericTest.h"

namespace exercises {

// Line midpoint estimation: a straight black line is drawn at a random place
// and the user touches the point they judge to be its middle; a touch within
// a tolerance (a share of the line's length) of the true midpoint is a hit.
// Serves perception numbers 1, 2 and 3 and every number the launcher does
// not know; all report exercise ID 14.
class Perception3Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 14;
    static constexpr float kPause = 2.0f;  // before each line, part of its time
    static constexpr float kLineRadius = 10;
    static constexpr float kFeedbackStay = 0.8f, kShrinkTime = 0.8f;
    static constexpr float kTouchDiscRadius = 30;
    static constexpr int kBurstParticles = 200;
    static constexpr float kBurstSpeed = 100;
    // Line ends keep these distances from the sides, and from the bottom and
    // the title bar.
    static constexpr float kSideMargin = 20, kEndMargin = 10;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;

    // Draws the next line at a random place, at least half the screen's
    // height long, and opens it for one touch.
    void generateLine();
    // Draws the line P1-P2 and opens it for one touch.
    void showLine(engine::Vec2 p1, engine::Vec2 p2);
    static float calcDistanceUnits(engine::Vec2 a, engine::Vec2 b);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    engine::Vec2 getP1() const { return p1_; }
    engine::Vec2 getP2() const { return p2_; }
    engine::Vec2 getMidpoint() const { return (p1_ + p2_) * 0.5f; }
    // How near the midpoint a touch must land: tolerance % of the length.
    float getHitRadius() const;
    int getTolerance() const { return tolerance_; }
    bool isOrthogonal() const { return orthogonal_; }
    engine::DrawNode* getLine() const { return line_.get(); }
    // True from a line's drawing until its touch or its time-out.
    bool isAnswerOpen() const { return touchListener_ && touchListener_->isEnabled(); }
    int getAnswersToLine() const { return answers_; }
    float getTimeBeforeFirstLine() const { return timeBeforeFirstLine_; }

protected:
    void onNextIteration() override;
    // The midpoint, while the line waits for its touch.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    engine::Vec2 randomPoint() const;
    void answer(engine::Vec2 at);
    void shrinkAway(engine::Node* node, engine::Vec2 into, float after);

    int tolerance_ = 0;
    bool orthogonal_ = true;
    engine::Vec2 p1_, p2_;
    engine::Ref<engine::DrawNode> line_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    int answers_ = 0;
    float timeBeforeFirstLine_ = 0;
};

} // namespace exercises
