#include <gtest/gtest.h>

#include "ExecutiveFixture.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs2Test;

namespace {

class BouncingBallsTest : public ExecutiveFixture {
protected:
    ExecFuncs2Test* launchToBalls(int level)
    {
        auto* t = launch<ExecFuncs2Test>(level);
        if (t) EXPECT_TRUE(stepUntil([t] { return t->isRunning(); })) << "the balls never came";
        return t;
    }
};

TEST_F(BouncingBallsTest, Debug)
{
    auto* t = launchToBalls(1);
    ASSERT_NE(t, nullptr);
    for (int s = 0; s < 20; ++s) {
        director->advance(1);
        printf("t=%d ball L %.0f,%.0f hits %d changes %d colour %d wall %d\n", s, t->getBall(ExecFuncs2Test::kLeft)->getPositionX(),
               t->getBall(ExecFuncs2Test::kLeft)->getPositionY(), t->getWallHits(ExecFuncs2Test::kLeft),
               t->getColourChanges(ExecFuncs2Test::kLeft), t->getBallColour(ExecFuncs2Test::kLeft),
               t->getWallColour(ExecFuncs2Test::kLeft));
    }
}

} // namespace
