#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace visuomotor_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A visuomotor exercise on the virtual clock, brought in by the cross-fade
// of a session, with the product's English texts in the fake host.
class VisuomotorFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryTutorial.plist");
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

    void tap(engine::Vec2 p)
    {
        director->queueTap(p);
        director->step(kFrame);
    }

    // Down at `from`, a few moves, up at `to`: a frame for each.
    void drag(engine::Vec2 from, engine::Vec2 to)
    {
        director->queueTouch(engine::TouchPhase::Began, from);
        director->step(kFrame);
        for (int i = 1; i <= 4; ++i) {
            director->queueTouch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4));
            director->step(kFrame);
        }
        director->queueTouch(engine::TouchPhase::Ended, to);
        director->step(kFrame);
    }

    // Lets a finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    bool haveAssets = false;
};

} // namespace visuomotor_tests
