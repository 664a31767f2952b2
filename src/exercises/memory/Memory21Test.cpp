/*
 * Shows lit cells on a board, swings the board round its right edge while they fade, then takes
 * answers on the mirrored board. showCells leads to gridFlip by timer or by the user's input, and
 * gridFlip schedules the opening of the answers. Trial flow and answers are shared with
 * Memory12Test, whose steps are extended here. The board's anchor, position and rotation change
 * with each turn, so resetBoard must run before new cells are shown. Two running totals separate
 * looking from answering time.
 */
#include "exercises/memory/Memory21Test.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;

namespace {

constexpr float kHandSeconds = 0.1f;

// The keys over the turned board. A focus is a board column and a row from
// the bottom; the board is seen mirrored, so board column c + 1 is seen left
// of column c. Past the edge a key either stops or goes on to the
// bottom-right button.
struct FocusKey {
    // Compared with the pressed key; arrows and directional pad have entries of their own with
    // equal steps.
    KeyCode key;
    int firstColumn, firstRow;  // where the first key puts the focus
    int dColumn, dRow;
    bool pastEdgeContinues;
};

// Left adds 1 to the column because higher columns are seen further left. The first Left therefore
// enters at column 0, seen at the right, and the first Right at column 3. Right and Down continue
// past the edge; Left and Up stop there.
constexpr FocusKey kFocusKeys[] = {
    {KeyCode::Left, 0, 0, +1, 0, false},    {KeyCode::DpadLeft, 0, 0, +1, 0, false},
    {KeyCode::Right, 3, 0, -1, 0, true},    {KeyCode::DpadRight, 3, 0, -1, 0, true},
    {KeyCode::Up, 0, 0, 0, +1, false},      {KeyCode::DpadUp, 0, 0, 0, +1, false},
    {KeyCode::Down, 0, 3, 0, -1, true},     {KeyCode::DpadDown, 0, 3, 0, -1, true},
};

} // namespace

Memory21Test::Memory21Test()
    : Memory12Test(TextKeys{"Memory21_Instruction1", "Memory21_Instruction2", "Memory21_audio2"})
{
}

Memory21Test::~Memory21Test() = default;

// ------------------------------------------------------------------ set-up

bool Memory21Test::init()
{
    beginSetUp("Memory21_Description", 70);
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;

    board_ = CellBoard::create();
    board_->setScale(kTurnedBoardScale);
    // Kept because the turn moves the board's position, and resetBoard needs the starting point
    // again.
    home_ = {W / 3.5f, H / 2 - 50};
    board_->setPosition(home_);
    board_->setTag(1000);
    addChild(board_, 2);

    focus_ = -1;
    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setAnchorPoint({0.5f, 1});  // it points from its top centre
    hand_->setVisible(false);
    addChild(hand_, 100);

    panel_ = ChancesBox::create({W / 6, H / 4}, 90, 40, 70);
    {
        const Size p = panel_->getContentSize();
        panel_->setPosition(W - p.width / 2, H - T - p.height);
    }
    panel_->setVisible(false);
    addChild(panel_, 3);

    // The level is read before input is connected, since a touch or key may start a turn that uses
    // turned_.
    loadConfig();
    listenToInput();

    waiting_ = false;
    presentationTotal_ = 0;
    trialsTotal_ = 0;
    pLabelInstructions->setString(StaticMethods::getString(keys_.instruction1));
    // Every frame: the limit, playTime and the presentation total need it.
    schedule([this](float dt) { timer(dt); }, 0, kTimerKey);
    runAudio("Memory21_audio1");
    return true;
}

void Memory21Test::loadConfig()
{
    GenericTest::loadConfig();
    // Clamping keeps the index within 0 to 9: level 0 uses the first row and level 14 the last.
    turned_ = &kTurnedBoardLevels[std::clamp(testLevel, 1, 10) - 1];
    iterations = kTurnedBoardTrials;
    avaibleTime = kTurnedBoardTime * (getSelfAdministratedTime() == 1 ? kTurnedBoardSelfAdministeredFactor : 1.0f);
    instructionTime_ = 0;
}

// ------------------------------------------------------------------ trials

void Memory21Test::onNextIteration()
{
    // The ended trial's time is added before the base class goes on. A flip still pending is
    // cancelled so that it cannot turn the next trial's board too early.
    if (currentIteration > 0) trialsTotal_ += playTime;
    unschedule(kFlipKey);
    if (waiting_) hideStartLabel();
    waiting_ = false;
    Memory12Test::onNextIteration();
}

void Memory21Test::resetBoard()
{
    // A running turn must stop first, or it would go on rotating the board after the reset. Anchor
    // and position are restored together, as gridFlip changes both.
    board_->stopAllActions();
    board_->setRotationY(0);
    board_->setAnchorPoint({0.5f, 0.5f});
    board_->setPosition(home_);
}

