/*
 * Runs a minimal two-target exercise in place of the real ones, for trying out the launch, timing
 * and result path. installIfRequested() hooks the launcher; at a launch the factory notes the
 * class name in a global and creates the scene, whose init() turns that name into the keys of its
 * texts and audio. Touches then raise the hits, and generateResults() derives omissions and times
 * from them.
 */
#include "app/run/ProbeExercise.h"

#include <cstdlib>
#include <cstring>

#include "engine/Director.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"
#include "session/AreaLauncher.h"
#include "session/ExerciseCatalogue.h"

namespace app {
namespace {

// The ID whose (area, number) the session context is about to launch.
int launchedId()
{
    const int area = host::ContextManager::getSelectedArea(), number = host::ContextManager::getSelectedTest();
    for (int id = 1; id < session::ExerciseCatalogue::kSize; ++id) {
        const auto& e = session::ExerciseCatalogue::at(id);
        if (e.area == area && e.number == number) return id;
    }
    return 0;
}

// Carries the class name from the factory to init(), since createScene() is given no arguments; it
// must be set before the scene is created.
std::string g_className;

} // namespace

bool ProbeExercise::installIfRequested()
{
    const char* on = std::getenv(kEnvironmentSwitch);
    if (!on || std::strcmp(on, "1") != 0) return false;
    session::AreaLauncher::setFactoryOverride([](const session::LaunchCase& c) {
        g_className = c.className ? c.className : "";
        return framework::GenericTest::createScene<ProbeExercise>();
    });
    return true;
}

bool ProbeExercise::init()
{
    initUICommons();
    // "Atention1Test" speaks and shows the texts of "Atention1".
    prefix_ = g_className;
    if (prefix_.size() > 4 && prefix_.ends_with("Test")) prefix_.resize(prefix_.size() - 4);
    setPauseText(host::StaticMethods::getString(prefix_ + "_Description"));
    testId = launchedId();
    functionId = host::ContextManager::getSelectedArea();
    loadConfig();
    pLabelInstructions->setString(host::StaticMethods::getString(prefix_ + "_Instruction1"));

    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return onTouch(t); };
    engine::Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio((prefix_ + "_audio1").c_str());
    return true;
}

void ProbeExercise::loadConfig()
{
    // The base goes first, so the two settings below replace whatever it loaded.
    GenericTest::loadConfig();
    iterations = 1;
    avaibleTime = kIterationSeconds;
}

bool ProbeExercise::onTouch(engine::Touch*)
{
    // Touches before the first iteration (during the instruction) count for nothing.
    if (currentIteration < 1 || hits >= numberOfTargets) return true;
    ++hits;
    stopEventTemporizer("H");
    startEventTemporizer();
    return true;
}

void ProbeExercise::menuRightBottomCallback(engine::Node*) { nextIteration(); }

void ProbeExercise::onNextIteration()
{
    if (currentIteration < iterations) {
        numberOfTargets += kTargets;
        rBottomButton->setVisible(true);
        pLabelNext->setVisible(true);
        startEventTemporizer();
    }
    GenericTest::onNextIteration();
}

void ProbeExercise::generateResults()
{
    // onTouch() stops counting at numberOfTargets, so this does not go negative: 1 hit of 2
    // targets leaves 1 omission.
    omissionFails = numberOfTargets - hits;
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    effectiveTime = totalSpentTime;
    result = calculateResult(0);
    // With no hit the whole time stands as the average, which also avoids dividing by zero.
    averageReactionTime = hits ? effectiveTime / static_cast<float>(hits) : effectiveTime;
}

} // namespace app
