#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/Scene.h"
#include "exercises/executive/ExecFuncs1Test.h"
#include "exercises/executive/ExecFuncs2Test.h"
#include "exercises/executive/ExecFuncs7Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace executive_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// An executive exercise on the virtual clock, with the product's texts.
class ExecutiveFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        // Exercises to come: a finished one hands over to a next scene.
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
        haveAssets = director->getAssetFiles().isFileExist("secuencias.plist");
        loadTexts("en");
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

    template <class T>
    T* launch(int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);
        return running<T>();
    }

    // Frames until `done` holds, at most `limit` seconds.
    template <class F>
    bool stepUntil(F done, double limit = 30)
    {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            director->step(kFrame);
        }
        return done();
    }

    void press(engine::KeyCode key)
    {
        director->queueKey(key, true);
        director->queueKey(key, false);
        director->step(kFrame);
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
        director->step(kFrame);
    }

    bool effectPlayed(const std::string& path) const
    {
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) return true;
        return false;
    }
    bool anyEffectOf(std::initializer_list<const char*> keys) const
    {
        for (const char* k : keys) {
            auto it = host.texts.find(k);
            if (it != host.texts.end() && effectPlayed(it->second)) return true;
        }
        return false;
    }

    bool haveAssets = false;
};

} // namespace executive_tests
