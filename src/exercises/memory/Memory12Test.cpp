/*
 * Lights a number of cells on a board one after another, then lets the user find them from memory
 * with a limited number of chances. onNextIteration draws and shows the cells, and a timed call to
 * activateTouching opens the answers, after a second spoken instruction in the first trial.
 * Touches and keys end in manageResponse, which counts the answer and calls endTrial when the
 * cells or the chances run out; the next step follows after a short wait. accepting_ gates input,
 * trialEnded_ keeps a trial from being advanced twice, and a cell's tag tells whether it is still
 * to be found.
 */
#include "exercises/memory/Memory12Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/BottomRightFocus.h"
#include "exercises/memory/GridFocus.h"
#include "framework/KeyFocus.h"
#include "framework/Scoring.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kBoardMargin = 20;   // between the board and the title bar or the bottom
constexpr float kFocusMargin = 12;   // the focus frame round a cell
constexpr float kPanelGap = 50;      // between the chances panel and the right edge

} // namespace

// Hands the default texts and voice to the other constructor, so the same trials can run under
// another set of keys.
Memory12Test::Memory12Test() : Memory12Test(TextKeys{"Memory12_Instruction1", "Memory12_Instruction2a", "Memory12_audio2a"}) {}
Memory12Test::Memory12Test(TextKeys keys) : keys_(keys) {}
Memory12Test::~Memory12Test() = default;

// ---------------------------------------------------------------- the draw

std::vector<Memory12Test::Cell> Memory12Test::drawCells(int k)
{
    std::vector<Cell> cells;
    // Held to the number of places, since asking for more cells than the board has would loop
    // forever. A k of 0 or less gives an empty list.
    const int count = std::clamp(k, 0, CellBoard::kSide * CellBoard::kSide);
    // A taken place is drawn again. At K = 7 on the 4 × 4 board the last cell still meets a free
    // place 10 times in 16, so redraws stay few.
    while (static_cast<int>(cells.size()) < count) {
        const Cell c{randomIndex(CellBoard::kSide), randomIndex(CellBoard::kSide)};
        if (!isPositionOccupied(cells, c, static_cast<int>(cells.size()))) cells.push_back(c);
    }
    return cells;
}

// ------------------------------------------------------------------ set-up

void Memory12Test::beginSetUp(const char* descriptionKey, int exerciseId)
{
    initUICommons();
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString(descriptionKey));
    functionId = 2;
    testId = exerciseId;
}

void Memory12Test::listenToInput()
{
    EventDispatcher& events = Director::current()->getEventDispatcher();
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    events.addEventListenerWithSceneGraphPriority(keys, this);
    auto touches = EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts goes no further; one it turns down stays open to other
    // listeners.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    events.addEventListenerWithSceneGraphPriority(touches, this);
}

bool Memory12Test::init()
{
    beginSetUp("Memory12_Description", 42);
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;

    board_ = CellBoard::create();
    {
        // Drawn larger where the screen is tall enough.
        const float side = board_->getContentSize().height;
        // With H = 720, T = 100 and a side of 400, the free height allows (720 - 100 - 40) / 400 =
        // 1.45, so the board takes 1.4.
        board_->setScale(std::min(kLitCellsBoardScale, (H - T - 2 * kBoardMargin) / side));
    }
    {
        // Centred, unless that covers the watermark: then left of it.
        const float half = board_->getBoundingBox().size.width / 2;
        const float markLeft = spWaterMark->getBoundingBox().getMinX();
        // For W = 1280, a half width of 280 and the mark at 900, the centre is min(640, 600) =
        // 600. The outer max keeps the board's left edge at least 20 from the screen's.
        board_->setPosition(std::max(half + kBoardMargin, std::min(W / 2, markLeft - kBoardMargin - half)), (H - T) / 2);
    }
    board_->setTag(1000);
    addChild(board_, 2);

    // An outline, so the cell under it still shows lit or found.
    focusFrame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    // The frame is a child of the board, so it is sized and moved in the board's own units and
    // scales with it. 12 more than the cell leaves 6 on each side.
    focusFrame_->setContentSize(board_->cellSize() + Size(kFocusMargin, kFocusMargin));
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    board_->addChild(focusFrame_, 5);

    panel_ = ChancesBox::create({W * 0.125f, H / 5}, 90);
    {
        const Size p = panel_->getContentSize();
        // Read once the board has its final scale and place, because the panel is lined up with
        // its top edge.
        const Rect b = board_->getBoundingBox();
        panel_->setPosition(W - p.width - kPanelGap, b.getMaxY() - p.height / 2);
    }
    panel_->setVisible(false);
    addChild(panel_, 3);

    loadConfig();
    listenToInput();

    pLabelInstructions->setString(StaticMethods::getString(keys_.instruction1));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Memory12_audio1");
    return true;
}

