/*
 * Shows a truck and a car that come closer in turn, each giving a horn or light signal, and asks
 * whose signal lasted longer. runPerception draws the trial and runs presentationSequence, whose
 * last step, eleccion, opens the response phase, on the first trial after a spoken question. That
 * phase ends by a touch or arrow key, which manageResponse scores, or by the bottom button or the
 * time-out, which count an omission. Whichever comes first has to shut off the others before the
 * next trial, or one trial would be counted twice.
 */
#include "exercises/perception/Perception4Test.h"

#include <algorithm>
#include <utility>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

struct SignalLevel {
    int trials;
    int difference;    // % of the long signal the short one lacks
    float answerTime;  // s
};

constexpr SignalLevel kLevels[10] = {
    // trials difference answerTime
    {2, 50, 10},
    {2, 40, 10},
    {3, 35, 7},
    {3, 30, 7},
    {4, 25, 5},
    {4, 20, 5},
    {5, 15, 3},
    {5, 10, 3},
    {5, 5, 2},
    {5, 5, 2},
};

// Self-administered: the question waits for the user.
constexpr float kSelfAdministeredFactor = 200;
constexpr float kEaseRate = 2;

// The light lies above both vehicles, which share one level.
constexpr int kRoadZ = 0, kVehicleZ = 2, kLightZ = 3;

constexpr const char* kWaitAudio2Key = "waitAudio2";
constexpr const char* kAfterAnswerKey = "afterAnswer";
constexpr int kResumeSignalTag = 41;

} // namespace

// ---------------------------------------------------------------- set-up

bool Perception4Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryVehicles.plist");
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Perception4_Description"));
    functionId = 9;
    testId = kTestId;
    loadConfig();

    genericBackground->setVisible(false);
    road_ = Sprite::createWithSpriteFrameName("road.png");
    {
        // Covers the screen from the bottom up, so the road's far end stays
        // where the vehicles set off on screens wider than 16:9 (there the
        // sky is cut, not the road squashed); at 16:9 it fills exactly.
        const Size s = road_->getContentSize();
        // The larger ratio wins, so no side is left bare. Art of 1920 x 1080 on a 2000 x 1000
        // screen is scaled by 2000 / 1920 to a height of 1125, and the top 125 are cut.
        road_->setScale(s.width > 0 && s.height > 0 ? std::max(W / s.width, H / s.height) : 1.0f);
        road_->setAnchorPoint({0.5f, 0.0f});
        road_->setPosition(W / 2, 0);
    }
    addChild(road_, kRoadZ);

    truck_ = TouchableVehicle::create("camion.png");
    car_ = TouchableVehicle::create("coche.png");
    light_ = Sprite::createWithSpriteFrameName("light.png");
    light_->setScale(kLightScale);
    addChild(truck_, kVehicleZ);
    addChild(car_, kVehicleZ);
    addChild(light_, kLightZ);
    // Hides the light and both vehicles until the first trial, so all three must exist by now.
    deleteChilds();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    touchListener_ = EventListenerTouchOneByOne::create();
    // A touch that picks a vehicle still travels on to other listeners.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->setEnabled(false);
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    textoInicial();
    // Every frame, not every second: the trial's time is its play time less
    // the presentation, and a coarse clock would make that off by up to a
    // second, or below zero for a quick answer.
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Perception4_audio1");
    return true;
}

void Perception4Test::loadConfig()
{
    GenericTest::loadConfig();
    const SignalLevel& level = kLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = level.trials;
    // The difference is a share of the long signal: 35 leaves 65 % of kLongSignal, and 5, at the
    // top levels, leaves 95 %, the hardest to tell apart.
    shortSignal_ = kLongSignal - kLongSignal * static_cast<float>(level.difference) / 100.0f;
    answerTime_ = level.answerTime;
    // Only the time to answer is stretched, 5 s to 1000 s for instance; the signals keep their
    // lengths.
    if (getSelfAdministratedTime() == 1) answerTime_ *= kSelfAdministeredFactor;
}

