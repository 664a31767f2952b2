#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace reasoning_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A reasoning exercise on the virtual clock, brought in by the same
// cross-fade as in a session (so input is switched on as it is there), with
// the product's English texts in the fake host when the assets are built.
class ReasoningFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryAuxiliar.plist");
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

    // Past the key lock-out, so the next key counts.
    void key(engine::KeyCode k)
    {
        press(k);
        director->advance(0.15);
    }

    bool dispatchOn() const { return director->getEventDispatcher().isEnabled(); }

    // The report of the exercise that just finished, parsed.
    rapidjson::Document report() const { return parse(host.reports.empty() ? "{}" : host.reports.back()); }

    bool haveAssets = false;
};

// Screens saved for review in both languages, at 16:9 and on a wider screen.
class ReasoningScreensFixture : public ReasoningFixture {
protected:
    struct Screen {
        const char* language;
        float width;
        std::string suffix;
    };

    void forEachScreen(const std::function<void(const std::string&)>& shots)
    {
        for (const Screen& s : {Screen{"en", 1920, "en"}, Screen{"es", 1920, "es"}, Screen{"en", 2400, "en-wide"}}) {
            SCOPED_TRACE(s.suffix);
            loadTexts(s.language);
            director->setFrameSize({s.width, 1080});
            director->setDesignResolutionSize({1920, 1080});
            shots(s.suffix);
        }
    }
    void shot(const std::string& name, const std::string& suffix) { shoot(name + "-" + suffix + ".png"); }

    void pauseShot(framework::GenericTest* t, const std::string& name, const std::string& suffix)
    {
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shot(name, suffix);
        t->menuResumeCallback(nullptr);
        director->advance(0.6);
    }
};

} // namespace reasoning_tests