void Memory12Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel runs from 1 to 10, so level 1 reads row 0.
    level_ = &kLitCellsLevels[testLevel - 1];
    // Set after the base class has loaded its configuration, so the three trials hold whatever it
    // put there.
    iterations = kLitCellsTrials;
    // At level 1 the 80 s become 80 × 30 = 2400 s when self-administered.
    avaibleTime =
        level_->availableTime * (getSelfAdministratedTime() == 1 ? kLitCellsSelfAdministeredFactor : 1.0f);
    instructionTime_ = 0;
}

float Memory12Test::answeringTime() const
{
    // Takes out the shows and the second voice, during which no answer was possible. At level 1
    // the shows are 3 × 5 = 15 s, so 60 s spent with 4 s of voice leave 41 s. The floor at 0
    // covers an early end.
    return std::max(0.0f, totalSpentTime - static_cast<float>(iterations) * getShowTime() - instructionTime_);
}

float Memory12Test::getShowTime() const { return static_cast<float>(level_->cells) * level_->timePerCell; }

// ------------------------------------------------------------------ trials

void Memory12Test::onNextIteration()
{
    chancesLeft_ = chancesPerTrial();
    // Whatever ended the trial, it is over: a pending opening, voice or end goes.
    for (const char* key : {kActivateKey, kAudio2Key, kTrialEndKey}) unschedule(key);
    // Input stays closed until openAnswers, after the new show.
    accepting_ = false;
    trialEnded_ = false;
    hideElements();
    // trialHits_ still belongs to the trial that has just ended, so it is read here before the
    // reset below. With 4 cells and 3 found, one O event is recorded.
    if (currentIteration > 0)
        for (int i = trialHits_; i < cellCount(); ++i) stopEventTemporizer("O");
    // After the last trial no new cells are drawn or shown.
    if (currentIteration < iterations) {
        board_->removeCells();
        generateCellsPosition();
        showCells();
    }
    trialHits_ = 0;
    GenericTest::onNextIteration();
    // Back to the first instruction, as activateTouching left the second one in the label.
    pLabelInstructions->setString(StaticMethods::getString(keys_.instruction1));
}

void Memory12Test::generateCellsPosition()
{
    hideElements();
    cells_ = drawCells(cellCount());
}

bool Memory12Test::isPositionOccupied(const std::vector<Cell>& cells, Cell cell, int count)
{
    // Looks at the first count cells only; the clamp keeps a larger or negative count inside the
    // list.
    const auto end = cells.begin() + std::clamp(count, 0, static_cast<int>(cells.size()));
    return std::find(cells.begin(), end, cell) != end;
}

void Memory12Test::showCells()
{
    // -1 means that no place has the focus, so every show starts without the frame.
    focus_ = -1;
    focusFrame_->setVisible(false);
    const float per = level_->timePerCell;
    for (size_t i = 0; i < cells_.size(); ++i) {
        Sprite* cell = board_->addCell(cells_[i].column, cells_[i].row, kLitCellColour);
        cell->setOpacity(0);
        cell->setScale(0);
        // Each cell waits its turn. With 2.5 s per cell, the second one starts at 2.5 s, is fully
        // lit at 3.0 s, begins to fade at 5.0 s and is gone at 5.05 s. It stays on the board
        // unseen, for the answers to be checked against.
        cell->runAction(Sequence::create(DelayTime::create(static_cast<float>(i) * per),
                                         Spawn::create(FadeIn::create(0.5f), ScaleTo::create(0.2f, 1)),
                                         DelayTime::create(std::max(0.0f, per - 0.5f)), FadeOut::create(0.05f)));
    }
    // Two cells of 2.5 s open the answers after 5 s. The key lets onNextIteration cancel the
    // opening if the trial ends before that.
    scheduleOnce([this](float) { activateTouching(); }, getShowTime(), kActivateKey);
}

