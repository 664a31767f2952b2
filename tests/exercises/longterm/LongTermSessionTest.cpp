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
    framework::GenericTest* exercise() const
    {
        return director->isInTransition() ? nullptr : running<framework::GenericTest>();
    }
};

// IDs 50, 72 and 51 through the session scene and the area's launcher, each
// answered rightly when an answer is due (the card game's demonstration ended
// by a touch): 72 is the card game too and reports as 50.
TEST_F(LongTermSessionTest, APlannedSessionOfTheThreeIdsRunsToItsEnd)
{
    testing_support::resetContext();
    host.planning = R"({"accessType":1,"executionType":1,"planifiedTests":[50,72,51],"planifiedLevels":[2,6,3]})";
    framework::SceneFlow::showSessionScene();
    std::vector<std::string> classes;
    bool inExercise = false;
    for (int frame = 0; frame < 60 * 1200 && !director->isEnded(); ++frame) {
        framework::GenericTest* t = exercise();
        if (t && !inExercise)
            classes.push_back(dynamic_cast<MemoryLT1*>(t) ? "MemoryLT1" : dynamic_cast<MemoryLT2Test*>(t) ? "MemoryLT2Test" : "?");
        inExercise = t != nullptr;
        if (auto* cards = dynamic_cast<MemoryLT1*>(t); cards && cards->isTutorialRunning() && frame % 120 == 0)
            director->queueTap({300, 700});
        if (t) {
            if (auto a = t->dueAnswer()) director->queueTap(a->at);
        }
        director->step(kFrame);
    }
    EXPECT_EQ(classes, (std::vector<std::string>{"MemoryLT1", "MemoryLT1", "MemoryLT2Test"}));
    ASSERT_EQ(host.reports.size(), 3u);
    const int ids[] = {50, 50, 51}, levels[] = {2, 6, 3};
    for (int i = 0; i < 3; ++i) {
        auto d = parse(host.reports[static_cast<size_t>(i)]);
        EXPECT_EQ(d["exerciseID"].GetInt(), ids[i]) << i;
        EXPECT_EQ(d["exerciseLevel"].GetInt(), levels[i]) << i;
        EXPECT_EQ(d["result"].GetInt(), 100) << i;
    }
    EXPECT_EQ(host.levels.count(72), 0u) << "72 keeps no level of its own";
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
