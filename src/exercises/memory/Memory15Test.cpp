/*
 * Shows numbered squares popping up one by one, hides the numbers and takes touches or keys in the
 * order of appearance. Each trial goes from initElements, which builds and places the squares,
 * through the continue button to launchMemPhase and then launchResponsePhase, with a wait for a
 * touch in between when self-administered. The index in squares_ is the order of appearance, and
 * next_ is the square now expected; right or wrong, each answer moves it on. accepting_ opens and
 * closes the answers. A trial ends by the last answer, the time limit or the bottom-right button,
 * and onNextIteration clears up after all three.
 */
#include "exercises/memory/Memory15Test.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/BottomRightFocus.h"
#include "exercises/memory/StartSequenceButton.h"
#include "framework/KeyFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kMargin = 20;
constexpr float kPopSeconds = 0.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kTintSeconds = 0.5f;
constexpr float kHandSeconds = 0.1f;
// Draws for one square before the layout is dropped, and layouts before the grid takes over: 9
// squares cost at most 20 × 9 × 200 = 36000 draws.
constexpr int kPlaceTries = 200;
constexpr int kPlaceRestarts = 20;

// True when the rectangles are closer than the gap on both axes. The comparisons are strict, so
// two squares exactly one gap apart do not overlap.
bool overlaps(const Rect& a, const Rect& b, float gap)
{
    return a.getMinX() < b.getMaxX() + gap && a.getMaxX() + gap > b.getMinX() && a.getMinY() < b.getMaxY() + gap &&
           a.getMaxY() + gap > b.getMinY();
}

Rect around(Vec2 centre, Size s) { return {centre.x - s.width / 2, centre.y - s.height / 2, s.width, s.height}; }

} // namespace

Memory15Test::Memory15Test() = default;
Memory15Test::~Memory15Test() = default;

// ---------------------------------------------------------- the placement

std::vector<Vec2> Memory15Test::placeSquares(Size area, Size square, int count, const std::vector<Rect>& keepOut)
{
    const float w = square.width, h = square.height, gap = kSquareGap;
    // Tests a rectangle against the forbidden areas and the squares placed so far, with the same
    // gap for both.
    auto fits = [&](const Rect& r, const std::vector<Vec2>& placed) {
        for (const Rect& k : keepOut)
            if (overlaps(r, k, gap)) return false;
        for (Vec2 p : placed)
            if (overlaps(r, around(p, square), gap)) return false;
        return true;
    };
    // The range for a centre, kept half a square inside the edges: an area 1000 wide and a square
    // of 200 give centres from 100 to 900. An area smaller than the square gives a range of 0
    // instead of a negative one.
    const float spanX = std::max(0.0f, area.width - w), spanY = std::max(0.0f, area.height - h);
    for (int attempt = 0; attempt < kPlaceRestarts; ++attempt) {
        // Each attempt starts empty, because early squares may block the later ones however often
        // these are drawn.
        std::vector<Vec2> placed;
        for (int i = 0; i < count; ++i) {
            for (int tries = 0; tries < kPlaceTries; ++tries) {
                const Vec2 c{randomFraction() * spanX + w / 2, randomFraction() * spanY + h / 2};
                if (fits(around(c, square), placed)) {
                    placed.push_back(c);
                    break;
                }
            }
            if (static_cast<int>(placed.size()) <= i) break;  // stuck: start again
        }
        if (static_cast<int>(placed.size()) == count) return placed;
    }

    // Random draws keep failing (a crowded or wide, low screen): one square
    // in each of `count` random cells of a grid, moved about in its cell no
    // further than keeps the gap to its neighbours.
    const int columns = std::max(1, static_cast<int>((area.width + gap) / (w + gap)));
    // Adding one gap to the height allows for the last row needing none below it: with a height of
    // 700, squares of 200 and a gap of 20, 720 / 220 gives 3 rows. At least one row and column
    // remain, so the pool below is never empty.
    const int rows = std::max(1, static_cast<int>((area.height + gap) / (h + gap)));
    const Size cell{area.width / static_cast<float>(columns), area.height / static_cast<float>(rows)};
    std::vector<Vec2> free, all;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const Vec2 centre{(static_cast<float>(c) + 0.5f) * cell.width, (static_cast<float>(r) + 0.5f) * cell.height};
            all.push_back(centre);
            // Tests the whole cell and not just a square at its centre, so a square moved about
            // within a free cell still keeps clear of the forbidden areas.
            if (fits(around(centre, cell), {})) free.push_back(centre);
        }
    // With too few free cells all of them are used, even those touching a forbidden area: placing
    // every square comes first.
    std::vector<Vec2>& pool = static_cast<int>(free.size()) >= count ? free : all;
    const int n = static_cast<int>(pool.size());
    // Swapping only reorders the pool, so no cell is handed out twice until it has been used up.
    for (int j = 0; j < n; ++j) std::swap(pool[static_cast<size_t>(j)], pool[static_cast<size_t>(randomIndex(n))]);
    // Half of the spare room goes to each side. A cell of 250 with a square of 200 and a gap of 20
    // gives 15; two neighbours moved 15 towards each other are still 20 apart.
    const float slackX = std::max(0.0f, cell.width - w - gap) / 2, slackY = std::max(0.0f, cell.height - h - gap) / 2;
    std::vector<Vec2> placed;
    for (int i = 0; i < count; ++i) {
        // The index wraps when there are more squares than cells, so the caller still gets `count`
        // positions, some of them in a shared cell.
        const Vec2 c = pool[static_cast<size_t>(i % n)];
        placed.push_back({c.x + (2 * randomFraction() - 1) * slackX, c.y + (2 * randomFraction() - 1) * slackY});
    }
    return placed;
}

