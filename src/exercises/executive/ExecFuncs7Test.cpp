/*
 * Runs a task-switching exercise in which a blue or orange circle or square appears under one of
 * two questions and the user answers yes or no before a countdown ends. init() builds the scene;
 * once the spoken instructions end, a touch or Enter starts the first trial. Each trial is a
 * tagged action sequence that shows the shape, hides it, books an omission and moves on. An answer
 * stops that sequence and schedules the next trial itself, so a trial ends by one path or the
 * other. The touch listener's enabled state gates the keyboard too.
 */
#include "exercises/executive/ExecFuncs7Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Times are in seconds. An unanswered trial lasts leadIn + answerWindow + pauseAfter, which at
// level 1 is 0.5 + 6 + 0.5 = 7.
struct LevelRow {
    int trials;
    float switchProbability;
    float leadIn;        // B: before the shape shows
    float answerWindow;  // A: how long it shows
    float pauseAfter;    // after it hides or is answered
};

// Row 0 is level 1. In each row B equals the pause, and generateResults() and
// menuRightBottomCallback() depend on it: they use 2 * leadIn_ for the lead-in and pause together.
// A row with different values would distort the answering time.
constexpr LevelRow kLevels[10] = {
    //trials switch  B     A      pause
    {20, 0.3f, 0.5f, 6.0f,  0.5f},
    {20, 0.3f, 0.5f, 5.0f,  0.5f},
    {20, 0.4f, 0.4f, 4.0f,  0.4f},
    {30, 0.4f, 0.4f, 3.0f,  0.4f},
    {30, 0.5f, 0.3f, 2.5f,  0.3f},
    {30, 0.5f, 0.3f, 2.0f,  0.3f},
    {40, 0.6f, 0.2f, 1.75f, 0.2f},
    {40, 0.6f, 0.2f, 1.5f,  0.2f},
    {40, 0.7f, 0.1f, 1.25f, 0.1f},
    {40, 0.7f, 0.1f, 1.0f,  0.1f},
};

constexpr Color3B kQuestionIdle = ui::kSlate;
constexpr Color3B kQuestionCurrent = ui::kMoss;
constexpr Color3B kYesColour = ui::kForest;
constexpr Color3B kNoColour = ui::kButtonRed;
constexpr Color3B kBlueShape{103, 175, 233};
constexpr Color3B kOrangeShape{233, 175, 103};
constexpr Color3B kRingBack{180, 180, 180};
// hideItems() dims the buttons to this and showItems() brings them to 255, so their brightness
// tells the user when an answer counts.
constexpr uint8_t kButtonRestOpacity = 100;

constexpr float kShapeScale = 2.5f;
constexpr float kRingScale = 2.0f, kRingHoleScale = 1.3f;
constexpr Size kButtonSize{345, 150};
// Larger than the 30 of old: a question must read at a glance from a chair.
constexpr float kQuestionFont = 44;

constexpr int kPanelZ = 1, kShapeZ = 3, kRingZ = 3, kBurstZ = 6;

} // namespace

// ------------------------------------------------------------------ set-up

