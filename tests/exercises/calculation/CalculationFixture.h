#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

// The calculation exercises on the virtual clock, with the product's texts in
// the fake host and a planned session that goes on after each exercise (so a
// finish hands over to a plain scene instead of ending the loop).
class CalculationFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
        if (!director->getAssetFiles().isFileExist("coins.plist")) GTEST_SKIP() << "no generated assets";
        loadTexts("en");
    }
    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    template <class T>
    T* launch(int level, long seed = 7)
    {
        host::ContextManager::setTestLevel(level);
        director->getRand48().seed48(seed);
        auto scene = framework::GenericTest::createScene<T>();
        T* t = dynamic_cast<T*>(scene->getChildren()[0].get());
        framework::SceneFlow::show(scene);
        director->step(kFrame);
        while (director->isInTransition()) director->step(kFrame);
        return t;
    }

    // Steps frame by frame until the condition holds; false after `limit` s.
    bool stepUntil(const std::function<bool()>& done, double limit = 30)
    {
        for (double waited = 0; waited < limit; waited += kFrame) {
            if (done()) return true;
            director->step(kFrame);
        }
        return done();
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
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

    rapidjson::Document lastReport() const
    {
        rapidjson::Document d;
        if (!host.reports.empty()) d.Parse(host.reports.back().c_str());
        return d;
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
    std::string text(const std::string& key) const
    {
        auto it = host.texts.find(key);
        return it == host.texts.end() ? std::string() : it->second;
    }
};
