// Every built exercise names its right answer, and a player that always gives
// it scores the best the exercise's scoring allows, with no fail and no
// omission. New exercises join this table by being built.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/common/Autoplay.h"
#include "app/common/ExerciseInfo.h"
#include "engine/Scene.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "session/TestManager.h"
#include "support/ExerciseFixture.h"

namespace {

// Exercises whose scoring cannot reach 100 even when every answer is right,
// and why. Every other built exercise must reach 100.
struct Best {
    int exerciseId;
    int result;
};
// Standard C++ has no empty arrays, so the row for id 0 holds the place until a real exception is
// added.
constexpr Best kBestBelow100[] = {
    {0, 0},  // (none yet)
};

int bestResult(int id)
{
    for (const Best& b : kBestBelow100)
        if (b.exerciseId == id) return b.result;
    return 100;
}

// Runs while the tests are being registered, before any fixture is set up, so it may use only the
// static exercise table. Ids without an entry are skipped, as are entries that are not built.
std::vector<int> builtIds()
{
    std::vector<int> ids;
    for (int id = app::ExerciseInfo::kFirstId; id <= app::ExerciseInfo::kLastId; ++id)
        if (auto info = app::ExerciseInfo::of(id); info && info->built) ids.push_back(id);
    return ids;
}

// The planning the host would send for a single exercise. The two lists run in parallel, one level
// for each test: freePlanning(6, 5) gives planifiedTests [6] and planifiedLevels [5].
std::string freePlanning(int id, int level)
{
    return "{\"accessType\":0,\"idUser\":3,\"idPlanning\":0,\"planifiedTests\":[" + std::to_string(id) +
           "],\"planifiedLevels\":[" + std::to_string(level) + "],\"planningTime\":0}";
}

// ExerciseFixture already brings the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class AnswerHookTest : public testing_support::ExerciseFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ExerciseFixture::SetUp();
        loadTexts();
        framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    }
    void TearDown() override
    {
        // The factory is kept by SceneFlow, outside this fixture, and would otherwise stay set for
        // later tests in the same process.
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    // The exercise on screen, or null when there is no scene, the scene is empty, a transition is
    // running or its first child is not an exercise. Null is normal between scenes. The scene owns
    // the object, so fetch the pointer again each frame and do not keep it across scene changes.
    framework::GenericTest* running() const
    {
        engine::Scene* s = director->getRunningScene();
        if (!s || s->getChildren().empty() || director->isInTransition()) return nullptr;
        return dynamic_cast<framework::GenericTest*>(s->getChildren()[0].get());
    }

    // Plays one free exercise under the player; the report, or empty when
    // none came within an hour of the virtual clock.
    std::string play(int id, int level, double skill, long seed)
    {
        // The loop below stops at the first report, so one left from an earlier play would end
        // this run before it began.
        host.reports.clear();
        host.planning = freePlanning(id, level);
        // Planning and seeds are set before the session scene is shown, so that what it reads and
        // draws at its start already depends on them.
        director->getRand48().seed48(seed);
        // Both generators, as a run seeds them.
        director->getUniformRandom().seed(static_cast<uint32_t>(seed));
        framework::SceneFlow::showSessionScene();
        app::Autoplay player(skill, seed);
        const float dt = 1.0f / 60;
        for (int frame = 0; frame < 60 * 3600 && host.reports.empty(); ++frame) {
            // Iteration 0 is the instructions. The check is an EXPECT because a fatal ASSERT
            // returns without a value and cannot be used in a function that returns a string.
            if (framework::GenericTest* t = running(); t && t->getCurrentIteration() == 0) {
                EXPECT_FALSE(t->dueAnswer()) << "an answer during the instructions";
            }
            // The player acts before the step, so its input is there for that same frame.
            player.beforeFrame(*director);
            director->step(dt);
        }
        return host.reports.empty() ? std::string() : host.reports.front();
    }
};

TEST_P(AnswerHookTest, ARightAnswerEveryTimeScoresTheBestWithNoFailOrOmission)
{
    const int id = GetParam();
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("exercise " + std::to_string(id) + " at level " + std::to_string(level));
        const std::string report = play(id, level, 1.0, 11);
        ASSERT_FALSE(report.empty()) << "no report";
        rapidjson::Document d;
        d.Parse(report.c_str());
        EXPECT_EQ(d["result"].GetInt(), bestResult(id)) << report;
        EXPECT_EQ(d["rawFails"].GetInt(), 0) << report;
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0) << report;
        // Without this, a run in which nothing was ever answered could pass the two checks for
        // zero.
        EXPECT_GT(d["rawHits"].GetInt(), 0) << report;
    }
}

TEST_P(AnswerHookTest, WithoutSkillNothingIsAnsweredAndTheExerciseStillEnds)
{
    const int id = GetParam();
    const std::string report = play(id, 5, 0.0, 11);
    ASSERT_FALSE(report.empty()) << "no report";
    rapidjson::Document d;
    d.Parse(report.c_str());
    EXPECT_EQ(d["rawHits"].GetInt(), 0) << report;
    // Letting an answer go by must not count as a wrong answer. The omissions are left unchecked
    // here.
    EXPECT_EQ(d["rawFails"].GetInt(), 0) << report;
}

TEST_P(AnswerHookTest, TheSameSeedAndSkillGiveTheSameReport)
{
    const int id = GetParam();
    const std::string first = play(id, 3, 0.6, 5);
    // The second run starts at a later clock time, so equal reports also show that they do not
    // depend on when the exercise began.
    director->advance(3.5);
    const std::string second = play(id, 3, 0.6, 5);
    // Two runs that both gave no report would compare equal, hence this check first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_P(AnswerHookTest, NothingIsDueUnderThePausePanel)
{
    const int id = GetParam();
    host.planning = freePlanning(id, 5);
    framework::SceneFlow::showSessionScene();
    app::Autoplay player(1.0, 2);
    framework::GenericTest* t = nullptr;
    // Play on until an answer is due, then pause.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        player.beforeFrame(*director);
        director->step(1.0f / 60);
        t = running();
        // Leaves the loop right after the step, before the player's next turn, so the due answer
        // is still open when the pause comes. The limit of 36000 frames is ten minutes of the
        // virtual clock.
        if (t && t->dueAnswer()) break;
    }
    ASSERT_TRUE(t && t->dueAnswer()) << "no answer came due";
    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    EXPECT_FALSE(t->dueAnswer());
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    EXPECT_FALSE(t->isPaused());
}

// The suffix names the exercise in the test's name, for instance ID6, so a failure points at it
// directly. The ids are distinct, as gtest requires of these names.
INSTANTIATE_TEST_SUITE_P(BuiltExercises, AnswerHookTest, ::testing::ValuesIn(builtIds()),
                         [](const ::testing::TestParamInfo<int>& info) { return "ID" + std::to_string(info.param); });

} // namespace
