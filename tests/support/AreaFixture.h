#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"
#include "support/ScreenCases.h"

namespace testing_support {

// How an area's exercises are set up for their tests.
struct AreaSetUp {
    // An asset whose presence says the generated assets are built.
    const char* assetMarker;
    // An empty scene running first, so every exercise comes in by the
    // session's cross-fade (which switches input on as it is there).
    bool startOnEmptyScene = false;
    // Every log line kept in `log`.
    bool keepLog = false;
};

// The exercises of one area on the virtual clock, in a planned session with
// exercises to come (a finish hands over to an empty scene, so one test can
// play several runs), with the product's English texts in the fake host.
class AreaFixture : public ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    explicit AreaFixture(AreaSetUp setUp) : setUp_(setUp) {}

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist(setUp_.assetMarker);
        loadTexts("en");
        if (setUp_.keepLog)
            previousSink_ =
                engine::Log::setSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        if (setUp_.startOnEmptyScene) {
            director->runWithScene(engine::Scene::create());
            director->step(kFrame);
        }
    }
    void TearDown() override
    {
        if (setUp_.keepLog) engine::Log::setSink(previousSink_);
        ExerciseFixture::TearDown();
    }

    // A scene built at a level and shown, with the frame that brings it in
    // (a cross-fade may still be running).
    void showScene(engine::Ref<engine::Scene> (*make)(), int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(make());
        director->step(kFrame);
    }
    template <class T>
    T* show(int level)
    {
        showScene(&framework::GenericTest::createScene<T>, level);
        return running<T>();
    }

    // Input waits for a cross-fade from the scene before.
    void waitForCrossFade()
    {
        for (int frames = 0; frames < 120 && director->isInTransition(); ++frames) director->step(kFrame);
    }

    // The exercise at a level, once its cross-fade has ended.
    template <class T>
    T* launch(int level)
    {
        show<T>(level);
        waitForCrossFade();
        return running<T>();
    }

    // Lets a finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    // The wider screen (20:9) of the screen cases.
    void wide() { ScreenCase{"en", 2400}.apply(*director); }

    bool dispatchOn() const { return director->getEventDispatcher().isEnabled(); }

    bool positiveVoicePlayed() const { return anyEffectOf({"bien_hecho", "correcto", "muy_bien"}); }
    bool negativeVoicePlayed() const { return anyEffectOf({"intentelo_de_nuevo", "pruebe_otra_vez"}); }
    bool successSoundPlayed() const { return effectPlayed(framework::ui::kSuccessSound); }
    bool failSoundPlayed() const { return effectPlayed(framework::ui::kFailSound); }

    // Replaces an asset of the folder for this test (the generated one is
    // only linked in).
    void writeAsset(const std::string& file, const std::string& text)
    {
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << text;
    }

    bool logged(const std::string& part) const { return loggedCount(part) > 0; }
    int loggedCount(const std::string& part) const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // Plays a planning through the session scene the test has set, each
    // exercise answered rightly the moment an answer is due, until the
    // session ends; returns what `kind` makes of each exercise as it comes in
    // (its cross-fade over). `everyFrame` may add input of its own.
    std::vector<std::string> playPlanning(const std::string& planning,
                                          const std::function<std::string(framework::GenericTest*)>& kind,
                                          const std::function<void(framework::GenericTest*, int)>& everyFrame = nullptr)
    {
        resetContext();
        host.planning = planning;
        framework::SceneFlow::showSessionScene();
        std::vector<std::string> kinds;
        bool inExercise = false;
        for (int frame = 0; frame < 60 * 1200 && !director->isEnded(); ++frame) {
            framework::GenericTest* t = director->isInTransition() ? nullptr : running<framework::GenericTest>();
            if (t && !inExercise) kinds.push_back(kind(t));
            inExercise = t != nullptr;
            if (t && everyFrame) everyFrame(t, frame);
            if (t) {
                if (auto a = t->dueAnswer()) director->queueTap(a->at);
            }
            director->step(kFrame);
        }
        return kinds;
    }

    // One report per exercise of a session, in order: its ID and level, its
    // number in the session and a full score.
    void expectFullScores(const std::vector<int>& ids, const std::vector<int>& levels) const
    {
        ASSERT_EQ(host.reports.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE("report " + std::to_string(i));
            auto d = parse(host.reports[i]);
            EXPECT_EQ(d["exerciseID"].GetInt(), ids[i]);
            EXPECT_EQ(d["exerciseLevel"].GetInt(), levels[i]);
            EXPECT_EQ(d["numExercise"].GetInt(), static_cast<int>(i) + 1);
            EXPECT_EQ(d["result"].GetInt(), 100);
        }
    }

#ifdef VELKORA_ASSET_DIR
    // Runs `shots` once on each screen case with its texts, handing it the
    // suffix of the files it saves.
    void forEachScreen(const std::function<void(const std::string&)>& shots) { forEachScreen(kScreenCases, shots); }
    void forEachScreen(std::span<const ScreenCase> cases, const std::function<void(const std::string&)>& shots)
    {
        for (const ScreenCase& s : cases) {
            const std::string suffix = s.suffix();
            SCOPED_TRACE(suffix);
            loadTexts(s.language);
            s.apply(*director);
            shots(suffix);
        }
    }
    void shot(const std::string& name, const std::string& suffix) { shoot(name + "-" + suffix + ".png"); }

    // The pause panel over the exercise, saved, and play resumed.
    void pausedShot(framework::GenericTest* t, const std::string& file)
    {
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shoot(file);
        t->menuResumeCallback(nullptr);
        director->advance(0.6);
    }
    void pauseShot(framework::GenericTest* t, const std::string& name, const std::string& suffix)
    {
        pausedShot(t, name + "-" + suffix + ".png");
    }
#endif

    bool haveAssets = false;
    std::vector<std::string> log;

private:
    AreaSetUp setUp_;
    engine::Log::Sink previousSink_;
};

} // namespace testing_support
