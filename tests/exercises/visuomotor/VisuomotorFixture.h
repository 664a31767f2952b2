#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/Director.h"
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

    // Lets a finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    bool haveAssets = false;
};

} // namespace visuomotor_tests
