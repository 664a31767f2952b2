#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace attention_tests {

// One search exercise (T) on the virtual clock, in a planned session with
// exercises to come, so a finish hands over to a next scene and one test may
// play several runs. The product's English texts are served.
template <class T>
class SearchFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
        loadTexts("en");
    }
    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    T* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    T* launch(int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);  // a replaced scene comes in at the end of a frame
        // A later run cross-fades in; input waits for it.
        for (int frames = 0; frames < 120 && director->isInTransition(); ++frames) director->step(kFrame);
        return running();
    }

    // Replaces a content file of the asset folder for this test.
    void writeAsset(const std::string& name, const std::string& text)
    {
        std::filesystem::remove(assets / name);
        std::ofstream(assets / name) << text;
    }

    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 6)
    {
        director->queueTouch(engine::TouchPhase::Began, from);
        director->step(kFrame);
        for (int i = 1; i <= moves; ++i) {
            director->queueTouch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            director->step(kFrame);
        }
        director->queueTouch(engine::TouchPhase::Ended, to);
        director->step(kFrame);
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
        director->step(kFrame);
    }

    bool negativeVoicePlayed() const { return anyEffectOf({"intentelo_de_nuevo", "pruebe_otra_vez"}); }
    bool positiveVoicePlayed() const { return anyEffectOf({"bien_hecho", "correcto", "muy_bien"}); }
    bool failSoundPlayed() const { return effectPlayed(framework::ui::kFailSound); }
    bool successSoundPlayed() const { return effectPlayed(framework::ui::kSuccessSound); }

    static rapidjson::Document parse(const std::string& json)
    {
        rapidjson::Document d;
        d.Parse(json.c_str());
        return d;
    }
};

} // namespace attention_tests
