/*
 * Runs a column arithmetic exercise: it draws an operation for the level, lays it out as boxes and
 * scores the digits dropped on the result boxes. onNextIteration() clears a board and, after a
 * gap, has initElements() put up the next; before the first one a looping tutorial plays until a
 * touch or key ends it. Fingers and keys share beginDrag() and onTouchEndedDelay(), so scoring
 * happens in one place, answerResultCell(). A scored box moves from resultCells_ to
 * answeredCells_, and the board is done when its hits and fails add up to its number of result
 * digits.
 */
#include "exercises/calculation/Calculation1Test.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::KeyFocus;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

struct Range {
    int lo, hi;
};
// Fills the ranges of operators a row does not list. A row that lists "/" needs a real divisor
// range, because a divisor of 0 would be divided by in drawOperation().
constexpr Range kNone{0, 0};

// One line of the level table. Operand ranges are inclusive; a level draws
// only from the ranges of its operators.
struct LevelRow {
    int iterations;
    float seconds;          // per board
    const char* operators;  // each equally likely
    Range addFirst, addSecond;  // + and -
    Range mulFirst, mulSecond;  // x
    Range divisor, quotient;    // /
    bool ordered;               // +, - and x put the larger operand first
    ColumnBoardLayout::Grid grid;  // zeros: laid out by operation
};

// The first row is level 1. The largest product these ranges allow is 9999 x 99 = 989901 and the
// largest dividend 999 x 99 = 98901, so an int holds every result; check this again when widening
// a range.
constexpr LevelRow kLevels[10] = {
    //it s   ops    +- first   +- second  x first       x second  / divisor   / quotient ordered grid
    {3,  40, "+",   {1, 5},    {1, 5},    kNone,        kNone,    kNone,      kNone,   false, {2, 3, 1.8f}},
    {3,  40, "+",   {1, 9},    {1, 9},    kNone,        kNone,    kNone,      kNone,   false, {2, 4, 1.35f}},
    {3,  60, "+-",  {1, 99},   {1, 99},   kNone,        kNone,    kNone,      kNone,   true,  {3, 4, 1.35f}},
    {3, 120, "+-x", {1, 999},  {1, 999},  {1, 9},       {1, 9},   kNone,      kNone,   true,  {5, 4, 1.35f}},
    {3, 120, "+-x", {1, 9999}, {1, 9999}, {1, 99},      {1, 9},   kNone,      kNone,   true,  {5, 4, 1.35f}},
    {3, 240, "x/",  kNone,     kNone,     {10, 99},     {10, 99}, {1, 9},     {1, 9},  true,  {}},
    {3, 240, "x/",  kNone,     kNone,     {100, 999},   {10, 99}, {1, 99},    {1, 9},  true,  {}},
    {3, 240, "x/",  kNone,     kNone,     {1000, 9999}, {10, 99}, {1, 99},    {1, 99}, true,  {}},
    {3, 360, "/",   kNone,     kNone,     kNone,        kNone,    {100, 999}, {1, 99}, true,  {}},
    {3, 360, "/",   kNone,     kNone,     kNone,        kNone,    {100, 999}, {1, 99}, true,  {}},
};

// A level outside 1..10 takes the nearest row: 0 reads the first and 12 the tenth.
const LevelRow& rowFor(int level) { return kLevels[std::clamp(level, 1, 10) - 1]; }

constexpr float kSelfAdministeredFactor = 100;

struct Key {
    int digit;
    float x, y;  // from the screen centre
};
constexpr Key kKeys[] = {
    {7, 480, 190}, {8, 640, 190}, {9, 800, 190}, {4, 480, 25},   {5, 640, 25},
    {6, 800, 25},  {1, 480, -145}, {2, 640, -145}, {3, 800, -145}, {0, 640, -310},
};

constexpr float kDigitFontSize = 95;
constexpr float kOperatorFontSize = 115;
constexpr float kLineRadius = 4;
constexpr Color4B kLineColour{0, 0, 0, 255};
constexpr int kLineZ = 11;
constexpr int kBoardZ = 10;
constexpr int kKeypadZ = 10;
// The held copy is a child of the layer, so it has to lie above both panels, which are at 10, to
// stay visible on its way from one to the other.
constexpr int kDraggedZ = 11;
constexpr int kHandZ = 11;
// Round a box with the held digit over it.
constexpr int kFocusZ = 12;

// Tags of the layer's own delayed calls.
constexpr int kBoardDoneTag = 2333;
// The tag lets onNextIteration() stop a gap that is still running, so two boards are never started
// for one step.
constexpr int kNextBoardTag = 2334;
constexpr int kTutorialTimelineTag = 2335;

// The hand is drawn with its fingertip on the point it shows, a little below
// a tile's centre so the digit stays readable.
constexpr Vec2 kFingertipAnchor{0.5f, 0.97f};
constexpr Vec2 kHandOffset{0, -40};
// One carry of the hand is move, press, move, release: 2 + 1 + 2 + 1 = 6 seconds. The tile delays
// and the timeline in runTutorial() are written out for this rhythm and have to change with it.
constexpr float kHandMove = 2, kHandPress = 1, kPressedScale = 0.7f;
// A picked-up tile grows to 1.3 and settles at this.
constexpr float kHeldScale = 1.1f;

// Both ends can come up: for {10, 99} an index is drawn out of 90 values and 10 is added.
int drawIn(Range r) { return r.lo + framework::GenericTest::randomIndex(r.hi - r.lo + 1); }