bool ExecFuncs7Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("ExecFuncs7_Description"));
    functionId = 4;
    testId = 81;
    currentQuestion_ = randomIndex(2) + 1;

    const float T = titleBackground->getContentSize().height;
    const Size panel{W / 4, H / 3};
    const float panelY = (H - T) / 2;
    // The two panels mirror each other about the middle, at 7/30 of the width to either side. With
    // a width of 1920 they are centred at 512 and 1408, each 480 wide.
    panel1_ = makeBox(panel, ui::kWhite, {8 * W / 30, panelY}, kPanelZ);
    panel2_ = makeBox(panel, ui::kWhite, {22 * W / 30, panelY}, kPanelZ);

    const Size question{W / 4, 120};
    // The 60 is half the question box's height and the 10 is the gap left between it and the panel
    // below.
    const float questionY = panelY + panel.height / 2 + 60 + 10;
    questionBox1_ = makeBox(question, kQuestionIdle, {8 * W / 30, questionY}, kPanelZ);
    questionBox2_ = makeBox(question, kQuestionIdle, {22 * W / 30, questionY}, kPanelZ);
    questionLabel1_ = makeCaption(StaticMethods::getString("ExecFuncs7_Question1"), kQuestionFont, questionBox1_);
    questionLabel2_ = makeCaption(StaticMethods::getString("ExecFuncs7_Question2"), kQuestionFont, questionBox2_);
    for (Label* l : {questionLabel1_.get(), questionLabel2_.get()})
        fitLabelIntoRect(l, {question.width - 30, question.height - 20});

    circle_ = Sprite::createWithSpriteFrameName("circulo.png");
    square_ = Sprite::createWithSpriteFrameName("cuadrado.png");
    for (Sprite* s : {circle_.get(), square_.get()}) {
        // Large, but never larger than its panel (a wide screen has short panels).
        const float fit = 0.95f * panel.height / std::max(1.0f, s->getContentSize().height);
        s->setScale(std::min(kShapeScale, fit));
        s->setOpacity(0);
        s->setPosition(panel1_->getPosition());
        addChild(s, kShapeZ);
    }

    const float buttonY = kButtonSize.height;
    // The centres lie two thirds of a button's width from the middle, 230 each way, which leaves a
    // gap of 115 between the buttons. Yes is on the left and no on the right, as with the arrow
    // keys in onKeyPressed().
    yesButton_ = makeBox(kButtonSize, kYesColour, {W / 2 - 2 * kButtonSize.width / 3, buttonY}, kPanelZ);
    noButton_ = makeBox(kButtonSize, kNoColour, {W / 2 + 2 * kButtonSize.width / 3, buttonY}, kPanelZ);
    for (auto [button, key] : {std::pair{yesButton_.get(), "yes"}, std::pair{noButton_.get(), "no"}}) {
        auto caption = Label::createWithTTF(StaticMethods::getString(key), ui::kFontBold, 100, kButtonSize,
                                            TextHAlignment::Center, TextVAlignment::Center);
        caption->setColor(ui::kWhite);
        caption->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
        button->addChild(caption);
        button->setOpacity(kButtonRestOpacity);
    }

    // The countdown: a green pie between a grey disc and a light one on top,
    // which leaves a ring.
    const Vec2 centre{W / 2, H / 2};
    // The three discs share one z value, so the order in which they are added decides what covers
    // what: grey, pie, then the light disc that makes the hole.
    ringBack_ = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    ringBack_->setColor(kRingBack);
    ringBack_->setScale(kRingScale);
    ringBack_->setPosition(centre);
    addChild(ringBack_, kRingZ);
    auto pie = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    countdown_ = ProgressTimer::create(pie);
    countdown_->setType(ProgressTimer::Type::Radial);
    countdown_->setContentSize(pie->getContentSize());
    countdown_->setColor(ui::kMoss);
    countdown_->setScale(kRingScale);
    countdown_->setPosition(centre);
    countdown_->setPercentage(0);
    addChild(countdown_, kRingZ);
    ringFront_ = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    ringFront_->setColor(ui::kBackground);
    ringFront_->setScale(kRingHoleScale);
    ringFront_->setPosition(centre);
    addChild(ringFront_, kRingZ);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    // Off until waitAudioInstructions() finds the voice finished. This also blocks the keys, since
    // onKeyPressed() checks the same listener.
    touchListener_->setEnabled(false);

    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs7_Instruction1"));
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("ExecFuncs7_audio1");
    return true;
}

// The box becomes a direct child of this node, so its position is in the same space as the touch
// point that inside() compares it with.
Ref<Scale9Fake> ExecFuncs7Test::makeBox(Size size, Color3B colour, Vec2 at, int z)
{
    auto box = Scale9Fake::create();
    box->setContentSize(size);
    box->setColor(colour);
    box->setPosition(at);
    addChild(box, z);
    return box;
}

// The caption is centred from the box's content size, so that size must be set before this is
// called.
Ref<Label> ExecFuncs7Test::makeCaption(const std::string& text, float size, Node* on)
{
    const Size s = on->getContentSize();
    auto label = Label::createWithTTF(text, ui::kFontBold, size);
    label->setColor(ui::kWhite);
    label->setPosition(s.width / 2, s.height / 2);
    on->addChild(label);
    return label;
}

void ExecFuncs7Test::loadConfig()
{
    GenericTest::loadConfig();
    // A level outside 1 to 10 leaves the trial count and timings as they were. numberOfTargets is
    // set in either case, because generateResults() multiplies by it.
    if (testLevel >= 1 && testLevel <= 10) {
        const LevelRow& row = kLevels[testLevel - 1];
        iterations = row.trials;
        switchProbability_ = row.switchProbability;
        leadIn_ = row.leadIn;
        answerWindow_ = row.answerWindow;
        pauseAfter_ = row.pauseAfter;
    }
    numberOfTargets = iterations;
}

// --------------------------------------------------------------- the start

void ExecFuncs7Test::waitAudioInstructions(float)
{
    // Polled under kVoicePollKey: it returns while the voice is playing and, once it is quiet,
    // removes itself and opens the start.
    Log::debug("entra en waitAudioInstructions");
    if (isVoicePlaying()) return;
    unschedule(kVoicePollKey);
    showStartLabel();
    waitingStart_ = true;
    touchListener_->setEnabled(true);
}

