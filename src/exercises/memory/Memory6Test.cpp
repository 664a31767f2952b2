/*
 * Runs a watch-and-repeat exercise: coloured buttons flash with their tones in a drawn order, then
 * the user presses them in that order. onNextIteration closes the trial before, draws the next
 * sequence and waits for a touch or Enter; startButtonsAction then schedules the flashes and,
 * behind them, startUserAction, which leads to beginPressing directly or through a spoken
 * instruction. From there menuItemPressedCallback walks next_ through sequence_ and schedules the
 * next trial after the last step. waitingForStart_ gates input before the demonstration,
 * accepting_ after the bell. Time spent waiting, watching and listening is gathered apart and
 * taken off in generateResults.
 */
#include "exercises/memory/Memory6Test.h"

#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/GridFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kKeyLockSeconds = 0.1f;
constexpr float kFocusMargin = 20;
constexpr float kBellTurnSeconds = 0.5f;
constexpr float kBellStagger = 0.1f;
constexpr float kBlockMargin = 10;

// Switches the whole event dispatcher, so touches stop together with keys; rightAnswer offers
// nothing while it is off.
void setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// A lit overlay's flash: it fades in and swells, then fades out and settles.
Ref<FiniteTimeAction> flash()
{
    // The fade and the swell both last two halves, so they end together: 0.5 s up, 0.5 s down,
    // back at opacity 0 and scale 1.
    const float half = kToneLightTime / 2;
    return Spawn::create({Sequence::create({EaseOut::create(FadeIn::create(half), 2), EaseIn::create(FadeOut::create(half), 2)}),
                          Sequence::create({ScaleTo::create(half, 1.1f), ScaleTo::create(half, 1.0f)})});
}

} // namespace

Memory6Test::Memory6Test() = default;
Memory6Test::~Memory6Test() = default;

// ------------------------------------------------------------- the draws

int Memory6Test::drawPosition(int previous)
{
    // Draws again until the button differs from the previous one. With four buttons this ends, and
    // -1 matches none, so a first draw is free.
    int b = randomIndex(4);
    while (b == previous) b = randomIndex(4);
    return b;
}

std::vector<int> Memory6Test::freshSequence(int length)
{
    std::vector<int> s;
    // {2, 0, 2} can come out, {2, 2, 0} cannot: neighbouring steps differ.
    for (int i = 0; i < length; ++i) s.push_back(drawPosition(s.empty() ? -1 : s.back()));
    return s;
}

std::vector<int> Memory6Test::nextSequence(const std::vector<int>& previous, int startLength, bool growing,
                                           bool faultless)
{
    // An empty previous sequence also starts afresh, which keeps s.back() below valid.
    if (!growing || previous.empty()) return freshSequence(startLength);
    // Works on a copy, so generateSequence can pass sequence_ in and assign the result to it.
    // After a faultless {1, 3} the result is 1, 3 and a new step other than 3; after a faulty one
    // it is {1, 3} again.
    std::vector<int> s = previous;
    if (faultless) s.push_back(drawPosition(s.back()));
    return s;
}

std::string Memory6Test::demoKey(int position) { return "demo" + std::to_string(position); }

// ------------------------------------------------------------------ set-up

