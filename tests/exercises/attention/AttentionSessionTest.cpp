/*
 * Starts the attention exercises the way a session does, through the session scene and the area
 * launcher, where CancellationFixture's launch() builds a member's scene directly. One test plays
 * a planning of seven grids to the end by touch and checks the scores, the level and the closing
 * signal. The other launches by attention number and checks which grid comes up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CancellationFixture.h"
#include "session/AreaLauncher.h"
#include "session/TestManager.h"

using namespace engine;
using namespace attention_tests;
using host::ContextManager;

namespace {

class AttentionSessionTest : public CancellationFixture {
protected:
    void SetUp() override
    {
        CancellationFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
};

// The grids' exercise IDs through the real session scene and launcher, each
// played to its end by touch.
TEST_F(AttentionSessionTest, APlannedSessionOfEveryGridRunsToItsEnd)
{
    testing_support::resetContext();  // a fresh session, read from the planning
    host.planning = R"({"accessType":1,"executionType":1,"planifiedTests":[6,7,8,9,30,31,32],)"
                    R"("planifiedLevels":[1,4,7,10,2,3,5]})";
    framework::SceneFlow::showSessionScene();
    // The planned ids 30, 31 and 32 bring up the colour grid and count under its id, 9, so the
    // last four entries are alike.
    const std::vector<int> expectedIds = {6, 7, 8, 9, 9, 9, 9};
    const std::vector<int> expectedLevels = {1, 4, 7, 10, 2, 3, 5};
    const char* expectedClasses[] = {"letters", "digits", "shapes", "colours", "colours", "colours", "colours"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("exercise " + std::to_string(i + 1));
        CancellationTest* t = nullptr;
        // The next exercise appears some frames after the last one ends. The limit turns one that
        // does not come into a failed assert instead of an endless loop.
        for (int frames = 0; frames < 600 && !t; ++frames) {
            director->step(kFrame);
            t = running();
        }
        ASSERT_NE(t, nullptr);
        const char* kind = t->getMember().kind == exercises::ItemKind::Letter   ? "letters"
                           : t->getMember().kind == exercises::ItemKind::Digit  ? "digits"
                           : t->getMember().kind == exercises::ItemKind::Colour ? "colours"
                                                                                : "shapes";
        EXPECT_STREQ(kind, expectedClasses[i]);
        EXPECT_EQ(t->getTestLevel(), expectedLevels[i]);
        waitForGrid(t);
        // The list of targets is built once, before the first tap, and tapping the last of them
        // finishes the grid.
        for (int k : itemsWhere(t, true)) tapItem(t, k);
        ASSERT_TRUE(t->isFinished());
        director->advance(2.1);  // the report's wait; the next session scene comes in
    }
    expectFullScores(expectedIds, expectedLevels);
    // Exercise 6 was played at level 1 with a full score, so its stored level becomes 2.
    EXPECT_EQ(host.levels[6], 2) << "100 at the automatic level moves up";
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
    EXPECT_TRUE(director->isEnded());
}

TEST_F(AttentionSessionTest, EveryAttentionNumberWithoutAClassOfItsOwnShowsTheColourGrid)
{
    struct Case {
        int number;
        const char* kind;
        int testId;
    };
    // Numbers and ids do not run in the same order: number 3 is the colour grid with id 9 and
    // number 4 the shapes with id 8. Numbers without a grid of their own, 0 and 77 among them,
    // fall back to colours.
    const Case cases[] = {{1, "letters", 6}, {2, "digits", 7},   {4, "shapes", 8},   {3, "colours", 9},
                          {14, "colours", 9}, {15, "colours", 9}, {16, "colours", 9}, {0, "colours", 9},
                          {77, "colours", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("attention number " + std::to_string(c.number));
        ContextManager::setSelectedTest(c.number);
        ASSERT_TRUE(session::AreaLauncher::forArea(3)->launchTest());
        director->step(kFrame);
        CancellationTest* t = running();
        ASSERT_NE(t, nullptr);
        const bool colours = t->getMember().kind == exercises::ItemKind::Colour;
        // The kind is compared only as colour or not; the test id below tells the other three
        // apart.
        EXPECT_EQ(colours, std::string(c.kind) == "colours");
        EXPECT_EQ(t->getTestId(), c.testId);
        director->advance(1.2);  // the cross-fade in
    }
}

} // namespace