void Memory21Test::showCells()
{
    focus_ = -1;
    hand_->setVisible(false);
    resetBoard();
    for (const Cell& c : cells_) board_->addCell(c.column, c.row, kLitCellColour);
    // Self-administered, the cells stay lit until a touch or key calls startTurn; otherwise the
    // level's showTime decides.
    if (getSelfAdministratedTime() == 1) {
        waiting_ = true;
        showStartLabel();
    } else {
        scheduleOnce([this](float) { gridFlip(); }, turned_->showTime, kFlipKey);
    }
}

void Memory21Test::startTurn()
{
    // Cleared first, so later input no longer counts as a request to turn.
    waiting_ = false;
    hideStartLabel();
    gridFlip();
}

void Memory21Test::gridFlip()
{
    // About the right edge, where the board is: the anchor moves there and
    // the position with it by half the drawn width, so nothing jumps.
    const Rect box = board_->getBoundingBox();
    board_->setAnchorPoint({1, 0.5f});
    board_->setPosition(box.getMaxX(), box.getMidY());
    // Turn and fading start together. In the first level the cells are gone after 1.5 + 0.5 = 2 s,
    // just as the turn ends; with a delay of 0 they vanish after 0.5 s and most of the turn must
    // be followed from memory.
    board_->runAction(Orbit::create(kTurnSeconds, 0, -180));
    for (const auto& cell : board_->cells())
        cell->runAction(Sequence::create(DelayTime::create(turned_->fadeDelay), FadeOut::create(kTurnedCellFadeSeconds)));
    // Answers wait for the full turn, so places are judged on a board at rest.
    scheduleOnce([this](float) { activateTouching(); }, kTurnSeconds, kActivateKey);
}

void Memory21Test::openAnswers()
{
    // At this moment playTime covers the show and the turn, the part that answeringTime takes off
    // again.
    presentationTotal_ += playTime;
    Memory12Test::openAnswers();
}

void Memory21Test::onChancesUsedUp() { board_->showOmissions(0.5f); }

// Trials of 12, 10 and 14 s with 4.5 s of presentation each give 36 - 13.5 = 22.5 s.
float Memory21Test::answeringTime() const { return std::max(0.0f, trialsTotal_ - presentationTotal_); }

// ---------------------------------------------------------------- answers

bool Memory21Test::onTouchBegan(Touch* touch, Event* event)
{
    if (isFinished()) return false;
    // The touch that starts the turn is claimed but never passed on as an answer, so it costs no
    // chance.
    if (waiting_) {
        startTurn();
        return true;
    }
    return Memory12Test::onTouchBegan(touch, event);
}

void Memory21Test::onKeyPressed(KeyCode key, Event* event)
{
    if (isFinished()) return;
    // Any key starts the turn, and that key does not move the focus as well.
    if (waiting_) {
        startTurn();
        return;
    }
    Memory12Test::onKeyPressed(key, event);
}

void Memory21Test::moveFocus(KeyCode key)
{
    constexpr int side = CellBoard::kSide;
    if (key == KeyCode::Enter || key == KeyCode::DpadCenter) {
        // focus_ packs column × side + row, undone by division and remainder: with a side of 4, 9
        // is column 2, row 1. Enter does nothing until a first arrow has set a focus.
        if (focus_ >= 0) answerPlace(focus_ / side, focus_ % side);
        return;
    }
    const auto* k = std::find_if(std::begin(kFocusKeys), std::end(kFocusKeys),
                                 [key](const FocusKey& f) { return f.key == key; });
    if (k == std::end(kFocusKeys)) return;
    int column = k->firstColumn, row = k->firstRow;
    // Without a focus yet, the key's own entry point is used. Afterwards it moves one step, and a
    // step off the board leaves focus_ unchanged.
    if (focus_ >= 0) {
        column = focus_ / side + k->dColumn;
        row = focus_ % side + k->dRow;
        if (column < 0 || column >= side || row < 0 || row >= side) {
            if (k->pastEdgeContinues) showContinueFocus(hand_.get());
            return;
        }
    }
    focus_ = column * side + row;
    hand_->setVisible(true);
    // A move still running from a quick earlier key would pull the hand elsewhere.
    hand_->stopAllActions();
    // Going through world space takes in the board's scale and turn, so the hand lands where the
    // place is seen, in the coordinates of its own parent.
    const Vec2 at = convertToNodeSpace(board_->convertToWorldSpace(board_->placeCentre(column, row)));
    hand_->runAction(MoveTo::create(kHandSeconds, at));
}

// ------------------------------------------------------------ the players

std::optional<framework::Answer> Memory21Test::rightAnswer() const
{
    // In the waiting show the right move is to start the turn, which a key press does.
    if (waiting_) return framework::Answer::press(KeyCode::Enter);
    return Memory12Test::rightAnswer();
}

} // namespace exercises
