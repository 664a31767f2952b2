#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "exercises/perception/Perception4Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace perception_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A perception exercise on the virtual clock at a fixed frame, brought in by
// the cross-fade of a session (which switches input on as there), with the
// product's English texts; a finished exercise hands over to an empty scene.
class PerceptionFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryVehicles.plist");
        loadTexts("en");
        director->runWithScene(engine::Scene::create());
        director->step(kFrame);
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

    // The signal exercise at a level with a seed whose first trial draws
    // these; null when none of the first seeds does. Stops at the trial's
    // start.
    exercises::Perception4Test* launchWithDraws(int level, int longer, int kind, int order)
    {
        for (long seed = 1; seed <= 200; ++seed) {
            director->getRand48().seed48(seed);
            auto* t = launch<exercises::Perception4Test>(level);
            if (!t || !waitFor([t] { return t->isPresenting(); })) return nullptr;
            if (t->getLongerVehicle() == longer && t->getKind() == kind && t->getOrder() == order) return t;
        }
        return nullptr;
    }

    void tap(engine::Vec2 p)
    {
        director->queueTap(p);
        director->step(kFrame);
    }

    // Lets a finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    bool haveAssets = false;
};

} // namespace perception_tests
