#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ListRecallFixture.h"
#include "exercises/memory/ListRecallTables.h"

using namespace memory_tests;

namespace {

// The draws of the list and the grid, and what happens when a catalogue
// cannot give what a level asks for.
class ListRecallDataTest : public ListRecallFixture {};

// Over many seeds at every level of both members, on a catalogue at the
// least the levels need: 5 categories of 27 names.
TEST_F(ListRecallDataTest, EveryDrawKeepsTheInvariantsOfItsLevel)
{
    writeCatalogue(5, 27);
    for (const Member* m : {&kWords, &kPictures}) {
        ListRecallTest* t = launch(*m, 1);
        ASSERT_NE(t, nullptr);
        for (int level = 1; level <= 10; ++level) {
            const exercises::RecallLevel& row = exercises::kRecallLevels[level - 1];
            const bool limited = m->pictures && row.toFind >= 6;
            for (long seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(std::string(m->name) + " level " + std::to_string(level) + " seed " +
                             std::to_string(seed));
                director->getRand48().seed48(seed);
                t->loadTestData(level);
                const auto& shown = t->getPresentedItems();
                const auto& grid = t->getGridItems();

                ASSERT_EQ(static_cast<int>(shown.size()), row.presented);
                EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size())
                    << "an item shown twice";
                ASSERT_EQ(static_cast<int>(grid.size()), row.buttons) << "one item per button";
                EXPECT_EQ(std::count(grid.begin(), grid.end(), std::string()), 0) << "a cell left empty";
                EXPECT_EQ(std::set<std::string>(grid.begin(), grid.end()).size(), grid.size())
                    << "a word twice in the grid";

                std::set<int> targetCategories;
                for (const auto& s : shown) targetCategories.insert(categoryOf(s));
                int placed = 0;
                for (const auto& s : shown) placed += static_cast<int>(std::count(grid.begin(), grid.end(), s));
                EXPECT_EQ(placed, limited ? 5 : row.presented) << "targets placed";
                EXPECT_EQ(t->getTargetsInGrid(), placed);
                for (int k : cellsWhere(t, false)) {
                    const bool fromTargets = targetCategories.count(categoryOf(grid[k])) > 0;
                    EXPECT_EQ(fromTargets, level >= 7) << "distractor " << grid[k];
                }
            }
        }
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// A catalogue thinner than the levels need: every draw still ends, a cell
// with nothing left to show has no button, the shortfall is logged once, and
// the exercise plays to its end.
TEST_F(ListRecallDataTest, AThinCatalogueStillGivesAGridThatPlaysToTheEnd)
{
    struct Case {
        int categories, names, level;
        int shown;
        // Buttons: a target may take the cell of the one distractor left.
        int wordButtons[2], pictureButtons[2];
    };
    const Case cases[] = {
        // Two categories of 4: 7 shown, one distractor left, the other cells empty.
        {2, 4, 10, 7, {7, 8}, {5, 6}},
        // One category of 3: only 3 to show, no distractor at all.
        {1, 3, 9, 3, {3, 3}, {3, 3}},
        // Every name in one category: levels 1..6 take their distractors from it.
        {1, 12, 3, 3, {6, 6}, {6, 6}},
    };
    for (const Member* m : {&kWords, &kPictures})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m->name) + " level " + std::to_string(c.level));
            log.clear();
            host.reports.clear();
            writeCatalogue(c.categories, c.names);
            ListRecallTest* t = launchToGrid(*m, c.level);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(static_cast<int>(t->getPresentedItems().size()), c.shown);
            const auto& buttons = t->getButtons();
            const int* range = m->pictures ? c.pictureButtons : c.wordButtons;
            const auto made = std::count_if(buttons.begin(), buttons.end(), [](auto& b) { return b != nullptr; });
            EXPECT_GE(made, range[0]);
            EXPECT_LE(made, range[1]);
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.find("too few items") != std::string::npos; }),
                      1)
                << "the shortfall, once";
            for (int k : cellsWhere(t, true)) tapCell(t, k);
            ASSERT_TRUE(t->isFinished()) << "the last hit ends it";
            auto d = report();
            EXPECT_EQ(d["result"].GetInt(), 100);
            EXPECT_EQ(d["rawHits"].GetInt(), m->pictures && c.level >= 8 ? std::min(5, c.shown) : c.shown);
            director->advance(2.5);
        }
}

// A content file that is missing or does not parse: logged, nothing drawn,
// and the exercise ends at once as a time-out with every target missed,
// without an instruction that promises a list.
TEST_F(ListRecallDataTest, AMissingOrBrokenFileEndsTheExerciseAtOnceAsATimeOut)
{
    struct Case {
        const Member* member;
        int level;
        const char* file;
        const char* text;  // null: the file is missing
        int targets;
    };
    const Case cases[] = {
        {&kWords, 4, "Words2.json", "{\"Animales\": [\"perro\", ", 3},
        {&kWords, 10, "Words2.json", nullptr, 7},
        {&kPictures, 2, "ObjectsWithWords1.json", "not json", 2},
        {&kPictures, 9, "ObjectsWithWords2.json", nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        log.clear();
        host.reports.clear();
        host.spoken.clear();
        if (c.text)
            writeAsset(c.file, c.text);
        else
            removeAsset(c.file);
        ListRecallTest* t = launch(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        director->advance(0.1);
        ASSERT_TRUE(t->isFinished());
        // A line that starts with the error, not one that mentions it.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Error: ", 0) == 0; }))
            << (log.empty() ? "" : log.front());
        EXPECT_TRUE(t->getPresentedItems().empty());
        EXPECT_TRUE(host.spoken.empty()) << "no instruction for a list that is not there";
        auto d = report();
        ASSERT_TRUE(d.IsObject() && d.HasMember("expiredTime"));
        EXPECT_EQ(d["expiredTime"].GetInt(), 1);
        EXPECT_EQ(d["rawHits"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), c.targets);
        EXPECT_EQ(d["result"].GetInt(), 0);
        director->advance(2.5);
    }
}

} // namespace