// Tests p, given in the space of the node's parent, against the unscaled content size centred on
// the node's position, edges included. The drawn scale is not used, so boxes shown smaller than
// their image can overlap here; onTouchEndedDelay() settles that by distance.
bool contains(const Node* n, Vec2 p)
{
    const Vec2 c = n->getPosition();
    const Size s = n->getContentSize();
    return p.x >= c.x - s.width / 2 && p.x <= c.x + s.width / 2 && p.y >= c.y - s.height / 2 &&
           p.y <= c.y + s.height / 2;
}

Ref<Label> digitLabel(const std::string& text, const char* font, Color3B colour, const Node* on)
{
    auto label = Label::createWithTTF(text, font, kDigitFontSize);
    label->setColor(colour);
    // The position is in the unscaled space of the box that will hold the label, so the label
    // shrinks and grows with its box.
    label->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
    return label;
}

} // namespace

Calculation1Test::Calculation1Test() = default;
Calculation1Test::~Calculation1Test() = default;

// ------------------------------------------------------------------ set-up

bool Calculation1Test::init()
{
    functionId = 1;
    testId = 1;
    initUICommons();
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Calc1_Description"));

    auto& dispatcher = d->getEventDispatcher();
    tutorialListener_ = EventListenerTouchOneByOne::create();
    tutorialListener_->setSwallowTouches(false);
    tutorialListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBeganTuto(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(tutorialListener_, this);

    playListener_ = EventListenerTouchOneByOne::create();
    // A touch that picks up a tile is claimed and goes no further; one that misses the tiles is
    // refused in onTouchBegan() and stays free for others.
    playListener_->setSwallowTouches(true);
    playListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    playListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    playListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    playListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(playListener_, this);
    // Off until a board is shown: during the tutorial a touch only ends it.
    playListener_->setEnabled(false);
    dragging_ = false;
    // On the exercise layer: the pause holds the keys with it.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("Calc1_Instruction1"));

    // Measured once from a sprite that is then dropped. The board layouts and the key focus boxes
    // start from this unscaled size.
    cellImage_ = Sprite::createWithSpriteFrameName("box.png")->getContentSize();
    boardPanel_ = Node::create();
    boardPanel_->setContentSize({kBoardPanelWidth, visibleSize.height - titleBackground->getContentSize().height});
    boardPanel_->setPosition(0, 0);
    addChild(boardPanel_, kBoardZ);
    // Above the board, so tiles dragged onto it are drawn over its cells.
    keypadPanel_ = Node::create();
    keypadPanel_->setPosition(0, 0);
    addChild(keypadPanel_, kKeypadZ);

    generateCalculator();
    keyFocus_.attach(this, kFocusZ);
    tutorialRuns_ = 0;
    runTutorial();
    // No pause during the tutorial; endTutorial() turns it on.
    setPauseEnabled(false);
    return true;
}

void Calculation1Test::loadConfig()
{
    // The base goes first, so that the values taken from the level row afterwards are the ones
    // that stand, and testLevel is read only once it has run.
    GenericTest::loadConfig();
    const LevelRow& row = rowFor(testLevel);
    iterations = row.iterations;
    avaibleTime = row.seconds;
    // A 40 second board then gets 4000 seconds.
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
    tableGrid_ = row.grid;
}

void Calculation1Test::generateCalculator()
{
    const Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    for (const Key& k : kKeys) {
        auto tile = makeTile(k.digit, centre + Vec2{k.x, k.y});
        keypadPanel_->addChild(tile);
        // The panel draws the tile; this list is what touches, keys and the tutorial search by
        // tag.
        keypadTiles_.push_back(tile);
    }
    // The keypad's lowest key would cover the corner mark.
    Rect pad = keypadTiles_.front()->getBoundingBox();
    for (auto& tile : keypadTiles_) pad = pad.unionWithRect(tile->getBoundingBox());
    keepWatermarkClearOf(pad);
    // Built hidden; runTutorial() and posElements() show it.
    keypadPanel_->setVisible(false);
}

Ref<Sprite> Calculation1Test::makeTile(int digit, Vec2 at)
{
    auto tile = Sprite::createWithSpriteFrameName("btNumberNormal.png");
    // The tag is the digit itself. Drags, key picks and the search for a key's position read it
    // from there, not from the label.
    tile->setTag(digit);
    tile->setColor(ui::kSlate);
    tile->setPosition(at);
    tile->addChild(digitLabel(std::to_string(digit), ui::kFontRegular, ui::kWhite, tile));
    return tile;
}

Ref<Sprite> Calculation1Test::makeCell(const char* frame, Vec2 at, float scale)
{
    auto cell = Sprite::createWithSpriteFrameName(frame);
    cell->setPosition(at);
    cell->setScale(scale);
    cell->setColor(ui::kSlate);
    return cell;
}

Vec2 Calculation1Test::keyPosition(int digit) const
{
    for (auto& tile : keypadTiles_)
        if (tile->getTag() == digit) return tile->getPosition();
    // Reached only for a value with no key; the ten digits 0 to 9 all have one.
    return {};
}

// Takes the middle of the node's own space through its full transform, so anchor, scale and parent
// are already accounted for. Keypad, board and layer have separate spaces, and points pass between
// them through this.
Vec2 Calculation1Test::worldCentre(const Node* node)
{
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// The tutorial tiles are children of the keypad panel, so the places they move to have to be given
// in its space.
Vec2 Calculation1Test::inKeypad(const Node* node) const { return keypadPanel_->convertToNodeSpace(worldCentre(node)); }

// -------------------------------------------------------------- operations

int Calculation1Test::calculateNumDigits(int n) { return ColumnBoardLayout::numDigits(n); }

// Writes ten digits with the units at index 0, so out needs room for ten: 4071 gives 1, 7, 0, 4
// and then six zeros.
void Calculation1Test::getDigits(int n, int* out)
{
    int power = 1000000000;
    for (int p = 9; p >= 0; --p, power /= 10) out[p] = (n / power) % 10;
}

ColumnOperation Calculation1Test::drawOperation(int level)
{
    const LevelRow& row = rowFor(level);
    const int choices = static_cast<int>(std::strlen(row.operators));
    ColumnOperation o;
    // Drawn evenly from the operators of the row: "+-x" gives each one chance in three.
    o.op = choices > 1 ? row.operators[randomIndex(choices)] : row.operators[0];
    switch (o.op) {
    case '+':
    case '-':
        o.first = drawIn(row.addFirst);
        o.second = drawIn(row.addSecond);
        // Keeps a difference from going below zero: 12 and 47 become 47 - 12 = 35. The first two
        // levels do not order their operands, but they only add.
        if (row.ordered && o.first < o.second) std::swap(o.first, o.second);
        o.result = o.op == '+' ? o.first + o.second : o.first - o.second;
        break;
    case 'x':
        o.first = drawIn(row.mulFirst);
        o.second = drawIn(row.mulSecond);
        // The longer factor goes on top, as in a written product: 14 and 62 become 62 x 14.
        if (row.ordered && o.first < o.second) std::swap(o.first, o.second);
        o.result = o.first * o.second;
        break;
    default: {
        // Built from the quotient, so every division comes out exact.
        o.second = drawIn(row.divisor);
        const int quotient = drawIn(row.quotient);
        // A divisor of 7 and a quotient of 8 give 56 / 7 = 8. The table's divisors start at 1, so
        // the division below never meets a zero.
        o.first = o.second * quotient;
        o.result = o.first / o.second;
        break;
    }
    }
    return o;
}

void Calculation1Test::generateExercise()
{
    operation_ = drawOperation(testLevel);
    getDigits(operation_.first, firstDigits_);
    getDigits(operation_.second, secondDigits_);
    getDigits(operation_.result, resultDigits_);
}

// ------------------------------------------------------------------- board

void Calculation1Test::posElements()
{
    boardPanel_->setVisible(true);
    keypadPanel_->setVisible(true);
    // Built before anything is placed, as the scale, the box centres, the sign and the lines all
    // come from it.
    layout_ = ColumnBoardLayout::build(operation_, testLevel, tableGrid_, cellImage_, boardPanel_->getContentSize());
    cellScale_ = layout_.scale();
    // The board is finished after this many scored boxes, and those left over count as omissions:
    // a result of 105 asks for three.
    resultDigitCount_ = calculateNumDigits(operation_.result);
    numberOfTargets += resultDigitCount_;

    for (const auto& c : layout_.cells()) {
        const Vec2 at = layout_.centre(c.row, c.column);
        switch (c.kind) {
        case ColumnBoardLayout::Kind::Operand: {
            auto cell = makeCell("box.png", at, cellScale_);
            cell->addChild(digitLabel(std::to_string(c.digit), ui::kFontBold, ui::kWhite, cell));
            // Operand boxes are in no list, as nothing can be dropped on them; they go when the
            // panel's children are removed for the next board.
            boardPanel_->addChild(cell);
            break;
        }
        case ColumnBoardLayout::Kind::Scratch: {
            auto cell = makeCell("boxBorder.png", at, cellScale_);
            auto label = digitLabel("", ui::kFontBold, ui::kDarkGrey, cell);
            label->setTag(kScratchLabelTag);
            // Empty and hidden until a digit is dropped here. Scratch boxes are never scored and
            // can be written over again and again.
            label->setVisible(false);
            cell->addChild(label);
            boardPanel_->addChild(cell);
            scratchCells_.push_back(cell);
            break;
        }
        case ColumnBoardLayout::Kind::Result: {
            auto cell = makeCell("box.png", at, cellScale_);
            // The tag carries the right digit on top of a fixed base; rightAnswer() and
            // answerResultCell() subtract the base to get it back.
            cell->setTag(kResultCellTag + c.digit);
            boardPanel_->addChild(cell);
            resultCells_.push_back(cell);
            break;
        }
        }
    }
    // A negative row means that the layout has no place for a sign.
    if (layout_.operatorRow() >= 0) {
        auto sign = Label::createWithTTF(std::string(1, operation_.op), ui::kFontBold, kOperatorFontSize);
        sign->setScale(cellScale_);
        sign->setColor(ui::kSlate);
        sign->setPosition(layout_.centre(layout_.operatorRow(), layout_.operatorColumn()));
        boardPanel_->addChild(sign);
    }
    auto lines = DrawNode::create();
    for (const auto& l : layout_.lines()) lines->drawSegment(l.from, l.to, kLineRadius, kLineColour);
    boardPanel_->addChild(lines, kLineZ);

    // The time for the first digit starts once the board is up; each scored box then restarts it
    // for the next.
    startEventTemporizer();
    setBottomButtonVisible(true);
    // Opens the Next button and the keys, and tells onNextIteration() that there is a board whose
    // time and missing digits have to be counted.
    boardShown_ = true;
}

void Calculation1Test::initElements()
{
    // The counts belong to one board, unlike hits and fails, which run through the whole test.
    iterationHits_ = 0;
    iterationFails_ = 0;
    resultCells_.clear();
    answeredCells_.clear();
    // Has to come before posElements(), which lays out operation_ as it stands.
    generateExercise();
    posElements();
    // Touches open only when the boxes exist, and the key places are set afresh after that,
    // starting on the keypad.
    playListener_->setEnabled(true);
    resetKeys();
    keyFocus_.setShown(true);
}

void Calculation1Test::setBottomButtonVisible(bool visible)
{
    rBottomButton->setVisible(visible);
    pLabelNext->setVisible(visible);
}

std::optional<framework::Answer> Calculation1Test::rightAnswer() const
{
    // No suggestion while touches are off, while a digit is held or its drop is still waiting, or
    // when every result box is answered.
    if (!isPlayListenerEnabled() || dragging_ || dropPending_ || resultCells_.empty()) return {};
    // Units first, as the board is worked on paper: the rightmost box.
    const Sprite* cell = resultCells_.front().get();
    for (auto& c : resultCells_)
        if (worldCentre(c.get()).x > worldCentre(cell).x) cell = c.get();
    const int digit = cell->getTag() - kResultCellTag;
    // The answer is a drag from the key to the box, both as world points. With 22 half done, this
    // is the 2 key and the tens box.
    for (auto& tile : keypadTiles_)
        if (tile->getTag() == digit) return framework::Answer::drag(worldCentre(tile.get()), worldCentre(cell));
    return {};
}

// ------------------------------------------------------------ drag and drop

bool Calculation1Test::onTouchBegan(Touch* touch, Event*)
{
    if (dropPending_ && dragging_ && draggedTile_) {
        // Back within the drop delay: the same tile goes on following the
        // finger. The remembered point stays where it was let go, so the first
        // move brings the tile back under the finger wherever it landed. A
        // digit held by the keys is taken over by the finger the same way.
        stopActionByTag(kDropActionTag);
        if (keyHolding_) resetKeys();
        return true;
    }
    if (dragging_) return false;
    // Tile positions are in keypad space, so the touch is brought there before the test.
    const Vec2 p = keypadPanel_->convertToNodeSpace(touch->getLocation());
    for (auto& tile : keypadTiles_) {
        if (!contains(tile, p)) continue;
        beginDrag(tile);
        lastTouch_ = touch->getLocation();
        return true;
    }
    return false;
}

void Calculation1Test::beginDrag(const Sprite* tile)
{
    // A copy is dragged and the key stays where it is, so the same digit can be used for several
    // boxes. The copy belongs to the layer, hence the change of space.
    draggedTile_ = makeTile(tile->getTag(), convertToNodeSpace(worldCentre(tile)));
    draggedTile_->runAction(Sequence::create({ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, kHeldScale)}));
    addChild(draggedTile_, kDraggedZ);
    dragging_ = true;
    // Set from the moment of picking up, not just after letting go: it covers the drag as well as
    // the delay, and rightAnswer() and onTouchBegan() rely on that.
    dropPending_ = true;
}

void Calculation1Test::onTouchMoved(Touch* touch, Event*)
{
    if (!dragging_ || !draggedTile_) return;
    const Vec2 now = touch->getLocation();
    // Moved by the finger's step and not to the finger, so the tile does not jump to centre
    // itself: a step from (100, 50) to (110, 45) shifts it by (10, -5).
    draggedTile_->setPosition(draggedTile_->getPosition() + (now - lastTouch_));
    lastTouch_ = now;
}

void Calculation1Test::onTouchEnded(Touch* touch, Event*)
{
    // A finger that outlived its board has nothing left to drop.
    if (!dragging_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // The point is copied into the call, as the touch itself may be over and reused before the
    // delay has passed.
    auto drop = Sequence::create(
        {DelayTime::create(kDropDelay), CallFunc::create([this, point] { onTouchEndedDelay(point); })});
    // With this tag a new touch within the delay can take the drop back, and a change of board can
    // cancel it.
    drop->setTag(kDropActionTag);
    runAction(drop);
}

void Calculation1Test::onTouchCancelled(Touch*, Event*)
{
    // The system took the touch away: nothing was dropped.
    stopActionByTag(kDropActionTag);
    dropPending_ = false;
    dropDrag();
}

void Calculation1Test::dropDrag()
{
    // Can be called with nothing held. dropPending_ is left alone, so a caller that ends a drag
    // early has to clear it too.
    if (draggedTile_) draggedTile_->removeFromParent();
    draggedTile_ = nullptr;
    dragging_ = false;
}

void Calculation1Test::onTouchEndedDelay(Vec2 point)
{
    // Cleared before the early return, so a drop that finds no tile leaves nothing pending.
    dropPending_ = false;
    if (!dragging_ || !draggedTile_) return;
    const int digit = draggedTile_->getTag();
    // The point comes in the layer's space, while the boxes are positioned in the board panel's.
    const Vec2 p = boardPanel_->convertToNodeSpace(convertToWorldSpace(point));

    // One drop answers one cell: where rectangles overlap the nearest wins.
    Sprite* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Answered boxes take part so that a drop on one of them ends there and does not slip to an
    // open neighbour whose area overlaps it. At equal distance the earlier list wins.
    for (const auto* list : {&resultCells_, &answeredCells_, &scratchCells_})
        for (auto& cell : *list)
            if (contains(cell, p) && cell->getPosition().distance(p) < best) {
                best = cell->getPosition().distance(p);
                nearest = cell.get();
            }

    bool answered = false;
    if (nearest) {
        auto isIn = [nearest](const std::vector<Ref<Sprite>>& v) {
            return std::any_of(v.begin(), v.end(), [nearest](auto& c) { return c.get() == nearest; });
        };
        if (isIn(resultCells_)) {
            // Only a box still in resultCells_ may be passed on, because answerResultCell() looks
            // it up there without a check for a miss.
            answerResultCell(nearest, digit);
            answered = true;
        } else if (isIn(scratchCells_)) {
            Log::debug("AUXILIAR");
            if (auto* label = dynamic_cast<Label*>(nearest->getChildByTag(kScratchLabelTag))) {
                label->setString(std::to_string(digit));
                label->setVisible(true);
            }
        }
        // An answered result cell keeps its answer.
    }
    // The digit and the box have been used by now, so the copy can go before the end of the board
    // is handled.
    dropDrag();

    // Asked only after a drop that scored. For a result of 22 it holds at the second box, whether
    // the answers were right or wrong.
    if (answered && iterationHits_ + iterationFails_ == resultDigitCount_) {
        playListener_->setEnabled(false);
        // Taken off ahead of time, so that the wait before nextIteration() does not count as
        // answering time in effectiveTime.
        playTime -= kBoardGap;
        totalSpentTime += kBoardGap;
        auto next = Sequence::create({DelayTime::create(kBoardGap), CallFunc::create([this] { nextIteration(); })});
        next->setTag(kBoardDoneTag);
        runAction(next);
        // boardShown_ is still true during this gap, so the button is hidden to keep a press from
        // calling nextIteration() a second time.
        setBottomButtonVisible(false);
        keyFocus_.setShown(false);
        continueFocus->setVisible(false);
    }
}

void Calculation1Test::answerResultCell(Sprite* cell, int digit)
{
    Log::debug("SOLUCION");
    auto label = digitLabel(std::to_string(digit), ui::kFontBold, ui::kWhite, cell);
    label->setTag(kAnswerLabelTag);
    cell->addChild(label);
    const int expected = cell->getTag() - kResultCellTag;
    if (expected == digit) {
        Log::debug("Correcto!");
        ++hits;
        stopEventTemporizer("H");
        ++iterationHits_;
        launchPositiveSound();
        cell->runAction(TintTo::create(0.5f, ui::kMoss));
    } else {
        Log::debug("Incorrecto!");
        ++fails;
        stopEventTemporizer("F");
        ++iterationFails_;
        launchNegativeSound();
        const float s = cellScale_;
        // Red for half a second, a wait of half a second, then a turn like a card: the right digit
        // is written at zero width, where the change is not seen. It takes 1.4 seconds and ends at
        // the board's scale, not at 1.
        cell->runAction(Sequence::create({TintTo::create(0.5f, ui::kRose), DelayTime::create(0.5f),
                                          ScaleTo::create(0.2f, 0.0f, s),
                                          CallFunc::create([this, expected](Node* n) { correctDigit(expected, n); }),
                                          ScaleTo::create(0.2f, s, s)}));
    }
    startEventTemporizer();
    // Scored once: the cell leaves the list of cells still to answer.
    auto it = std::find_if(resultCells_.begin(), resultCells_.end(), [cell](auto& c) { return c.get() == cell; });
    // Stored in the new list before it is erased from the old one, since the iterator no longer
    // refers to the box after the erase.
    answeredCells_.push_back(*it);
    resultCells_.erase(it);
}

void Calculation1Test::correctDigit(int digit, Node* cell)
{
    // With no box or no answer label the cast gives null and nothing is written.
    if (auto* label = dynamic_cast<Label*>(cell ? cell->getChildByTag(kAnswerLabelTag) : nullptr))
        label->setString(std::to_string(digit));
}

// ---------------------------------------------------------------- the flow

void Calculation1Test::onNextIteration()
{
    // Hidden and closed to touches first, so nothing can be picked up or dropped while the board
    // is taken apart.
    boardPanel_->setVisible(false);
    keypadPanel_->setVisible(false);
    playListener_->setEnabled(false);
    for (const auto* list : {&scratchCells_, &resultCells_, &answeredCells_})
        for (auto& cell : *list) cell->removeFromParent();
    scratchCells_.clear();
    resultCells_.clear();
    answeredCells_.clear();
    // A new board starts with no drag and no drop pending, whatever the finger
    // was doing when this one ended.
    dropDrag();
    dropPending_ = false;
    stopActionByTag(kDropActionTag);
    // If the board was left by the Next button or by time, a closing gap may still be waiting; it
    // would otherwise step on once more.
    stopActionByTag(kBoardDoneTag);
    stopActionByTag(kNextBoardTag);
    setBottomButtonVisible(false);
    resetKeys();
    keyFocus_.setShown(false);
    continueFocus->setVisible(false);

    // Remembered before the flag is cleared. The call before the first board has nothing to count,
    // and without the flag one board could be counted twice.
    const bool hadBoard = boardShown_;
    boardShown_ = false;
    if (currentIteration > 0 && hadBoard) {
        effectiveTime += playTime;
        // Boxes never answered: three result digits with one hit and one fail leave one omission.
        for (int missing = resultDigitCount_ - (iterationHits_ + iterationFails_); missing > 0; --missing) {
            ++omissionFails;
            stopEventTemporizer("O");
        }
    }

    // Worked out once before the base call, so that the parts before and after it agree even if
    // the base moves currentIteration on.
    const bool another = currentIteration < iterations;
    if (another) {
        // On the first pass this takes down the example board that endTutorial() left standing and
        // drops the references to its parts.
        clearTutorial();
        boardPanel_->removeAllChildren();
        auto next = Sequence::create({DelayTime::create(kBoardGap), CallFunc::create([this] { initElements(); })});
        next->setTag(kNextBoardTag);
        runAction(next);
    }
    GenericTest::onNextIteration();
    if (another) {
        // The hidden gap before the board is not answering time; taken off
        // after the base has restarted the iteration clock, or it would be
        // undone there.
        playTime -= kBoardGap;
        totalSpentTime += kBoardGap;
    }
}

void Calculation1Test::menuRightBottomCallback(Node*)
{
    // Does nothing in the gap between two boards or before the first, when there is no board to
    // leave.
    if (!boardShown_) return;
    setBottomButtonVisible(false);
    nextIteration();
}

void Calculation1Test::generateResults()
{
    GenericTest::generateResults();
    const int answered = hits + fails;
    // Replaces the average after the base has run. Omissions are not in the divisor: 90 seconds
    // with 6 answers give 15, and with no answer the whole time stands, which avoids a division by
    // zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

// ---------------------------------------------------------------- tutorial

void Calculation1Test::clearTutorial()
{
    // The parts may be null before the first run, or already taken off by endTutorial(). Labels
    // and boxes of the example go with tutoBoard_, so only their references are dropped below.
    for (Node* n : {static_cast<Node*>(tutoBoard_.get()), static_cast<Node*>(hand_.get()),
                    static_cast<Node*>(tutoTile2_.get()), static_cast<Node*>(tutoTile1_.get())})
        if (n && n->getParent()) n->removeFromParent();
    tutoBoard_ = nullptr;
    hand_ = nullptr;
    tutoTile2_ = tutoTile1_ = nullptr;
    tutoScratchLabel_ = tutoUnitsLabel_ = tutoTensLabel_ = nullptr;
    tutoUnitsCell_ = tutoTensCell_ = nullptr;
}

// Plays one round of the example and, through the last call of its timeline, starts itself again.
// The rounds go on until endTutorial() stops the layer's actions.
void Calculation1Test::runTutorial()
{
    // Every run starts from a clean example board.
    clearTutorial();
    tutorialRunning_ = true;
    startLayer->setPositionX(visibleSize.width - startLayer->getContentSize().width);
    showStartLabel();
    boardPanel_->setVisible(true);
    keypadPanel_->setVisible(true);

    // 15 + 7 laid out as a level-2 board: two carry cells, the operands, two
    // result cells under the line.
    const ColumnOperation example{'+', 15, 7, 22};
    const auto board =
        ColumnBoardLayout::build(example, 2, {2, 4, 1.35f}, cellImage_, boardPanel_->getContentSize());
    tutoBoard_ = Node::create();
    boardPanel_->addChild(tutoBoard_);
    Sprite* carryTens = nullptr;
    for (const auto& c : board.cells()) {
        const Vec2 at = board.centre(c.row, c.column);
        switch (c.kind) {
        case ColumnBoardLayout::Kind::Operand: {
            auto cell = makeCell("box.png", at, board.scale());
            cell->addChild(digitLabel(std::to_string(c.digit), ui::kFontBold, ui::kWhite, cell));
            tutoBoard_->addChild(cell);
            break;
        }
        case ColumnBoardLayout::Kind::Scratch: {
            auto cell = makeCell("boxBorder.png", at, board.scale());
            cell->setTag(kTutoScratchCellTag + c.column);
            tutoBoard_->addChild(cell);
            // Columns count from the units at 0, so this is the box over the tens, where the 1
            // carried from 5 + 7 = 12 belongs.
            if (c.column == 1) {
                tutoScratchLabel_ = digitLabel("", ui::kFontBold, ui::kDarkGrey, cell);
                tutoScratchLabel_->setTag(kTutoScratchLabelTag);
                cell->addChild(tutoScratchLabel_);
                carryTens = cell;
            }
            break;
        }
        case ColumnBoardLayout::Kind::Result: {
            auto cell = makeCell("box.png", at, board.scale());
            const bool units = c.column == 0;
            cell->setTag(units ? kTutoUnitsCellTag : kTutoTensCellTag);
            auto label = digitLabel(std::to_string(c.digit), ui::kFontBold, ui::kWhite, cell);
            label->setTag(units ? kTutoUnitsLabelTag : kTutoTensLabelTag);
            // The right digits are written from the start and only hidden; the timeline shows each
            // one when its tile arrives.
            label->setVisible(false);
            cell->addChild(label);
            tutoBoard_->addChild(cell);
            (units ? tutoUnitsCell_ : tutoTensCell_) = cell;
            (units ? tutoUnitsLabel_ : tutoTensLabel_) = label;
            break;
        }
        }
    }
    {
        auto sign = Label::createWithTTF("+", ui::kFontBold, kOperatorFontSize);
        sign->setScale(board.scale());
        sign->setColor(ui::kSlate);
        sign->setPosition(board.centre(board.operatorRow(), board.operatorColumn()));
        tutoBoard_->addChild(sign);
        auto lines = DrawNode::create();
        for (const auto& l : board.lines()) lines->drawSegment(l.from, l.to, kLineRadius, kLineColour);
        tutoBoard_->addChild(lines, kLineZ);
    }

    tutoTile2_ = makeTile(2, keyPosition(2));
    keypadPanel_->addChild(tutoTile2_, 10);
    tutoTile1_ = makeTile(1, keyPosition(1));
    keypadPanel_->addChild(tutoTile1_, 1);

    // The boxes are in the board's space and the tiles in the keypad's, so the targets are
    // converted once, before anything moves.
    const Vec2 toUnits = inKeypad(tutoUnitsCell_), toTens = inKeypad(tutoTensCell_), toCarry = inKeypad(carryTens);
    // The 2 travels during seconds 3 to 5, 9 to 11 and 21 to 23. The timeline puts it back on its
    // key at each arrival, so every move starts from the keypad.
    tutoTile2_->runAction(Sequence::create({DelayTime::create(3), MoveTo::create(2, toUnits), DelayTime::create(4),
                                            MoveTo::create(2, toCarry), DelayTime::create(10),
                                            MoveTo::create(2, toTens)}));
    // The 1 travels during seconds 15 to 17, the third carry of the hand.
    tutoTile1_->runAction(Sequence::create({DelayTime::create(15), MoveTo::create(2, toCarry)}));

    // The hand picks each tile up, carries it to its cell and lets go, so the
    // example is solved in front of the user: 2 units, the carried 2 corrected
    // to 1, then 2 tens.
    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setAnchorPoint(kFingertipAnchor);
    hand_->setPosition(convertToNodeSpace(worldCentre(boardPanel_)));
    addChild(hand_, kHandZ);
    // The hand is a child of the layer, so its stops are converted to layer space and not to the
    // keypad's.
    auto handOn = [this](const Node* n) { return convertToNodeSpace(worldCentre(n)) + kHandOffset; };
    const Vec2 key2 = handOn(tutoTile2_), key1 = handOn(tutoTile1_);
    const Vec2 units = handOn(tutoUnitsCell_), tens = handOn(tutoTensCell_), carry = handOn(carryTens);
    auto move = [](Vec2 to) { return MoveTo::create(kHandMove, to); };
    auto press = [] { return ScaleTo::create(kHandPress, kPressedScale); };
    auto release = [] { return ScaleTo::create(kHandPress, 1.0f); };
    hand_->runAction(Sequence::create({move(key2), press(), move(units), release(),         // 0..6 s
                                       move(key2), press(), move(carry), release(),         // 6..12 s
                                       move(key1), press(), move(carry), release(),         // 12..18 s
                                       move(key2), press(), move(tens), release(),          // 18..24 s
                                       move(convertToNodeSpace(worldCentre(boardPanel_)))}));  // 24..26 s

    // The calls fall at 5, 11, 17 and 23 seconds, each as a tile reaches its box. The hand is done
    // at 26, so a kTutorialLoop below that would cut its last move short.
    auto timeline = Sequence::create({DelayTime::create(5), CallFunc::create([this] { showSolution1Tuto(); }),
                                      DelayTime::create(6), CallFunc::create([this] { showAux1Tuto(); }),
                                      DelayTime::create(6), CallFunc::create([this] { showAux2Tuto(); }),
                                      DelayTime::create(6), CallFunc::create([this] { showSolution2Tuto(); }),
                                      DelayTime::create(kTutorialLoop - 23), CallFunc::create([this] {
                                          ++tutorialRuns_;
                                          runTutorial();
                                      })});
    timeline->setTag(kTutorialTimelineTag);
    runAction(timeline);
}

void Calculation1Test::showSolution1Tuto()
{
    // The tile jumps back to its key in the same step as the digit appears in the box, which looks
    // as if it had been dropped there.
    if (tutoTile2_) tutoTile2_->setPosition(keyPosition(2));
    if (tutoUnitsLabel_) tutoUnitsLabel_->setVisible(true);
    if (tutoUnitsCell_) tutoUnitsCell_->runAction(TintTo::create(0.5f, ui::kMoss));
}

void Calculation1Test::showAux1Tuto()
{
    if (tutoTile2_) tutoTile2_->setPosition(keyPosition(2));
    // Written as 2 first and replaced by 1 in showAux2Tuto(), which shows the user that a scratch
    // box can be changed.
    if (tutoScratchLabel_) tutoScratchLabel_->setString("2");
}

void Calculation1Test::showAux2Tuto()
{
    if (tutoTile1_) tutoTile1_->setPosition(keyPosition(1));
    if (tutoScratchLabel_) tutoScratchLabel_->setString("1");
}

void Calculation1Test::showSolution2Tuto()
{
    if (tutoTile2_) tutoTile2_->setPosition(keyPosition(2));
    if (tutoTensLabel_) tutoTensLabel_->setVisible(true);
    if (tutoTensCell_) tutoTensCell_->runAction(TintTo::create(0.5f, ui::kMoss));
}

bool Calculation1Test::onTouchBeganTuto(Touch*, Event*)
{
    endTutorial();
    // Not claimed: the touch only ends the tutorial.
    return false;
}

void Calculation1Test::endTutorial()
{
    // Comes first, so that a second touch cannot end the tutorial again; onKeyPressed() also reads
    // this flag to know whether the tutorial is still on.
    tutorialListener_->setEnabled(false);
    setBottomButtonVisible(false);
    // Stops the timeline, which would otherwise start another round. The hand and the tiles run
    // their moves on themselves and are removed below.
    stopAllActions();
    tutorialRunning_ = false;
    // The example board stays under the spoken instruction; what moved or was
    // written on it goes.
    for (Node* n : {static_cast<Node*>(hand_.get()), static_cast<Node*>(tutoTile2_.get()),
                    static_cast<Node*>(tutoTile1_.get()), static_cast<Node*>(tutoScratchLabel_.get()),
                    static_cast<Node*>(tutoUnitsLabel_.get()), static_cast<Node*>(tutoTensLabel_.get())})
        if (n && n->getParent()) n->removeFromParent();
    hand_ = nullptr;
    tutoTile2_ = tutoTile1_ = nullptr;
    tutoScratchLabel_ = tutoUnitsLabel_ = tutoTensLabel_ = nullptr;
    hideStartLabel();
    // The one second timer starts only here, so the tutorial is not counted however long it ran.
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Calc1_audio1");
    setPauseEnabled(true);
}

// -------------------------------------------------------------------- keys

bool Calculation1Test::isKeyAnswerOpen() const
{
    // A finger's drag, or its drop still pending, owns the tile copy.
    return boardShown_ && isPlayListenerEnabled() && !isFinished() && (keyHolding_ || !dragging_);
}

Node* Calculation1Test::nodeOfPlace(int place) const
{
    // placeNodes_ runs parallel to the places given to keyFocus_, so one index serves both. An
    // index outside the list gives null, which callers take as no box or key chosen.
    return place >= 0 && place < static_cast<int>(placeNodes_.size()) ? placeNodes_[static_cast<size_t>(place)]
                                                                       : nullptr;
}

void Calculation1Test::resetKeys()
{
    // Forgets that the keys hold a digit but leaves the copy itself in place: a finger taking it
    // over still needs it, and other callers drop it themselves.
    keyHolding_ = false;
    keyFocus_.clear();
    setKeyPlaces(false);
}

void Calculation1Test::setKeyPlaces(bool holding)
{
    std::vector<KeyFocus::Place> places;
    std::vector<Node*> nodes;
    // Fills both lists together, so places[i] always describes nodes[i].
    auto add = [&](Node* n, Size size, int group) {
        places.push_back({convertToNodeSpace(worldCentre(n)), size, 0, group});
        nodes.push_back(n);
    };
    if (holding) {
        // The places are in layer space, where the boxes are drawn scaled, so their size is scaled
        // as well.
        const Size box{cellImage_.width * cellScale_, cellImage_.height * cellScale_};
        // Answered boxes are ranked too, so the rows hold as boxes fill; then
        // they are left out.
        for (const auto* list : {&resultCells_, &scratchCells_, &answeredCells_})
            for (auto& c : *list) add(c.get(), box, 0);
    }
    // While a digit is held the boxes are group 0 and the keys group 1, and placeHeldCopy() tells
    // them apart by that. With nothing held, the keys are group 0.
    for (auto& tile : keypadTiles_) add(tile.get(), tile->getContentSize(), holding ? 1 : 0);
    // The rows are set on the places where they lie; the loop below still pairs places[i] with
    // nodes[i], so the order must not change here.
    KeyFocus::rowsByHeight(places);
    std::vector<KeyFocus::Place> kept;
    placeNodes_.clear();
    for (size_t i = 0; i < places.size(); ++i) {
        const bool answered = std::any_of(answeredCells_.begin(), answeredCells_.end(),
                                          [&](auto& c) { return c.get() == nodes[i]; });
        if (answered) continue;
        kept.push_back(places[i]);
        placeNodes_.push_back(nodes[i]);
    }
    keyFocus_.setPlaces(std::move(kept));
}

void Calculation1Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || key == KeyCode::Back || key == KeyCode::None) return;
    if (tutorialListener_->isEnabled()) {
        // The first key ends the tutorial as the first touch does.
        KeyFocus::lockOut(*this);
        endTutorial();
        return;
    }
    if (!KeyFocus::isPathKey(key) || !isKeyAnswerOpen()) return;
    KeyFocus::lockOut(*this);
    // When the key chose no box or digit, n is null and the held copy only follows the focus.
    Node* n = nodeOfPlace(keyOverPlaces(keyFocus_, key));
    if (!n) {
        placeHeldCopy();
        return;
    }
    // With a digit in hand both boxes and keys can be chosen: a key swaps the digit, a box takes
    // it.
    const auto tile = std::find_if(keypadTiles_.begin(), keypadTiles_.end(), [n](auto& t) { return t.get() == n; });
    if (tile != keypadTiles_.end())
        pickUpByKey(tile->get());
    else
        dropByKey(n);
}

void Calculation1Test::pickUpByKey(const Sprite* tile)
{
    // A digit already held gives way to the new one.
    if (keyHolding_) dropDrag();
    // Sets dragging_ as a finger would; keyHolding_ then marks the drag as the keys' own, so
    // isKeyAnswerOpen() keeps accepting keys.
    beginDrag(tile);
    keyHolding_ = true;
    // The next arrow goes into the boxes, from their first or their last.
    keyFocus_.clear();
    setKeyPlaces(true);
    placeHeldCopy();
}

void Calculation1Test::dropByKey(Node* cell)
{
    // Read now, as the drop removes the copy. If there is none, -1 matches no key below and the
    // focus stays unset.
    const int digit = draggedTile_ ? draggedTile_->getTag() : -1;
    keyHolding_ = false;
    // A key drops at once, without the delay a finger gets, and at the exact centre of the box, so
    // that box is the nearest.
    onTouchEndedDelay(convertToNodeSpace(worldCentre(cell)));
    // Back on the keypad, at the digit just used.
    keyFocus_.clear();
    setKeyPlaces(false);
    // Only keypad tiles are listed at this point, so the tag compared here is the digit.
    for (size_t i = 0; i < placeNodes_.size(); ++i)
        if (placeNodes_[i]->getTag() == digit) keyFocus_.focus(static_cast<int>(i));
}

void Calculation1Test::placeHeldCopy()
{
    if (!keyHolding_ || !draggedTile_) return;
    // Over the focused box, or back over its own tile while the focus is on
    // the keypad, on the button or nowhere yet.
    const Node* over = nodeOfPlace(keyFocus_.index());
    const bool onBox =
        over && keyFocus_.isShown() && keyFocus_.places()[static_cast<size_t>(keyFocus_.index())].group == 0;
    if (!onBox)
        for (auto& tile : keypadTiles_)
            if (tile->getTag() == draggedTile_->getTag()) over = tile.get();
    if (!over) return;
    const Vec2 p = convertToNodeSpace(worldCentre(over));
    draggedTile_->setPosition(p);
    // Over a box it is drawn no larger than the box, inside the focus frame;
    // back on the keypad at its held size, once it has grown there.
    if (onBox) {
        // The pick-up animation would go on changing the scale and undo the fit set here.
        draggedTile_->stopAllActions();
        // The copy takes 95 percent of the drawn box width: a 100 wide box at scale 1 and a 110
        // wide tile give 0.86, while a large box is held to kHeldScale.
        const float fit = 0.95f * cellImage_.width * cellScale_ / draggedTile_->getContentSize().width;
        draggedTile_->setScale(std::min(kHeldScale, fit));
    } else if (draggedTile_->getNumberOfRunningActions() == 0) {
        draggedTile_->setScale(kHeldScale);
    }
    // A finger that takes the tile over moves it from where it is.
    lastTouch_ = convertToWorldSpace(p);
}

} // namespace exercises
