/*
 * Reads the context through its getters before any setter has run, to fix the starting values:
 * level 1, and zero, false or empty for the rest. The state is static, so a test that ran earlier
 * in the same process could change what is seen here.
 */
#include <gtest/gtest.h>

#include "host/ContextManager.h"

namespace host {
namespace {

// Alone in its program: nothing may have touched the context before.
TEST(ContextManagerInitial, BeforeAnyPlanningOnlyTheLevelIsSet)
{
    ContextManager* context = ContextManager::instance();
    ASSERT_NE(context, nullptr);

    EXPECT_EQ(context->getTestLevel(), 1);
    for (int value : {context->getNumTestExecuted(), context->getPlanningDeviceID(), context->getUserDeviceID(),
                      context->getPlanningID(), context->getUserID(), context->getTotalPlanifiedTest(),
                      context->getExecutionType(), context->getSelfAdministratedTime(), context->getSelectedArea(),
                      context->getSelectedTest(), context->getSessionTimeRemain()})
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(context->isShowProgress());
    EXPECT_FALSE(context->isAdvancedPlanifiedAccess());
    EXPECT_FALSE(context->isPlanifiedAccess());
    EXPECT_FALSE(context->isSessionInProgress());
    EXPECT_EQ(context->getAlphabet(), "");
    // Walks the whole array, so a single entry that starts nonzero fails.
    for (int id : context->getPlanifiedTests()) EXPECT_EQ(id, 0);
    for (int level : context->getPlanifiedLevels()) EXPECT_EQ(level, 0);
}

} // namespace
} // namespace host
