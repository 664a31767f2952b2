// The soak's watchdog on a clock the test moves: it stays quiet while frames
// return and speaks once when they stop.
#include <gtest/gtest.h>

#include "app/soak/StallWatchdog.h"

namespace {

struct Watch {
    double now = 100;
    std::vector<std::pair<double, std::string>> calls;
    app::StallWatchdog dog{
        10, [this](double stalled, const std::string& where) { calls.emplace_back(stalled, where); },
        [this] { return now; }, false};
};

TEST(StallWatchdogTest, FramesThatReturnKeepItQuiet)
{
    Watch w;
    // An hour of slow frames, each well inside the stall time.
    for (int i = 0; i < 400; ++i) {
        w.now += 9;
        w.dog.frameDone();
        EXPECT_FALSE(w.dog.check()) << i;
    }
    EXPECT_TRUE(w.calls.empty());
}

TEST(StallWatchdogTest, AFrameThatDoesNotReturnIsReportedOnceWithWhereItHung)
{
    Watch w;
    w.dog.setWhere("exercise 3 of 50 (ID 7, level 2)");
    w.dog.frameDone();
    EXPECT_FALSE(w.dog.check());
    w.now += 9.5;
    EXPECT_FALSE(w.dog.check());
    w.now += 1;
    EXPECT_TRUE(w.dog.check());
    w.now += 5;
    EXPECT_TRUE(w.dog.check());
    ASSERT_EQ(w.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(w.calls[0].first, 10.5);
    EXPECT_EQ(w.calls[0].second, "exercise 3 of 50 (ID 7, level 2)");
}

TEST(StallWatchdogTest, ItsThreadStopsWithIt)
{
    // A real thread on the real clock, never due in the test's lifetime:
    // destruction must not wait for it or leave it running.
    bool called = false;
    { app::StallWatchdog dog(3600, [&](double, const std::string&) { called = true; }); }
    EXPECT_FALSE(called);
}

} // namespace
