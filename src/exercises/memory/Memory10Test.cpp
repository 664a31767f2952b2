/*
 * Shows squares one at a time in a grid and scores the touches made while a square stands where
 * the one N places earlier stood. init builds the grid and draws the cells, loadConfig puts up the
 * tutorial picture, and the first touch or Enter starts the spoken instructions. Then
 * onNextIteration opens an interlude that ends in launchTest, after which tick moves from square
 * to square by elapsed_. Touch and key answers meet in manageTouch, which reads the flags set by
 * showSquareAt and tick. level_ must be set before the grid or the cells are made.
 */
#include "exercises/memory/Memory10Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/KeyFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kInterludeSeconds = 2.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kSquareMargin = 30;  // between the square and its cell's lines
constexpr float kLineRadius = 3;
constexpr float kMargin = 20;

} // namespace

Memory10Test::Memory10Test() = default;
Memory10Test::~Memory10Test() = default;

// ---------------------------------------------------------------- the draw

std::vector<Memory10Test::Cell> Memory10Test::drawPositions(const GridNBackLevel& level)
{
    const int a = level.appearances, n = level.n, t = level.targets, u = level.nonTargets;
    auto randomCell = [&] { return Cell{randomIndex(level.columns), randomIndex(level.rows)}; };
    std::vector<Cell> cells;
    // The first N squares have no square N before them, so they are drawn freely and may even
    // share a cell. The min stops a block shorter than N from growing past its length.
    for (int i = 0; i < std::min(n, a); ++i) cells.push_back(randomCell());
    int k = 0, j = 0;
    // At level 1 (12 shown, N = 1, 5 targets) the first pass has 11 squares left, so the chance of
    // a target is 5 in 11. With 3 squares and 3 targets left, randomIndex(3) < 3 holds for sure.
    for (int i = n; i < a; ++i) {
        // Selection sampling over the squares after the first N: ⌊rand·(A − i)⌋
        // < t − k is rand < (t − k)/(A − i), and it holds for sure once every
        // square left must be a target, so a block has exactly t.
        const bool target = k < t && (randomIndex(a - i) < t - k || j == u);
        // cells holds exactly i entries here, since each pass appends one, so i - n is the square
        // N back.
        if (target) {
            cells.push_back(cells[static_cast<size_t>(i - n)]);
            ++k;
            continue;
        }
        // Any grid has more cells than N, so this ends.
        Cell c = randomCell();
        while (std::find(cells.begin() + (i - n), cells.end(), c) != cells.end()) c = randomCell();
        // c differs from all N cells before it, not just the one N back. With N = 2, a non-target
        // therefore never repeats its direct predecessor either.
        cells.push_back(c);
        ++j;
    }
    return cells;
}

// ------------------------------------------------------------------ set-up

