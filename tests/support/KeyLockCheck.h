#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "framework/GenericTest.h"

namespace testing_support {

// The house key lock-out and the pause, on an exercise whose answers are
// open and whose focus `focus()` has none yet: one right arrow moves it to
// `first` and locks input for a tenth of a second, so a second key at once is
// lost; after the tenth another right moves it to `second`. Under the pause
// panel the exercise hears no key (so nothing can lock input there) and the
// panel's own keys resume; then a left arrow moves the focus back to `first`.
inline void expectOneKeyPerTenthAndNoneUnderThePause(engine::Director& director, framework::GenericTest& test,
                                                     const std::function<int()>& focus, int first, int second)
{
    using engine::KeyCode;
    auto press = [&](KeyCode key) {
        director.queueKey(key, true);
        director.queueKey(key, false);
        director.step(1.0f / 60);
    };
    auto& dispatcher = director.getEventDispatcher();
    press(KeyCode::Right);
    EXPECT_EQ(focus(), first);
    EXPECT_FALSE(dispatcher.isEnabled()) << "locked for a tenth";
    press(KeyCode::Right);
    EXPECT_EQ(focus(), first) << "a key inside the lock-out is lost";
    director.advance(0.1);
    EXPECT_TRUE(dispatcher.isEnabled());
    press(KeyCode::Right);
    EXPECT_EQ(focus(), second);
    director.advance(0.12);

    press(KeyCode::Back);
    ASSERT_TRUE(test.isPaused());
    director.advance(0.6);
    press(KeyCode::Left);  // the panel's Exit, only selected
    EXPECT_EQ(focus(), second) << "the exercise hears nothing under the pause";
    EXPECT_TRUE(dispatcher.isEnabled());
    press(KeyCode::Right);
    press(KeyCode::Enter);  // the panel's Continue
    director.advance(0.6);
    ASSERT_FALSE(test.isPaused());
    press(KeyCode::Left);
    EXPECT_EQ(focus(), first) << "keys count again after the pause";
    director.advance(0.12);
}

} // namespace testing_support
