/*
 * Passes key presses on the exercise layer to onKeyPressed() and opens or shuts input through the
 * event dispatcher's one enabled flag, so a key lock holds back touches too.
 */
#include "exercises/reasoning/ReasoningTest.h"

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"

namespace exercises {

using namespace engine;

void ReasoningTest::listenToKeys()
{
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    setInputEnabled(false);
}

bool ReasoningTest::takeContinueKey(DirectionalFocus::Move move, Node* focus)
{
    if (!continueFocus->isVisible()) return false;
    if (move == DirectionalFocus::Move::Press) {
        hideContinueFocus(nullptr);
        // The focus is hidden without a node to return to, since the callback gives up the board.
        menuRightBottomCallback(rBottomButton.get());
    } else {
        hideContinueFocus(focus);
    }
    return true;
}

void ReasoningTest::lockKeys()
{
    setInputEnabled(false);
    // Input comes back on its own after 0.1 seconds, whatever the key did.
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
}

void ReasoningTest::activateKeyListener(float) { setInputEnabled(true); }

void ReasoningTest::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

} // namespace exercises
