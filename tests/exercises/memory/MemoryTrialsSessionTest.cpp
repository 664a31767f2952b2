/*
 * Starts exercises the way a session does, from a host plan instead of a direct launch, and checks
 * which class appears and what it reports. For each ID the test resets the context, writes a
 * one-exercise plan, shows the session scene, waits for the running exercise and ends it.
 */
#include <gtest/gtest.h>

#include "MemoryTrialsFixture.h"
#include "session/TestManager.h"

using namespace trial_tests;

namespace {

class MemoryTrialsSessionTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
};

// Exercise IDs 33 to 39 through the session scene and the memory launcher:
// each number shows its class, which reports the one ID of its class.
TEST_F(MemoryTrialsSessionTest, EachExerciseIdShowsItsClassAndReportsItsId)
{
    // The ID asked for and the ID reported can differ: 33 is planned but 34 comes back, as both
    // belong to the letters.
    struct Case {
        int id;
        int reports;
        const char* kind;
    };
    for (const Case& c : {Case{33, 34, "letters"}, Case{34, 34, "letters"}, Case{35, 36, "tones"},
                          Case{36, 36, "tones"}, Case{37, 39, "cards"}, Case{38, 39, "cards"},
                          Case{39, 39, "cards"}}) {
        SCOPED_TRACE("exercise " + std::to_string(c.id));
        testing_support::resetContext();
        host.reports.clear();
        // The plan must be in place before the session scene is shown. Its level 4 is the one
        // checked on the exercise below.
        host.planning = R"({"accessType":0,"planifiedTests":[)" + std::to_string(c.id) +
                        R"(],"planifiedLevels":[4],"planningTime":0})";
        framework::SceneFlow::showSessionScene();
        framework::GenericTest* t = nullptr;
        // The last exercise's screen stays up once its session has ended.
        ASSERT_TRUE(stepUntil([&] { return (t = running<framework::GenericTest>()) && !t->isFinished(); }, 10));
        const char* kind = dynamic_cast<exercises::Memory4Test*>(t)   ? "letters"
                           : dynamic_cast<exercises::Memory6Test*>(t) ? "tones"
                           : dynamic_cast<exercises::Memory9Test*>(t) ? "cards"
                                                                       : "another";
        EXPECT_STREQ(kind, c.kind);
        EXPECT_EQ(t->getTestLevel(), 4);
        EXPECT_EQ(t->getFunctionId(), 2);
        // Ends the exercise without playing it; its single report is expected at once, with no
        // clock step between.
        t->finishTest();
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(report()["exerciseID"].GetInt(), c.reports);
        director->advance(3.5);
    }
}

} // namespace
