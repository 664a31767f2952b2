#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "exercises/attention/Atention1Test.h"
#include "exercises/attention/Atention2Test.h"
#include "exercises/attention/Atention3Test.h"
#include "exercises/attention/Atention4Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "PlayedEffects.h"
#include "support/ExerciseFixture.h"

namespace attention_tests {

using exercises::CancellationTest;

// How to build one member's scene, for tables over the four members.
struct Member {
    const char* name;
    engine::Ref<engine::Scene> (*make)();
    int testId;
};

inline const Member kLetters{"letters", &framework::GenericTest::createScene<exercises::Atention1Test>, 6};
inline const Member kDigits{"digits", &framework::GenericTest::createScene<exercises::Atention2Test>, 7};
inline const Member kColours{"colours", &framework::GenericTest::createScene<exercises::Atention3Test>, 9};
inline const Member kShapes{"shapes", &framework::GenericTest::createScene<exercises::Atention4Test>, 8};

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A cancellation exercise on the virtual clock, with the generated texts
// served by the fake host when the asset folder has them.
class CancellationFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        // A planned session with exercises to come: a finished grid hands over
        // to a next scene instead of ending the loop, so one test can play
        // several grids.
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
        haveAssets = director->getAssetFiles().isFileExist("libraryAuxiliar.plist");
        loadTexts("en");
    }
    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    void loadTexts(const std::string& language)
    {
        std::ifstream in(std::filesystem::path(VELKORA_ASSET_DIR) / "texts" / (language + ".json"));
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document d;
        d.Parse(text.str().c_str());
        if (!d.IsObject()) return;
        for (auto& m : d.GetObject())
            if (m.value.IsString()) host.texts[m.name.GetString()] = m.value.GetString();
    }

    CancellationTest* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<CancellationTest*>(s->getChildren()[0].get())
                                              : nullptr;
    }

    CancellationTest* launch(const Member& m, int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(m.make());
        director->step(kFrame);  // a replaced scene comes in at the end of a frame
        return running();
    }

    // Runs the instruction and the announcement until the grid is on screen.
    void waitForGrid(CancellationTest* t, double limit = 30)
    {
        for (double waited = 0; !t->isGridShown() && waited < limit; waited += kFrame) director->step(kFrame);
        ASSERT_TRUE(t->isGridShown()) << "the grid never appeared";
    }

    CancellationTest* launchToGrid(const Member& m, int level)
    {
        CancellationTest* t = launch(m, level);
        if (t) waitForGrid(t);
        return t;
    }

    // A tap on grid item k, and the frame that delivers it.
    void tapItem(CancellationTest* t, int k)
    {
        director->queueTap(t->getItemWorldPosition(k));
        director->step(kFrame);
    }

    void press(engine::KeyCode key)
    {
        director->queueKey(key, true);
        director->queueKey(key, false);
        director->step(kFrame);
    }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    std::vector<int> itemsWhere(CancellationTest* t, bool targets) const
    {
        std::vector<int> found;
        const auto& items = t->getGridItems();
        for (size_t k = 0; k < items.size(); ++k)
            if (t->isTarget(items[k]->getNumber()) == targets) found.push_back(static_cast<int>(k));
        return found;
    }

    int checkedCount(CancellationTest* t) const
    {
        int n = 0;
        for (auto& item : t->getGridItems()) n += item->getChecked() ? 1 : 0;
        return n;
    }

    bool effectPlayed(const std::string& path) const { return attention_tests::effectPlayed(*audio, path); }
    bool anyEffectOf(std::initializer_list<const char*> keys) const
    {
        return attention_tests::anyEffectOf(*audio, host, keys);
    }

    bool haveAssets = false;
};

} // namespace attention_tests