bool Memory6Test::init()
{
    functionId = 2;
    testId = 36;
    initUICommons();
    loadConfig();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory6_Description"));

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, 4);

    menu_ = Menu::create();
    menu_->setTag(kToneMenuTag);
    menu_->setPosition(0, 0);
    // Presses count only from the bell on.
    menu_->setEnabled(false);
    addChild(menu_, 5);
    // The block sits between the start label and the title bar, at its full
    // size where the screen is high enough (a lit button swells by a tenth).
    const Size cellSize = Sprite::createWithSpriteFrameName("white-box.png")->getContentSize();
    const float bandBottom = startLayer->getPositionY() + startLayer->getContentSize().height + kBlockMargin;
    const float bandTop = H - titleBackground->getContentSize().height - kBlockMargin;
    // Two cells, the margins beside the middle and a tenth of a cell for the swell. A cell 100
    // high gives 230, so full size 2 needs a band of 460, and a band of 345 gives scale 1.5.
    const float blockHeight = (2 * cellSize.height + 2 * kToneButtonMargin) + 0.1f * cellSize.height;
    const float scale = std::min(kToneButtonScale, (bandTop - bandBottom) / blockHeight);
    const Vec2 centre{W / 2, (bandTop + bandBottom) / 2};
    for (int i = 0; i < 4; ++i) {
        auto cell = Sprite::createWithSpriteFrameName("white-box.png");
        cell->setColor(kToneButtons[i].colour);
        auto button = MenuItemSprite::create(cell, cell, [this](Node* s) { menuItemPressedCallback(s); });
        button->setTag(kToneButtons[i].tag);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setScale(scale);
        const Size s = button->getContentSize();
        // Ten units either side of the centre lines, before scaling.
        const float dx = (s.width / 2 + kToneButtonMargin) * scale;
        const float dy = (s.height / 2 + kToneButtonMargin) * scale;
        // Even indices go left, 0 and 1 go above the middle, which matches the order of
        // kToneButtons. A cell 100 wide at scale 2 has dx = (50 + 10) * 2 = 120.
        button->setPosition(centre.x + (i % 2 == 0 ? -dx : dx), centre.y + (i < 2 ? dy : -dy));
        auto overlay = Sprite::createWithSpriteFrameName(kToneButtons[i].lit);
        overlay->setTag(kLitOverlayTag);
        overlay->setPosition(s.width / 2, s.height / 2);
        overlay->setOpacity(0);
        overlay->setVisible(false);
        button->addChild(overlay, 1);
        menu_->addItem(button);
        buttons_[i] = button;
        overlays_[i] = overlay;
    }
    focusFrame_->setContentSize(buttons_[0]->getContentSize() * scale + Size(kFocusMargin, kFocusMargin));
    {
        const Rect first = buttons_[0]->getBoundingBox(), last = buttons_[3]->getBoundingBox();
        keepWatermarkClearOf({first.getMinX(), last.getMinY(), last.getMaxX() - first.getMinX(),
                              first.getMaxY() - last.getMinY()});
    }

    pLabelInstructions->setString(StaticMethods::getString("Memory6_Instruction1"));
    Audio::get().preloadEffect(StaticMethods::getString("bell"));
    for (const ToneButton& b : kToneButtons) Audio::get().preloadEffect(b.tone);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory6_audio1");
    return true;
}

void Memory6Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1 and the table has ten rows, so 1 to 10 are the valid levels.
    level_ = &kToneLevels[testLevel - 1];
    iterations = level_->trials;
    responseTime_ = kToneResponseTime * (getSelfAdministratedTime() == 1 ? kToneSelfAdministeredFactor : 1.0f);
    length_ = level_->startLength;
    instructionTime_ = 0;
    startTimesSum_ = 0;
}

// ------------------------------------------------------------------ trials

void Memory6Test::onNextIteration()
{
    // A wrong press may have left scoring off when the trial was given up; the new trial has to
    // count its first press.
    scoring_ = true;
    waitingForStart_ = false;
    // Drops an advance still pending from the last press, so it cannot cut the new trial short.
    unschedule(kTrialEndKey);
    // Nothing to give up until the next bell (or ever, after the last trial).
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    focusFrame_->setVisible(false);
    focusIndex_ = -1;
    if (currentIteration > 0) {
        // One omission for each step not reached: with length_ 5 and next_ 3 that is two, after a
        // completed sequence none. This has to run before generateSequence resets next_.
        for (int p = next_; p < length_; ++p) stopEventTemporizer("O");
        effectiveTime += playTime;
    }
    // No limit until the bell: the start label and the demonstration are
    // not answering time.
    avaibleTime = 0;
    if (currentIteration < iterations) {
        generateSequence();
        waitingForStart_ = true;
        showStartLabel();
    }
    GenericTest::onNextIteration();
    accepting_ = false;
    pLabelInstructions->setString(StaticMethods::getString("Memory6_Instruction1"));
}

void Memory6Test::generateSequence()
{
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    const bool first = currentIteration == 0;
    // length_ grows under the same condition as nextSequence adds a step, so it stays equal to
    // sequence_.size(); menuItemPressedCallback relies on that to find the end. faultless_ still
    // describes the trial before, since startButtonsAction resets it later.
    if (!first && level_->growing && faultless_) ++length_;
    next_ = 0;
    numberOfTargets += length_;
    sequence_ = first ? freshSequence(length_) : nextSequence(sequence_, level_->startLength, level_->growing, faultless_);
}

bool Memory6Test::onTouchBegan(Touch*, Event*)
{
    // Returning false leaves the touch to other listeners.
    if (!waitingForStart_ || isFinished()) return false;
    waitingForStart_ = false;
    hideStartLabel();
    startButtonsAction(playTime);
    return true;
}

void Memory6Test::light(int index)
{
    Sprite* overlay = overlays_[index].get();
    // A quick second press can find the earlier flash still running; stopping it and resetting
    // opacity and scale lets the new one start cleanly.
    overlay->stopAllActions();
    overlay->setVisible(true);
    overlay->setOpacity(0);
    overlay->setScale(1);
    overlay->runAction(flash());
}

