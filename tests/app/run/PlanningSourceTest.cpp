/*
 * Covers both directions of a planning's text: check() hands a planning back or refuses it with a
 * reason, and the plannings built by freeExercise() and demo() are read by PlanningReader and then
 * looked up in ContextManager. The tests of check() share no state, since the outcome is the
 * returned value and a local error string. The last test works on ContextManager's static state,
 * so it resets the context before each reading and again at its end.
 */
#include <gtest/gtest.h>

#include "app/run/PlanningSource.h"
#include "host/ContextManager.h"
#include "session/PlanningReader.h"
#include "support/ExerciseFixture.h"

using app::PlanningSource;
using host::ContextManager;

namespace {

TEST(PlanningSourceTest, APlanningFileIsHandedOutExactlyAsWritten)
{
    // The line break, the uneven spacing and the member "extra" would not all survive a check that
    // parsed the text and wrote it out anew, so the comparison catches any rewriting.
    const std::string text = "{ \"accessType\": 1, \"idUser\": 4,\n \"planifiedTests\": [6, 7],"
                             " \"planifiedLevels\": [-1, 10], \"showProgress\": true, \"extra\": \"kept\" }";
    std::string error;
    auto checked = PlanningSource::check(text, error);
    ASSERT_TRUE(checked) << error;
    EXPECT_EQ(*checked, text);
}

TEST(PlanningSourceTest, ABadPlanningIsRefusedWithTheReason)
{
    struct Case {
        const char* planning;
        const char* says;
    };
    // Positions in the messages count from 0, so 85 in [6, 85] is planifiedTests[1]. At least one
    // exercise must be left to do: with 2 planned, "executedTests" may be 0 or 1, and 2 is
    // refused.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"accessType\": 1,", "not JSON"},
        {"[6, 7]", "JSON object"},
        {"{\"accessType\": \"1\", \"planifiedTests\": [6]}", "\"accessType\" must be an integer"},
        {"{\"showProgress\": 1, \"planifiedTests\": [6]}", "\"showProgress\" must be true or false"},
        {"{\"planifiedTests\": [6, \"7\"]}", "\"planifiedTests\" must be an array of integers"},
        {"{\"planifiedTests\": 6}", "\"planifiedTests\" must be an array"},
        {"{\"planifiedTests\": [6, 85]}", "planifiedTests[1] is 85, not an exercise ID"},
        {"{\"planifiedTests\": [0]}", "planifiedTests[0] is 0"},
        {"{\"planifiedTests\": [6], \"planifiedLevels\": [11]}", "planifiedLevels[0] is 11"},
        {"{\"planifiedTests\": [6], \"planifiedLevels\": [0]}", "planifiedLevels[0] is 0"},
        {"{\"accessType\": 1, \"planifiedTests\": []}", "names no exercise"},
        {"{\"accessType\": 0}", "names no exercise"},
        {"{\"accessType\": 99, \"planifiedTests\": [6]}", "\"accessType\" is 99: 0 (a free exercise) or 1"},
        {"{\"accessType\": 2, \"planningTime\": 600}", "\"accessType\" is 2"},
        {"{\"accessType\": 1, \"planifiedTests\": [6, 7], \"executedTests\": -5}",
         "\"executedTests\" is -5: the exercises done, 0 to 1 of the 2 planned"},
        {"{\"accessType\": 1, \"planifiedTests\": [6, 7], \"executedTests\": 2}", "\"executedTests\" is 2"},
        {"{\"accessType\": 1, \"planifiedTests\": [6, 7], \"planifiedLevels\": [3]}",
         "\"planifiedLevels\" has 1 level for 2 planned exercises"},
        {"{\"accessType\": 1, \"planifiedTests\": [6], \"accessType\": 0}", "\"accessType\" is given twice"},
        {"{\"planifiedTests\": [6], \"idUser\": 1, \"idUser\": 2}", "\"idUser\" is given twice"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(PlanningSource::check(c.planning, error)) << c.planning;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.planning << " -> " << error;
    }
}

TEST(PlanningSourceTest, MoreThanTheContextHoldsIsRefused)
{
    std::string tests;
    // One entry over the limit. The comma goes before each entry but the first, which keeps the
    // JSON well formed and leaves the count as the reason to refuse.
    for (int i = 0; i < PlanningSource::kMostPlanned + 1; ++i) tests += (i ? "," : "") + std::string("6");
    std::string error;
    EXPECT_FALSE(PlanningSource::check("{\"accessType\":1,\"planifiedTests\":[" + tests + "]}", error));
    // The limit is spelled out here while the loop uses kMostPlanned, so a change of the constant
    // concerns this text too.
    EXPECT_NE(error.find("at most 255"), std::string::npos) << error;
}

TEST(PlanningSourceTest, AResumedPlanningWithinItsListIsTaken)
{
    std::string error;
    // Three levels for two exercises pass; it is a list shorter than the exercises that is
    // refused.
    EXPECT_TRUE(PlanningSource::check(
        "{\"accessType\": 1, \"planifiedTests\": [6, 7], \"planifiedLevels\": [3, -1, 5], \"executedTests\": 1}",
        error))
        << error;
}

// What the core reads from the plannings the program makes itself.
TEST(PlanningSourceTest, TheMadePlanningsReadAsMeant)
{
    testing_support::resetContext();
    // The four arguments differ, so any two swapped on the way would show in the values read
    // below.
    session::PlanningReader::read(PlanningSource::freeExercise(23, 4, 300, 9));
    EXPECT_FALSE(ContextManager::isPlanifiedAccess());
    EXPECT_EQ(ContextManager::getUserID(), 9);
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 1);
    EXPECT_EQ(ContextManager::getPlanifiedTests()[0], 23);
    EXPECT_EQ(ContextManager::getTestLevel(), 4);
    EXPECT_EQ(ContextManager::getSessionTimeRemain(), 300);
    EXPECT_TRUE(ContextManager::isSessionInProgress());

    testing_support::resetContext();
    // Only exercises and user are passed in, so the level -1 read below is demo()'s own choice.
    session::PlanningReader::read(PlanningSource::demo({1, 6, 10}, 2));
    EXPECT_TRUE(ContextManager::isPlanifiedAccess());
    EXPECT_TRUE(ContextManager::isShowProgress());
    EXPECT_EQ(ContextManager::getExecutionType(), 1);  // in the order given
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 3);
    EXPECT_EQ(ContextManager::getPlanifiedTests()[2], 10);
    EXPECT_EQ(ContextManager::getPlanifiedLevels()[1], -1);
    EXPECT_EQ(ContextManager::getUserID(), 2);
    testing_support::resetContext();
}

} // namespace