// Finds the nearest square in the wanted direction. The offset along that axis must be larger than
// the one across it: from (0, 0), a square at (300, 100) lies to the right, but one at (250, 260)
// lies up. An exact diagonal belongs to no direction. If nothing qualifies the current index comes
// back, which onKeyPressed takes as the edge of the board. At equal distance the earlier square
// wins.
int Memory15Test::nextElement(const std::vector<Vec2>& centres, int current, Direction direction)
{
    if (current < 0 || current >= static_cast<int>(centres.size())) return current;
    const Vec2 from = centres[static_cast<size_t>(current)];
    int best = current;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < centres.size(); ++i) {
        const float dx = centres[i].x - from.x, dy = centres[i].y - from.y;
        bool that = false;
        switch (direction) {
        case Direction::Left: that = dx < 0 && std::abs(dx) > std::abs(dy); break;
        case Direction::Right: that = dx > 0 && std::abs(dx) > std::abs(dy); break;
        case Direction::Up: that = dy > 0 && std::abs(dy) > std::abs(dx); break;
        case Direction::Down: that = dy < 0 && std::abs(dy) > std::abs(dx); break;
        }
        const float d = from.distance(centres[i]);
        if (that && d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// ------------------------------------------------------------------ set-up

bool Memory15Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory15_Description"));
    functionId = 2;
    testId = 45;
    loadConfig();
    accepting_ = false;

    // Clear of the bottom-right button's column and of the title bar.
    area_ = Node::create();
    // With W = 1280 and a button 200 wide the area runs from x = 20 to 1040, leaving 40 before the
    // button's column. Its height leaves 20 below it and 20 under the title bar.
    area_->setContentSize({W - rBottomButton->getContentSize().width - 40 - kMargin, H - T - 40});
    area_->setPosition(kMargin, kMargin);
    area_->setCascadeOpacityEnabled(true);
    area_->setVisible(false);
    addChild(area_, 5);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    // Anchored at the middle of its top edge, so that edge, not the picture's centre, lands on the
    // square's centre.
    hand_->setAnchorPoint({0.5f, 1});
    hand_->setVisible(false);
    hand_->setPosition(W / 2, H / 2);
    addChild(hand_, 100);

    continueButton_ = StartSequenceButton::create(W / 2, [this](Node* s) { menuPushContinue(s); });
    continueButton_->setPosition(W / 2, (H - T) / 2);
    continueButton_->setVisible(false);
    continueButton_->setEnabled(false);
    continueMenu_ = Menu::create({continueButton_});
    continueMenu_->setPosition(0, 0);
    addChild(continueMenu_, 20);

    flash_ = LayerColor::create(Color4B(ui::kWhite, 255), W, H - T);
    // Stays in place fully transparent; launchResponsePhase only fades it in and out.
    flash_->setOpacity(0);
    addChild(flash_, 30);

    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    Audio::get().preloadEffect(ui::kPageSound);
    pLabelInstructions->setString(StaticMethods::getString("Memory15_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory15_audio1");
    return true;
}

void Memory15Test::loadConfig()
{
    GenericTest::loadConfig();
    // Indexes the table directly, so testLevel must lie between 1 and 10.
    level_ = &kSquareOrderLevels[testLevel - 1];
    iterations = kSquareOrderTrials;
    responseTime_ =
        level_->responseTime * (getSelfAdministratedTime() == 1 ? kSquareOrderSelfAdministeredFactor : 1.0f);
}

// ------------------------------------------------------------------ trials

void Memory15Test::onNextIteration()
{
    accepting_ = false;
    // Whatever ended the trial, it is over: a pending opening or end goes.
    unschedule(kResponseKey);
    unschedule(kTrialEndKey);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    hand_->stopAllActions();
    hand_->setVisible(false);
    focus_ = -1;
    // Every square left unanswered is logged as an omission: with 5 squares and next_ at 3, two
    // events. This has to come before initElements, which sets next_ back to 0. Before the first
    // trial there is nothing to log.
    if (currentIteration > 0)
        for (int i = next_; i < level_->squares; ++i) stopEventTemporizer("O");
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Memory15Test::initElements()
{
    area_->setVisible(false);
    area_->removeAllChildren();
    squares_.clear();
    if (waitingForStart_) hideStartLabel();
    waitingForStart_ = false;
    next_ = 0;
    responseUsed_ = 0;
    trialHits_ = 0;
    for (int i = 0; i < level_->squares; ++i) {
        auto square = Scale9Fake::create();
        square->setContentSize({kOrderSquareSide, kOrderSquareSide});
        square->setColor(kOrderSquareColour);
        square->setCascadeOpacityEnabled(true);
        auto number = Label::createWithTTF(std::to_string(i + 1), ui::kFontBold, 100);
        number->setColor(ui::kWhite);
        // The tag is how launchResponsePhase finds the number to remove it.
        number->setTag(kOrderNumberTag);
        number->setPosition(kOrderSquareSide / 2, kOrderSquareSide / 2);
        square->addChild(number, 1);
        square->setPosition(-500, -500);
        // Invisible until launchMemPhase fades it in; the cascade set above makes the number fade
        // with its square.
        square->setOpacity(0);
        area_->addChild(square);
        squares_.push_back(square);
    }
    posElements();
}

void Memory15Test::posElements()
{
    // The watermark stays clear of the squares.
    Rect mark = spWaterMark->getBoundingBox();
    // The watermark's box is in the layer's coordinates and the squares are placed in the area's,
    // so the area's position is taken off.
    mark.origin = mark.origin - area_->getPosition();
    const auto at = placeSquares(area_->getContentSize(), {kOrderSquareSide, kOrderSquareSide}, level_->squares, {mark});
    for (size_t i = 0; i < squares_.size() && i < at.size(); ++i) squares_[i]->setPosition(at[i]);
    continueButton_->setVisible(true);
    continueButton_->setEnabled(true);
}

bool Memory15Test::continueShown() const
{
    return continueButton_ && continueButton_->isVisible() && continueButton_->isEnabled() && !isFinished();
}

const Node* Memory15Test::moveOnButton() const { return continueShown() ? continueButton_.get() : nullptr; }

void Memory15Test::menuPushContinue(Node*)
{
    // Hiding the button makes this test fail, so a second press cannot start the show twice.
    if (!continueShown()) return;
    continueButton_->setVisible(false);
    continueButton_->setEnabled(false);
    launchMemPhase();
}

void Memory15Test::launchMemPhase()
{
    area_->setVisible(true);
    const float interval = level_->interval;
    // Square i waits i intervals, so the squares appear in the order of their numbers. On level 10
    // they start at 0, 1, ... 8 s, and the answers open at 9 s, after the last 0.5 s pop has
    // ended.
    for (size_t i = 0; i < squares_.size(); ++i) {
        Scale9Fake* square = squares_[i].get();
        square->setScale(0.5f);
        square->runAction(Sequence::create(
            DelayTime::create(static_cast<float>(i) * interval), CallFunc::create([this] { launchEffect(); }),
            Spawn::create(FadeIn::create(kPopSeconds), EaseBackInOut::create(ScaleTo::create(kPopSeconds, 1)))));
    }
    // Scheduled under a key, so onNextIteration can cancel it if the trial is over before the
    // answers open.
    scheduleOnce(
        [this](float) {
            if (getSelfAdministratedTime() == 1)
                showStartLabel();
            else
                launchResponsePhase();
        },
        static_cast<float>(level_->squares) * interval, kResponseKey);
}

void Memory15Test::launchEffect() { Audio::get().playEffect(ui::kPageSound, false, 1.0f, 0.0f, 1.0f); }

void Memory15Test::showStartLabel()
{
    waitingForStart_ = true;
    GenericTest::showStartLabel();
}

void Memory15Test::endWaitForStart()
{
    // Once: the strip's touch starts the answers, later touches are answers.
    if (!waitingForStart_) return;
    waitingForStart_ = false;
    hideStartLabel();
    launchResponsePhase();
}

void Memory15Test::launchResponsePhase()
{
    if (isFinished()) return;
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    // The numbers go as the flash begins; from here on only the positions are left to remember.
    for (auto& square : squares_) square->removeChildByTag(kOrderNumberTag);
    flash_->stopAllActions();
    flash_->runAction(Sequence::create(FadeIn::create(kFlashSeconds), FadeOut::create(kFlashSeconds)));
    accepting_ = true;
    // Starts timing the first answer; manageTouch stops it and starts the next one.
    startEventTemporizer();
}

// ---------------------------------------------------------------- answers

bool Memory15Test::squareHolds(int i, Vec2 world) const
{
    const Scale9Fake* square = squares_[static_cast<size_t>(i)].get();
    // The bounding box is in the area's coordinates, so the screen point is converted to them
    // first.
    return square->getBoundingBox().containsPoint(area_->convertToNodeSpace(world));
}

bool Memory15Test::onTouchBegan(Touch* touch, Event*)
{
    if (isFinished()) return false;
    if (waitingForStart_) {
        endWaitForStart();
        return true;
    }
    const int count = static_cast<int>(squares_.size());
    // Touches outside the answering phase are taken but have no effect.
    if (!accepting_ || next_ >= count) return true;
    const Vec2 at = touch->getLocation();
    // The expected square is tried first, so where squares overlap a touch on it counts as one hit
    // and no fail.
    if (squareHolds(next_, at)) {
        manageTouch(true);
        return true;
    }
    // A fail for each other square under the touch, never past the last.
    const int expected = next_;
    // Compares with the saved index because manageTouch moves next_ on. The last answer clears
    // accepting_, which stops the loop.
    for (int i = 0; i < count && accepting_; ++i)
        if (i != expected && squareHolds(i, at)) manageTouch(false);
    return true;
}

void Memory15Test::manageTouch(bool correct)
{
    const int count = static_cast<int>(squares_.size());
    if (!accepting_ || next_ >= count) return;
    Scale9Fake* expected = squares_[static_cast<size_t>(next_)].get();
    // Colours the expected square, not the touched one: touching the fourth when the second is due
    // turns the second red.
    expected->runAction(TintTo::create(kTintSeconds, correct ? kOrderSquareHit : kOrderSquareFail));
    if (correct) {
        ++hits;
        ++trialHits_;
        launchPositiveSound();
        stopEventTemporizer("H");
    } else {
        ++fails;
        launchNegativeSound();
        stopEventTemporizer("F");
    }
    // A fail uses up its square too, so a trial has exactly K answers and one mistake does not
    // block the rest.
    ++next_;
    startEventTemporizer();
    if (next_ < count) return;
    // The K-th answer ends the trial, once; its time limit no longer applies.
    accepting_ = false;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    hand_->setVisible(false);
    effectiveTime += responseUsed_;
    responseUsed_ -= kEndSeconds;
    // Leaves the last colour and the voice some time before moving on; onNextIteration cancels
    // this if something else ends the trial first.
    scheduleOnce([this](float) { nextIteration(); }, kEndSeconds, kTrialEndKey);
    // Two of 3 right (0.67) earns the positive voice, 1 of 2 (0.5) the negative one.
    if (static_cast<float>(trialHits_) / static_cast<float>(count) >= 0.6f)
        launchPositiveVoice();
    else
        launchNegativeVoice();
}

void Memory15Test::timer(float dt)
{
    if (accepting_) {
        responseUsed_ += dt;
        // The limit must be exceeded, not just reached: at 10 s used of 10 the trial still runs,
        // and the next tick ends it.
        if (responseUsed_ > responseTime_) {
            timeExpired = 1;
            effectiveTime += responseUsed_;
            nextIteration();
        }
    }
    GenericTest::timer(dt);
}

void Memory15Test::menuRightBottomCallback(Node*)
{
    if (!accepting_) return;
    // Closed before the time is added, so a second press cannot add it again.
    accepting_ = false;
    effectiveTime += responseUsed_;
    nextIteration();
}

void Memory15Test::holdSquares(bool held)
{
    // Pausing the layer holds only its own actions: the squares pop up and
    // turn colour by their own.
    for (auto& square : squares_) {
        if (held)
            square->pause();
        else
            square->resume();
    }
}

void Memory15Test::menuPauseCallback(Node* sender)
{
    holdSquares(true);
    GenericTest::menuPauseCallback(sender);
}

void Memory15Test::menuResumeCallback(Node* sender)
{
    GenericTest::menuResumeCallback(sender);
    // Let go with the layer, which resumes once the panel has closed.
    scheduleOnce([this](float) { holdSquares(false); }, 0, "resumeSquares");
}

// -------------------------------------------------------------------- keys

std::vector<Vec2> Memory15Test::centres() const
{
    std::vector<Vec2> at;
    for (const auto& square : squares_) at.push_back(square->getPosition());
    return at;
}

int Memory15Test::nextElementLeft() const { return nextElement(centres(), focus_, Direction::Left); }
int Memory15Test::nextElementRight() const { return nextElement(centres(), focus_, Direction::Right); }
int Memory15Test::nextElementUp() const { return nextElement(centres(), focus_, Direction::Up); }
int Memory15Test::nextElementDown() const { return nextElement(centres(), focus_, Direction::Down); }

void Memory15Test::focusSquare(int i)
{
    // The focus changes at once while the hand is still moving, so Enter during the move answers
    // the new square.
    focus_ = i;
    hand_->setVisible(true);
    hand_->stopAllActions();
    hand_->runAction(MoveTo::create(kHandSeconds, squareWorldPosition(i)));
}

void Memory15Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || key == KeyCode::Back) return;
    const bool enter = key == KeyCode::Enter || key == KeyCode::DpadCenter;
    if (waitingForStart_) {
        if (!enter) return;
        framework::KeyFocus::lockOut(*this);
        endWaitForStart();
        return;
    }
    // Any key but Back presses the continue button, as nothing else can be chosen then.
    if (continueShown()) {
        framework::KeyFocus::lockOut(*this);
        menuPushContinue(continueButton_.get());
        return;
    }
    const int count = static_cast<int>(squares_.size());
    if (!accepting_ || next_ >= count) return;
    Direction direction = Direction::Left;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft: direction = Direction::Left; break;
    case KeyCode::Right:
    case KeyCode::DpadRight: direction = Direction::Right; break;
    case KeyCode::Up:
    case KeyCode::DpadUp: direction = Direction::Up; break;
    case KeyCode::Down:
    case KeyCode::DpadDown: direction = Direction::Down; break;
    default:
        // Other keys leave before the lock-out, so they do not hold up a real answer. For Enter
        // the direction stays at Left, but it is not used.
        if (!enter) return;
    }
    framework::KeyFocus::lockOut(*this);
    // The bottom-right button gets the key first; the squares see only what it does not take.
    if (BottomRightFocus::onKey(*this, enter, focus_ >= 0 ? hand_.get() : nullptr)) return;
    if (enter) {
        // Nothing focused, nothing answered.
        if (focus_ >= 0) manageTouch(focus_ == next_);
        return;
    }
    // With no focus yet there is no square to move from, so the first arrow picks one at random,
    // whatever its direction.
    if (focus_ < 0) {
        focusSquare(randomIndex(count));
        return;
    }
    const int to = nextElement(centres(), focus_, direction);
    // Nothing further right or down means the focus goes on to the bottom-right button. At the
    // left or top edge the hand stays on its square.
    if (to == focus_ && (direction == Direction::Right || direction == Direction::Down)) {
        hand_->stopAllActions();
        showContinueFocus(hand_.get());
        return;
    }
    focusSquare(to);
}

// ------------------------------------------------------------ the players

Vec2 Memory15Test::squareWorldPosition(int i) const
{
    return area_->convertToWorldSpace(squares_.at(static_cast<size_t>(i))->getPosition());
}

std::optional<framework::Answer> Memory15Test::rightAnswer() const
{
    if (!accepting_ || next_ >= static_cast<int>(squares_.size()) || framework::KeyFocus::isLockedOut()) return {};
    // Passes on the time left as well: 4 s used of 10 leaves 6. It is held at 0 because the used
    // time can run past the limit before a tick ends the trial.
    return framework::Answer::tap(squareWorldPosition(next_), std::max(0.0f, responseTime_ - responseUsed_));
}

// ----------------------------------------------------------------- the end

void Memory15Test::generateResults()
{
    GenericTest::generateResults();
    numberOfTargets = level_->squares * iterations;
    // On level 5 there are 5 × 4 = 20 targets; 12 hits and 5 fails leave 3 omissions.
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    const int answered = hits + fails;
    // Fails count as answers here, since each took time too. With no answer at all the full
    // response time stands in, which avoids dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : responseTime_;
    result = calculateResult(0);
}

} // namespace exercises
