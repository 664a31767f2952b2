/*
 * Runs a series of timed trials in which the user finds the one target picture among six places
 * and presses the matching button of six. init() builds the scene hidden; once the spoken
 * instruction ends, waitAudioInstructions() shows dimmed buttons and a start label, and a touch or
 * Enter calls start(). From then on a timed action drives each trial: initElements() lays it out,
 * hideElements() ends the answer window, and nextIteration() leads to onNextIteration(), which
 * settles the trial and lays out the next. An answer closes the buttons but does not shorten the
 * trial. generateResults() turns the summed times into a reaction time.
 */
#include "exercises/attention/Atention9Test.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr Color3B kDark{50, 50, 50};
constexpr float kButtonScale = 1.5f;
constexpr float kBackgroundScaleX = 2.5f, kBackgroundScaleY = 2.2f;
constexpr float kGap = 10;
// The buttons stand this far off the bottom edge, so the focus frame around
// the lower row stays whole on screen.
constexpr float kButtonLift = 12;
constexpr int kBackgroundZ = 1, kPictureZ = 3, kFocusZ = 9, kMenuZ = 10;

} // namespace

// ---------------------------------------------------------------- set-up

bool Atention9Test::init()
{
    functionId = 3;
    testId = 25;
    initUICommons();
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : {"libraryMusical.plist", "libraryAuxiliar.plist", "libraryTutorial.plist"})
        frames.addSpriteFramesWithFile(atlas);
    setPauseText(StaticMethods::getString("Atention9_Description"));
    // Comes before the background and the focus frame because it fills buttonSize_, which
    // placeBackground() reads through buttonsTop() and the frame's size is made from.
    computePlaces();

    background_ = Sprite::createWithSpriteFrameName("Atention9Background.png");
    placeBackground();
    background_->setVisible(false);
    addChild(background_, kBackgroundZ);
    target_ = Sprite::createWithSpriteFrameName(TARGET_SPRITE);
    target_->setVisible(false);
    addChild(target_, kPictureZ);
    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    addChild(menu_, kMenuZ);
    focusFrame_ = Scale9Fake::create();
    // Ten units wider than a button on each side. Around the lower row that leaves 2 units above
    // the screen edge, as kButtonLift is 12, so the two values change together.
    focusFrame_->setContentSize(buttonSize_ + Size(20, 20));
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, kFocusZ);
    focusIndex_ = -1;

    timeLeftSum_ = 0;
    answered_ = false;
    loadConfig();

    auto& dispatcher = Director::current()->getEventDispatcher();
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);
    started_ = false;

    pLabelInstructions->setString(StaticMethods::getString("Atention9_Instruction1"));
    runAudio("Atention9_audio1");
    schedule([this](float dt) { timer(dt); }, kTimerKey);
    return true;
}

void Atention9Test::loadConfig()
{
    GenericTest::loadConfig();
    // A level outside 1 to 10 keeps level_ and iterations as they stand, instead of reading past
    // the ten-row table.
    if (testLevel < 1 || testLevel > 10) return;
    level_ = kInstrumentSearchLevels[testLevel - 1];
    iterations = level_.trials;
}

// Places 0 to 2 form the upper row and 3 to 5 the lower, the same numbering as the buttons, so a
// place and its button share one index. At 1280 by 720 the columns fall at x 320, 640 and 960 and
// the rows at y 590 and 260, unless the title bar or the buttons push them together.
void Atention9Test::computePlaces()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float titleBottom = H - titleBackground->getContentSize().height;
    const Size button = Sprite::createWithSpriteFrameName("area_0.png")->getContentSize();
    buttonSize_ = Size(button.width * kButtonScale, button.height * kButtonScale);
    const float half = Sprite::createWithSpriteFrameName(TARGET_SPRITE)->getContentSize().height / 2;
    // The two rows as laid out for 16:9, drawn together on flatter screens
    // so that no picture runs under the title bar or over the buttons.
    const float upper = std::min(std::floor(H / 2 + 230), std::floor(titleBottom - kGap - half));
    const float lower = std::max(std::floor(H / 2 - 100), std::ceil(buttonsTop() + kGap + half));
    for (int i = 0; i < kPlaces; ++i) {
        const bool top = i < 3;
        places_[i] = {std::floor(static_cast<float>(top ? i + 1 : i - 2) * W / 4), top ? upper : lower};
    }
}

