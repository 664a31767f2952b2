#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "exercises/memory/Memory4Test.h"
#include "exercises/memory/Memory6Test.h"
#include "exercises/memory/Memory9Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace trial_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// The card N-back, the running letters and the tone sequence on the virtual
// clock, with the product's English texts in the fake host (speech lasts
// nothing unless a test says so) and every warning kept.
class MemoryTrialsFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryAuxiliar.plist");
        loadTexts("en");
        previousSink_ = engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        engine::Log::setSink(previousSink_);
        ExerciseFixture::TearDown();
    }

    template <class T>
    T* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    template <class T>
    T* launch(int level, int selfAdministered = 0)
    {
        host::ContextManager::setTestLevel(level);
        host::ContextManager::setSelfAdministratedTime(selfAdministered);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);  // a replaced scene comes in at the end of a frame
        return running<T>();
    }

    // Steps frames until `done` holds (or the exercise finishes, or `limit`
    // seconds pass); whether it came.
    bool stepUntil(const std::function<bool()>& done, double limit = 120)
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
    void tapNode(const engine::Node* node) { tap(exercises::Memory9Test::worldCentre(node)); }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    // The last report, once there is one.
    rapidjson::Document report() const { return parse(host.reports.empty() ? "{}" : host.reports.back()); }

    bool positiveVoicePlayed() const { return anyEffectOf({"bien_hecho", "correcto", "muy_bien"}); }
    bool negativeVoicePlayed() const { return anyEffectOf({"intentelo_de_nuevo", "pruebe_otra_vez"}); }

    // How many times an effect with this path was started since the calls were cleared.
    int effectCount(const std::string& path) const
    {
        int n = 0;
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) ++n;
        return n;
    }

    // The effects started since the calls were cleared, in order.
    std::vector<std::string> effects() const
    {
        std::vector<std::string> paths;
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect) paths.push_back(c.path);
        return paths;
    }

    bool haveAssets = false;
    std::vector<std::string> warnings;

private:
    engine::Log::Sink previousSink_;
};

} // namespace trial_tests
