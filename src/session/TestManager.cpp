/*
 * Runs the step between exercises: it loads the planning when no session is running, counts the
 * coming exercise, and launches it. From the second exercise on it may first show a progress
 * panel, whose buttons continue or leave; otherwise the launch follows after a short delay. Both
 * ways meet in CognitiveAreaSelect, which takes the planned list or the single selected exercise
 * and ends the session when nothing can be shown. State passes through ContextManager, so the
 * selected number must be stored before an area launcher is asked to launch.
 */
#include "session/TestManager.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "framework/SceneFlow.h"
#include "framework/TextFit.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"
#include "session/AreaLauncher.h"
#include "session/ExerciseCatalogue.h"
#include "session/PlannedOrder.h"
#include "session/PlanningReader.h"

namespace session {

using namespace engine;
using host::ContextManager;
using host::StaticMethods;
namespace ui = framework::ui;

Ref<Scene> TestManager::createScene()
{
    auto scene = Scene::create();
    scene->addChild(make<TestManager>());
    return scene;
}

TestManager::TestManager()
{
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    // The cache is emptied and then filled with the sheet loaded here. addWatermark finds its
    // sprite by frame name, so it has to run after this.
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile("UICommons.plist");

    auto background = LayerColor::create(Color4B(ui::kBackground, 255));
    background->setPosition(d->getVisibleOrigin());
    addChild(background, 0);

    // The planning must be read before the count is raised, because the read sets the count of
    // exercises already done.
    if (!ContextManager::isSessionInProgress()) getTestPlanning();
    // From here on the count includes the exercise about to run: it is 1 for the first, and
    // PlannedOrder subtracts 1 to get an index.
    ContextManager::setNumTestExecuted(ContextManager::getNumTestExecuted() + 1);

    if (ContextManager::isShowProgress() && ContextManager::getNumTestExecuted() > 1) {
        showProgressPanel();
        return;
    }
    addWatermark(true);
    // The constructor runs inside createScene, before the scene has been handed back, so the
    // launch is scheduled instead of called here.
    scheduleOnce([this](float dt) { CognitiveAreaSelect(dt); }, kLaunchDelay, "launch");
}

void TestManager::getTestPlanning() { PlanningReader::read(StaticMethods::getPlanningData()); }

std::optional<int> TestManager::getNextTestId() { return PlannedOrder::nextTestId(Director::current()->getRand48()); }

void TestManager::addWatermark(bool centred)
{
    const Size vis = Director::current()->getVisibleSize();
    auto mark = Sprite::createWithSpriteFrameName("marca_agua.png");
    mark->setColor(ui::kDarkGrey);
    mark->setScale(1.5f);
    mark->setOpacity(30);
    const Size s = mark->getContentSize();
    // The content size is unscaled, so the corner position multiplies the scale in: a mark 200
    // wide at scale 1.5 is placed 0.75 * 300 = 225 from the right edge.
    if (centred)
        mark->setPosition(0.5f * vis.width, 0.5f * vis.height);
    else
        mark->setPosition(vis.width - 0.75f * s.width * mark->getScaleX(), 0.625f * s.height * mark->getScaleY());
    addChild(mark);
}

void TestManager::showProgressPanel()
{
    progressShown_ = true;
    const Size vis = Director::current()->getVisibleSize();
    char counterText[32];
    // The count already includes the coming exercise, so one is taken off to show those done:
    // count 4 of 10 prints "3/10". Two ints of up to 11 characters, the slash and the end mark
    // need 24 bytes, which fit.
    std::snprintf(counterText, sizeof counterText, "%d/%d", ContextManager::getNumTestExecuted() - 1,
                  ContextManager::getTotalPlanifiedTest());
    auto counter = Label::createWithTTF(counterText, ui::kFontBold, 300);
    counter->setAlignment(TextHAlignment::Center);
    counter->setColor(ui::kSlate);
    counter->setPosition(0.5f * vis.width, 0.5f * vis.height);
    addChild(counter, 1);

    auto progress = Label::createWithTTF(StaticMethods::getString("progress"), ui::kFontSemiBold, 80);
    // The font is fitted before the position is set, because the position uses the label's final
    // height.
    framework::TextFit::shrinkFont(progress, 80, {0.9f * vis.width, kLineHeight});
    progress->setColor(ui::kSlate);
    progress->setPosition(counter->getPositionX(), counter->getPositionY() + counter->getContentSize().height / 2 +
                                                       progress->getContentSize().height);
    addChild(progress, 1);

    addWatermark(false);

    // Each caption has a box of its own, its half of the screen less a gap:
    // a longer text wraps or takes a smaller font but never reaches the
    // other button, and each box is what a touch hits.
    const Size captionBox{kCaptionWidth * vis.width, 1.5f * kLineHeight};
    auto makeButton = [&](const char* key, MenuItem::Callback cb) {
        auto label = Label::createWithTTF(StaticMethods::getString(key), ui::kFontRegular, 80, captionBox,
                                          TextHAlignment::Center, TextVAlignment::Center);
        framework::TextFit::shrinkFont(label, 80);
        label->setColor(ui::kSlate);
        return MenuItemLabel::create(label, std::move(cb));
    };
    auto now = makeButton("continue_now", [this](Node* s) { menuContinueCallback(s); });
    // Item positions are relative to the menu, which sits at half the width: this button lands at
    // 0.75 of the width and "later" at 0.25.
    now->setPosition(0.25f * vis.width, 0);
    auto later = makeButton("continue_later", [this](Node* s) { menuQuitCallback(s); });
    later->setPosition(-0.25f * vis.width, 0);
    auto menu = Menu::create({now, later});
    menu->setPosition(0.5f * vis.width, 0.25f * vis.height);
    addChild(menu, 2);
}

void TestManager::menuContinueCallback(Node*) { CognitiveAreaSelect(0); }

void TestManager::menuQuitCallback(Node*)
{
    // "Later": the host keeps the planning where it is; no signal.
    Director::current()->end();
}

void TestManager::CognitiveAreaSelect(float)
{
    if (launched_) return;  // a second press of "continue now" during the fade
    // launched_ is set only after a launch succeeds.
    bool ok = ContextManager::isPlanifiedAccess() ? launchPlanned() : launchSelected();
    if (ok) {
        launched_ = true;
        return;
    }
    framework::SceneFlow::endSession();
}

bool TestManager::launchPlanned()
{
    const int total = ContextManager::getTotalPlanifiedTest();
    // Each planned exercise gets one chance; skipping moves the session on.
    for (int tries = 0; tries < total; ++tries) {
        // The count is raised after each skip, so each turn of the loop reads the next position of
        // the list.
        std::optional<int> id = getNextTestId();
        if (!id) return false;
        if (auto entry = ExerciseCatalogue::lookup(*id)) {
            ContextManager::setSelectedTest(entry->number);
            ContextManager::setSelectedArea(entry->area);
            // The level is read after getNextTestId, since that call may shuffle the levels. The
            // count has not moved in between, so currentIndex still points at the slot the ID came
            // from.
            ContextManager::setTestLevel(ContextManager::getPlanifiedLevels()[PlannedOrder::currentIndex()]);
            // launchTest takes the number from the context, hence the setters above. The launcher
            // is a temporary that is gone once this condition has been evaluated.
            if (AreaLauncher::forArea(entry->area)->launchTest()) return true;
        }
        Log::warning("planned exercise %d cannot run: skipped", *id);
        bool moreTime = ContextManager::getSessionTimeRemain() > 0;
        // When time is left, the list may wrap past its end; without time it stops there. With 3
        // planned and count 3, no time means giving up, while time left raises the count to 4 and
        // tries index 0.
        if (!moreTime && ContextManager::getNumTestExecuted() >= total) return false;
        ContextManager::setNumTestExecuted(ContextManager::getNumTestExecuted() + 1);
    }
    if (total == 0) Log::warning("planned session without exercises");
    return false;
}

bool TestManager::launchSelected()
{
    // An unknown ID was stored as area 0, number 0, which would open the attention default, so it
    // is refused before the launcher is chosen.
    if (PlanningReader::freeExerciseUnknown()) return false;
    if (AreaLauncher::forArea(ContextManager::getSelectedArea())->launchTest()) return true;
    Log::warning("exercise %d of area %d cannot run", ContextManager::getSelectedTest(),
                 ContextManager::getSelectedArea());
    // False makes CognitiveAreaSelect end the session; a single exercise has no next one to skip
    // to.
    return false;
}

} // namespace session
