#pragma once

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "engine/audio/VirtualAudio.h"
#include "engine/platform/Screenshot.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/FakeHost.h"

namespace testing_support {

// Puts the process-wide session context back to its first-use values.
inline void resetContext()
{
    using host::ContextManager;
    ContextManager::setTestLevel(1);
    ContextManager::setAlphabet("");
    ContextManager::setNumTestExecuted(0);
    ContextManager::setPlanningDeviceID(0);
    ContextManager::setUserDeviceID(0);
    ContextManager::setPlanningID(0);
    ContextManager::setUserID(0);
    ContextManager::setTotalPlanifiedTest(0);
    ContextManager::setExecutionType(0);
    ContextManager::setSelfAdministratedTime(0);
    ContextManager::setSelectedArea(0);
    ContextManager::setSelectedTest(0);
    ContextManager::setSessionTimeRemain(0);
    ContextManager::setShowProgress(false);
    ContextManager::setAdvancedPlanifiedAccess(false);
    ContextManager::setPlanifiedAccess(false);
    ContextManager::setSessionInProgress(false);
    ContextManager::getPlanifiedTests().fill(0);
    ContextManager::getPlanifiedLevels().fill(0);
}

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

// A mono 16-bit WAV of the given length, for voices played from files.
inline void writeWav(const std::filesystem::path& path, double seconds)
{
    const uint32_t rate = 8000;
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t data = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 40) * 400));
}

// A director on the virtual clock with the design resolution, an asset
// folder of its own (the generated assets linked in when they exist), the
// virtual audio back end and a fake host.
class ExerciseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        assets = std::filesystem::temp_directory_path() /
                 ("velkora-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
#ifdef VELKORA_ASSET_DIR
        std::filesystem::path generated = VELKORA_ASSET_DIR;
        if (std::filesystem::exists(generated))
            for (auto& entry : std::filesystem::directory_iterator(generated))
                std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
#endif
        director = std::make_unique<engine::Director>();
        director->setFrameSize({1920, 1080});
        director->setDesignResolutionSize({1920, 1080});
        director->getAssetFiles().setSearchPath(assets.string());
        director->getRand48().seed48(7);
        audio = std::make_shared<engine::VirtualAudio>();
        director->setService<engine::Audio>(audio);
    }

    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        director.reset();
        std::filesystem::remove_all(assets);
    }

    // A planned session with exercises still to come: a finished exercise
    // hands over to an empty session scene instead of ending the loop, so
    // one test can play several exercises in a row.
    void continueAfterEachExercise()
    {
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        host::ContextManager::setPlanifiedAccess(true);
        host::ContextManager::setNumTestExecuted(1);
        host::ContextManager::setTotalPlanifiedTest(1000);
    }

    // One key pressed and released, and the frame that delivers it.
    void press(engine::KeyCode key)
    {
        director->queueKey(key, true);
        director->queueKey(key, false);
        director->step(1.0f / 60);
    }

    // Past the key lock-out.
    void settle() { director->advance(0.12); }

    // A key, and time past the key lock-out so the next key counts.
    void key(engine::KeyCode k)
    {
        press(k);
        director->advance(0.15);
    }

    // A tap and the frame that delivers it.
    void tap(engine::Vec2 p)
    {
        director->queueTap(p);
        director->step(1.0f / 60);
    }

    // Down at `from`, a few moves, up at `to`: a frame for each.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4)
    {
        director->queueTouch(engine::TouchPhase::Began, from);
        director->step(1.0f / 60);
        for (int i = 1; i <= moves; ++i) {
            director->queueTouch(engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            director->step(1.0f / 60);
        }
        director->queueTouch(engine::TouchPhase::Ended, to);
        director->step(1.0f / 60);
    }

    // Steps frame by frame until `done` holds; false when `limit` seconds pass first.
    bool waitFor(const std::function<bool()>& done, double limit = 60)
    {
        for (double waited = 0; waited < limit; waited += 1.0 / 60) {
            if (done()) return true;
            director->step(1.0f / 60);
        }
        return done();
    }

    // The exercise of the running scene, or null.
    template <class T>
    T* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    // The report of the exercise that finished last, parsed.
    rapidjson::Document report() const { return parse(host.reports.empty() ? "{}" : host.reports.back()); }

    // Whether an effect with this path was started since the calls were cleared.
    bool effectPlayed(const std::string& path) const
    {
        for (auto& c : audio->calls())
            if (c.kind == engine::VirtualAudio::CallKind::PlayEffect && c.path == path) return true;
        return false;
    }
    // Whether the host's text of one of these keys was played as an effect.
    bool anyEffectOf(std::initializer_list<const char*> keys) const
    {
        for (const char* k : keys) {
            auto it = host.texts.find(k);
            if (it != host.texts.end() && effectPlayed(it->second)) return true;
        }
        return false;
    }

#ifdef VELKORA_ASSET_DIR
    // Saves what the director shows as build/<preset>/screens/<file>, for
    // review by eye.
    void shoot(const std::string& file)
    {
        const auto out = std::filesystem::path(VELKORA_ASSET_DIR).parent_path() / "screens";
        std::filesystem::create_directories(out);
        ASSERT_TRUE(engine::Screenshot::save(*director, (out / file).string())) << file;
    }

    // The product's texts of one language in the fake host, for screens a
    // person looks at.
    void loadTexts(const char* language = "en")
    {
        std::ifstream in(std::filesystem::path(VELKORA_ASSET_DIR) / "texts" / (std::string(language) + ".json"));
        std::stringstream s;
        s << in.rdbuf();
        rapidjson::Document d;
        d.Parse(s.str().c_str());
        if (!d.IsObject()) return;
        for (auto it = d.MemberBegin(); it != d.MemberEnd(); ++it)
            if (it->value.IsString()) host.texts[it->name.GetString()] = it->value.GetString();
    }
#endif

    std::filesystem::path assets;
    FakeHost host;
    std::unique_ptr<engine::Director> director;
    std::shared_ptr<engine::VirtualAudio> audio;
};

} // namespace testing_support
