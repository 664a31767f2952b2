#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "exercises/memory/Memory1Test.h"
#include "exercises/memory/Memory2Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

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

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

inline std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A list-recall exercise on the virtual clock, with the product's English
// texts in the fake host and every log line kept.
class ListRecallFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryAuxiliar.plist");
        loadTexts("en");
        previousSink_ = engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        engine::Log::setSink(previousSink_);
        ExerciseFixture::TearDown();
    }

    // Replaces an asset of the folder (the generated one is only linked in).
    void writeAsset(const std::string& file, const std::string& text)
    {
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << text;
    }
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

    ListRecallTest* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<ListRecallTest*>(s->getChildren()[0].get()) : nullptr;
    }

    ListRecallTest* launch(const Member& m, int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(m.make());
        director->step(kFrame);  // a replaced scene comes in at the end of a frame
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

    void tapCell(ListRecallTest* t, int k)
    {
        director->queueTap(t->getButtonWorldPosition(k));
        director->step(kFrame);
    }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    // The fake host's report, once there is one.
    rapidjson::Document report() const { return parse(host.reports.empty() ? "{}" : host.reports.back()); }

    bool positiveVoicePlayed() const { return anyEffectOf({"bien_hecho", "correcto", "muy_bien"}); }
    bool negativeVoicePlayed() const { return anyEffectOf({"intentelo_de_nuevo", "pruebe_otra_vez"}); }

    bool logged(const std::string& start) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    bool haveAssets = false;
    std::vector<std::string> log;

private:
    engine::Log::Sink previousSink_;
};

} // namespace memory_tests
