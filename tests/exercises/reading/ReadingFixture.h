#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace reading_tests {

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A reading exercise on the virtual clock, with the product's texts in the
// fake host and every log line kept.
class ReadingFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("libraryAuxiliar.plist");
        if (haveAssets) loadTexts("en");
        previousSink_ = engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        engine::Log::setSink(previousSink_);
        ExerciseFixture::TearDown();
    }

    // Replaces an asset of the folder (the generated one is only linked in).
    void writeAsset(const std::string& file, const std::string& text)
    {
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << text;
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
        director->step(kFrame);  // a replaced scene comes in at the end of a frame
        return running<T>();
    }

    // Steps frames until the condition holds (or the limit of seconds passes).
    template <class Condition>
    bool runUntil(Condition done, double limit = 60)
    {
        for (double waited = 0; !done() && waited < limit; waited += kFrame) director->step(kFrame);
        return done();
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
        director->step(kFrame);
    }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    rapidjson::Document report() const { return parse(host.reports.empty() ? "{}" : host.reports.back()); }

    bool positiveVoicePlayed() const { return anyEffectOf({"bien_hecho", "correcto", "muy_bien"}); }
    bool negativeVoicePlayed() const { return anyEffectOf({"intentelo_de_nuevo", "pruebe_otra_vez"}); }

    bool logged(const std::string& part) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    bool haveAssets = false;
    std::vector<std::string> log;

private:
    engine::Log::Sink previousSink_;
};

} // namespace reading_tests
