/*
 * Runs exercise 1 the way the host starts it and also saves pictures of boards in progress. The
 * session test goes from a planning text through the session scene to the exercise, plays it
 * without a mistake and checks the report, the new level and the end signal. That run ends the
 * director, so a new one is built for each level. The picture tests launch a level directly, with
 * a seed that gives a suitable operation, and fill in only part of the board.
 */
#include "Calculation1Fixture.h"

#include "engine/audio/VirtualAudio.h"
#include "session/TestManager.h"

using namespace engine;
using exercises::ColumnOperation;

namespace {

// Exercise ID 1 through the session scene and the calculation launcher, as
// the host starts it, played to its report at every level.
class Calculation1SessionTest : public Calculation1Fixture {
protected:
    // Replaces the director and sets up again what the new one needs: sizes, asset path and audio.
    // Nodes of the old director must not be used afterwards, so the test pointer has to be looked
    // up again.
    void freshDirector()
    {
        // Without this reset, the assignment below would build the new director while the old one
        // still exists.
        director.reset();
        director = std::make_unique<Director>();
        director->setFrameSize({1920, 1080});
        director->setDesignResolutionSize({1920, 1080});
        director->getAssetFiles().setSearchPath(assets.string());
        audio = std::make_shared<VirtualAudio>();
        director->setService<Audio>(audio);
    }
};

TEST_F(Calculation1SessionTest, ExerciseOneRunsToItsReportAtEveryLevel)
{
    framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        testing_support::resetContext();
        host.reports.clear();
        host.signals.clear();
        freshDirector();
        // A fixed seed per level makes the operations the same on each run.
        director->getRand48().seed48(level);
        // For level 3 the text ends in "planifiedLevels":[3]}, next to the single exercise ID 1.
        host.planning = R"({"accessType":0,"planifiedTests":[1],"planifiedLevels":[)" + std::to_string(level) + "]}";
        framework::SceneFlow::showSessionScene();
        director->advance(3.2);  // the launch delay and the cross-fade
        Scene* running = director->getRunningScene();
        // The exercise is expected as the first child of the scene. No scene, no child or a child
        // of another type all give null, which the assertion below catches before anything is
        // played.
        test = running && !running->getChildren().empty()
                   ? dynamic_cast<Calculation1Test*>(running->getChildren()[0].get())
                   : nullptr;
        ASSERT_NE(test, nullptr) << "the calculation launcher shows Calculation1Test";
        EXPECT_EQ(test->getTestLevel(), level);
        playPerfectly();
        ASSERT_TRUE(test->isFinished());
        ASSERT_EQ(host.reports.size(), 1u);
        auto r = report();
        EXPECT_EQ(r["exerciseID"].GetInt(), 1);
        EXPECT_EQ(r["exerciseLevel"].GetInt(), level);
        EXPECT_EQ(r["result"].GetInt(), 100);
        // Levels are looked up by exercise ID. Level 1 becomes 2, and level 10 stays at 10.
        EXPECT_EQ(host.levels[1], std::min(level + 1, 10)) << "100 moves one level up";
        director->advance(2.5);
        EXPECT_EQ(host.signals, (std::vector<std::string>{"freeTestEnds"}));
        EXPECT_TRUE(director->isEnded());
    }
}

// Boards as a person sees them, saved for review.
class Calculation1ScreensTest : public Calculation1Fixture {
protected:
    void writeScratch(size_t index, int digit)
    {
        // A failed assertion leaves only this helper, and the calling test goes on without the
        // digit.
        ASSERT_LT(index, test->getScratchCells().size());
        drag(digit, Calculation1Test::worldCentre(test->getScratchCells()[index]));
    }
    // The units digits first, the last `wrong` answered wrong.
    void answer(int count, int wrong = 0)
    {
        // With count 3 and wrong 1, the digits at 0 and 1 are right and the one at 2 is off by
        // one. A count above the number of targets stops at the last target.
        auto targets = resultTargets();
        for (int i = 0; i < count && i < static_cast<int>(targets.size()); ++i)
            drag(i >= count - wrong ? (targets[i].digit + 1) % 10 : targets[i].digit, targets[i].at);
    }
};

TEST_F(Calculation1ScreensTest, AdditionWithCarries)
{
    loadTexts();
    // Asks for a five-digit sum whose units carry, such as 8 + 7 = 15, so that the digit written
    // in the scratch cell has a reason to be there.
    launch(5, seedFor(5, [](const ColumnOperation& o) {
        return o.op == '+' && o.result >= 10000 && o.first % 10 + o.second % 10 >= 10;
    }));
    startPlaying();
    answer(3, 1);
    writeScratch(1, 1);
    // Leaves time for the wrong digit to flip and show the right one.
    director->advance(1.5);
    // A tile on its way.
    director->queueTouch(TouchPhase::Began, keyAt(6));
    director->step(kFrame);
    director->queueTouch(TouchPhase::Moved, keyAt(6) + Vec2{-250, 120});
    // The touch is not ended, so the tile is still under the finger in the picture.
    director->advance(0.5);
    shoot("calculation1-addition.png");
}

TEST_F(Calculation1ScreensTest, LongMultiplication)
{
    loadTexts();
    launch(8, seedFor(8, [](const ColumnOperation& o) { return o.op == 'x' && o.result >= 100000; }));
    startPlaying();
    // The scratch indexes below are chosen for a board six columns wide; with another width the
    // digits would land in other places.
    ASSERT_EQ(test->getLayout().columns(), 6);
    writeScratch(4, 3);
    writeScratch(5, 7);
    writeScratch(11, 2);
    answer(2);
    director->advance(1.0);
    shoot("calculation1-multiplication.png");
}

TEST_F(Calculation1ScreensTest, LargestDivision)
{
    loadTexts();
    launch(10, seedFor(10, [](const ColumnOperation& o) { return o.first >= 10000 && o.result >= 10; }));
    startPlaying();
    // Pins the board to 40 cells, so the picture keeps showing the size it is meant to show.
    ASSERT_EQ(test->getLayout().columns() * test->getLayout().rows(), 40);
    writeScratch(0, 4);
    answer(1);
    director->advance(1.0);
    shoot("calculation1-division.png");
}

} // namespace