bool Memory10Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("libraryTutorial.plist");
    setPauseText(StaticMethods::getString("Memory10_Description"));
    functionId = 2;
    testId = 40;
    // Runs after the sprite frames are loaded, since it makes the tutorial picture from a frame
    // name, and before the grid is built, since the cell size needs level_.
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The grid starts at y = 20, so taking 40 off the free height leaves 20 above it as well.
    const float side = H - T - 40;
    grid_ = Node::create();
    grid_->setContentSize({side, side});
    // Centred, unless that covers the watermark: then left of it.
    float left = W / 2 - side / 2;
    const Rect mark = spWaterMark->getBoundingBox();
    if (left + side + kMargin > mark.getMinX())
        left = std::max(kMargin, mark.getMinX() - kMargin - side);
    grid_->setPosition(left, 20);
    // The interlude runs its fades on the grid alone, so the lines and the square have to follow
    // the grid's opacity.
    grid_->setCascadeOpacityEnabled(true);
    grid_->setOpacity(0);
    grid_->setVisible(false);
    addChild(grid_, 5);
    cellSize_ = {side / static_cast<float>(level_->columns), side / static_cast<float>(level_->rows)};
    auto lines = DrawNode::create();
    const Color4B black(0, 0, 0, 255);
    // Inner lines only: 3 columns give two lines, at one and two cell widths, and the outer edge
    // stays open.
    for (int c = 1; c < level_->columns; ++c) {
        const float x = cellSize_.width * static_cast<float>(c);
        lines->drawSegment({x, 0}, {x, side}, kLineRadius, black);
    }
    for (int r = 1; r < level_->rows; ++r) {
        const float y = cellSize_.height * static_cast<float>(r);
        lines->drawSegment({0, y}, {side, y}, kLineRadius, black);
    }
    grid_->addChild(lines, 10);

    square_ = Scale9Fake::create();
    // 30 less than the cell leaves 15 on each side of a centred square.
    square_->setContentSize({cellSize_.width - kSquareMargin, cellSize_.height - kSquareMargin});
    square_->setColor(kSpatialSquareColour);
    square_->setTag(kSpatialSquareTag);
    square_->setVisible(false);
    grid_->addChild(square_, 5);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    feedback_ = Label::createWithTTF("", ui::kFontRegular, 75);
    feedback_->setColor(Color3B::black());
    feedback_->setPosition(W / 2, H / 2 - 50);
    feedback_->setOpacity(0);
    feedback_->setTag(kSpatialFeedbackTag);
    addChild(feedback_, 20);

    // Kept for every square of the block; each run starts it afresh.
    appear_ = Sequence::create(FadeIn::create(0), EaseOut::create(ScaleBy::create(kGrowSeconds, 2), 2));
    generatePositions();
    return true;
}

void Memory10Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1 to 10 and the table from 0, so level 4 reads row 3 (3 × 3, N = 2). A
    // value outside that range would read outside the table.
    level_ = &kGridNBackLevels[testLevel - 1];
    pLabelInstructions->setString(StaticMethods::getString("Memory10_Instruction1") + " " +
                                  StaticMethods::getString(level_->instruction2));
    runTutorial();
    // No pause while the picture waits; onTouchBeganTuto allows it again.
    setPauseEnabled(false);
}

void Memory10Test::generatePositions()
{
    positions_ = drawPositions(*level_);
    index_ = 0;
}

Vec2 Memory10Test::calculateRealPosition(Cell cell) const
{
    // The half cell moves the point from the cell's corner to its centre: with cells 200 wide,
    // column 2 gives 2.5 × 200 = 500.
    return {(static_cast<float>(cell.column) + 0.5f) * cellSize_.width,
            (static_cast<float>(cell.row) + 0.5f) * cellSize_.height};
}

// ---------------------------------------------------------------- tutorial

void Memory10Test::runTutorial()
{
    tutorial_ = true;
    layOutTutorial();
    showStartLabel();
}

void Memory10Test::layOutTutorial()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    // There are three pictures, so N is held to 1 to 3 before it becomes an index.
    const int n = std::clamp(level_->n, 1, 3);
    tutorialPicture_ = Sprite::createWithSpriteFrameName(kNBackTutorials[n - 1]);
    const Size s = tutorialPicture_->getContentSize();
    // Between the start strip and the title bar, at its drawn scale where the
    // screen is tall enough.
    const float bottom = startLayer->getPositionY() + startLayer->getContentSize().height + kMargin;
    const float top = H - T - kMargin;
    // The picture may shrink but not grow past 2.7: one 200 high in a gap of 400 gets 2.0 if the
    // width allows it. A picture without a size keeps 2.7, which avoids dividing by zero.
    float scale = kNBackTutorialScale;
    if (s.width > 0 && s.height > 0)
        scale = std::min({scale, (top - bottom) / s.height, (W - 2 * kMargin) / s.width});
    tutorialPicture_->setScale(scale);
    tutorialPicture_->setPosition(W / 2, (top + bottom) / 2);
    addChild(tutorialPicture_, 50);
}

