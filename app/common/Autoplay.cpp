#include "app/common/Autoplay.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "framework/GenericTest.h"
#include "session/TestManager.h"

namespace app {

using framework::Answer;

namespace {

// A wrong tap or drop lands at least this far from the right point.
constexpr float kWrongDistance = 150;
// An answer that jumps further than this in a frame is a new one (a new
// trial); one that moves less is the same, following a moving target.
constexpr float kSameAnswerReach = 300;

} // namespace

double Autoplay::uniform(double least, double most)
{
    return least + (most - least) * static_cast<double>(rng_.next()) / 2147483648.0;
}

void Autoplay::press(engine::Director& director, Waiting what, double now, float x, float y, double after)
{
    if (waiting_ != what) {
        waiting_ = what;
        since_ = now;
        return;
    }
    if (now - since_ < after) return;
    director.queueTap({x, y});
    // Counting starts again: a button that stays up is pressed again later.
    since_ = now;
}

bool Autoplay::sameAnswer(const Answer& a, const Answer& b)
{
    return a.kind == b.kind && a.key == b.key && a.at.distance(b.at) <= kSameAnswerReach &&
           a.to.distance(b.to) <= kSameAnswerReach;
}

void Autoplay::perform(const Answer& a)
{
    switch (a.kind) {
    case Answer::Kind::Tap:
        steps_.push_back({Step::Kind::Down, a.at, a});
        steps_.push_back({Step::Kind::Up, a.at, a});
        break;
    case Answer::Kind::Drag:
        // Picked up, carried over a few frames, let go: exercises that follow
        // the finger see every move.
        steps_.push_back({Step::Kind::Down, a.at, a});
        for (int i = 1; i <= kDragFrames; ++i)
            steps_.push_back({Step::Kind::Move, a.at + (a.to - a.at) * (static_cast<float>(i) / kDragFrames), a});
        steps_.push_back({Step::Kind::Up, a.to, a});
        break;
    case Answer::Kind::Key: steps_.push_back({Step::Kind::Key, {}, a}); break;
    }
}

Answer Autoplay::wrongOf(const Answer& right, engine::Director& director)
{
    const engine::Size vis = director.getVisibleSize();
    // Somewhere on the play area, clear of the title bar and of the buttons at
    // the bottom, and away from the right point.
    auto elsewhere = [&](engine::Vec2 from) {
        engine::Vec2 p = from;
        for (int tries = 0; tries < 20 && p.distance(from) < kWrongDistance; ++tries)
            p = {static_cast<float>(uniform(60, vis.width * 0.85)), static_cast<float>(uniform(160, vis.height - 160))};
        return p;
    };
    switch (right.kind) {
    case Answer::Kind::Tap: return Answer::tap(elsewhere(right.at), right.window);
    case Answer::Kind::Drag: return Answer::drag(right.at, elsewhere(right.to), right.window);
    case Answer::Kind::Key: {
        constexpr engine::KeyCode arrows[] = {engine::KeyCode::Left, engine::KeyCode::Right, engine::KeyCode::Up,
                                              engine::KeyCode::Down};
        engine::KeyCode k = arrows[rng_.index(4)];
        if (k == right.key) k = engine::KeyCode::Enter;
        return Answer::press(k, right.window);
    }
    }
    return right;
}

bool Autoplay::answer(engine::Director& director, framework::GenericTest& test, double now)
{
    if (!steps_.empty()) {
        // One input a frame, so each lands on the screen it was meant for.
        const Step s = steps_.front();
        steps_.pop_front();
        switch (s.kind) {
        case Step::Kind::Down: director.queueTouch(engine::TouchPhase::Began, s.point); break;
        case Step::Kind::Move: director.queueTouch(engine::TouchPhase::Moved, s.point); break;
        case Step::Kind::Up: director.queueTouch(engine::TouchPhase::Ended, s.point); break;
        case Step::Kind::Key:
            director.queueKey(s.answer.key, true);
            director.queueKey(s.answer.key, false);
            break;
        }
        return true;
    }
    const std::optional<Answer> due = test.dueAnswer();
    if (!due) {
        decision_.reset();
        return false;
    }
    if (!decision_ || !sameAnswer(decision_->answer, *due)) {
        double delay = uniform(kLeastDelay, kMostDelay);
        // Short trials are answered within their window.
        if (due->window > 0) delay = std::min(delay, std::max(0.05, 0.5 * due->window));
        const double roll = uniform(0, 1);
        const Choice choice = roll < skill_ ? Choice::Right : roll < skill_ + (1 - skill_) / 2 ? Choice::Wrong
                                                                                               : Choice::None;
        decision_ = Decision{*due, now + delay, choice};
        return true;
    }
    decision_->answer = *due;  // a moving target is answered where it is now
    if (now < decision_->at) return true;
    switch (decision_->choice) {
    case Choice::Right:
        perform(*due);
        ++right_;
        decision_.reset();
        break;
    case Choice::Wrong:
        perform(wrongOf(*due, director));
        ++wrong_;
        decision_.reset();
        break;
    case Choice::None:
        // Let this one go for a while; a timed trial runs out meanwhile.
        decision_->at = now + uniform(kLeastHesitation, kMostHesitation);
        decision_->choice = Choice::Right;
        if (uniform(0, 1) >= skill_) decision_->choice = Choice::Wrong;
        break;
    }
    return true;
}

void Autoplay::moveOn(engine::Director& director, framework::GenericTest* test, double now)
{
    const engine::Size vis = director.getVisibleSize();
    if (!test) return;
    engine::Node* strip = test->getStartLayer();
    if (strip && strip->isVisible() && strip->getOpacity() > 0)
        return press(director, Waiting::Strip, now, strip->getPositionX() + 0.25f * vis.width,
                     strip->getPositionY() + 0.05f * vis.height, kStripSeconds);
    if (const engine::Node* own = test->moveOnButton()) {
        const engine::Node* parent = own->getParent();
        const engine::Vec2 at = parent ? parent->convertToWorldSpace(own->getPosition()) : own->getPosition();
        return press(director, Waiting::OwnButton, now, at.x, at.y, kStripSeconds);
    }
    engine::MenuItemSprite* button = test->getRBottomButton();
    if (button && button->isVisible() && button->isEnabled() && !test->endsByItself())
        return press(director, Waiting::Button, now, button->getPositionX(), button->getPositionY(), kButtonSeconds);
    waiting_ = Waiting::Nothing;
}

void Autoplay::beforeFrame(engine::Director& director)
{
    engine::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition() || scene->getChildren().empty()) {
        waiting_ = Waiting::Nothing;
        return;
    }
    if (scene != scene_) {
        scene_ = scene;
        waiting_ = Waiting::Nothing;
        decision_.reset();
        steps_.clear();
    }
    const double now = director.getTotalTime();
    const engine::Size vis = director.getVisibleSize();
    engine::Node* top = scene->getChildren()[0].get();

    if (auto* manager = dynamic_cast<session::TestManager*>(top)) {
        // "Continue now" sits at a quarter of the width right of the centre.
        if (manager->isProgressShown())
            return press(director, Waiting::Panel, now, 0.75f * vis.width, 0.25f * vis.height, kPanelSeconds);
    } else if (auto* test = dynamic_cast<framework::GenericTest*>(top); test && !test->isFinished()) {
        if (test->isPaused()) {
            waiting_ = Waiting::Nothing;
            return;
        }
        if (skill_ > 0 && answer(director, *test, now)) {
            // Busy answering: nothing to move on from meanwhile.
            waiting_ = Waiting::Nothing;
            return;
        }
        return moveOn(director, test, now);
    }
    waiting_ = Waiting::Nothing;
}

} // namespace app
