#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "exercises/memory/Memory1Test.h"
#include "exercises/memory/Memory2Test.h"
#include "framework/GenericTest.h"
#include "support/AreaFixture.h"

namespace memory_tests {

using exercises::ListRecallTest;

// How to build one member's scene, for tables over both members.
struct Member {
    const char* name;
    engine::Ref<engine::Scene> (*make)();
    int testId;
    bool pictures;
};

inline const Member kWords{"words", &framework::GenericTest::createScene<exercises::Memory1Test>, 4, false};
inline const Member kPictures{"pictures", &framework::GenericTest::createScene<exercises::Memory2Test>, 5, true};

using testing_support::parse;

inline std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A list-recall exercise on the virtual clock, every log line kept.
class ListRecallFixture : public testing_support::AreaFixture {
protected:
    ListRecallFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist", .keepLog = true}) {}

    void removeAsset(const std::string& file) { std::filesystem::remove(assets / file); }

    // A catalogue of `categories` categories of `names` names each, named
    // "c<k>n<i>" (or "C<k>n<i>" with a capital), every name with a word
    // equal to itself in the host, written as every file both members read.
    void writeCatalogue(int categories, int names, bool capital = false)
    {
        std::string json = "{";
        for (int k = 0; k < categories; ++k) {
            json += (k ? ",\"cat" : "\"cat") + std::to_string(k) + "\":[";
            for (int i = 0; i < names; ++i) {
                const std::string name = (capital ? "C" : "c") + std::to_string(k) + "n" + std::to_string(i);
                host.texts[name] = name;
                json += (i ? ",\"" : "\"") + name + "\"";
            }
            json += "]";
        }
        json += "}";
        for (const char* file : {"Words2.json", "ObjectsWithWords1.json", "ObjectsWithWords2.json"})
            writeAsset(file, json);
    }

    // The category of a fixture item ("c3n12" -> 3).
    static int categoryOf(const std::string& item)
    {
        return item.size() > 1 ? std::atoi(item.c_str() + 1) : -1;
    }

    ListRecallTest* running() const { return AreaFixture::running<ListRecallTest>(); }

    // Timed from the frame that shows it: no wait for a cross-fade.
    ListRecallTest* launch(const Member& m, int level)
    {
        showScene(m.make, level);
        return running();
    }

    // Runs the instructions and the list until the grid takes answers.
    void waitForGrid(ListRecallTest* t, double limit = 60)
    {
        for (double waited = 0; !t->isAnswering() && !t->isFinished() && waited < limit; waited += kFrame)
            director->step(kFrame);
        ASSERT_TRUE(t->isAnswering()) << "the grid never took answers";
    }

    ListRecallTest* launchToGrid(const Member& m, int level)
    {
        ListRecallTest* t = launch(m, level);
        if (t) waitForGrid(t);
        return t;
    }

    // Cells whose item is (or is not) one of the presented ones.
    std::vector<int> cellsWhere(ListRecallTest* t, bool targets) const
    {
        std::vector<int> found;
        const auto& grid = t->getGridItems();
        for (size_t k = 0; k < grid.size(); ++k) {
            if (grid[k].empty()) continue;
            const bool presented = std::any_of(t->getPresentedItems().begin(), t->getPresentedItems().end(),
                                               [&](const std::string& p) { return lower(p) == lower(grid[k]); });
            if (presented == targets) found.push_back(static_cast<int>(k));
        }
        return found;
    }

    void tapCell(ListRecallTest* t, int k) { tap(t->getButtonWorldPosition(k)); }
};

} // namespace memory_tests
