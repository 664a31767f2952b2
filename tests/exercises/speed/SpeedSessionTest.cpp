#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpeedFixture.h"
#include "exercises/speed/Speed1Test.h"
#include "exercises/speed/Speed2Test.h"
#include "exercises/speed/Speed4Test.h"
#include "session/TestManager.h"

using namespace engine;
using namespace speed_tests;

namespace {

class SpeedSessionTest : public SpeedFixture {
protected:
    void SetUp() override
    {
        SpeedFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
    static std::string kind(framework::GenericTest* t)
    {
        return dynamic_cast<exercises::Speed1Test*>(t)   ? "Speed1Test"
               : dynamic_cast<exercises::Speed2Test*>(t) ? "Speed2Test"
               : dynamic_cast<exercises::Speed4Test*>(t) ? "Speed4Test"
                                                         : "?";
    }
};

// The four exercise IDs through the real session scene and the speed
// launcher, each answered rightly the moment an answer is due: number 3 is
// the chameleon too, and reports as 19.
TEST_F(SpeedSessionTest, APlannedSessionOfTheFourIdsRunsToItsEnd)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    const auto kinds = playPlanning(R"({"accessType":1,"executionType":1,"planifiedTests":[18,19,20,75],)"
                                    R"("planifiedLevels":[2,4,7,9]})",
                                    kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Speed1Test", "Speed2Test", "Speed2Test", "Speed4Test"}));
    expectFullScores({18, 19, 19, 75}, {2, 4, 7, 9});
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
