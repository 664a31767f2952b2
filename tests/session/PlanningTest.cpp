/*
 * Checks how a planning in JSON becomes session state and how the next exercise is picked from it.
 * PlanningReader::read writes the fields into ContextManager, and PlannedOrder::nextTestId takes
 * the list and the count of exercises executed from there. The two meet only in that shared state,
 * so a test reads a planning, sets the count as the session scene would, and then asks for the ID.
 * Random numbers come from a generator with a fixed seed, which makes a shuffle repeatable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Rand48.h"
#include "host/ContextManager.h"
#include "session/PlannedOrder.h"
#include "session/PlanningReader.h"

using namespace session;
using host::ContextManager;

namespace {

// The context is process-wide: every test starts from a fresh session.
class PlanningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ContextManager::setSessionInProgress(false);
        ContextManager::setPlanifiedAccess(false);
        ContextManager::setNumTestExecuted(0);
        ContextManager::setSessionTimeRemain(0);
        // The getter hands out the stored array itself, so this clears the session's own list. The
        // total is not reset here, so a test has to read a planning before relying on it.
        ContextManager::getPlanifiedTests().fill(0);
        ContextManager::getPlanifiedLevels().fill(0);
    }
};

TEST_F(PlanningTest, ValuesOfTheWrongTypeReadAsZeroOrFalse)
{
    // The device IDs and the planning time have the right type, to show that a bad field does not
    // keep the others from being read.
    PlanningReader::read(R"({"accessType":1,"idUser":"12","idPlanning":3.5,"idUserDevice":7,
        "idPlanningDevice":9,"showProgress":1,"selfAdministeredTime":true,"executionType":"1",
        "planifiedTests":[6],"planningTime":60})");
    EXPECT_EQ(ContextManager::getUserID(), 0);
    EXPECT_EQ(ContextManager::getPlanningID(), 0);
    EXPECT_EQ(ContextManager::getUserDeviceID(), 7);
    EXPECT_EQ(ContextManager::getPlanningDeviceID(), 9);
    EXPECT_FALSE(ContextManager::isShowProgress()) << "the number 1 is not a boolean";
    EXPECT_EQ(ContextManager::getSelfAdministratedTime(), 0);
    EXPECT_EQ(ContextManager::getExecutionType(), 0);
    EXPECT_EQ(ContextManager::getSessionTimeRemain(), 60);
}

TEST_F(PlanningTest, AFreeExerciseSelectsItsAreaNumberAndLevel)
{
    // The catalogue turns ID 31 into area 3, number 15, and the level comes from the first entry
    // of planifiedLevels.
    PlanningReader::read(R"({"accessType":0,"planifiedTests":[31],"planifiedLevels":[4],"planningTime":0})");
    EXPECT_EQ(ContextManager::getSelectedArea(), 3);
    EXPECT_EQ(ContextManager::getSelectedTest(), 15);
    EXPECT_EQ(ContextManager::getTestLevel(), 4);
    EXPECT_EQ(ContextManager::getNumTestExecuted(), 0);
    EXPECT_FALSE(ContextManager::isSessionInProgress()) << "no session time: one run";
    EXPECT_FALSE(ContextManager::isPlanifiedAccess());
    EXPECT_FALSE(PlanningReader::freeExerciseUnknown());

    // 85 is one past the last ID. The session still counts as in progress, since that follows from
    // the planning time and not from the ID.
    PlanningReader::read(R"({"accessType":0,"planifiedTests":[85],"planningTime":100})");
    EXPECT_TRUE(PlanningReader::freeExerciseUnknown());
    EXPECT_TRUE(ContextManager::isSessionInProgress());
}

TEST_F(PlanningTest, UnparsableTextReadsAsAnEmptyPlanning)
{
    ContextManager::getPlanifiedTests()[0] = 7;  // left by an earlier planning
    PlanningReader::read("{not json");
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 0);
    // A missing accessType reads as free access, which takes entry 0 whatever the total says. ID 7
    // belongs to area 3, whereas a cleared entry of 0 would have given area 0.
    EXPECT_EQ(ContextManager::getSelectedArea(), 3) << "the stale first entry is what a free read takes";
    PlanningReader::read("");
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 0);
    // Nesting past the parser's bound reads as nothing, not as a stack overflow.
    PlanningReader::read(std::string(80000, '['));
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 0);
    // This text is well formed and names its exercise before the nesting begins, so a total of 0
    // shows that the whole planning is dropped, not just the deep part.
    PlanningReader::read(R"({"accessType":1,"planifiedTests":[6],"x":)" + std::string(100, '[') +
                         std::string(100, ']') + "}");
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 0);
}

TEST_F(PlanningTest, LevelsMissingForPlannedExercisesReadAsAutomatic)
{
    PlanningReader::read(R"({"accessType":1,"planifiedTests":[6,7,8],"planifiedLevels":[3]})");
    auto& levels = ContextManager::getPlanifiedLevels();
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 3);
    EXPECT_EQ(levels[0], 3);
    // SetUp filled the levels with 0, so the read itself must have written the -1.
    EXPECT_EQ(levels[1], -1);
    EXPECT_EQ(levels[2], -1);
}

TEST_F(PlanningTest, MoreThan255PlannedKeepsTheFirst255)
{
    std::string json = R"({"accessType":1,"planifiedTests":[)";
    // Entry i holds i % 80 + 1, which keeps the IDs within the catalogue; the last one kept, entry
    // 254, is 15.
    for (int i = 0; i < 300; ++i) json += std::to_string(i % 80 + 1) + (i < 299 ? "," : "");
    json += "]}";
    PlanningReader::read(json);
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 255);
    EXPECT_EQ(ContextManager::getPlanifiedTests()[254], 254 % 80 + 1);
}

TEST_F(PlanningTest, AResumedPlanningStartsAfterTheExercisesDone)
{
    PlanningReader::read(R"({"accessType":1,"executionType":0,"planifiedTests":[6,7,8,9,1],"executedTests":2})");
    EXPECT_TRUE(ContextManager::isPlanifiedAccess());
    EXPECT_TRUE(ContextManager::isSessionInProgress());
    // The count is raised before the next ID is asked for, so a count of n stands for entry n - 1.
    // Two done becomes 3, which selects the third entry, 8.
    ContextManager::setNumTestExecuted(ContextManager::getNumTestExecuted() + 1);  // the session scene's count
    engine::Rand48 rng(1);
    EXPECT_EQ(PlannedOrder::nextTestId(rng), 8) << "not shuffled: not the first exercise";
}

TEST_F(PlanningTest, RandomOrderShufflesOnceOnTheFirstExerciseWithLevelsAlong)
{
    PlanningReader::read(
        R"({"accessType":1,"executionType":0,"planifiedTests":[6,7,8,9,1],"planifiedLevels":[1,2,3,4,5]})");
    ContextManager::setNumTestExecuted(1);
    engine::Rand48 rng(1234);
    auto first = PlannedOrder::nextTestId(rng);
    // These are copies, so the checks below see the order left by the first call, whatever later
    // calls do.
    auto tests = ContextManager::getPlanifiedTests();
    auto levels = ContextManager::getPlanifiedLevels();
    // The same seed gives the same order: recompute it by hand.
    int expected[5] = {6, 7, 8, 9, 1}, expectedLevels[5] = {1, 2, 3, 4, 5};
    engine::Rand48 ref(1234);
    // Each step draws from all five places, not only from those still ahead, so an entry can move
    // more than once. One draw serves both arrays; a second draw for the levels would part them
    // from their exercises and change the numbers drawn afterwards.
    for (int i = 0; i < 5; ++i) {
        int j = ref.index(5);
        std::swap(expected[i], expected[j]);
        std::swap(expectedLevels[i], expectedLevels[j]);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tests[i], expected[i]);
        EXPECT_EQ(levels[i], expectedLevels[i]);
        // The IDs are distinct, so each has one level it must keep. This holds for whatever order
        // comes out and does not lean on the recomputed shuffle.
        const int pairs[][2] = {{6, 1}, {7, 2}, {8, 3}, {9, 4}, {1, 5}};
        for (auto& p : pairs) {
            if (tests[i] == p[0]) {
                EXPECT_EQ(levels[i], p[1]) << "levels move with their exercises";
            }
        }
    }
    EXPECT_EQ(first, expected[0]);

    ContextManager::setNumTestExecuted(2);
    EXPECT_EQ(PlannedOrder::nextTestId(rng), expected[1]) << "no second shuffle";
    // Past the end of the list the entry is (7 - 1) % 5 = 1, the same as for a count of 2.
    ContextManager::setNumTestExecuted(7);
    EXPECT_EQ(PlannedOrder::nextTestId(rng), expected[1]) << "the list wraps around";
}

TEST_F(PlanningTest, GivenOrderIsKeptAndAnEmptyListHasNoNext)
{
    PlanningReader::read(R"({"accessType":1,"executionType":1,"planifiedTests":[6,7,8]})");
    ContextManager::setNumTestExecuted(1);
    engine::Rand48 rng(5);
    EXPECT_EQ(PlannedOrder::nextTestId(rng), 6);
    EXPECT_EQ(ContextManager::getPlanifiedTests()[1], 7);

    PlanningReader::read(R"({"accessType":1,"planifiedTests":[]})");
    // With a length of 0 there is no entry to wrap around to, so the result must be empty rather
    // than some ID.
    EXPECT_FALSE(PlannedOrder::nextTestId(rng));
}

} // namespace
