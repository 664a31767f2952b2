#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception3Test.h"
#include "exercises/perception/Perception4Test.h"
#include "exercises/perception/Perception6Test.h"
#include "session/TestManager.h"

using namespace engine;
using namespace perception_tests;

namespace {

class PerceptionSessionTest : public PerceptionFixture {
protected:
    void SetUp() override
    {
        PerceptionFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
    static std::string kind(framework::GenericTest* t)
    {
        return dynamic_cast<exercises::Perception3Test*>(t)   ? "Perception3Test"
               : dynamic_cast<exercises::Perception4Test*>(t) ? "Perception4Test"
               : dynamic_cast<exercises::Perception6Test*>(t) ? "Perception6Test"
                                                              : "?";
    }
};

// The six exercise IDs through the real session scene and the perception
// launcher, each answered rightly as soon as an answer is due: numbers 1 to
// 3 are the line midpoint, and report as 14; 5 and 6 the triangle grid, as 80.
TEST_F(PerceptionSessionTest, APlannedSessionOfTheSixIdsRunsToItsEnd)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    const auto kinds = playPlanning(R"({"accessType":1,"executionType":1,"planifiedTests":[12,13,14,15,76,80],)"
                                    R"("planifiedLevels":[1,6,10,4,3,9]})",
                                    kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Perception3Test", "Perception3Test", "Perception3Test",
                                               "Perception4Test", "Perception6Test", "Perception6Test"}));
    expectFullScores({14, 14, 14, 15, 80, 80}, {1, 6, 10, 4, 3, 9});
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
