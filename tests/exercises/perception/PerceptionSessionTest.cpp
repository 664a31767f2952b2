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
    framework::GenericTest* exercise() const
    {
        return director->isInTransition() ? nullptr : running<framework::GenericTest>();
    }
};

// The six exercise IDs through the real session scene and the perception
// launcher, each answered rightly as soon as an answer is due: numbers 1 to
// 3 are the line midpoint, and report as 14; 5 and 6 the triangle grid, as 80.
TEST_F(PerceptionSessionTest, APlannedSessionOfTheSixIdsRunsToItsEnd)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    testing_support::resetContext();
    host.planning = R"({"accessType":1,"executionType":1,"planifiedTests":[12,13,14,15,76,80],)"
                    R"("planifiedLevels":[1,6,10,4,3,9]})";
    framework::SceneFlow::showSessionScene();
    size_t started = 0;
    bool inExercise = false;
    for (int frame = 0; frame < 60 * 1200 && !director->isEnded(); ++frame) {
        framework::GenericTest* t = exercise();
        if (t && !inExercise) {
            const size_t i = started++;
            ASSERT_LT(i, 6u);
            const bool right = i < 3    ? dynamic_cast<exercises::Perception3Test*>(t) != nullptr
                               : i == 3 ? dynamic_cast<exercises::Perception4Test*>(t) != nullptr
                                        : dynamic_cast<exercises::Perception6Test*>(t) != nullptr;
            EXPECT_TRUE(right) << "exercise " << i + 1;
        }
        inExercise = t != nullptr;
        if (t) {
            if (auto a = t->dueAnswer()) director->queueTap(a->at);
        }
        director->step(kFrame);
    }
    EXPECT_EQ(started, 6u);
    ASSERT_EQ(host.reports.size(), 6u);
    const int ids[] = {14, 14, 14, 15, 80, 80}, levels[] = {1, 6, 10, 4, 3, 9};
    for (int i = 0; i < 6; ++i) {
        auto d = parse(host.reports[static_cast<size_t>(i)]);
        EXPECT_EQ(d["exerciseID"].GetInt(), ids[i]) << i;
        EXPECT_EQ(d["exerciseLevel"].GetInt(), levels[i]) << i;
        EXPECT_EQ(d["result"].GetInt(), 100) << i;
        EXPECT_EQ(d["numExercise"].GetInt(), i + 1) << i;
    }
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
