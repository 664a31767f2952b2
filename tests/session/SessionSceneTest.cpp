/*
 * Plays whole sessions on a virtual clock, from the planning text to the signal that ends them.
 * The session scene takes the planning from the fake host and launches exercises through
 * AreaLauncher, where an override records the class name and supplies a ProbeTest instead. When a
 * planned exercise ends, the session scene takes over again until the list is used up. Tests
 * therefore alternate between advancing the clock and playing the probe, then look at the launched
 * names, the host's signals and whether the director has ended. The last suite measures the
 * progress panel instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "session/AreaLauncher.h"
#include "session/TestManager.h"
#include "support/ExerciseFixture.h"
#include "support/ProbeTest.h"
#include "support/ScreenBoxes.h"

using namespace engine;
using host::ContextManager;
using session::AreaLauncher;
using session::TestManager;

namespace {

// Every launcher line that names a class launches the probe exercise; the
// test sees which class was asked for.
class SessionSceneTest : public testing_support::ExerciseFixture {
protected:
    void SetUp() override
    {
        ExerciseFixture::SetUp();
        // With a single iteration, one score and one nextIteration in finishExercise are enough to
        // end the probe.
        ProbeTest::configuredIterations = 1;
        AreaLauncher::setFactoryOverride([this](const session::LaunchCase& c) -> Ref<Scene> {
            // Recorded before the check for unbuilt classes, so a class that yields no scene still
            // appears among those asked for.
            launched.push_back(c.className);
            if (unbuilt.count(c.className)) return nullptr;
            return framework::GenericTest::createScene<ProbeTest>();
        });
        framework::SceneFlow::setSessionSceneFactory([] { return TestManager::createScene(); });
    }
    void TearDown() override
    {
        // The override is set through a static call and captures this fixture. Left in place, it
        // would write into a destroyed object at the next launch.
        AreaLauncher::setFactoryOverride(nullptr);
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    void start(const std::string& planning)
    {
        // Must be set before the scene is shown, which reads it. Once a planned session is in
        // progress, changing it has no effect.
        host.planning = planning;
        framework::SceneFlow::showSessionScene();
    }

    // Gives null when the first child of the running scene is of another type, so together with
    // exercise() it tells which of the two is on screen.
    TestManager* sessionScene() const
    {
        Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<TestManager*>(s->getChildren()[0].get()) : nullptr;
    }

    // The pointer belongs to the running scene, so tests ask for it anew after the clock has moved
    // on.
    ProbeTest* exercise() const
    {
        Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<ProbeTest*>(s->getChildren()[0].get()) : nullptr;
    }

    // Plays the running probe exercise to its end and waits for what follows.
    void finishExercise()
    {
        ProbeTest* t = exercise();
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_NE(t, nullptr);
        director->advance(1.1);  // the instructions
        t->score(2);
        t->nextIteration();
        director->advance(3.5);  // the report's 2 s, the fade
    }

    // The session scene must be on screen. Only its direct children are searched, and the whole
    // text has to match.
    bool counterShows(const std::string& text) const
    {
        for (auto& child : sessionScene()->getChildren())
            if (auto* l = dynamic_cast<Label*>(child.get()); l && l->getString() == text) return true;
        return false;
    }

    std::vector<std::string> launched;
    // Classes for which the override returns null, as if they could not be built. Fill this before
    // start().
    std::set<std::string> unbuilt;
};

TEST_F(SessionSceneTest, APlannedSessionRunsEachExerciseAndEndsWithTheSignal)
{
    start(R"({"accessType":1,"executionType":1,"planifiedTests":[6,7,8],"planifiedLevels":[2,3,4]})");
    // Without a progress panel the session scene launches by itself within this time.
    director->advance(2.1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(exercise(), nullptr) << "exercise " << i;
        // Levels go with the exercises by position: 2, 3 and 4 for IDs 6, 7 and 8.
        EXPECT_EQ(exercise()->getTestLevel(), 2 + i);
        finishExercise();
        // Not needed after the third exercise: with the list used up, the session ends within the
        // time finishExercise has already waited.
        if (i < 2) director->advance(2.1);
    }
    EXPECT_EQ(launched, (std::vector<std::string>{"Atention1Test", "Atention2Test", "Atention4Test"}));
    EXPECT_EQ(host.reports.size(), 3u);
    EXPECT_EQ(host.signals, (std::vector<std::string>{"planningEnds"}));
    EXPECT_TRUE(director->isEnded());
}

TEST_F(SessionSceneTest, AResumedPlanningShowsItsProgressAndStartsWithTheNextExercise)
{
    start(R"({"accessType":1,"showProgress":true,"executionType":0,"planifiedTests":[6,7,8,9,1],"executedTests":2})");
    ASSERT_NE(sessionScene(), nullptr);
    EXPECT_TRUE(sessionScene()->isProgressShown());
    EXPECT_TRUE(counterShows("2/5"));
    director->advance(5.0);
    EXPECT_TRUE(launched.empty()) << "the panel waits for the user";
    // The launch happens inside the callback, so the name is there without advancing the clock.
    // Two of five are done, so the third entry, ID 8, comes next although random order was asked
    // for.
    sessionScene()->menuContinueCallback(nullptr);
    EXPECT_EQ(launched, (std::vector<std::string>{"Atention4Test"}));
}

TEST_F(SessionSceneTest, NoProgressBeforeTheFirstExerciseAndThePlanningIsReadOnce)
{
    int reads = 0;
    host.planning = R"({"accessType":1,"showProgress":true,"executionType":1,"planifiedTests":[6,7]})";
    struct CountingHost : testing_support::FakeHost {};
    start(host.planning);
    // Nothing has been done yet, so the panel is left out even though showProgress is true, and
    // the exercise starts without a touch.
    EXPECT_FALSE(sessionScene()->isProgressShown());
    director->advance(2.1);
    host.planning = R"({"accessType":1,"planifiedTests":[1]})";  // must not be read again
    finishExercise();
    ASSERT_NE(sessionScene(), nullptr);
    EXPECT_TRUE(sessionScene()->isProgressShown());
    EXPECT_TRUE(counterShows("1/2"));
    (void)reads;
    // Reading the replaced text would have made this 1.
    EXPECT_EQ(ContextManager::getTotalPlanifiedTest(), 2);
}

TEST_F(SessionSceneTest, AFreeExerciseRunsOnceAndEnds)
{
    start(R"({"accessType":0,"planifiedTests":[9],"planifiedLevels":[5]})");
    director->advance(2.1);
    ASSERT_NE(exercise(), nullptr);
    // ID 9 stands for number 3 of its area. A free exercise ends with a signal of its own, not the
    // one for a planning.
    EXPECT_EQ(ContextManager::getSelectedTest(), 3);
    finishExercise();
    EXPECT_EQ(host.signals, (std::vector<std::string>{"freeTestEnds"}));
}

struct BadPlanning {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* planning;
    std::vector<std::string> unbuilt;
    std::vector<std::string> launched;  // classes asked for, in order
    const char* signal;
};

// GoogleTest finds this function through the type's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const BadPlanning& c, std::ostream* os) { *os << c.name; }


class BadPlanningTest : public SessionSceneTest, public ::testing::WithParamInterface<BadPlanning> {};

TEST_P(BadPlanningTest, EndsAsStatedWithoutHanging)
{
    const auto& c = GetParam();
    // Has to come before start(), since the override looks the names up at launch.
    unbuilt.insert(c.unbuilt.begin(), c.unbuilt.end());
    start(c.planning);
    director->advance(2.1);
    // Whatever launched is played to its end.
    for (int guard = 0; guard < 5 && exercise(); ++guard) {
        // No case expects more than two launches, so a limit of five still lets surplus ones show
        // up in the list, while a session that never ends cannot hang the test.
        finishExercise();
        director->advance(2.1);
    }
    EXPECT_EQ(launched, c.launched);
    EXPECT_EQ(host.signals, (std::vector<std::string>{c.signal}));
    EXPECT_TRUE(director->isEnded()) << "the session scene never stays on screen";
}

// IDs -1, 85, 99 and 300 are outside the catalogue; 71 and 74 are in it without a class. Text that
// cannot be parsed reads as free access to entry 0, here ID 0. An executedTests of -5 is held to
// 0, so both exercises run. 9 is held to 2 and then raised to 3, which wraps to entry (3 - 1) % 2
// = 0, and ID 6 runs once. The largest int must be held before it is raised, or the addition would
// overflow.
const BadPlanning kBadPlannings[] = {
    {"empty_planned_list", R"({"accessType":1,"planifiedTests":[]})", {}, {}, "planningEnds"},
    {"out_of_range_ids_are_skipped", R"({"accessType":1,"executionType":1,"planifiedTests":[-1,6,85]})", {},
     {"Atention1Test"}, "planningEnds"},
    {"numbers_without_a_class", R"({"accessType":1,"executionType":1,"planifiedTests":[71,74]})", {}, {},
     "planningEnds"},
    {"class_not_built", R"({"accessType":1,"executionType":1,"planifiedTests":[10,7]})", {"ExecFuncs1Test"},
     {"ExecFuncs1Test", "Atention2Test"}, "planningEnds"},
    {"nothing_runs_with_session_time", R"({"accessType":1,"planningTime":600,"planifiedTests":[71,74,99]})", {},
     {}, "planningEnds"},
    {"free_unknown_id", R"({"accessType":0,"planifiedTests":[300]})", {}, {}, "freeTestEnds"},
    {"free_without_a_class", R"({"accessType":0,"planifiedTests":[71]})", {}, {}, "freeTestEnds"},
    {"unparsable_reads_as_exercise_zero", "{oops", {}, {"Atention3Test"}, "freeTestEnds"},
    // The count of exercises done is held to the list: not seven runs of two.
    {"executed_below_zero", R"({"accessType":1,"executionType":1,"planifiedTests":[6,7],"executedTests":-5})", {},
     {"Atention1Test", "Atention2Test"}, "planningEnds"},
    {"executed_past_the_list", R"({"accessType":1,"executionType":1,"planifiedTests":[6,7],"executedTests":9})",
     {}, {"Atention1Test"}, "planningEnds"},
    {"executed_at_int_max",
     R"({"accessType":1,"executionType":1,"planifiedTests":[6,7],"executedTests":2147483647})", {},
     {"Atention1Test"}, "planningEnds"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadPlanningTest, ::testing::ValuesIn(kBadPlannings),
                         [](const auto& info) { return std::string(info.param.name); });

// The progress panel with the longest texts there are: each language's, and
// a fixture far longer than any translation (a word too long for a line
// among them). Every caption stays inside its own button, the buttons stay
// apart, a touch on "continue later" is taken by it; the screens are saved
// as session-progress-<texts>.png for a look.
class ProgressPanelTextTest : public SessionSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgressPanelTextTest, CaptionsFitTheirButtons)
{
    if (!director->getAssetFiles().isFileExist("UICommons.plist")) GTEST_SKIP() << "no generated assets";
    const std::string texts = GetParam();
    if (texts == "long") {
        host.texts["progress"] = "Your progress in today's session so far, exercise by exercise, as your therapist "
                                 "planned it for you this week";
        host.texts["continue_now"] = "Continue right now with the next exercise of the session, without a pause "
                                     "and without waiting for anybody to come back first";
        host.texts["continue_later"] = "Weitermachen-spaeter-mit-der-naechsten-Uebung-der-heutigen-Sitzung";
    } else {
        loadTexts(texts.c_str());
    }
    // One exercise counts as done, because the panel does not appear before the first.
    start(R"({"accessType":1,"showProgress":true,"executionType":1,"planifiedTests":[6,7,8],"executedTests":1})");
    director->advance(0.1);
    ASSERT_TRUE(sessionScene() && sessionScene()->isProgressShown());

    Menu* menu = nullptr;
    Label* progress = nullptr;
    for (auto& child : sessionScene()->getChildren()) {
        if (auto* m = dynamic_cast<Menu*>(child.get())) menu = m;
        if (auto* l = dynamic_cast<Label*>(child.get()); l && l->getString() == host.texts["progress"]) progress = l;
    }
    ASSERT_TRUE(menu && progress);
    std::vector<MenuItemLabel*> buttons;
    for (auto& child : menu->getChildren())
        if (auto* b = dynamic_cast<MenuItemLabel*>(child.get())) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    const Rect screen{{0, 0}, director->getVisibleSize()};
    // The buttons are told apart by their order in the menu: "continue now" first, "continue
    // later" second.
    const Rect now = testing_support::screenBox(*buttons[0]), later = testing_support::screenBox(*buttons[1]);
    EXPECT_FALSE(now.intersectsRect(later));
    for (MenuItemLabel* b : buttons) {
        const auto* caption = dynamic_cast<Label*>(b->getLabel());
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(testing_support::holds(testing_support::screenBox(*b), testing_support::screenTextBox(*caption)))
            << caption->getString();
        EXPECT_TRUE(testing_support::holds(screen, testing_support::screenBox(*b)));
    }
    EXPECT_TRUE(testing_support::holds(screen, testing_support::screenTextBox(*progress)));
    shoot("session-progress-" + texts + ".png");

    // Taps the middle of the button instead of calling its callback, so its place on screen and
    // the touch handling are tested as well. The queued tap takes effect as the clock advances.
    director->queueTap({later.getMidX(), later.getMidY()});
    director->advance(0.1);
    EXPECT_TRUE(director->isEnded()) << "the touch went to continue later";
    EXPECT_TRUE(launched.empty());
}

// Each value names the texts to load and goes into the screenshot's file name; "long" is no
// language but selects the texts written in the test.
INSTANTIATE_TEST_SUITE_P(Texts, ProgressPanelTextTest, ::testing::Values("en", "es", "long"));

} // namespace
