/*
 * Follows an exercise ID through both steps that lead to a launch: the catalogue turns the ID into
 * an area and a number, and that area's launcher turns the number into a class name, or null where
 * nothing is to run. The first test takes the whole table through both steps, the second tries IDs
 * outside it, and the third goes straight to the launchers with odd numbers and areas. Results are
 * compared as names and nulls, so no scene is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "session/AreaLauncher.h"
#include "session/ExerciseCatalogue.h"

using namespace session;

namespace {

// The class shown for every exercise ID: the catalogue and the ten launcher
// switches together must give this.
const char* const kClassById[ExerciseCatalogue::kSize] = {
    "Atention3Test",    "Calculation1Test", "Calculation3Test", "Calculation3Test", "Memory1Test",
    "Memory2Test",      "Atention1Test",    "Atention2Test",    "Atention4Test",    "Atention3Test",
    "ExecFuncs1Test",   "Reading1Test",     "Perception3Test",  "Perception3Test",  "Perception3Test",
    "Perception4Test",  "VisioMotor1Test",  "VisioMotor2Test",  "Speed1Test",       "Speed2Test",
    "Speed2Test",       "Atention7Test",    "Atention7Test",    "Atention7Test",    "Atention9Test",
    "Atention9Test",    "Atention11Test",   "Atention11Test",   "Atention12Test",   "Atention13Test",
    "Atention3Test",    "Atention3Test",    "Atention3Test",    "Memory4Test",      "Memory4Test",
    "Memory6Test",      "Memory6Test",      "Memory9Test",      "Memory9Test",      "Memory9Test",
    "Memory10Test",     "Memory12Test",     "Memory12Test",     "Memory13Test",     "Memory15Test",
    "Memory15Test",     "Memory18Test",     "Memory18Test",     "Memory18Test",     "Memory19Test",
    "MemoryLT1",        "MemoryLT2Test",    "ExecFuncs2Test",   "ExecFuncs2Test",   "ExecFuncs2Test",
    "Reasoning1Test",   "Reasoning2Test",   "Reasoning4Test",   "Reasoning4Test",   "Reasoning5Test",
    "Reasoning6Test",   "Reading3Test",     "Reading3Test",     "Reading4Test",     "ExecFuncs2Test",
    "Reasoning7Test",   "Reasoning8Test",   "Reasoning9Test",   "Memory20Test",     "VisioMotor3Test",
    "Memory21Test",     nullptr,            "MemoryLT1",        "Reasoning10Test",  nullptr,
    "Speed4Test",       "Perception6Test",  "Calculation4Test", "ExecFuncs6Test",   "Reasoning12Test",
    "Perception6Test",  "ExecFuncs7Test",   "ExecFuncs8Test",   "Calculation5Test", "Calculation6Test",
};

// The index into kClassById is the ID itself, so a name inserted or dropped midway shifts each
// expectation after it. Names missing at the end would become null and be expected to launch
// nothing.
TEST(Catalogue, EveryIdReachesItsClassThroughItsLauncher)
{
    for (int id = 0; id < ExerciseCatalogue::kSize; ++id) {
        auto entry = ExerciseCatalogue::lookup(id);
        // Has to stop the test on failure, since the next line reads through the entry. IDs 71 and
        // 74 launch nothing but must still be in the catalogue.
        ASSERT_TRUE(entry) << id;
        const LaunchCase* c = AreaLauncher::forArea(entry->area)->caseFor(entry->number);
        if (!kClassById[id]) {
            EXPECT_EQ(c, nullptr) << "ID " << id << " must launch nothing";
            continue;
        }
        ASSERT_NE(c, nullptr) << "ID " << id;
        EXPECT_STREQ(c->className, kClassById[id]) << "ID " << id;
    }
}

TEST(Catalogue, IdsOutsideTheTableAreNeverLookedUp)
{
    // 85 is the first ID past the table. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int.
    for (int id : {-1, 85, 1000, -2147483647 - 1}) EXPECT_FALSE(ExerciseCatalogue::lookup(id)) << id;
    auto zero = ExerciseCatalogue::lookup(0);
    // Area 0 lies outside 1..10 and so goes to attention, where number 0 gives Atention3Test, the
    // first name in kClassById.
    EXPECT_EQ(zero->area, 0);
    EXPECT_EQ(zero->number, 0);
}

struct DefaultCase {
    int area;
    int number;
    const char* expected;  // null: nothing launched
};

// The areas differ in what an unlisted number does: in area 1 the numbers 0, -3 and 99 give
// Calculation1Test, while in area 2 the numbers 0, 22 and -1 give null.
TEST(Launchers, DefaultsForNumbersOutsideTheSwitch)
{
    const DefaultCase cases[] = {
        {1, 0, "Calculation1Test"}, {1, -3, "Calculation1Test"}, {1, 99, "Calculation1Test"},
        {2, 0, nullptr},            {2, 22, nullptr},            {2, -1, nullptr},
        {3, 3, "Atention3Test"},    {3, 14, "Atention3Test"},    {3, 0, "Atention3Test"},
        {4, 3, "ExecFuncs2Test"},   {5, 9, "Reading4Test"},      {6, 3, "MemoryLT1"},
        {7, 11, nullptr},           {7, 13, nullptr},            {8, 3, "Speed2Test"},
        {9, 2, "Perception3Test"},  {10, 2, "VisioMotor2Test"},
        // Area codes outside 1..10 go to attention.
        {0, 1, "Atention1Test"},    {11, 0, "Atention3Test"},    {-5, 4, "Atention4Test"},
    };
    for (const auto& c : cases) {
        const LaunchCase* got = AreaLauncher::forArea(c.area)->caseFor(c.number);
        if (!c.expected)
            EXPECT_EQ(got, nullptr) << c.area << "/" << c.number;
        else {
            ASSERT_NE(got, nullptr) << c.area << "/" << c.number;
            EXPECT_STREQ(got->className, c.expected) << c.area << "/" << c.number;
        }
    }
}

} // namespace