void Memory6Test::startButtonsAction(float t)
{
    startTimesSum_ += t;
    // A step takes 2 s, light plus gap. Three steps flash at 0, 2 and 4 s, and the user's turn
    // comes at 6 s, after the last gap.
    const float step = kToneLightTime + kToneGapTime;
    for (int i = 0; i < static_cast<int>(sequence_.size()); ++i) {
        const int b = sequence_[static_cast<size_t>(i)];
        scheduleOnce(
            [this, b](float) {
                playPianoSound(b);
                light(b);
            },
            step * static_cast<float>(i), demoKey(i));
    }
    faultless_ = true;
    scheduleOnce([this](float) { startUserAction(); }, step * static_cast<float>(sequence_.size()), kUserActionKey);
}

void Memory6Test::startUserAction()
{
    // The first trial, counted as 1 by now, has the second instruction spoken before the bell;
    // later trials go straight on.
    if (currentIteration == 1) {
        pLabelInstructions->setString(StaticMethods::getString("Memory6_Instruction2"));
        runAudio2();
        return;
    }
    beginPressing();
}

void Memory6Test::runAudio2()
{
    playVoice("Memory6_audio2");
    schedule([this](float dt) { waitAudio2(dt); }, kAudio2Poll, kAudio2Key);
}

void Memory6Test::waitAudio2(float dt)
{
    // Added before the check, so the poll that finds the voice ended counts too: a voice of 3.2 s
    // is booked as about 3.5 s.
    instructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    beginPressing();
}

void Memory6Test::beginPressing()
{
    accepting_ = true;
    menu_->setEnabled(true);
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    // The limit starts at the bell.
    avaibleTime = responseTime_ + playTime;
    startEventTemporizer();
    playBell();
}

void Memory6Test::playPianoSound(int index)
{
    // The clamp makes an index outside 0 to 3 play the nearest button's tone instead of reading
    // past the table.
    Audio::get().playEffect(kToneButtons[std::clamp(index, 0, 3)].tone, false, 1.0f, 0.0f, 1.0f);
}

void Memory6Test::playBell()
{
    Audio::get().playEffect(StaticMethods::getString("bell"), false, 1.0f, 0.0f, 1.0f);
    // Button i starts 0.1 * i s late, so the last one stops turning 0.8 s after the bell.
    for (int i = 0; i < 4; ++i)
        buttons_[i]->runAction(Sequence::create(
            {DelayTime::create(kBellStagger * static_cast<float>(i)), RotateBy3D::create(kBellTurnSeconds, 0, 180)}));
}

// ---------------------------------------------------------------- presses

void Memory6Test::menuItemPressedCallback(Node* sender)
{
    if (!accepting_ || !sender || isFinished()) return;
    // In range, because accepting_ goes false as soon as next_ reaches length_.
    const int expected = sequence_[static_cast<size_t>(next_)];
    if (sender->getTag() == kToneButtons[expected].tag) {
        playPianoSound(expected);
        ++next_;
        // A step is scored once, by its first press. For the sequence {2, 0} the presses 1, 2, 0
        // give one fail and one hit: the late 2 moves on without a hit and turns scoring back on.
        if (scoring_) {
            ++hits;
            stopEventTemporizer("H");
        }
        scoring_ = true;
        light(expected);
    } else {
        launchNegativeVoice();
        faultless_ = false;
        if (scoring_) {
            ++fails;
            stopEventTemporizer("F");
            scoring_ = false;
        }
    }
    if (next_ == length_) {
        if (faultless_) launchPositiveVoice();
        accepting_ = false;
        // The trial's one end: the limit no longer applies.
        avaibleTime = 0;
        scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kTrialEndKey);
        // Takes the 2 s of feedback off ahead of time, so that onNextIteration does not add them
        // to effectiveTime; totalSpentTime gets them instead.
        playTime -= kFeedbackSeconds;
        totalSpentTime += kFeedbackSeconds;
        menu_->setEnabled(false);
        rBottomButton->setVisible(false);
        pLabelNext->setVisible(false);
        hideContinueFocus(nullptr);
        focusFrame_->setVisible(false);
    }
    startEventTemporizer();
}

void Memory6Test::menuRightBottomCallback(Node*)
{
    // A completed trial has accepting_ off already, so it cannot also be given up during its
    // feedback.
    if (!accepting_) return;
    if (calculateResult(1) > 60)
        launchPositiveVoice();
    else
        launchNegativeVoice();
    menu_->setEnabled(false);
    nextIteration();
}

int Memory6Test::calculateExtraTargets() const
{
    int extra = 0;
    // Trial i + 1 can be at most i steps longer than the first, so four trials give 1 + 2 + 3 = 6
    // extra steps.
    for (int i = 1; i < iterations; ++i) extra += i;
    return extra;
}

// ------------------------------------------------------------------- pause