void ExecFuncs7Test::start()
{
    // Clearing waitingStart_ makes a second start do nothing. The listener then goes off until
    // showItems(), so touches during the lead-in are ignored.
    if (!waitingStart_ || isFinished()) return;
    waitingStart_ = false;
    started_ = true;
    hideStartLabel();
    touchListener_->setEnabled(false);
    nextIteration();
}

// ------------------------------------------------------------------ trials

bool ExecFuncs7Test::expectedAnswer(int question, bool blue, int shape)
{
    // Question 1 asks about the colour, the other about the shape. An orange circle is a no for
    // question 1 and a yes for question 2; a blue circle is a yes for both.
    return question == 1 ? blue : shape == kCircle;
}

void ExecFuncs7Test::onNextIteration()
{
    // Hidden here and shown again by posElements(), so after the last trial, when no new one is
    // set up, the button stays hidden.
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    if (currentIteration < iterations) initElements();
    // Adds the time of the trial just ended; at the first call there is none yet.
    if (currentIteration > 0) effectiveTime += playTime;
    GenericTest::onNextIteration();
}

void ExecFuncs7Test::initElements()
{
    blue_ = randomFraction() > 0.5f;
    currentShape_ = randomFraction() > 0.5f ? kCircle : kSquare;
    // With a probability of 0.3, a draw of 0.25 changes the question and 0.35 keeps it. This must
    // come before expected_ and posElements(), which both depend on the current question. The
    // first trial can switch too.
    if (switchProbability_ > randomFraction()) {
        currentQuestion_ = currentQuestion_ == 1 ? 2 : 1;
        ++switches_;
    }
    expected_ = expectedAnswer(currentQuestion_, blue_, currentShape_);
    answeredCurrent_ = false;
    posElements();
    getQuestionBox(currentQuestion_)->setColor(kQuestionCurrent);

    // At level 1 the shape shows at 0.5 s, hides at 6.5 s and the omission is booked at 7 s. The
    // question is already lit during the lead-in. The tag lets manageResponse() stop the sequence,
    // which would otherwise count an answered trial as omitted as well.
    auto trial = Sequence::create({DelayTime::create(leadIn_), CallFunc::create([this] { showItems(); }),
                                   DelayTime::create(answerWindow_), CallFunc::create([this] { hideItems(); }),
                                   DelayTime::create(pauseAfter_), CallFunc::create([this] {
                                       contOmision();
                                       nextIteration();
                                   })});
    trial->setTag(kTrialSequenceTag);
    runAction(trial);
}

void ExecFuncs7Test::stopShapes()
{
    for (Sprite* s : {circle_.get(), square_.get()}) s->stopAllActions();
}

void ExecFuncs7Test::posElements()
{
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    // A wrong answer's shake may still be running when a short pause ends:
    // the new shape must stand where it is put.
    stopShapes();
    const Vec2 at = getPanel(currentQuestion_)->getPosition();
    for (Sprite* s : {circle_.get(), square_.get()}) {
        s->setPosition(at);
        s->setOpacity(0);
    }
}

void ExecFuncs7Test::showItems()
{
    Sprite* shape = getShape(currentShape_);
    shape->setColor(blue_ ? kBlueShape : kOrangeShape);
    shape->setOpacity(255);
    shapeShown_ = true;
    yesButton_->setOpacity(255);
    noButton_->setOpacity(255);
    touchListener_->setEnabled(true);
    startEventTemporizer();
    countdownRunning_ = true;
    countdown_->setPercentage(100);
}

void ExecFuncs7Test::hideItems()
{
    circle_->setOpacity(0);
    square_->setOpacity(0);
    shapeShown_ = false;
    // Both boxes are reset, so this works whichever question was current.
    questionBox1_->setColor(kQuestionIdle);
    questionBox2_->setColor(kQuestionIdle);
    yesButton_->setOpacity(kButtonRestOpacity);
    noButton_->setOpacity(kButtonRestOpacity);
    touchListener_->setEnabled(false);
    countdownRunning_ = false;
    countdown_->setPercentage(0);
}

void ExecFuncs7Test::contOmision()
{
    // Also called by menuRightBottomCallback() for trials that were not shown.
    ++omissionFails;
    stopEventTemporizer("O");
}

void ExecFuncs7Test::timer(float dt)
{
    if (countdownRunning_)
        countdown_->setPercentage((1 - (playTime - leadIn_) / answerWindow_) * 100);
    GenericTest::timer(dt);
}

// --------------------------------------------------------------- answering

bool ExecFuncs7Test::inside(const Node* box, Vec2 point)
{
    // Takes the position as the box's centre and counts the edges as inside. Scale is ignored, so
    // the press animation does not change the area that responds: 172.5 to each side and 75 up and
    // down for a button.
    const Vec2 c = box->getPosition();
    const Size s = box->getContentSize();
    return std::abs(point.x - c.x) <= s.width / 2 && std::abs(point.y - c.y) <= s.height / 2;
}

