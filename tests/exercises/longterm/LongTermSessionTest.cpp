#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LongTermFixture.h"
#include "session/TestManager.h"

using namespace engine;
using namespace longterm_tests;

namespace {

class LongTermSessionTest : public LongTermFixture {
protected:
    void SetUp() override
    {
        LongTermFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
};

// IDs 50, 72 and 51 through the session scene and the area's launcher, each
// answered rightly when an answer is due (the card game's demonstration ended
// by a touch): 72 is the card game too and reports as 50.
TEST_F(LongTermSessionTest, APlannedSessionOfTheThreeIdsRunsToItsEnd)
{
    const auto classes = playPlanning(
        R"({"accessType":1,"executionType":1,"planifiedTests":[50,72,51],"planifiedLevels":[2,6,3]})",
        [](framework::GenericTest* t) {
            return dynamic_cast<MemoryLT1*>(t) ? "MemoryLT1" : dynamic_cast<MemoryLT2Test*>(t) ? "MemoryLT2Test" : "?";
        },
        [this](framework::GenericTest* t, int frame) {
            if (auto* cards = dynamic_cast<MemoryLT1*>(t); cards && cards->isTutorialRunning() && frame % 120 == 0)
                director->queueTap({300, 700});
        });
    EXPECT_EQ(classes, (std::vector<std::string>{"MemoryLT1", "MemoryLT1", "MemoryLT2Test"}));
    expectFullScores({50, 50, 51}, {2, 6, 3});
    EXPECT_EQ(host.levels.count(72), 0u) << "72 keeps no level of its own";
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