void Memory12Test::activateTouching()
{
    pLabelInstructions->setString(StaticMethods::getString(keys_.instruction2));
    // Only the first trial waits for the second voice; later ones open at once.
    if (currentIteration == 1)
        runAudio2(keys_.audio2);
    else
        openAnswers();
}

void Memory12Test::runAudio2(const char* key)
{
    playVoice(key);
    schedule([this](float dt) { waitAudio2(dt); }, kAudio2Poll, kAudio2Key);
}

void Memory12Test::waitAudio2(float dt)
{
    // Adds up the time spent waiting for the voice, which answeringTime later takes off.
    instructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    openAnswers();
}

void Memory12Test::openAnswers()
{
    // The exercise may have finished while the show or the voice ran, and then nothing is opened.
    if (isFinished()) return;
    accepting_ = true;
    panel_->setCount(chancesLeft_);
    showElements();
    startEventTemporizer();
}

void Memory12Test::showElements()
{
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    panel_->setVisible(true);
}

void Memory12Test::hideElements()
{
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    panel_->setVisible(false);
    if (Node* marker = focusMarker()) marker->setVisible(false);
    hideContinueFocus(nullptr);
}

void Memory12Test::timer(float dt)
{
    if (trialEnded_) {
        // The trial's one advance is scheduled already.
        playTime += dt;
        return;
    }
    GenericTest::timer(dt);
}

// ---------------------------------------------------------------- answers

void Memory12Test::find(Sprite* cell)
{
    // When a show ends, its last cell is still fading out for 0.05 s. An early touch must stop
    // that action, or it would dim the found cell again.
    cell->stopAllActions();
    cell->setColor(kFoundCellColour);
    cell->setOpacity(0);
    cell->runAction(FadeIn::create(0.05f));
    // Without kLitTag the cell can't be found a second time. hits hasn't been raised yet, so the
    // first found cell gets kFoundTag + 0, and find has to run before manageResponse.
    cell->setTag(CellBoard::kFoundTag + hits);
}

void Memory12Test::endTrial()
{
    accepting_ = false;
    trialEnded_ = true;
    hideElements();
    // Taken off in advance because timer goes on adding to playTime during the wait, so the two
    // roughly cancel out.
    playTime -= kEndSeconds;
    scheduleOnce([this](float) { nextIteration(); }, kEndSeconds, kTrialEndKey);
}

void Memory12Test::manageResponse(bool valid, bool found)
{
    if (!valid || !accepting_) return;
    if (found) {
        ++hits;
        ++trialHits_;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    // A hit costs a chance just as a miss does: with 2 cells and 5 chances, up to 3 misses still
    // leave room to find both.
    --chancesLeft_;
    panel_->setCount(chancesLeft_);
    // One end, even when the last cell is found with the last chance.
    if (trialHits_ >= cellCount()) {
        endTrial();
        launchPositiveVoice();
    } else if (chancesLeft_ <= 0) {
        endTrial();
        onChancesUsedUp();
    }
    // The event of this answer was stopped above; this starts timing the next one.
    startEventTemporizer();
}

bool Memory12Test::onTouchBegan(Touch* touch, Event*)
{
    // During the show and the wait after a trial the touch isn't claimed.
    if (isFinished() || !accepting_) return false;
    Sprite* cell = board_->cellAt(touch->getLocation());
    // A cell found before is no answer, and costs nothing.
    if (cell && cell->getTag() != CellBoard::kLitTag) return true;
    if (cell) find(cell);
    // A touch that meets no cell counts as a fail and uses up a chance.
    manageResponse(true, cell != nullptr);
    return true;
}

void Memory12Test::menuRightBottomCallback(Node*)
{
    if (!accepting_) return;
    // Judged on the trials shown so far, the one given up among them.
    framework::Counts shown;
    shown.hits = hits;
    // Giving up in the second trial at level 1 means 2 × 2 = 4 targets and 2 × 5 = 10 chances.
    shown.numberOfTargets = currentIteration * cellCount();
    shown.numberOfNonTargers = currentIteration * chancesPerTrial();
    // The same cap as in generateResults, applied to the trials so far.
    shown.fails = std::min(fails, shown.numberOfNonTargers);
    endTrial();
    // This score only picks the voice; the result itself is worked out in generateResults.
    if (framework::Scoring::calculateResult(1, shown) > 60)
        launchPositiveVoice();
    else
        launchNegativeVoice();
}

void Memory12Test::menuPauseCallback(Node* sender)
{
    GenericTest::menuPauseCallback(sender);
    // The show runs as actions on the cells themselves, so they are held too, until
    // menuResumeCallback releases them.
    board_->holdCells(true);
}

void Memory12Test::menuResumeCallback(Node* sender)
{
    GenericTest::menuResumeCallback(sender);
    // Let go with the layer, which resumes once the panel has closed.
    scheduleOnce([this](float) { board_->holdCells(false); }, 0, "resumeCells");
}

// -------------------------------------------------------------------- keys

void Memory12Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || !accepting_) return;
    // Other keys leave before lockOut, so they don't set the key lock.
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
    framework::KeyFocus::lockOut(*this);
    const bool enter = key == KeyCode::DpadCenter || key == KeyCode::Enter;
    // BottomRightFocus gets the key first, and moveFocus sees only what it leaves. The marker is
    // passed only when a place has the focus.
    if (BottomRightFocus::onKey(*this, enter, focus_ >= 0 ? focusMarker() : nullptr)) return;
    moveFocus(key);
}

