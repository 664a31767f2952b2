#include "exercises/speed/Speed1Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "framework/YesNoButton.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::YesNoButton;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

struct VehicleLevel {
    int trials;
    float approach;  // s, the vehicle's drive up the road
    float extra;     // s, left to answer once it has arrived
};

constexpr VehicleLevel kLevels[10] = {
    // trials approach extra
    {4, 2.0f, 2.0f},
    {4, 1.7f, 1.7f},
    {6, 1.5f, 1.5f},
    {6, 1.0f, 1.5f},
    {8, 1.0f, 1.0f},
    {8, 0.8f, 0.8f},
    {10, 0.6f, 0.6f},
    {10, 0.5f, 0.5f},
    {12, 0.4f, 0.4f},
    {12, 0.3f, 0.3f},
};

// Self-administered: the answer waits for the user.
constexpr float kSelfAdministeredFactor = 1000;

// A car by the draw r mod 2, any other vehicle by r mod 4.
constexpr const char* kCars[2] = {"coche2.png", "coche.png"};
constexpr const char* kOthers[4] = {"sidecar.png", "moto2.png", "camion2.png", "camion.png"};

constexpr float kButtonOffset = 230;
constexpr float kButtonY = 100;
constexpr float kGrowFactor = 5;
constexpr float kEaseRate = 2;
constexpr float kFade = 0.1f;

constexpr int kRoadZ = 0, kVehicleZ = 2, kMenuZ = 3;

constexpr const char* kRunPruebaKey = "runPrueba";

void setDispatch(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

} // namespace

// ---------------------------------------------------------------- set-up

