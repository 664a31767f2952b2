#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/audio/VirtualAudio.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace speed_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A processing-speed exercise on the virtual clock, brought in by the same
// cross-fade as in a session (so input is switched on as it is there), with
// the product's English texts in the fake host.
class SpeedFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        // A planned session with exercises to come: a finished exercise hands
        // over to a next scene, so one test can play several.
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
        haveAssets = director->getAssetFiles().isFileExist("libraryVehicles.plist");
        loadTexts("en");
        director->runWithScene(engine::Scene::create());
        director->step(kFrame);
    }
    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    template <class T>
    T* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    // The exercise at a level, once its cross-fade has ended.
    template <class T>
    T* launch(int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);
        while (director->isInTransition()) director->step(kFrame);
        return running<T>();
    }

    // Steps frame by frame until `done` holds; false when `limit` seconds pass first.
    bool waitFor(const std::function<bool()>& done, double limit = 60)
    {
        for (double waited = 0; waited < limit; waited += kFrame) {
            if (done()) return true;
            director->step(kFrame);
        }
        return done();
    }

    void tap(engine::Vec2 p)
    {
        director->queueTap(p);
        director->step(kFrame);
    }

    void press(engine::KeyCode key)
    {
        director->queueKey(key, true);
        director->queueKey(key, false);
        director->step(kFrame);
    }

    // Lets the finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    bool effectPlayed(const char* path) const
    {
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) return true;
        return false;
    }
    // Whether one of the host texts of these keys was played as an effect.
    bool anyEffectOf(std::initializer_list<const char*> keys) const
    {
        for (const char* k : keys) {
            auto it = host.texts.find(k);
            if (it != host.texts.end() && !it->second.empty() && effectPlayed(it->second.c_str())) return true;
        }
        return false;
    }

    bool dispatchOn() const { return director->getEventDispatcher().isEnabled(); }

    bool haveAssets = false;
};

} // namespace speed_tests