void Memory12Test::moveFocus(KeyCode key)
{
    constexpr int side = CellBoard::kSide;
    // Places are numbered column by column, from the bottom up: with a side of 4, focus 6 is
    // column 1, row 2.
    const GridFocus::Step step = GridFocus::next(focus_, side, side, side * side, key);
    switch (step.move) {
    case GridFocus::Move::None: return;
    case GridFocus::Move::BottomRight: showContinueFocus(focusFrame_.get()); return;
    case GridFocus::Move::Activate: answerPlace(step.focus / side, step.focus % side); return;
    case GridFocus::Move::Focus: break;
    }
    // Reached only when the focus goes to a place; answering or going to the button leaves focus_
    // as it was.
    focus_ = step.focus;
    focusFrame_->setVisible(true);
    // After quick key presses an earlier move may still be running and would pull the frame off
    // its new course.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, board_->placeCentre(focus_ / side, focus_ % side)));
}

void Memory12Test::answerPlace(int column, int rowFromBottom)
{
    // As a touch, except that an empty or found place is a fail.
    Sprite* cell = board_->cellAtPlace(column, rowFromBottom);
    // The null test comes first, since an empty place has no sprite to ask for a tag.
    const bool found = cell && cell->getTag() == CellBoard::kLitTag;
    if (found) find(cell);
    manageResponse(true, found);
}

// ------------------------------------------------------------ the players

Vec2 Memory12Test::cellWorldPosition(int i) const
{
    // at throws if i is outside the cells drawn for this trial.
    const Cell& c = cells_.at(static_cast<size_t>(i));
    return board_->convertToWorldSpace(board_->cellCentre(c.column, c.row));
}

std::optional<framework::Answer> Memory12Test::rightAnswer() const
{
    if (!accepting_ || framework::KeyFocus::isLockedOut()) return {};
    // Offers the first cell in the board's order that still has to be found. The tap stays right
    // for the time that is left, never less than 0.
    for (const auto& cell : board_->cells())
        if (cell->getTag() == CellBoard::kLitTag)
            return framework::Answer::tap(board_->worldPosition(cell.get()), std::max(0.0f, avaibleTime - playTime));
    return {};
}

// ----------------------------------------------------------------- the end

void Memory12Test::generateResults()
{
    GenericTest::generateResults();
    // Counts every trial, played or not: level 1 has 3 × 2 = 6 targets and 3 × 5 = 15 chances.
    numberOfTargets = iterations * cellCount();
    omissionFails = std::max(0, numberOfTargets - hits);
    numberOfNonTargers = iterations * chancesPerTrial();
    // Capped before the average and the score are worked out, so both use the same number.
    fails = std::min(fails, numberOfNonTargers);
    effectiveTime = answeringTime();
    const int answered = hits + fails;
    // 41 s over 6 hits and 4 fails give 4.1 s. With no answer the whole time is taken, which
    // avoids a division by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(1);
}

} // namespace exercises