// The upper button row is centred at 1.5 button heights plus the lift, so its top edge is half a
// height higher, at 2 heights plus the lift. The row positions in createMenuButtons() must agree
// with this.
float Atention9Test::buttonsTop() const { return 2 * buttonSize_.height + kButtonLift; }

void Atention9Test::placeBackground()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float titleBottom = H - titleBackground->getContentSize().height;
    const Size s = background_->getContentSize();
    float y = H / 2 + 50, scaleY = kBackgroundScaleY;
    // Kept between the buttons and the title bar.
    const float least = buttonsTop() + kGap / 2, most = titleBottom - kGap / 2;
    float bottom = y - s.height * scaleY / 2, top = y + s.height * scaleY / 2;
    // Only the vertical scale gives way; the width stays at its fixed scale. For example, a
    // 200-high picture at H 720 spans 190 to 630; with limits of 205 and 615 it is centred at 410
    // with scaleY 2.05. The height test also guards the division.
    if (s.height > 0 && (bottom < least || top > most)) {
        bottom = std::max(bottom, least);
        top = std::min(top, most);
        y = (bottom + top) / 2;
        scaleY = (top - bottom) / s.height;
    }
    background_->setScale(kBackgroundScaleX, scaleY);
    background_->setPosition(W / 2, y);
}

// ------------------------------------------------------ the instruction

void Atention9Test::waitAudioInstructions(float)
{
    // Polled repeatedly: each call returns here while the voice plays, and the unschedule below
    // lets the rest run once.
    if (isVoicePlaying()) return;
    unschedule(kVoicePollKey);
    // The strip asks for the touch in the middle of the empty places.
    startLayer->setPositionY(background_->getPositionY() - startLayer->getContentSize().height / 2);
    showStartLabel();
    // True only while the game waits for the starting touch or Enter; start() clears it again. The
    // trials themselves run with it false, and isAnswerOpen() depends on that.
    started_ = true;
    createMenuButtons();
    menu_->setVisible(true);
    menu_->setEnabled(false);
    // Shown, visibly not yet to be pressed.
    menu_->setOpacity(kDimmed);
    background_->setVisible(true);
}

bool Atention9Test::onTouchBegan(Touch*, Event*)
{
    // A touch counts here only while the start is awaited. The false result leaves the touch
    // unclaimed, so this listener does not keep it from the buttons.
    if (started_) start();
    return false;
}

void Atention9Test::start()
{
    // Cleared before the delay, so a second touch during the pause cannot queue another
    // nextIteration() and run two trials at once.
    started_ = false;
    hideStartLabel();
    runAction(Sequence::create({DelayTime::create(level_.pause), CallFunc::create([this] { nextIteration(); })}));
}

// ------------------------------------------------------------- the trials

void Atention9Test::createMenuButtons()
{
    // The buttons are made anew for each trial, which also drops the green and red marks of the
    // last answer.
    menu_->removeAllChildren();
    buttons_.clear();
    const float W = visibleSize.width;
    const float d = buttonSize_.width, e = buttonSize_.height;
    for (int i = 0; i < kPlaces; ++i) {
        auto picture = Sprite::createWithSpriteFrameName("area_" + std::to_string(i) + ".png");
        picture->setColor(ui::kSlate);
        picture->setTag(kPictureTag);
        auto button = MenuItemSprite::create(picture, picture, [this](Node* s) { menuItemPressedCallback(s); });
        // The tag is the place index; menuItemPressedCallback() compares it with targetPlace_.
        button->setTag(i);
        button->setScale(kButtonScale);
        // Three touching columns centred on the screen: with W 1280 and buttons 100 wide, the
        // centres are at 540, 640 and 740.
        button->setPosition(W / 2 - 1.5f * d + static_cast<float>(i % 3) * d + d / 2,
                            (i < 3 ? 1.5f * e : 0.5f * e) + kButtonLift);
        menu_->addChild(button);
        buttons_.push_back(button);
    }
}