bool Speed1Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryVehicles.plist");
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Speed1_Description"));
    testId = 18;
    functionId = 8;
    numberOfTargets = 0;
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // The cross-fade that brings the exercise in switches input on again.
    setDispatch(false);

    genericBackground->setVisible(false);
    road_ = Sprite::createWithSpriteFrameName("road.png");
    {
        // Covers the screen from the bottom up, so the road's far end stays
        // where the vehicles start on screens wider than 16:9 (there the sky
        // is cut, not the road squashed); at 16:9 it fills exactly.
        const Size s = road_->getContentSize();
        const float scale = s.width > 0 && s.height > 0 ? std::max(W / s.width, H / s.height) : 1.0f;
        road_->setScale(scale);
        road_->setAnchorPoint({0.5f, 0.0f});
        road_->setPosition(W / 2, 0);
    }
    addChild(road_, kRoadZ);

    yesButton_ = YesNoButton::yes([this](Node* s) { menuPushYes(s); });
    yesButton_->setPosition(W / 2 - kButtonOffset, kButtonY);
    noButton_ = YesNoButton::no([this](Node* s) { menuPushNo(s); });
    noButton_->setPosition(W / 2 + kButtonOffset, kButtonY);
    answerMenu_ = Menu::create({yesButton_, noButton_});
    answerMenu_->setPosition(0, 0);
    answerMenu_->setVisible(false);
    addChild(answerMenu_, kMenuZ);
    setAnswerMenuOpen(false);

    for (const char* frame : {"coche.png", "coche2.png", "camion.png", "camion2.png", "moto2.png", "sidecar.png"}) {
        auto v = Sprite::createWithSpriteFrameName(frame);
        v->setName(frame);
        v->setPosition(W / 2, kStartY);
        v->setScale(kStartScale);
        v->setVisible(false);
        addChild(v, kVehicleZ);
        vehicles_.push_back(v);
    }

    pLabelInstructions->setString(StaticMethods::getString("Speed1_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 0.2f, kTimerKey);
    runAudio("Speed1_audio1");
    return true;
}

void Speed1Test::loadConfig()
{
    GenericTest::loadConfig();
    const VehicleLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = level.trials;
    approachTime_ = level.approach;
    extraTime_ = level.extra;
    if (getSelfAdministratedTime() == 1) extraTime_ *= kSelfAdministeredFactor;

    omissionSequence_ = Sequence::create(DelayTime::create(getAnswerWindow()), CallFunc::create([this] { contOmision(); }),
                                         DelayTime::create(kOmissionPause), CallFunc::create([this] { nextIteration(); }));
    growSequence_ =
        Sequence::create(EaseInOut::create(ScaleBy::create(approachTime_, kGrowFactor), kEaseRate), FadeOut::create(kFade));
}

// ------------------------------------------------------------ the trials

void Speed1Test::onNextIteration()
{
    answerMenu_->setVisible(true);
    setAnswerMenuOpen(false);
    // The trial's time less its lead-in.
    if (currentIteration > 0) effectiveTime += playTime - kLeadIn;
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Speed1Test::initElements()
{
    isCar_ = false;
    current_ = nullptr;
    for (auto& v : vehicles_) {
        v->stopAllActions();
        v->setPosition(visibleSize.width / 2, kStartY);
        v->setScale(kStartScale);
        v->setVisible(false);
    }
    scheduleOnce([this](float) { runPrueba(); }, kLeadIn, kRunPruebaKey);
}

Sprite* Speed1Test::vehicleNamed(const char* frame) const
{
    for (auto& v : vehicles_)
        if (v->getName() == frame) return v.get();
    return nullptr;
}

void Speed1Test::runPrueba()
{
    trialKind_ = randomDraw() % 2;
    moveAction_ = EaseInOut::create(MoveTo::create(approachTime_, {visibleSize.width / 2, kEndY}), kEaseRate);
    // The picture is a draw of its own, so every vehicle of a kind comes up.
    const char* frame;
    if (trialKind_ == 1) {
        isCar_ = true;
        vehicleDraw_ = randomDraw() % 2;
        frame = kCars[vehicleDraw_];
    } else {
        isCar_ = false;
        vehicleDraw_ = randomDraw() % 4;
        frame = kOthers[vehicleDraw_];
    }
    current_ = vehicleNamed(frame);
    if (current_) {
        current_->setOpacity(0);
        current_->setVisible(true);
        current_->runAction(growSequence_);
        current_->runAction(moveAction_);
        current_->runAction(FadeIn::create(kFade));
    }
    setAnswerMenuOpen(true);
    setDispatch(true);
    eleccion();
}

void Speed1Test::eleccion()
{
    runAction(omissionSequence_);
    startEventTemporizer();
}

void Speed1Test::setAnswerMenuOpen(bool open)
{
    answerMenu_->setEnabled(open);
    answerMenu_->setOpacity(open ? 255 : kDimmed);
}

// --------------------------------------------------------------- answers

void Speed1Test::menuPushYes(Node*) { answer(true, yesButton_.get()); }

void Speed1Test::menuPushNo(Node*) { answer(false, noButton_.get()); }

void Speed1Test::answer(bool saidCar, MenuItemSprite* button)
{
    if (!isAnswerOpen() || isFinished()) return;
    if (saidCar == isCar_) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    stopAction(omissionSequence_.get());
    // The vehicle stays where the answer caught it.
    if (current_) {
        current_->stopAction(growSequence_.get());
        current_->stopAction(moveAction_.get());
    }
    YesNoButton::bump(*button);
    nextIteration();
}

void Speed1Test::onKeyPressed(KeyCode key, Event*)
{
    // Only an open trial takes a key: in the instructions, the lead-in or the
    // pause after an omission a key would score a vehicle not on the road and
    // start a trial over the one already coming.
    if (!isAnswerOpen() || isFinished()) return;
    const bool yes = key == KeyCode::Left || key == KeyCode::DpadLeft;
    const bool no = key == KeyCode::Right || key == KeyCode::DpadRight;
    if (!yes && !no) return;
    // No more input, the pause button included, until the next vehicle.
    setDispatch(false);
    if (yes)
        menuPushYes(yesButton_.get());
    else
        menuPushNo(noButton_.get());
}

void Speed1Test::contOmision()
{
    stopEventTemporizer("O");
    setAnswerMenuOpen(false);
}

std::optional<framework::Answer> Speed1Test::rightAnswer() const
{
    if (!isAnswerOpen() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    const MenuItemSprite* button = isCar_ ? yesButton_.get() : noButton_.get();
    const float left = std::max(0.0f, getAnswerWindow() - eventResponseTime);
    return framework::Answer::tap(answerMenu_->convertToWorldSpace(button->getPosition()), left);
}

// ---------------------------------------------------------------- the end

void Speed1Test::generateResults()
{
    numberOfTargets = iterations;
    omissionFails = iterations - hits - fails;
    // The pause after each omission is no answering time.
    effectiveTime -= kOmissionPause * static_cast<float>(omissionFails);
    result = calculateResult(0);
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
