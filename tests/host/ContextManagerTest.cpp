/*
 * Checks that the context's accessors each reach their own store, and that this store belongs to
 * the class rather than to an instance. Values therefore stay set from one test to the next in the
 * same process, so each test writes what it goes on to read.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "host/ContextManager.h"

namespace host {
namespace {

using CM = ContextManager;

// Plain function pointers, which can hold these accessors only because they are static members.
struct IntMember {
    const char* name;
    void (*set)(int);
    int (*get)();
};

constexpr IntMember kIntMembers[] = {
    {"TestLevel", CM::setTestLevel, CM::getTestLevel},
    {"NumTestExecuted", CM::setNumTestExecuted, CM::getNumTestExecuted},
    {"PlanningDeviceID", CM::setPlanningDeviceID, CM::getPlanningDeviceID},
    {"UserDeviceID", CM::setUserDeviceID, CM::getUserDeviceID},
    {"PlanningID", CM::setPlanningID, CM::getPlanningID},
    {"UserID", CM::setUserID, CM::getUserID},
    {"TotalPlanifiedTest", CM::setTotalPlanifiedTest, CM::getTotalPlanifiedTest},
    {"ExecutionType", CM::setExecutionType, CM::getExecutionType},
    {"SelfAdministratedTime", CM::setSelfAdministratedTime, CM::getSelfAdministratedTime},
    {"SelectedArea", CM::setSelectedArea, CM::getSelectedArea},
    {"SelectedTest", CM::setSelectedTest, CM::getSelectedTest},
    {"SessionTimeRemain", CM::setSessionTimeRemain, CM::getSessionTimeRemain},
};

struct BoolMember {
    const char* name;
    void (*set)(bool);
    bool (*is)();
};

constexpr BoolMember kBoolMembers[] = {
    {"ShowProgress", CM::setShowProgress, CM::isShowProgress},
    {"AdvancedPlanifiedAccess", CM::setAdvancedPlanifiedAccess, CM::isAdvancedPlanifiedAccess},
    {"PlanifiedAccess", CM::setPlanifiedAccess, CM::isPlanifiedAccess},
    {"SessionInProgress", CM::setSessionInProgress, CM::isSessionInProgress},
};

// Distinct values everywhere, so a setter wired to the wrong member shows.
TEST(ContextManager, EachIntAccessorKeepsItsOwnValue)
{
    // The twelve members get 100 to 111. All are set before any is read, so a setter that
    // overwrites another member's value is caught; the second loop must run in the same order to
    // expect the same numbers.
    int value = 100;
    for (const IntMember& m : kIntMembers) m.set(value++);
    value = 100;
    for (const IntMember& m : kIntMembers) EXPECT_EQ(m.get(), value++) << m.name;

    CM::setTestLevel(-1); // a planning asking for the automatic level
    EXPECT_EQ(CM::getTestLevel(), -1);
}

TEST(ContextManager, EachBoolAccessorKeepsItsOwnValue)
{
    // A bool has too few values to be distinct, so each round sets one member true and the rest
    // false. Members are matched by address, which is why both loops take references: a copy would
    // never compare equal.
    for (const BoolMember& only : kBoolMembers) {
        for (const BoolMember& m : kBoolMembers) m.set(&m == &only);
        for (const BoolMember& m : kBoolMembers) EXPECT_EQ(m.is(), &m == &only) << only.name << " set, " << m.name;
    }
}

TEST(ContextManager, StateIsClassWideAndOutlivesTheInstance)
{
    CM* first = CM::instance();
    EXPECT_EQ(CM::instance(), first);
    first->setUserID(42);
    first->getPlanifiedTests()[3] = 17;

    // Deletes the instance but not the static values, so 42 and 17 are still there through a new
    // instance() call.
    CM::DestroyContextManager();
    CM::DestroyContextManager(); // nothing left to delete
    EXPECT_EQ(CM::instance()->getUserID(), 42);
    EXPECT_EQ(CM::getPlanifiedTests()[3], 17);
}

TEST(ContextManager, PlanifiedArraysAreTheStoreItselfAndHold255Entries)
{
    static_assert(CM::kMaxPlanifiedTests == 255);
    static_assert(std::tuple_size_v<CM::PlanifiedArray> == CM::kMaxPlanifiedTests);

    // Must be references: the writes below have to land in the store for the getters to show them.
    CM::PlanifiedArray& tests = CM::getPlanifiedTests();
    CM::PlanifiedArray& levels = CM::getPlanifiedLevels();
    EXPECT_EQ(&tests, &CM::getPlanifiedTests());
    EXPECT_NE(&tests, &levels);

    // Positive numbers in one array and negative in the other, so a mix-up between the two shows.
    for (int i = 0; i < CM::kMaxPlanifiedTests; ++i) {
        tests[i] = i + 1;
        levels[i] = -(i + 1);
    }
    // Entries 0 and 254 held 1 and 255 and trade places; the levels are not moved along, so entry
    // 254 there stays -255.
    std::swap(tests[0], tests[254]); // reordering in place, as the shuffle does
    EXPECT_EQ(CM::getPlanifiedTests()[0], 255);
    EXPECT_EQ(CM::getPlanifiedTests()[254], 1);
    EXPECT_EQ(CM::getPlanifiedLevels()[254], -255);
}

TEST(ContextManager, AlphabetIsStoredAndHandedOutAsCopies)
{
    // The ñ takes two bytes in UTF-8, so the text must come back byte for byte.
    const std::string spanish = "abcdefghijklmn\xC3\xB1opqrstuvwxyz";
    CM::setAlphabet(spanish);
    EXPECT_EQ(CM::getAlphabet(), spanish);

    CM::setAlphabet(CM::getAlphabet());
    EXPECT_EQ(CM::getAlphabet(), spanish);

    // Changing the returned string must leave the stored one alone.
    std::string copy = CM::getAlphabet();
    copy[0] = 'X';
    EXPECT_EQ(CM::getAlphabet(), spanish);
}

} // namespace
} // namespace host