// Empties the screen of the last trial. The target sprite is left alone, since initElements()
// moves and reuses it, while the distractors are created afresh.
void Atention9Test::clearTrial()
{
    menu_->setVisible(false);
    background_->setVisible(false);
    menu_->removeAllChildren();
    buttons_.clear();
    for (auto& d : distractors_) d->removeFromParent();
    distractors_.clear();
    distractorPlaces_.clear();
}

void Atention9Test::onNextIteration()
{
    // At 0 no trial has been played yet, so there is nothing to settle.
    if (currentIteration > 0) {
        effectiveTime += playTime;
        // An answered trial already stopped its event in menuItemPressedCallback(); only an
        // unanswered one is closed here, as an omission.
        if (!answered_) {
            ++omissionFails;
            stopEventTemporizer("O");
        }
    }
    // After the last trial no new one is laid out, but the base class is still called.
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Atention9Test::initElements()
{
    clearTrial();
    const Color3B tint = level_.darkPictures ? kDark : ui::kWhite;
    targetPlace_ = randomIndex(kPlaces);
    target_->setPosition(places_[targetPlace_]);
    target_->setColor(tint);
    target_->setVisible(true);

    const auto& table = level_.similarDistractors ? SIMILAR_SPRITES : NON_SIMILAR_SPRITES;
    // At most five distractors, so with the target's place taken the list of free places below is
    // never empty. Level 10 uses all five, and its last distractor gets the single place left.
    for (int k = 0; k < level_.distractors && k < kPlaces - 1; ++k) {
        // Drawn independently each time, so the same instrument can appear more than once in a
        // trial.
        auto picture = Sprite::createWithSpriteFrameName(table[randomIndex(3)]);
        picture->setColor(tint);
        // A free place, uniformly: the same as drawing again until one is free.
        std::vector<int> free;
        for (int p = 0; p < kPlaces; ++p)
            if (p != targetPlace_ && std::find(distractorPlaces_.begin(), distractorPlaces_.end(), p) == distractorPlaces_.end())
                free.push_back(p);
        const int place = free[randomIndex(static_cast<int>(free.size()))];
        picture->setPosition(places_[place]);
        addChild(picture, kPictureZ);
        distractors_.push_back(picture);
        distractorPlaces_.push_back(place);
    }

    createMenuButtons();
    background_->setVisible(true);
    menu_->setVisible(true);
    menu_->setEnabled(true);
    menu_->setOpacity(255);
    answered_ = false;
    startEventTemporizer();
    // The focus keeps its index from trial to trial, so the frame returns to the button last
    // reached; before the first arrow key it stays hidden.
    showFocus();

    // The trial's length is fixed whether or not the user answers: at level 1 the pictures show
    // for 3.5 s and the next trial starts 1.5 s later.
    auto trial = Sequence::create({DelayTime::create(level_.display), CallFunc::create([this] { hideElements(); }),
                                   DelayTime::create(level_.pause), CallFunc::create([this] { nextIteration(); })});
    trial->setTag(kTrialTag);
    runAction(trial);
}

void Atention9Test::hideElements()
{
    target_->setVisible(false);
    for (auto& d : distractors_) d->setVisible(false);
    menu_->setOpacity(kDimmed);
    // Disabling the menu ends the answer window, because isAnswerOpen() requires it enabled.
    menu_->setEnabled(false);
    focusFrame_->setVisible(false);
}

bool Atention9Test::isAnswerOpen() const
{
    return currentIteration > 0 && !started_ && !answered_ && menu_->isVisible() && menu_->isEnabled() &&
           !buttons_.empty() && !isFinished();
}

void Atention9Test::menuItemPressedCallback(Node* sender)
{
    // Enter calls this directly, without going through the menu, so the check for an open answer
    // has to be made here too.
    if (!sender || !isAnswerOpen()) return;
    menu_->setEnabled(false);
    focusFrame_->setVisible(false);
    answered_ = true;
    // Records the part of the trial after the press. At level 1 a press at 2.0 s adds 3.5 + 1.5 -
    // 2.0 = 3.0; generateResults() later takes this off the whole trial time that
    // onNextIteration() adds.
    timeLeftSum_ += level_.display + level_.pause - playTime;
    const int pressed = sender->getTag();
    if (pressed == targetPlace_) {
        Log::debug("ACIERTO");
        launchPositiveSound();
        getButtonPicture(pressed)->setColor(ui::kForest);
        ++hits;
        stopEventTemporizer("H");
    } else {
        Log::debug("ERROR");
        launchNegativeSound();
        getButtonPicture(pressed)->setColor(ui::kButtonRed);
        ++fails;
        stopEventTemporizer("F");
        // After a wrong press the right button is shown too, in the colour of a hit.
        getButtonPicture(targetPlace_)->setColor(ui::kForest);
    }
}

Node* Atention9Test::getButtonPicture(int i) const
{
    if (i < 0 || i >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[i]->getChildByTag(kPictureTag);
}

Vec2 Atention9Test::getButtonWorldPosition(int i) const
{
    // Uses at(), so an index without a button throws instead of returning a position; callers need
    // the buttons to exist.
    return menu_->convertToWorldSpace(buttons_.at(i)->getPosition());
}

// -------------------------------------------------------------- the keys

void Atention9Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void Atention9Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool arrow = key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Up || key == KeyCode::Down ||
                       key == KeyCode::DpadLeft || key == KeyCode::DpadRight || key == KeyCode::DpadUp ||
                       key == KeyCode::DpadDown;
    // Keys of no use here are dropped before the lock-out, so they do not block the next real key.
    if (!arrow && !framework::KeyFocus::isEnter(key)) return;
    if (started_) {
        if (!framework::KeyFocus::isEnter(key)) return;
    } else if (!isAnswerOpen()) {
        return;
    }
    // At most one key per lock-out.
    setInputEnabled(false);
    // The whole dispatcher is off meanwhile, touches included, and this callback turns it back on
    // after 0.1 s. rightAnswer() offers no answer during that time.
    scheduleOnce([](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
    if (started_) {
        start();
    } else if (framework::KeyFocus::isEnter(key)) {
        // Before an arrow has been pressed focusIndex_ is -1, and Enter chooses nothing.
        if (focusIndex_ >= 0) menuItemPressedCallback(buttons_[focusIndex_].get());
    } else {
        moveFocus(key);
    }
}

void Atention9Test::moveFocus(KeyCode key)
{
    const bool back = key == KeyCode::Left || key == KeyCode::DpadLeft || key == KeyCode::Up || key == KeyCode::DpadUp;
    int f = focusIndex_;
    if (f < 0) {
        // The first arrow only makes the focus appear: at the last button for Left or Up, at the
        // first for Right or Down.
        f = back ? kPlaces - 1 : 0;
    } else {
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft:
            // Moves stop at the edges and do not wrap: Left from 3 stays at 3 and does not jump to
            // 2, while Up from 4 goes to 1.
            if (f % 3 > 0) --f;
            break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
            if (f % 3 < 2) ++f;
            break;
        case KeyCode::Up:
        case KeyCode::DpadUp:
            if (f >= 3) f -= 3;
            break;
        case KeyCode::Down:
        case KeyCode::DpadDown:
            if (f < 3) f += 3;
            break;
        default: break;
        }
    }
    focusIndex_ = f;
    showFocus();
}

void Atention9Test::showFocus()
{
    if (focusIndex_ < 0 || focusIndex_ >= static_cast<int>(buttons_.size())) return;
    // The frame is a child of this node and the buttons are children of the menu, so the position
    // goes through world space.
    focusFrame_->setPosition(convertToNodeSpace(getButtonWorldPosition(focusIndex_)));
    focusFrame_->setVisible(true);
}

std::optional<framework::Answer> Atention9Test::rightAnswer() const
{
    if (!isAnswerOpen() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    // The time left until the pictures vanish, held at 0.05 s or more so that it never reaches
    // zero or goes negative.
    const float left = std::max(0.05f, level_.display - playTime);
    return framework::Answer::tap(getButtonWorldPosition(targetPlace_), left);
}

// ---------------------------------------------------------------- the end

void Atention9Test::generateResults()
{
    numberOfTargets = iterations;
    // What is left is the time up to each answer, and whole trials unanswered.
    effectiveTime -= timeLeftSum_;
    const int answered = hits + fails;
    // With two level 1 trials answered at 2.0 s and 1.0 s, about 10 s of trial time less 3.0 and
    // 4.0 leaves 3 s, an average of 1.5 s. Without a single answer the time is passed on
    // undivided, which avoids dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