void Memory10Test::onTouchBeganTuto()
{
    if (!tutorial_) return;
    // Cleared first, so the start happens once and later touches go on to the answer checks in
    // manageTouch.
    tutorial_ = false;
    stopAllActions();
    hideStartLabel();
    if (tutorialPicture_) tutorialPicture_->removeFromParent();
    tutorialPicture_ = nullptr;
    // The clock starts here and not in init, so timer doesn't count the time spent on the picture.
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory10_audio1");
    setPauseEnabled(true);
    // The grid is there while the instructions are said.
    grid_->setVisible(true);
    grid_->runAction(FadeIn::create(kFadeSeconds));
}

void Memory10Test::waitAudioInstructions(float)
{
    // Polled while the first voice plays. Once it is silent the poll is dropped before the second
    // voice starts, or a later poll would start that voice again.
    if (isVoicePlaying()) return;
    unschedule(kVoicePollKey);
    playVoice(level_->audio2);
    // Checks every 0.2 s after a first wait of 1 s, and takes its own key off before nextIteration
    // so that the block is started once.
    schedule(
        [this](float) {
            if (isVoicePlaying()) return;
            unschedule(kSecondVoiceKey);
            nextIteration();
        },
        0.2f, Node::kRepeatForever, 1.0f, kSecondVoiceKey);
}

// ------------------------------------------------------------------- block

void Memory10Test::onNextIteration()
{
    // The first call comes before a block has been played, so there is no time to add yet.
    if (currentIteration > 0) effectiveTime += playTime;
    if (currentIteration < iterations)
        showInformationLayer();
    else
        appear_ = nullptr;
    GenericTest::onNextIteration();
}

void Memory10Test::showInformationLayer()
{
    feedback_->setString("");
    feedback_->runAction(FadeIn::create(kFadeSeconds));
    grid_->runAction(FadeOut::create(kFadeSeconds));
    square_->setVisible(false);
    // The interlude lasts 2 s and the grid then takes 0.5 s to return, so the first square comes
    // about 2.5 s after this call.
    scheduleOnce([this](float) { hideInformationLayer(); }, kInterludeSeconds, kInterludeKey);
}

void Memory10Test::hideInformationLayer()
{
    feedback_->runAction(FadeOut::create(kFadeSeconds));
    grid_->runAction(FadeIn::create(kFadeSeconds));
    // The launch waits for the fade to finish, so the first square loses none of its time on a
    // half-visible grid.
    scheduleOnce([this](float) { launchTest(); }, kFadeSeconds, kLaunchKey);
}

