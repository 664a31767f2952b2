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
#include "exercises/attention/Atention11Test.h"
#include "exercises/attention/Atention12Test.h"
#include "exercises/attention/Atention13Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace attention_tests {

using exercises::RecognitionTest;

// One member of the yes/no recognition, for tables over both.
struct RecognitionMemberCase {
    const char* name;
    engine::Ref<engine::Scene> (*make)();
    int testId;
    bool pictures;
};

inline const RecognitionMemberCase kWordRecognition{
    "words", &framework::GenericTest::createScene<exercises::Atention11Test>, 27, false};
inline const RecognitionMemberCase kPictureRecognition{
    "pictures", &framework::GenericTest::createScene<exercises::Atention12Test>, 28, true};
inline const RecognitionMemberCase kRecognitionMembers[] = {kWordRecognition, kPictureRecognition};

// The recognition and recall exercises on the virtual clock, with the
// product's texts in the fake host and every log line kept.
class RecallFixture : public testing_support::ExerciseFixture {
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

    // Builds a scene at a level and shows it, with the frame that brings it in.
    template <class T>
    T* show(engine::Ref<engine::Scene> (*make)(), int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(make());
        director->step(kFrame);
        return running<T>();
    }

    RecognitionTest* launch(const RecognitionMemberCase& m, int level) { return show<RecognitionTest>(m.make, level); }
    exercises::Atention13Test* launchRecall(int level)
    {
        return show<exercises::Atention13Test>(&framework::GenericTest::createScene<exercises::Atention13Test>, level);
    }

    // Steps frames until the condition holds (or the limit of seconds passes).
    template <class Condition>
    bool runUntil(Condition done, double limit = 60)
    {
        for (double waited = 0; !done() && waited < limit; waited += kFrame) director->step(kFrame);
        return done();
    }

    RecognitionTest* launchToStudy(const RecognitionMemberCase& m, int level)
    {
        RecognitionTest* t = launch(m, level);
        if (t) {
            EXPECT_TRUE(runUntil([&] { return t->getPhase() == RecognitionTest::Phase::Study; }, 10));
        }
        return t;
    }

    bool untilTestShown(RecognitionTest* t, double limit = 60)
    {
        return runUntil([&] { return t->isAwaitingAnswer(); }, limit);
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
        director->step(kFrame);
    }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    // Whether the test on screen is an item of the study grid.
    static bool currentIsStudied(const RecognitionTest* t)
    {
        return t->isStudied(t->getTestItems()[static_cast<size_t>(t->getTestIndex() - 1)]);
    }

    rapidjson::Document report() const
    {
        rapidjson::Document d;
        d.Parse(host.reports.empty() ? "{}" : host.reports.back().c_str());
        return d;
    }

    bool logged(const std::string& part) const
    {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    int loggedCount(const std::string& part) const
    {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    bool haveAssets = false;
    std::vector<std::string> log;

private:
    engine::Log::Sink previousSink_;
};

} // namespace attention_tests