void Memory6Test::setHeld(bool held)
{
    // Pausing the layer holds only its own actions: the lights and the
    // bell's turn run on the buttons.
    for (int i = 0; i < 4; ++i) {
        if (held) {
            overlays_[i]->pause();
            buttons_[i]->pause();
        } else {
            overlays_[i]->resume();
            buttons_[i]->resume();
        }
    }
}

void Memory6Test::menuPauseCallback(Node* sender)
{
    GenericTest::menuPauseCallback(sender);
    setHeld(true);
}

void Memory6Test::menuResumeCallback(Node* sender)
{
    GenericTest::menuResumeCallback(sender);
    setHeld(false);
}

// -------------------------------------------------------------------- keys

void Memory6Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft:
    case KeyCode::Right:
    case KeyCode::DpadRight:
    case KeyCode::Up:
    case KeyCode::DpadUp:
    case KeyCode::Down:
    case KeyCode::DpadDown:
    case KeyCode::DpadCenter:
    case KeyCode::Enter: break;
    default: return;
    }
    const bool enter = key == KeyCode::DpadCenter || key == KeyCode::Enter;
    if (waitingForStart_) {
        // On the start label arrows are dropped before the lock, so they do not hold up input.
        if (!enter) return;
    } else if (!accepting_) {
        return;
    }
    setInputEnabled(false);
    scheduleOnce([](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
    if (waitingForStart_) {
        // Enter starts the demonstration as a touch does.
        onTouchBegan(nullptr, nullptr);
        return;
    }
    // While the bottom-right button has the focus, Enter presses it and an arrow gives the focus
    // back, to the frame if a button had it before.
    if (continueFocus->isVisible()) {
        if (enter)
            menuRightBottomCallback(rBottomButton.get());
        else
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        return;
    }
    moveFocus(key);
}

void Memory6Test::moveFocus(KeyCode key)
{
    // The block as a 2 × 2 grid filled by columns from the bottom up, so the
    // keys move over it as over every other grid of buttons.
    static constexpr int kButtonOfCell[4] = {2, 0, 3, 1};
    // The inverse of kButtonOfCell, to be changed with it: button 0, top left, is cell 1, and cell
    // 1 is button 0.
    static constexpr int kCellOfButton[4] = {1, 3, 0, 2};
    const GridFocus::Step step = GridFocus::next(focusIndex_ >= 0 ? kCellOfButton[focusIndex_] : -1, 2, 2, 4, key);
    switch (step.move) {
    case GridFocus::Move::None: return;
    case GridFocus::Move::Activate: menuItemPressedCallback(buttons_[kButtonOfCell[step.focus]].get()); return;
    case GridFocus::Move::BottomRight: showContinueFocus(focusFrame_.get()); return;
    case GridFocus::Move::Focus: break;
    }
    focusIndex_ = kButtonOfCell[step.focus];
    focusFrame_->setVisible(true);
    focusFrame_->setPosition(buttonWorldPosition(focusIndex_));
}

// ------------------------------------------------------------ the players

Vec2 Memory6Test::buttonWorldPosition(int index) const
{
    return menu_->convertToWorldSpace(buttons_[index]->getPosition());
}

std::optional<framework::Answer> Memory6Test::rightAnswer() const
{
    if (!accepting_ || !menu_->isEnabled() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    // Not while the bell turns the buttons.
    for (const auto& b : buttons_)
        if (b->getNumberOfRunningActions() > 0) return {};
    if (next_ < 0 || next_ >= static_cast<int>(sequence_.size())) return {};
    return framework::Answer::tap(buttonWorldPosition(sequence_[static_cast<size_t>(next_)]),
                                  std::max(0.0f, avaibleTime - playTime));
}

// ----------------------------------------------------------------- the end

void Memory6Test::generateResults()
{
    GenericTest::generateResults();
    // Off come the spoken instruction, 2 s per step shown and the waits on the start label. This
    // must precede the change of numberOfTargets below: four growing trials of 3, 3, 4 and 5 steps
    // showed 15, so 30 s go.
    effectiveTime -= instructionTime_ + (kToneLightTime + kToneGapTime) * static_cast<float>(numberOfTargets) +
                     startTimesSum_;
    // Rounding of the clock can leave a hair below nothing.
    effectiveTime = std::max(0.0f, effectiveTime);
    // Growing levels are measured against a faultless run: four trials from length 3 give 3 * 4 +
    // 6 = 18 targets, however many were shown. Steps the sequence did not grow to therefore count
    // as omissions below.
    if (level_->growing) numberOfTargets = level_->startLength * iterations + calculateExtraTargets();
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    const int answered = hits + fails;
    // With no scored press there is nothing to divide by, and the whole effective time stands.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
