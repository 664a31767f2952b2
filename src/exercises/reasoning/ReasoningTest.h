#pragma once

#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "framework/GenericTest.h"

namespace exercises {

// What the reasoning exercises share on the keyboard and the remote: their
// own key listener on the exercise layer (so a pause suspends it), one key per
// lock-out, and the common continue focus over the bottom-right button.
class ReasoningTest : public framework::GenericTest {
public:
    static constexpr float kKeyLockSeconds = 0.1f;

    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event) = 0;
    // Ends a lock-out.
    void activateKeyListener(float dt);

protected:
    // Registers onKeyPressed and switches input off; the scene's cross-fade
    // switches it on again.
    void listenToKeys();
    // While the continue focus is shown: Enter or centre gives up as the
    // bottom-right button would, any other key goes back to `focus`. True
    // when the key was taken so.
    bool takeContinueKey(DirectionalFocus::Move move, engine::Node* focus);
    // Input off, and on again kKeyLockSeconds later.
    void lockKeys();
    static void setInputEnabled(bool on);

private:
    static constexpr const char* kKeyLockKey = "activateKeyListener";
};

} // namespace exercises