void Memory10Test::launchTest()
{
    running_ = true;
    showSquareAt(0);
    schedule([this](float dt) { tick(dt); }, kTickKey);
    // Giving up is offered while a block runs; stopBlock takes the button away again.
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

void Memory10Test::showSquareAt(int index)
{
    index_ = index;
    // Time restarts from 0, so whatever the last tick ran over isn't carried into this square.
    elapsed_ = 0;
    hidden_ = answered_ = false;
    shown_ = true;
    // A shrink or growth still running would change the scale set below. From 0.5 the appear
    // action doubles it to full size.
    square_->stopAllActions();
    square_->setScale(0.5f);
    square_->setOpacity(0);
    square_->setVisible(true);
    square_->setPosition(calculateRealPosition(positions_[static_cast<size_t>(index)]));
    if (appear_) square_->runAction(appear_);
    startEventTemporizer();
}

void Memory10Test::tick(float dt)
{
    if (!running_) return;
    elapsed_ += dt;
    const int last = static_cast<int>(positions_.size()) - 1;
    // At level 1 a square goes after 3 s and the next comes after 4 s. The last one has no pause
    // after it, so 12 squares take about 11 × 4 + 3 = 47 s.
    if (elapsed_ > level_->visibleTime) {
        if (index_ >= last) {
            endBlock();
            return;
        }
        // Ticks go on through the pause, so hidden_ lets the shrink start just once. It also
        // closes the square to answers.
        if (!hidden_) {
            hidden_ = true;
            shown_ = false;
            square_->runAction(
                Sequence::create(EaseIn::create(ScaleBy::create(kGrowSeconds, 0.5f), 2), FadeTo::create(0, 0)));
        }
    }
    if (elapsed_ > level_->visibleTime + level_->pauseTime) showSquareAt(index_ + 1);
}

void Memory10Test::stopBlock()
{
    // Shared by the natural end and the give-up button. It leaves the scores alone, and once
    // running_ is false neither touches nor keys are taken as answers.
    running_ = false;
    shown_ = false;
    unschedule(kTickKey);
    square_->stopAllActions();
    square_->setVisible(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
}

void Memory10Test::endBlock()
{
    stopBlock();
    index_ = 0;
    elapsed_ = 0;
    omissionFails = std::max(0, level_->targets - hits);
    numberOfTargets += level_->targets;
    nextIteration();
    // A further block would launch about 2.5 s after nextIteration, so cells drawn here are ready
    // in time.
    if (!isFinished()) generatePositions();
}

bool Memory10Test::isTarget(int i) const
{
    const int n = level_->n;
    // The first N squares are never targets, and the bounds test keeps both indexes inside
    // positions_.
    return i >= n && i < static_cast<int>(positions_.size()) &&
           positions_[static_cast<size_t>(i)] == positions_[static_cast<size_t>(i - n)];
}

// ---------------------------------------------------------------- answers

void Memory10Test::manageTouch()
{
    if (isFinished()) return;
    if (tutorial_) {
        onTouchBeganTuto();
        return;
    }
    // Only a square on the grid is answered, once.
    if (!running_ || !shown_ || hidden_ || answered_) return;
    // Set before judging, so a second touch on the same square neither scores nor costs anything.
    answered_ = true;
    if (isTarget(index_)) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
        // elapsed_ is the time since this square appeared; misses add nothing, so the sum can be
        // divided by hits.
        reactionSum_ += elapsed_;
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
}

bool Memory10Test::onTouchBegan(Touch*, Event*)
{
    if (isFinished()) return false;
    manageTouch();
    // Until the exercise is finished a touch is claimed whether or not it counts as an answer.
    return true;
}

void Memory10Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || (key != KeyCode::Enter && key != KeyCode::DpadCenter)) return;
    // A key that can neither start nor answer is dropped before lockOut, so it doesn't set the key
    // lock.
    if (!tutorial_ && !(running_ && shown_ && !answered_)) return;
    framework::KeyFocus::lockOut(*this);
    manageTouch();
}

void Memory10Test::menuRightBottomCallback(Node*)
{
    // Gives up the rest of the block, which ends the exercise.
    if (!running_) return;
    // Targets not reached still count as omissions, because generateResults works from the full
    // number of targets.
    stopBlock();
    nextIteration();
}

bool Memory10Test::endsByItself() const { return true; }

Vec2 Memory10Test::squareWorldPosition() const { return grid_->convertToWorldSpace(square_->getPosition()); }

std::optional<framework::Answer> Memory10Test::rightAnswer() const
{
    if (!running_ || !shown_ || hidden_ || answered_ || !isTarget(index_) || framework::KeyFocus::isLockedOut()) return {};
    // With 3 s of show and 1.2 s gone, the tap stays right for another 1.8 s.
    return framework::Answer::tap(squareWorldPosition(), std::max(0.0f, level_->visibleTime - elapsed_));
}

// ----------------------------------------------------------------- the end

void Memory10Test::generateResults()
{
    GenericTest::generateResults();
    // Taken from the table, which replaces the sum kept by endBlock, so a block given up early is
    // measured against its full number of targets.
    numberOfTargets = iterations * level_->targets;
    numberOfNonTargers = iterations * level_->nonTargets;
    omissionFails = std::max(0, numberOfTargets - hits);
    // One O event for each missed target: 5 targets and 3 hits give two.
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    // Without a hit there is nothing to average, so the full show time is used and a division by
    // zero avoided.
    averageReactionTime = hits > 0 ? reactionSum_ / static_cast<float>(hits) : level_->visibleTime;
    result = calculateResult(1);
}

} // namespace exercises
