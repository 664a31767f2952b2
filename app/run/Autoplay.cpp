/*
 * Answers the screens that wait for the user by queueing taps at set places once a wait has lasted
 * long enough. beforeFrame() works out what the running scene is waiting for and hands it to
 * press(), which measures the wait by the director's clock. The two share waiting_ and since_, so
 * a wait counts only while consecutive frames see the same thing.
 */
#include "app/run/Autoplay.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "session/TestManager.h"

namespace app {

void Autoplay::press(engine::Director& director, Waiting what, double now, float x, float y, double after)
{
    if (waiting_ != what) {
        waiting_ = what;
        since_ = now;
        return;
    }
    // With after = 3, a strip first seen at 10.0 is tapped on the first frame at or past 13.0, and
    // again 3 s after that tap.
    if (now - since_ < after) return;
    director.queueTap({x, y});
    // Counting starts again: a button that stays up is pressed again later.
    since_ = now;
}

void Autoplay::beforeFrame(engine::Director& director)
{
    engine::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition() || scene->getChildren().empty()) {
        waiting_ = Waiting::Nothing;
        return;
    }
    // A new scene starts its own count, even if it waits for the same kind of thing as the last.
    if (scene != scene_) {
        scene_ = scene;
        waiting_ = Waiting::Nothing;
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
        // The strip is looked at before the button: while it shows, the button's count does not
        // run.
        engine::Node* strip = test->getStartLayer();
        if (strip && strip->isVisible() && strip->getOpacity() > 0)
            return press(director, Waiting::Strip, now, strip->getPositionX() + 0.25f * vis.width,
                         strip->getPositionY() + 0.05f * vis.height, kStripSeconds);
        engine::MenuItemSprite* button = test->getRBottomButton();
        if (button && button->isVisible() && button->isEnabled())
            return press(director, Waiting::Button, now, button->getPositionX(), button->getPositionY(),
                         kButtonSeconds);
    }
    waiting_ = Waiting::Nothing;
}

} // namespace app
