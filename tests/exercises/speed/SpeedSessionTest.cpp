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
    framework::GenericTest* exercise() const
    {
        return director->isInTransition() ? nullptr : running<framework::GenericTest>();
    }
};

// The four exercise IDs through the real session scene and the speed
// launcher, each answered rightly the moment an answer is due: number 3 is
// the chameleon too, and reports as 19.
TEST_F(SpeedSessionTest, APlannedSessionOfTheFourIdsRunsToItsEnd)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    testing_support::resetContext();
    host.planning = R"({"accessType":1,"executionType":1,"planifiedTests":[18,19,20,75],)"
                    R"("planifiedLevels":[2,4,7,9]})";
    framework::SceneFlow::showSessionScene();
    const char* classes[] = {"Speed1Test", "Speed2Test", "Speed2Test", "Speed4Test"};
    size_t started = 0;
    bool inExercise = false;
    for (int frame = 0; frame < 60 * 1200 && !director->isEnded(); ++frame) {
        framework::GenericTest* t = exercise();
        // The session scene comes between two exercises.
        if (t && !inExercise) {
            const size_t i = started++;
            ASSERT_LT(i, 4u);
            const bool right = (i == 0 && dynamic_cast<exercises::Speed1Test*>(t)) ||
                               ((i == 1 || i == 2) && dynamic_cast<exercises::Speed2Test*>(t)) ||
                               (i == 3 && dynamic_cast<exercises::Speed4Test*>(t));
            EXPECT_TRUE(right) << "exercise " << i + 1 << " should be " << classes[i];
        }
        inExercise = t != nullptr;
        if (t) {
            if (auto a = t->dueAnswer()) director->queueTap(a->at);
        }
        director->step(kFrame);
    }
    EXPECT_EQ(started, 4u);
    ASSERT_EQ(host.reports.size(), 4u);
    const int ids[] = {18, 19, 19, 75}, levels[] = {2, 4, 7, 9};
    for (int i = 0; i < 4; ++i) {
        auto d = parse(host.reports[static_cast<size_t>(i)]);
        EXPECT_EQ(d["exerciseID"].GetInt(), ids[i]) << i;
        EXPECT_EQ(d["exerciseLevel"].GetInt(), levels[i]) << i;
        EXPECT_EQ(d["result"].GetInt(), 100) << i;
        EXPECT_EQ(d["numExercise"].GetInt(), i + 1) << i;
    }
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
}

} // namespace