void Perception4Test::textoInicial()
{
    pLabelInstructions->setString(StaticMethods::getString("Perception4_Instruction1"));
}

// ------------------------------------------------------------ the trials

void Perception4Test::onNextIteration()
{
    touchListener_->setEnabled(false);
    setBottomButtonShown(false);
    // Adds the finished trial's time without its presentation. Each trial has one short and one
    // long signal and two approaches, so the sum taken off is the same whichever vehicle came
    // first. The first call has no finished trial to add.
    if (currentIteration > 0) effectiveTime += playTime - (shortSignal_ + kLongSignal + 2 * kApproach);
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Perception4Test::initElements()
{
    textoInicial();
    runPerception();
}

void Perception4Test::runPerception()
{
    // Three independent draws: which vehicle signals longer, which one horns, and which one comes
    // first. The correct flags must be set before presentationSequence is called, because signalOf
    // reads them while the sequence is being built.
    longer_ = randomIndex(2) + 1;
    kind_ = randomIndex(2) + 1;
    order_ = randomIndex(2) + 1;
    truck_->setIsCorrect(longer_ == kTruck);
    car_->setIsCorrect(longer_ == kCar);
    for (auto& [vehicle, at] : {std::pair{truck_.get(), kTruckStart}, std::pair{car_.get(), kCarStart}}) {
        // A movement left over from the last trial would pull the vehicle away from its start
        // again.
        vehicle->stopAllActions();
        vehicle->setPosition(at);
        vehicle->setScale(kStartScale);
        vehicle->setVisible(true);
    }
    apagarLuces();
    presentation_ = presentationSequence();
    runAction(presentation_);
}

TouchableVehicle* Perception4Test::vehicleOf(int draw) const { return draw == kTruck ? truck_.get() : car_.get(); }

float Perception4Test::signalOf(const TouchableVehicle* vehicle) const
{
    return vehicle->getIsCorrect() ? kLongSignal : shortSignal_;
}

Ref<Action> Perception4Test::presentationSequence()
{
    TouchableVehicle* first = vehicleOf(order_);
    TouchableVehicle* second = vehicleOf(order_ == kTruck ? kCar : kTruck);
    auto approach = [this](TouchableVehicle* v) {
        return CallFunc::create([this, v] {
            const bool truck = v == truck_.get();
            const float scale = kStartScale * (truck ? kTruckGrowth : kCarGrowth);
            v->runAction(Spawn::create(EaseInOut::create(MoveTo::create(kApproach, truck ? kTruckEnd : kCarEnd), kEaseRate),
                                       EaseInOut::create(ScaleTo::create(kApproach, scale), kEaseRate)));
        });
    };
    // Kind 1: the lorry horns and the car flashes; kind 2 the other way round.
    auto signal = [this](TouchableVehicle* v, bool on) {
        return CallFunc::create([this, v, on] {
            // The two comparisons must agree for a horn. With kind_ at kTruckHorns the truck gives
            // true == true and horns, while the car gives false == true and flashes; with the
            // other kind the car gives false == false and horns.
            const bool horns = (v == truck_.get()) == (kind_ == kTruckHorns);
            if (horns && on) runClaxon(v);
            if (horns && !on) apagarClaxon();
            if (!horns && on) runLight(v);
            if (!horns && !on) apagarLuces();
        });
    };
    // An approach runs on the vehicle and its callback returns at once, so the delay of kApproach
    // after it is what holds the signal back until the vehicle has arrived. Each signal's length
    // is likewise the delay between its on and off steps.
    return Sequence::create(approach(first), DelayTime::create(kApproach), signal(first, true),
                            DelayTime::create(signalOf(first)), signal(first, false), approach(second),
                            DelayTime::create(kApproach), signal(second, true), DelayTime::create(signalOf(second)),
                            signal(second, false), CallFunc::create([this] { eleccion(); }));
}

void Perception4Test::runLight(TouchableVehicle* vehicle)
{
    // Where the vehicle has come to: its approach may still take its last frame.
    const bool truck = vehicle == truck_.get();
    light_->setPosition(truck ? kTruckEnd - Vec2{0, kTruckLightDrop} : kCarEnd - Vec2{0, kCarLightDrop});
    light_->setVisible(true);
    lit_ = true;
}

void Perception4Test::apagarLuces()
{
    light_->setVisible(false);
    lit_ = false;
}

void Perception4Test::runClaxon(TouchableVehicle* vehicle)
{
    horning_ = vehicle;
    const char* key = vehicle == truck_.get() ? "horn" : "car";
    Audio::get().playEffect(StaticMethods::getString(key), false, 1.0f, 0.0f, 1.0f);
}

void Perception4Test::apagarClaxon()
{
    horning_ = nullptr;
    // Stops every effect, not the horn alone.
    Audio::get().stopAllEffects();
}

void Perception4Test::menuPauseCallback(Node* sender)
{
    GenericTest::menuPauseCallback(sender);
    if (!horning_ && !lit_) return;
    // The signal's clock (the presentation on this layer) stands still under
    // the pause, but a horn would sound on and a light stay lit: both are
    // held too, and come back for the rest of the signal on the first frame
    // after the resume, so the signal lasts its drawn time of play.
    TouchableVehicle* horning = horning_;
    // Silences the horn directly, not through apagarClaxon, which would clear horning_; likewise
    // lit_ stays true while the light is hidden. Both fields must go on telling that the signal is
    // still running, since the resuming step checks them.
    if (horning) Audio::get().stopAllEffects();
    light_->setVisible(false);
    // A second pause before that step has run would otherwise leave two of them, and the horn
    // would be started twice.
    stopActionByTag(kResumeSignalTag);
    auto resumeSignal = CallFunc::create([this, horning] {
        // Unless the signal's end came first on that frame.
        if (horning && horning_ == horning) runClaxon(horning);
        if (lit_) light_->setVisible(true);
    });
    resumeSignal->setTag(kResumeSignalTag);
    runAction(resumeSignal);
}

// --------------------------------------------------------------- answers

void Perception4Test::eleccion()
{
    presentation_ = nullptr;
    pLabelInstructions->setString(StaticMethods::getString("Perception4_Instruction2"));
    // The spoken question belongs to the first trial; later ones open for an answer at once.
    if (currentIteration == 1)
        runAudio2();
    else
        startResponsePhase();
}

void Perception4Test::runAudio2()
{
    playVoice("Perception4_audio2");
    schedule([this](float dt) { waitAudio2(dt); }, kQuestionPoll, kWaitAudio2Key);
}

void Perception4Test::waitAudio2(float dt)
{
    // Added before the check, so the last poll counts too and the sum covers the whole wait up to
    // the response phase. generateResults takes it off the answering time.
    questionVoiceTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
    startResponsePhase();
}

void Perception4Test::startResponsePhase()
{
    touchListener_->setEnabled(true);
    // The reference is kept so that an answer or the bottom button can stop the time-out. If it
    // runs to its end, the trial counts as an omission and the next one starts without a feedback
    // delay.
    answerTimeAction_ = Sequence::create(DelayTime::create(answerTime_), CallFunc::create([this] {
                                             deleteChilds();
                                             contOmision();
                                             nextIteration();
                                         }));
    runAction(answerTimeAction_);
    startEventTemporizer();
    setBottomButtonShown(true);
}

TouchableVehicle* Perception4Test::vehicleAt(Vec2 p) const
{
    TouchableVehicle* chosen = nullptr;
    float nearest = 0;
    for (TouchableVehicle* v : {truck_.get(), car_.get()}) {
        if (!v->isVisible() || !v->getBoundingBox().containsPoint(p)) continue;
        const float d = p.distance(v->getPosition());
        // Where the two boxes overlap, the vehicle whose position is nearer wins: 120 from the
        // truck and 80 from the car picks the car. At equal distances the truck, tested first, is
        // kept.
        if (!chosen || d < nearest) {
            chosen = v;
            nearest = d;
        }
    }
    return chosen;
}

bool Perception4Test::onTouchBegan(Touch* touch, Event*)
{
    if (!isAnswerOpen() || isFinished()) return false;
    TouchableVehicle* v = vehicleAt(touch->getLocation());
    if (!v) return false;
    manageResponse(v->getIsCorrect());
    return true;
}

void Perception4Test::manageResponse(bool right)
{
    if (right) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    // Closed at once, not at the next iteration, because that comes only after kFeedbackDelay and
    // a second touch in between would be scored as well.
    touchListener_->setEnabled(false);
    // The button would otherwise count an omission on the answered trial and
    // start the next one a second time.
    setBottomButtonShown(false);
    // Left running, the time-out could fire during the feedback or in the next trial and add an
    // omission to an answered one.
    if (answerTimeAction_) stopAction(answerTimeAction_.get());
    answerTimeAction_ = nullptr;
    scheduleOnce(
        [this](float) {
            deleteChilds();
            textoInicial();
            nextIteration();
        },
        kFeedbackDelay, kAfterAnswerKey);
    startEventTemporizer();
}

void Perception4Test::contOmision()
{
    ++omissionFails;
    stopEventTemporizer("O");
}

void Perception4Test::deleteChilds()
{
    apagarLuces();
    car_->setVisible(false);
    truck_->setVisible(false);
}

void Perception4Test::menuRightBottomCallback(Node*)
{
    // Outside the response phase the button does nothing, so it cannot skip a presentation.
    if (!isAnswerOpen()) return;
    if (answerTimeAction_) stopAction(answerTimeAction_.get());
    answerTimeAction_ = nullptr;
    setBottomButtonShown(false);
    contOmision();
    deleteChilds();
    nextIteration();
}

void Perception4Test::onKeyPressed(KeyCode key, Event*)
{
    if (!isAnswerOpen() || isFinished()) return;
    if (continueFocus->isVisible()) {
        // Down puts the focus on the button. After that Enter presses it, while another key only
        // takes the focus away and is used up: Left must be pressed again to choose the truck.
        if (framework::KeyFocus::isEnter(key)) {
            menuRightBottomCallback(rBottomButton.get());
            hideContinueFocus(nullptr);
        } else {
            hideContinueFocus(nullptr);
        }
        return;
    }
    switch (key) {
    case KeyCode::Left:
    // Left stands for the truck and Right for the car, so the vehicle's own flag decides whether
    // the key was right.
    case KeyCode::DpadLeft: manageResponse(truck_->getIsCorrect()); break;
    case KeyCode::Right:
    case KeyCode::DpadRight: manageResponse(car_->getIsCorrect()); break;
    case KeyCode::Down:
    case KeyCode::DpadDown: showContinueFocus(nullptr); break;
    default: break;
    }
}

std::optional<framework::Answer> Perception4Test::rightAnswer() const
{
    if (!isAnswerOpen()) return {};
    const TouchableVehicle* v = truck_->getIsCorrect() ? truck_.get() : car_.get();
    // The time left is kept from going below 0.
    return framework::Answer::tap(v->getPosition(), std::max(0.0f, answerTime_ - eventResponseTime));
}

// ---------------------------------------------------------------- the end

void Perception4Test::generateResults()
{
    numberOfTargets = iterations;
    result = calculateResult(0);
    // The question's voice, the first trial's only, is no answering time.
    effectiveTime -= questionVoiceTime_;
    // Without trials the average is 0 instead of a division by zero.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