bool ExecFuncs7Test::onTouchBegan(Touch* touch, Event*)
{
    if (isFinished()) return false;
    if (waitingStart_) {
        start();
        return true;
    }
    if (!shapeShown_) return false;
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (inside(yesButton_, p)) {
        manageResponse(true);
        return true;
    }
    if (inside(noButton_, p)) {
        manageResponse(false);
        return true;
    }
    return false;
}

void ExecFuncs7Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || !touchListener_->isEnabled()) return;
    switch (key) {
    case KeyCode::DpadCenter:
    case KeyCode::Enter:
        // Only the start: Enter is no answer.
        if (waitingStart_) start();
        break;
    case KeyCode::Left:
    case KeyCode::DpadLeft:
        // The listener is also enabled while the start is awaited, so shapeShown_ is what keeps an
        // arrow key from answering then.
        if (shapeShown_) manageResponse(true);
        break;
    case KeyCode::Right:
    case KeyCode::DpadRight:
        if (shapeShown_) manageResponse(false);
        break;
    default: break;
    }
}

void ExecFuncs7Test::manageResponse(bool answerYes)
{
    // Closes touch and keys first, so one trial takes one answer. answeredCurrent_ then keeps
    // menuRightBottomCallback() from booking this trial as omitted.
    touchListener_->setEnabled(false);
    stopActionByTag(kTrialSequenceTag);
    answeredCurrent_ = true;
    Node* pressed = answerYes ? yesButton_.get() : noButton_.get();
    // Stopping an earlier pulse and resetting the scale makes each press grow from normal size.
    pressed->stopAllActions();
    pressed->setScale(1.0f);
    pressed->runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)}));

    Sprite* shape = getShape(currentShape_);
    if (answerYes == expected_) {
        stopEventTemporizer("H");
        launchPositiveSound();
        ++hits;
        auto burst = ParticleSystem::createExplosion(200);
        burst->config().startColor = Color4B(ui::kGreen, 255);
        burst->config().endColor = Color4B(0, 0, 0, 0);
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(shape->getPosition());
        addChild(burst, kBurstZ);
    } else {
        stopEventTemporizer("F");
        launchNegativeSound();
        ++fails;
        auto step = [](float dx) { return MoveBy::create(0.05f, {dx, 0}); };
        // The steps add up to zero, so each round ends where it began. Four rounds take 4 * 0.15 =
        // 0.6 s, longer than the longest pause in kLevels, so posElements() may cut the shake
        // short and has to reset the position.
        shape->runAction(Repeat::create(Sequence::create({step(-10), step(20), step(-10)}), 4));
    }
    hideItems();
    // The answered shape stays for the pause, so the shake (or the burst) is
    // seen; the next trial's placing takes it away.
    shape->setOpacity(255);
    scheduleOnce([this](float) { nextIteration(); }, pauseAfter_, kAnswerDelayKey);
}

std::optional<framework::Answer> ExecFuncs7Test::rightAnswer() const
{
    if (!isAnswerOpen()) return {};
    const Node* button = expected_ ? yesButton_.get() : noButton_.get();
    // Seconds until the shape hides: at level 1 with playTime at 3.5, 6 - (3.5 - 0.5) = 3. The
    // button's position is converted to world space because the tap is given there.
    const float left = std::max(0.0f, answerWindow_ - (playTime - leadIn_));
    return framework::Answer::tap(convertToWorldSpace(button->getPosition()), left);
}

// ------------------------------------------------------------------ the end

void ExecFuncs7Test::menuRightBottomCallback(Node*)
{
    if (!started_ || currentIteration == 0) return;
    // The trial on screen is missed only if it is still unanswered (an
    // answered one in its pause is already scored); every trial not yet shown
    // is missed. The one on screen keeps the time it ran, as its own end would
    // have counted it; the others count only the lead-in and pause that the
    // result takes off again.
    effectiveTime += playTime;
    if (!answeredCurrent_) contOmision();
    // Stopping at level 1 during trial 5 of 20 books trials 6 to 20, 15 omissions, and adds 15 * 1
    // s, so that generateResults() can take the same amount off for every trial.
    for (int trial = currentIteration + 1; trial <= iterations; ++trial) {
        contOmision();
        effectiveTime += 2 * leadIn_;
    }
    hideItems();
    finishTest();
}

void ExecFuncs7Test::finishTest()
{
    stopShapes();
    GenericTest::finishTest();
}

void ExecFuncs7Test::generateResults()
{
    result = std::max(0, calculateResult(0));
    // The lead-in and pause of every trial are no answering time.
    effectiveTime = std::max(0.0f, effectiveTime - static_cast<float>(numberOfTargets) * 2 * leadIn_);
    const int answered = hits + fails;
    // Only hits and fails count as answers. With none, the whole effective time is reported, which
    // avoids dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
