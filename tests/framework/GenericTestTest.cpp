/*
 * Drives a probe exercise through whole runs in simulated time: instructions, iterations, pause,
 * finish, report and the hand-over to the next scene or the host. A test first sets the host's
 * answers and the probe's static settings, then launches through the scene flow, advances a
 * director and reads back what the host and the probe recorded. The settings and the session state
 * are shared statics, so they must be in place before the launch that reads them. Cases that end
 * their director build a new one each time. The later tests measure labels, a stretched panel and
 * captions against their boxes.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <climits>
#include <rapidjson/document.h>

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"
#include "support/ProbeTest.h"
#include "support/ScreenBoxes.h"

using namespace engine;
using framework::GenericTest;
using host::ContextManager;
using testing_support::ExerciseFixture;

namespace {

class GenericTestTest : public ExerciseFixture {
protected:
    void SetUp() override
    {
        ExerciseFixture::SetUp();
        // The settings are static and would carry over from an earlier test, so each test starts
        // from one iteration and no time limit, which is 0.
        ProbeTest::configuredIterations = 1;
        ProbeTest::configuredTime = 0;
        // An empty scene stands in for the session's own; the tests need only the number of times
        // it was asked for.
        framework::SceneFlow::setSessionSceneFactory([this] {
            ++sessionScenes;
            return Scene::create();
        });
    }
    void TearDown() override
    {
        // The factory captures this fixture, so it is removed before the fixture goes; a later
        // call would reach a destroyed object.
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    // Creating the scene adds the probe to ProbeTest::live, so the last entry is the one just
    // shown. No director is passed in: a test that declares a fresh one gets its probe there. The
    // pointer is borrowed and good only while the scene lives.
    ProbeTest* launch()
    {
        framework::SceneFlow::show(GenericTest::createScene<ProbeTest>());
        return ProbeTest::live.back();
    }

    int sessionScenes = 0;
};

TEST_F(GenericTestTest, WithoutSpeechTheInstructionsEndOneSecondAfterSetUp)
{
    ProbeTest* t = launch();
    // 0.95 s is just short of the one-second wait, and 0.1 s more is just past it.
    director->advance(0.95);
    EXPECT_EQ(t->getCurrentIteration(), 0);
    director->advance(0.1);
    EXPECT_EQ(t->getCurrentIteration(), 1);
    ASSERT_EQ(t->iterationTimes.size(), 1u);
    // Time moves in frames of 1/60 s, so the start may be off by one frame, plus a little for
    // rounding.
    EXPECT_NEAR(t->iterationTimes[0], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(GenericTestTest, SpokenInstructionsHoldTheFirstIterationUntilTheyEnd)
{
    host.texts["Probe_audio1"] = "Touch every red circle";
    host.speechSeconds = 3.3;
    ProbeTest* t = launch();
    // At 3.2 s the 3.3 s speech is still running; the next advance ends at 3.5 s, past the poll
    // that notices the silence.
    director->advance(3.2);
    EXPECT_EQ(t->getCurrentIteration(), 0);
    director->advance(0.3);  // the 0.2 s poll sees the end at 3.4 s
    EXPECT_EQ(t->getCurrentIteration(), 1);
    EXPECT_EQ(host.spoken, (std::vector<std::string>{"Touch every red circle"}));
}

TEST_F(GenericTestTest, WithOneIterationTheSecondCallFinishesAndReportsOnce)
{
    ProbeTest* t = launch();
    director->advance(1.1);
    t->score(1);
    // The first call came by itself when the instructions ended, so this is the second. With one
    // of two targets scored, the report shows 50 for hits and 50 for omissions.
    t->nextIteration();
    EXPECT_TRUE(t->isFinished());
    ASSERT_EQ(host.reports.size(), 1u);
    rapidjson::Document d;
    d.Parse(host.reports[0].c_str());
    EXPECT_EQ(d["exerciseID"].GetInt(), 9);
    EXPECT_EQ(d["result"].GetInt(), 50);
    EXPECT_EQ(d["hits"].GetInt(), 50);
    EXPECT_EQ(d["omissionFails"].GetInt(), 50);
    EXPECT_EQ(d["rawHits"].GetInt(), 1);
    EXPECT_EQ(host.levels[9], 1) << "50 at level 1 against automatic level 1: stays";
    EXPECT_EQ(host.trends[9], 0);
}

TEST_F(GenericTestTest, TheFinishSeesTheIterationsPlayedAndAsksForLevelThenTrend)
{
    ProbeTest::configuredIterations = 3;
    ProbeTest* t = launch();
    director->advance(1.1);
    ASSERT_EQ(t->getCurrentIteration(), 1);
    // Drops the host calls made during the launch, so the list compared below holds only those of
    // the finish.
    host.levelCalls.clear();
    // The first two calls start iterations 2 and 3, and the third finishes. The results are
    // therefore made at 3, and the counter ends at 4.
    for (int i = 0; i < 3; ++i) t->nextIteration();
    ASSERT_TRUE(t->isFinished());
    EXPECT_EQ(t->iterationAtResults, 3) << "the results are made before the finishing call is counted";
    EXPECT_EQ(t->getCurrentIteration(), 4);
    // Both stored values are read before either is written, because the new pair is worked out
    // from the old one.
    EXPECT_EQ(host.levelCalls,
              (std::vector<std::string>{"getAutoLevel 9", "getTrend 9", "setAutoLevel 9", "setTrend 9"}));
}

// A host may keep anything; the rule reads only levels 1 to 10 and trends 0
// and 1 (anything else as the start value 1), and writes back nothing else.
TEST_F(GenericTestTest, AbsurdLevelsAndTrendsOfTheHostAreNotKept)
{
    struct Case {
        int played, stored, trend, hits;  // of two targets
        int level, newTrend;
    };
    // Hits are out of two, so 0, 1 and 2 score 0, 50 and 100. In the first row 50 at level 4 with
    // trend 0 gives level 3. In the last two the level stays at the end of its range, 10 or 1, and
    // only the trend changes.
    const Case cases[] = {
        {4, 4, 0, 1, 3, 0},         // a sound pair: 50 twice in a row, one down
        {4, 1, 7, 1, 4, 1},         // played above, kept trend: 1, not 7
        {10, INT_MAX, 0, 2, 10, 1},  // read as 10: played at it, 100 arms the trend
        {1, INT_MIN, 1, 0, 1, 0},   // read as 1: played at it, 0 disarms the trend
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + ", " + std::to_string(c.trend));
        ContextManager::setTestLevel(c.played);
        host.levels[9] = c.stored;
        host.trends[9] = c.trend;
        Director fresh;  // each finish ends its director
        // A new director starts without the fixture's search path, so it must be set before the
        // launch loads anything.
        fresh.getAssetFiles().setSearchPath(assets.string());
        ProbeTest* t = launch();
        fresh.advance(1.1);
        t->score(c.hits);
        t->nextIteration();
        ASSERT_TRUE(t->isFinished());
        EXPECT_EQ(host.levels[9], c.level);
        EXPECT_EQ(host.trends[9], c.newTrend);
    }
}

TEST_F(GenericTestTest, TheTimeLimitExpiresEachIterationAndStaysSet)
{
    ProbeTest::configuredIterations = 2;
    ProbeTest::configuredTime = 3;
    ProbeTest* t = launch();
    director->advance(1.0);
    ASSERT_EQ(t->getCurrentIteration(), 1);
    // The limit must be exceeded, not just reached, so a limit of 3 s gives 4 s of play. Two such
    // iterations after 1 s of instructions make the total of 9 s checked at the end.
    director->advance(3.0);
    EXPECT_EQ(t->getTimeExpired(), 0) << "3 s are not more than 3 s";
    director->advance(1.0);
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    director->advance(4.0);
    EXPECT_TRUE(t->isFinished());
    // Still 1 after a second expiry: this is a flag that stays set, not a count of expired
    // iterations.
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_FLOAT_EQ(t->getTotalSpentTime(), 9.0f) << "instructions 1 s plus two iterations of 4 s";
}

TEST_F(GenericTestTest, NoTimeLimitBeforeTheFirstIterationOrWithoutALimit)
{
    host.texts["Probe_audio1"] = "long";
    // The speech outlasts the 10 s played here, so no iteration starts and the 2 s limit has
    // nothing to measure.
    host.speechSeconds = 30;
    ProbeTest::configuredTime = 2;
    ProbeTest* t = launch();
    director->advance(10);
    EXPECT_EQ(t->getTimeExpired(), 0);
    EXPECT_EQ(t->getCurrentIteration(), 0);
}

TEST_F(GenericTestTest, AutomaticLevelAndOutOfRangeLevels)
{
    struct Case {
        int contextLevel, stored, expected;
    };
    // With -1 the host's stored level is played, here 7. A level of 14 is held to 10 and -5 to 1,
    // and 4 is played although 9 is stored.
    for (const Case& c : {Case{-1, 7, 7}, Case{0, 1, 1}, Case{14, 1, 10}, Case{-5, 1, 1}, Case{4, 9, 4}}) {
        ContextManager::setTestLevel(c.contextLevel);
        host.levels[9] = c.stored;
        ProbeTest* t = launch();
        EXPECT_EQ(t->getTestLevel(), c.expected) << "context level " << c.contextLevel;
        director->advance(1.2);  // let the fade finish before the next launch
    }
}

TEST_F(GenericTestTest, PausingHoldsTheTimerAndTheExerciseInput)
{
    // A limit far beyond the time played here, so no expiry can change the iteration during the
    // test.
    ProbeTest::configuredTime = 100;
    ProbeTest* t = launch();
    director->advance(1.0);
    director->advance(2.0);
    float before = t->getPlayTime();
    t->menuPauseCallback(nullptr);
    // Queued after the pause began, so neither the tap nor the key may reach the exercise, however
    // long the pause lasts.
    director->queueTap({500, 500});
    director->queueKey(KeyCode::Up, true);
    director->advance(20.0);
    EXPECT_FLOAT_EQ(t->getPlayTime(), before);
    EXPECT_EQ(t->touches, 0);
    EXPECT_EQ(t->keys, 0);

    t->menuResumeCallback(nullptr);
    // Gives the panel time to close before the new tap. The count of exactly one touch afterwards
    // also shows that the tap made during the pause was dropped and not kept for later.
    director->advance(0.6);
    director->queueTap({500, 500});
    director->advance(1.0);
    EXPECT_EQ(t->touches, 1);
    EXPECT_GT(t->getPlayTime(), before);
}

TEST_F(GenericTestTest, PausePanelKeysSelectActivateAndIgnoreBack)
{
    ProbeTest* t = launch();
    director->advance(1.1);
    director->queueKey(KeyCode::Back, true);
    director->advance(0.6);
    ASSERT_TRUE(t->isPaused()) << "the back key opens the pause panel";
    director->queueKey(KeyCode::Back, true);
    // Handled in the same step as the back key, so the selection of 1 also shows that back did not
    // close the panel.
    director->queueKey(KeyCode::DpadRight, true);
    director->step(1.0f / 60);
    EXPECT_EQ(t->getKeySelection(), 1);
    // Activates the selected button, which is continue. Closing the panel puts the selection back
    // to -1, meaning none, and no signal goes to the host because the exercise was not left.
    director->queueKey(KeyCode::Enter, true);
    director->advance(0.6);
    EXPECT_FALSE(t->isPaused()) << "continue";
    EXPECT_EQ(t->getKeySelection(), -1);
    EXPECT_TRUE(host.signals.empty());

    t->setPauseEnabled(false);
    director->queueKey(KeyCode::Back, true);
    director->advance(0.2);
    EXPECT_FALSE(t->isPaused()) << "a disabled pause button ignores the back key";
    EXPECT_LT(t->getPauseButton()->getOpacity(), 128) << "and looks disabled";
    t->setPauseEnabled(true);
    EXPECT_EQ(t->getPauseButton()->getOpacity(), 255);
}

TEST_F(GenericTestTest, ExitSendsTheSignalThatFitsTheSession)
{
    struct Case {
        int executed;
        bool planned;
        const char* signal;
    };
    // In planned access the count of exercises executed decides: 1 gives closeAndExit and 2 gives
    // planningEnds. The case without planned access gives freeTestEnds.
    for (const Case& c : {Case{1, true, "closeAndExit"}, Case{2, true, "planningEnds"}, Case{3, false, "freeTestEnds"}}) {
        host.signals.clear();
        host.reports.clear();
        ContextManager::setNumTestExecuted(c.executed);
        ContextManager::setPlanifiedAccess(c.planned);
        Director fresh;  // exiting ends the loop: each case gets its own
        fresh.getAssetFiles().setSearchPath(assets.string());
        framework::SceneFlow::show(GenericTest::createScene<ProbeTest>());
        ProbeTest* t = ProbeTest::live.back();
        fresh.advance(1.1);
        t->menuPauseCallback(nullptr);
        // Left selects the exit button and the centre key activates it, both within the single
        // step below. That step is enough to send the signal and end the director.
        fresh.queueKey(KeyCode::Left, true);
        fresh.queueKey(KeyCode::DpadCenter, true);
        fresh.step(1.0f / 60);
        EXPECT_EQ(host.signals, (std::vector<std::string>{c.signal}));
        EXPECT_TRUE(fresh.isEnded());
        EXPECT_TRUE(host.reports.empty()) << "no report for the exercise left";
    }
}

TEST_F(GenericTestTest, VoicesFromFilesSentencesAndFeedback)
{
    // A real file of 2 s: the instructions must last as long as the sound does, with no speech
    // from the host involved.
    testing_support::writeWav(assets / "voice.wav", 2.0);
    host.texts["Probe_audio1"] = "voice.wav";
    host.texts["Other"] = "sounds/missing.ogg";
    // Sentences and not file names, so the feedback voice asked for at the end has no file to
    // play.
    host.texts["bien_hecho"] = "Well done";
    host.texts["correcto"] = "Right";
    host.texts["muy_bien"] = "Very good";
    ProbeTest* t = launch();
    EXPECT_TRUE(host.spoken.empty()) << "a file is played, not spoken";
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls().back().path, "voice.wav");
    EXPECT_TRUE(t->isVoicePlaying());
    director->advance(1.9);
    EXPECT_EQ(t->getCurrentIteration(), 0);
    // This makes 2.2 s in all, enough for the poll to notice that the 2 s file has ended.
    director->advance(0.3);
    EXPECT_EQ(t->getCurrentIteration(), 1) << "the poll follows the file's length";

    t->playVoice("Other");
    EXPECT_EQ(host.spoken, (std::vector<std::string>{"sounds/missing.ogg"})) << "a missing file is spoken as it stands";

    // The feedback request still reaches the audio side as one more call, but one marked as not
    // played. Speech stays at the single sentence from before.
    size_t before = audio->calls().size();
    t->launchPositiveVoice();
    ASSERT_EQ(audio->calls().size(), before + 1);
    EXPECT_FALSE(audio->calls().back().played) << "a sentence for a feedback voice plays nothing";
    EXPECT_EQ(host.spoken.size(), 1u) << "and is not spoken";
}

TEST_F(GenericTestTest, SessionTimeDecidesBetweenTheNextExerciseAndTheEnd)
{
    // The time left is remain less spent. 100 - 98.9 leaves 1.1, so the session goes on with 1,
    // the fraction cut off. 100 - 99.5 leaves 0.5, so the session ends and the stored 100 stays as
    // it was.
    struct Case {
        int remain;
        float spent;
        bool next;
        int remainAfter;
    };
    // The largest session time is a float past INT_MAX once the time spent
    // is taken off: it goes on, with the most an int holds left.
    for (const Case& c : {Case{100, 99.5f, false, 100}, Case{100, 98.9f, true, 1}, Case{INT_MAX, 10, true, INT_MAX},
                          Case{INT_MIN, 10, false, INT_MIN}}) {
        host.signals.clear();
        sessionScenes = 0;
        ContextManager::setSessionTimeRemain(c.remain);
        ContextManager::setSessionInProgress(true);
        Director fresh;
        fresh.getAssetFiles().setSearchPath(assets.string());
        framework::SceneFlow::show(GenericTest::createScene<ProbeTest>());
        ProbeTest* t = ProbeTest::live.back();
        fresh.advance(1.1);
        // Replaces the time counted since the launch by the case's own and clears the play time,
        // so that only the numbers in the table decide.
        t->setTotalSpentTime(c.spent);
        t->setPlayTime(0);
        t->nextIteration();
        // 1.9 s and then 0.2 s more fall on either side of the 2 s for which the last screen
        // stays.
        fresh.advance(1.9);
        EXPECT_EQ(sessionScenes, 0) << "the screen stays 2 s";
        fresh.advance(0.2);
        EXPECT_EQ(sessionScenes, c.next ? 1 : 0) << c.spent;
        EXPECT_EQ(ContextManager::isSessionInProgress(), c.next) << c.spent;
        EXPECT_EQ(ContextManager::getSessionTimeRemain(), c.remainAfter) << c.spent;
        EXPECT_EQ(host.signals, c.next ? std::vector<std::string>{} : std::vector<std::string>{"freeTestEnds"});
    }
}

TEST_F(GenericTestTest, FinishingIsLatched)
{
    ProbeTest::configuredIterations = 1;
    ProbeTest* t = launch();
    director->advance(1.1);
    bool lateCall = false;
    // This call and the action below are both pending when the exercise finishes, due after 1 s
    // and 0.5 s. The 1.5 s advanced later would run both, so lateCall staying false shows that
    // finishing cancels them.
    t->scheduleOnce([&](float) { lateCall = true; }, 1.0f, "late");
    t->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { lateCall = true; })}));
    t->menuRightBottomCallback(nullptr);  // the user gives up
    ASSERT_TRUE(t->isFinished());
    int iteration = t->getCurrentIteration();

    t->nextIteration();
    // Presses the same button again after the finish. The count stays at 1, from the giving up
    // above, and no second report is sent.
    t->getRBottomButton()->activate();
    director->queueTap({300, 300});
    director->queueKey(KeyCode::Up, true);
    director->advance(1.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    EXPECT_EQ(t->bottomRightPresses, 1);
    EXPECT_EQ(t->touches, 0);
    EXPECT_EQ(t->keys, 0);
    EXPECT_FALSE(lateCall);
    EXPECT_EQ(host.reports.size(), 1u);

    t->menuPauseCallback(nullptr);
    EXPECT_TRUE(t->isPaused()) << "the pause panel still works";
    director->queueKey(KeyCode::Right, true);
    director->queueKey(KeyCode::Enter, true);
    director->advance(0.6);
    EXPECT_FALSE(t->isPaused());
    // 1.5 s of the closing 2 s had passed before the pause, so one second more reaches the end
    // even if the pause held the clock.
    director->advance(1.0);
    EXPECT_EQ(sessionScenes, 0) << "a free exercise with no session time ends";
    EXPECT_EQ(host.signals, (std::vector<std::string>{"freeTestEnds"}));
}

// A label that is wider than its box.
// The pause panel's description always fits its panel: a long one is shown
// smaller, a short one as it is.
TEST_F(GenericTestTest, APauseTextLongerThanThePanelIsShownSmaller)
{
    ProbeTest* t = launch();
    engine::Label* text = t->getPauseTextLabel();
    ASSERT_NE(text, nullptr);
    t->setPauseText("Touch the circles.");
    // Font size times scale is the size as seen, so the comparison holds whether a long text is
    // shrunk by its font or by its scale.
    const float full = text->getFontSize() * text->getScaleY();
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "Touch each red circle you see before the time runs out. ";
    t->setPauseText(longText);
    EXPECT_LT(text->getFontSize() * text->getScaleY(), full) << "shown smaller";
    EXPECT_LE(text->getTextSize().height * text->getScaleY(), text->getDimensions().height + 0.5f) << "inside its box";
    // Setting a short text after the long one checks that the fit starts again from the full size
    // and not from the shrunk one.
    t->setPauseText("Touch the circles.");
    EXPECT_FLOAT_EQ(text->getFontSize() * text->getScaleY(), full) << "a short text at its own size again";
}

TEST_F(GenericTestTest, FitLabelIntoRect)
{
    auto wide = Label::createWithTTF("A rather long caption", "fonts/Aileron-Bold.otf", 42);
    auto one = Label::createWithTTF("W", "fonts/Aileron-Bold.otf", 200);
    Size ws = wide->getContentSize();
    // Without the font the label has no width, and the ratios below would mean nothing.
    if (ws.width == 0) GTEST_SKIP() << "no font in the asset folder";
    GenericTest::fitLabelIntoRect(wide, {0, 100});
    EXPECT_FLOAT_EQ(wide->getScaleX(), 1.0f) << "a box of width 0 leaves the label";
    // The height of 1000 leaves the width to decide. Half the label's width with a margin of 5
    // percent gives 0.95 × 0.5 = 0.475, used on both axes so the letters keep their shape.
    GenericTest::fitLabelIntoRect(wide, {ws.width / 2, 1000});
    EXPECT_NEAR(wide->getScaleX(), 0.95f * (ws.width / 2) / ws.width, 1e-4);
    EXPECT_FLOAT_EQ(wide->getScaleX(), wide->getScaleY());
    // At font size 200 the letter is far larger than the box, so the scale of 1 comes from the
    // rule for single characters and not from a fit.
    GenericTest::fitLabelIntoRect(one, {10, 10});
    EXPECT_FLOAT_EQ(one->getScaleX(), 1.0f) << "one character is never shrunk";
    auto small = Label::createWithTTF("ok", "fonts/Aileron-Bold.otf", 10);
    GenericTest::fitLabelIntoRect(small, {1000, 1000});
    EXPECT_FLOAT_EQ(small->getScaleX(), 1.0f) << "never enlarged";
}

TEST_F(GenericTestTest, Scale9FakeStretchesEdgesAndKeepsCorners)
{
    // Corners 20 × 20, edges 10 units long, as fixture frames.
    auto& frames = director->service<SpriteFrameCache>();
    // One blank texture serves all nine frames, since only the frame sizes matter to the layout.
    auto texture = Texture2D::createWithSurface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    // Row by row from the top left, so piece(0) is the top left corner, piece(4) the middle and
    // piece(8) the bottom right. Frame names count from 1, so piece(i) shows "fake" followed by i
    // + 1.
    const Size sizes[9] = {{20, 20}, {10, 20}, {20, 20}, {20, 10}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {20, 20}};
    for (int i = 0; i < 9; ++i)
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect({0, 0}, sizes[i]), false, {0, 0}, sizes[i]),
                              "fake" + std::to_string(i + 1) + ".png");
    auto panel = framework::Scale9Fake::create();
    panel->setContentSize({200, 100});
    // Two corners of 20 leave 160 of the width for an edge 10 long, so it is stretched 16 times.
    // Of the height 60 is left, which gives 6.
    EXPECT_FLOAT_EQ(panel->piece(1)->getScaleX(), 16.0f);
    EXPECT_FLOAT_EQ(panel->piece(1)->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(panel->piece(3)->getScaleY(), 6.0f);
    EXPECT_FLOAT_EQ(panel->piece(4)->getScaleX(), 16.0f);
    EXPECT_FLOAT_EQ(panel->piece(4)->getScaleY(), 6.0f);
    // Pieces are placed by their centres and y grows upwards, so a 20 unit corner at the top left
    // of a panel 100 high sits at (10, 90).
    EXPECT_EQ(panel->piece(0)->getPosition(), (Vec2{10, 90}));
    EXPECT_EQ(panel->piece(2)->getPosition(), (Vec2{190, 90}));
    EXPECT_EQ(panel->piece(4)->getPosition(), (Vec2{100, 50}));
    EXPECT_EQ(panel->piece(8)->getPosition(), (Vec2{190, 10}));
    EXPECT_FLOAT_EQ(panel->piece(0)->getScaleX(), 1.0f);

    panel->setColor({160, 17, 39});
    EXPECT_EQ(panel->getColor(), Color3B::white()) << "the node's own colour is not changed";
    EXPECT_EQ(panel->piece(7)->getColor(), (Color3B{160, 17, 39}));
    // Opacity set on the panel reaches its pieces, as the colour does.
    panel->setOpacity(128);
    EXPECT_EQ(panel->piece(5)->getOpacity(), 128);
}

} // namespace


namespace {

// The common screen as a person sees it: saved for review, probed where a
// fault would show (the title bar at the top, the light background, the veil).
TEST_F(GenericTestTest, CommonScreenAndPausePanelRender)
{
    if (!director->getAssetFiles().isFileExist("UICommons.plist")) GTEST_SKIP() << "no generated assets";
    host.texts["Probe_Instruction1"] = "Touch every red circle you can find";
    host.texts["continuar"] = "Continue";
    host.texts["tap_to_continue"] = "Touch the screen to continue";
    host.texts["exit_pause"] = "Exit";
    host.texts["Probe_Description"] = "Find the circles. Press Exit to leave the session or Continue to go on.";
    ProbeTest* t = launch();
    t->showStartLabel();
    director->advance(1.5);
    shoot("framework-common.png");
    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    shoot("framework-pause.png");
}

// The captions of the common screen and the pause panel with the longest
// texts there are: each language's, and a fixture far longer than any
// translation. Each stays inside its button (the pause text inside its
// panel, above the buttons); the screens are saved as
// framework-<screen>-<texts>.png for a look.
class CommonScreenTextTest : public GenericTestTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommonScreenTextTest, CaptionsFitTheirButtons)
{
    // The captions need the generated images around them; without those there are no real buttons
    // to measure against.
    if (!director->getAssetFiles().isFileExist("UICommons.plist")) GTEST_SKIP() << "no generated assets";
    using testing_support::holds;
    using testing_support::screenBox;
    using testing_support::screenTextBox;
    // "long" stands for the made-up texts below; another value is a language code whose texts are
    // loaded.
    const std::string texts = GetParam();
    if (texts == "long") {
        host.texts["continuar"] = "Continue with the exercise where you left it a moment ago";
        // Joined by hyphens with no spaces, so it offers no gap between words to wrap at.
        host.texts["exit_pause"] = "Leave-the-session-now-and-come-back-to-it-another-day";
        host.texts["tap_to_continue"] = "Touch the screen anywhere you like, once, gently, when you are ready to go "
                                        "on with the next part of this exercise, or wait a moment longer first";
        std::string description;
        while (description.size() < 900) description += "Find every circle the instruction asks for, then press on. ";
        host.texts["Probe_Description"] = description;
    } else {
        loadTexts(texts.c_str());
        // The probe has no description in the language files, so it borrows that of another
        // exercise.
        host.texts["Probe_Description"] = host.texts["Atention4_Description"];  // among the longest of each
    }
    ProbeTest* t = launch();
    t->showStartLabel();
    // Shown by hand, as the probe has not reached a point where the button is needed, so its
    // caption is measured and photographed with the rest.
    t->getRBottomButton()->setVisible(true);
    t->getPLabelNext()->setVisible(true);
    director->advance(1.5);

    // Finds the first direct child that is a label. It gives null when there is none, which is why
    // the results are asserted before use.
    auto captionOf = [](Node* button) {
        for (auto& child : button->getChildren())
            if (auto* l = dynamic_cast<Label*>(child.get())) return l;
        return static_cast<Label*>(nullptr);
    };
    Node* strip = t->getStartLayer();
    Label* tap = captionOf(strip);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(holds(screenBox(*strip), screenTextBox(*tap))) << tap->getString();
    EXPECT_TRUE(holds(screenBox(*t->getRBottomButton()), screenTextBox(*t->getPLabelNext())));
    shoot("framework-common-" + texts + ".png");

    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    // Measured after the 0.6 s in which the panel opens, so the boxes are those of the panel at
    // rest.
    const Rect exit = screenBox(*t->pauseExitButton()), resume = screenBox(*t->pauseResumeButton());
    for (Node* button : {static_cast<Node*>(t->pauseExitButton()), static_cast<Node*>(t->pauseResumeButton())}) {
        Label* caption = captionOf(button);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(holds(screenBox(*button), screenTextBox(*caption))) << caption->getString();
    }
    const Rect description = screenTextBox(*t->pauseText());
    EXPECT_TRUE(holds(screenBox(*t->pauseText()->getParent()), description));
    // With y growing upwards, the bottom of the text must lie above the top of the higher button.
    EXPECT_GT(description.getMinY(), std::max(exit.getMaxY(), resume.getMaxY())) << "clear of the buttons";
    shoot("framework-pause-" + texts + ".png");
}

// With no name function given, gtest numbers these cases 0, 1 and 2 in this order; the text set
// shows in the picture names instead.
INSTANTIATE_TEST_SUITE_P(Texts, CommonScreenTextTest, ::testing::Values("en", "es", "long"));

} // namespace
