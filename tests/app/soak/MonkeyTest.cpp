// The soak's monkey on a real exercise (the letter grid), on the virtual
// clock: it plays, it pauses, and it always leaves the pause panel by
// "continue", never by its exit.
#include <gtest/gtest.h>

#include "app/soak/Monkey.h"
#include "engine/Scene.h"
#include "exercises/attention/Atention1Test.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace {

using app::Monkey;
using engine::KeyCode;

// The letter grid with its pause panel's buttons in view.
class Letters : public exercises::Atention1Test {
public:
    static engine::Rect worldBox(const engine::Node& n)
    {
        const engine::Vec2 a = n.convertToWorldSpace({0, 0});
        const engine::Vec2 b = n.convertToWorldSpace(n.getContentSize().toVec2());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    engine::Rect exitBox() const { return worldBox(*exitButton); }
    engine::Rect resumeBox() const { return worldBox(*resumeButton); }
    engine::Rect textBox() const { return worldBox(*pauseTextLabel); }
};

class MonkeyTest : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        // Exercises to come after each one: the loop goes on.
        continueAfterEachExercise();
    }

    Letters* start()
    {
        director->runWithScene(framework::GenericTest::createScene<Letters>());
        director->step(kFrame);
        return dynamic_cast<Letters*>(Monkey::runningTest(*director));
    }

    void key(KeyCode k)
    {
        director->queueKey(k, true);
        director->queueKey(k, false);
        director->step(kFrame);
    }
};

TEST_F(MonkeyTest, TheBandItTouchesWhilePausedLiesAboveThePanel)
{
    Letters* test = start();
    ASSERT_NE(test, nullptr);
    director->advance(3);
    key(KeyCode::Back);
    ASSERT_TRUE(test->isPaused());
    director->advance(1);  // the panel has grown to its size
    const float band = Monkey::kVeilBand * director->getVisibleSize().height;
    for (const engine::Rect& box : {test->exitBox(), test->resumeBox(), test->textBox()}) {
        EXPECT_GT(box.size.width, 0);
        EXPECT_LT(box.getMaxY(), band);
    }
}

TEST_F(MonkeyTest, ItLeavesThePausePanelByContinueAndNeverByExit)
{
    Monkey monkey(11);
    const float band = Monkey::kVeilBand * director->getVisibleSize().height;
    int played = 0, forcedPauses = 0;
    for (int round = 0; round < 8; ++round) {
        Letters* test = start();
        ASSERT_NE(test, nullptr);
        bool forced = false;
        for (int frame = 0; frame < 60 * 600 && !test->isFinished(); ++frame) {
            // Once the grid is up, the pause panel is opened with its exit
            // focused: the worst place to leave the monkey.
            if (!forced && test->isGridShown() && !test->isPaused()) {
                key(KeyCode::Back);
                key(KeyCode::Left);
                ASSERT_EQ(test->getKeySelection(), 0);
                forced = true;
                ++forcedPauses;
            }
            std::optional<Monkey::Input> in = monkey.next(*director);
            if (in && test->isPaused()) {
                const bool enter = in->kind == Monkey::Input::Kind::Key &&
                                   (in->key == KeyCode::Enter || in->key == KeyCode::DpadCenter);
                if (enter) {
                    EXPECT_NE(test->getKeySelection(), 0) << "Enter on the exit";
                }
                if (in->kind == Monkey::Input::Kind::Tap) {
                    EXPECT_GE(in->point.y, band);
                }
            }
            if (in) Monkey::deliver(*director, *in);
            director->step(kFrame);
            ASSERT_TRUE(host.signals.empty()) << "the session was left at frame " << frame << " of round " << round;
        }
        ASSERT_TRUE(test->isFinished()) << "round " << round << " never ended";
        ++played;
        ASSERT_EQ(host.reports.size(), static_cast<size_t>(played));
        director->advance(4);  // the report's 2 s, the cross-fade to the next scene
    }
    EXPECT_EQ(forcedPauses, 8);
    // Its own pauses besides the forced ones.
    EXPECT_GT(monkey.stats().pauses, forcedPauses);
    EXPECT_GT(monkey.stats().taps, 0);
    EXPECT_GT(monkey.stats().keys, 0);
}

TEST_F(MonkeyTest, ItLeavesAloneWhatIsNotAnExercise)
{
    // The session scene (its progress panel's "later" would end a session
    // without a word) and the cross-fade into an exercise are not its to touch.
    Monkey monkey(3);
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < 600; ++i) {
        EXPECT_FALSE(monkey.next(*director)) << i;
        director->step(kFrame);
    }
    director->replaceScene(framework::GenericTest::createScene<Letters>(), 1.0f);
    director->step(kFrame);
    ASSERT_TRUE(director->isInTransition());
    while (director->isInTransition()) {
        EXPECT_FALSE(monkey.next(*director));
        director->step(kFrame);
    }
    bool acted = false;
    for (int i = 0; i < 600 && !acted; ++i) {
        acted = monkey.next(*director).has_value();
        director->step(kFrame);
    }
    EXPECT_TRUE(acted);
}

} // namespace
