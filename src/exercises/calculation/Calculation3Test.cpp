/*
 * Runs a number-ordering exercise: each board deals distinct random numbers on squares, and the
 * user taps them in ascending or descending order. generateTest() stores the squares already in
 * answer order and scatters only their positions, so the right square is the one at nextIndex_.
 * Control goes from dealing, through a spoken instruction that must end before the board shows, to
 * taps or keys that meet in answerSquare(). The last find, the Next button or the base class's
 * flow then leads to onNextIteration(), which books what was not found before the next deal resets
 * the shared state.
 */
#include "exercises/calculation/Calculation3Test.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::KeyFocus;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// One line of the level table; numbers are drawn from low..high inclusive.
struct NumbersLevel {
    // Must not exceed the number of values in low..high, because a deal redraws until all its
    // numbers differ. The tightest row takes 3 out of 9 values.
    int count;
    int low, high;
    bool bothOrders;  // ascending or descending, drawn per iteration
};

// Indexed by testLevel - 1, so levels run from 1 to 10.
constexpr NumbersLevel kLevels[10] = {
    // N   numbers     both orders
    {3, 1, 9, false},   {3, 1, 9, false},    {5, 1, 99, true},    {7, 30, 59, true},   {10, 100, 999, true},
    {11, 100, 999, true}, {12, 100, 999, true}, {13, 100, 999, true}, {14, 100, 999, true}, {15, 100, 999, true},
};

constexpr int kIterations = 2;
constexpr float kSeconds = 60;
// With self-administration the limit becomes 60 * 100 = 6000 seconds.
constexpr float kSelfAdministeredFactor = 100;

constexpr Color3B kSquare{103, 175, 233};
constexpr Color3B kFoundClean{70, 123, 64};
constexpr Color3B kFoundAfterError{174, 48, 71};
constexpr float kNumberFontSize = 100;
// Squares in neighbouring cells keep at least this much board between them.
constexpr float kSquareGap = 10;
// Seconds between the last find and the next iteration, enough for the half-second slide and tint
// to finish.
constexpr float kAfterLastFind = 1.0f;
constexpr int kNextIterationTag = 3301;
constexpr int kShakeTag = 3302;
// The board lies above the bar and its border, so found squares stacked at the bar's x position
// cover them.
constexpr int kBarZ = 0, kBarBorderZ = 1, kBoardZ = 5;
// Above every square, the found ones stacked included.
constexpr int kFocusZ = 50;

// Scale9Fake tints its pieces, not itself; a tint starts from the node's own
// colour, so both are kept alike.
void paint(Scale9Fake& square, Color3B c)
{
    square.setColor(c);
    square.Node::setColor(c);
}

} // namespace

Calculation3Test::Calculation3Test() = default;
Calculation3Test::~Calculation3Test() = default;

// ------------------------------------------------------------------ set-up

bool Calculation3Test::init()
{
    functionId = 1;
    testId = 3;
    // Has to come before the layout below, which reads the title, the bottom button and the
    // visible size.
    initUICommons();
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Calc3_Description"));

    const float titleHeight = titleBackground->getContentSize().height;
    // The board ends at the button's left edge, leaving the column above and below the button for
    // the hits bar and the found squares.
    const float right = rBottomButton->getPositionX() - rBottomButton->getContentSize().width / 2;
    board_ = Node::create();
    board_->setContentSize({right, visibleSize.height - titleHeight});
    board_->setPosition(0, 0);
    board_->setVisible(false);
    addChild(board_, kBoardZ);

    loadPBarHits();
    loadConfig();

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, board_);
    // Touches stay off until waitVarAudioInstructions() shows the first board. The keyboard
    // listener is not switched this way, so isAnswerOpen() guards it instead.
    touchListener_->setEnabled(false);
    // On the exercise layer: the pause holds the keys with it.
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    keyFocus_.attach(board_, kFocusZ);

    // Until the first board says which way, the title names the task.
    pLabelInstructions->setString(StaticMethods::getString("Calc3_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    waitingTime_ = 0;
    runAudio("Calc3_audio1");
    return true;
}

void Calculation3Test::loadConfig()
{
    GenericTest::loadConfig();
    const NumbersLevel& row = kLevels[testLevel - 1];
    // The cap holds the count to kMaxNumbers whatever the table row asks for.
    count_ = std::min(row.count, kMaxNumbers);
    low_ = row.low;
    high_ = row.high;
    bothOrders_ = row.bothOrders;
    iterations = kIterations;
    avaibleTime = kSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
}

void Calculation3Test::loadPBarHits()
{
    const float titleHeight = titleBackground->getContentSize().height;
    const Vec2 at{rBottomButton->getPositionX(), (visibleSize.height - titleHeight) / 2};
    barBorder_ = Sprite::createWithSpriteFrameName("pBarHitsBorder.png");
    barBorder_->setPosition(at);
    addChild(barBorder_, kBarBorderZ);
    bar_ = ProgressTimer::create(Sprite::createWithSpriteFrameName("pBar.png"));
    bar_->setType(ProgressTimer::Type::Bar);
    // The midpoint at the bottom and a change rate in y only make the bar fill upwards at full
    // width.
    bar_->setMidpoint({0.5f, 0});
    bar_->setBarChangeRate({0, 1});
    bar_->setContentSize(bar_->getSprite()->getContentSize());
    bar_->setAnchorPoint({0.5f, 0.5f});
    bar_->setPosition(at);
    bar_->setPercentage(0);
    addChild(bar_, kBarZ);
}

// -------------------------------------------------------------- dealing

bool Calculation3Test::isNumberRepeated(const int* values, int count, int value)
{
    // Looks only at the first count values, so a deal can pass the part of drawn_ filled so far;
    // with count 0 the answer is false.
    return std::find(values, values + count, value) != values + count;
}

// After pass i the largest i + 1 values stand at the end, which is why the inner loop shortens by
// i. For example 5, 2, 9 becomes 2, 5, 9 in the first pass.
void Calculation3Test::bubbleSortUp(int* values) const
{
    for (int i = 0; i < count_; ++i)
        for (int j = 0; j + 1 < count_ - i; ++j)
            if (values[j] > values[j + 1]) std::swap(values[j], values[j + 1]);
}

void Calculation3Test::bubbleSortDown(int* values) const
{
    for (int i = 0; i < count_; ++i)
        for (int j = 0; j + 1 < count_ - i; ++j)
            if (values[j] < values[j + 1]) std::swap(values[j], values[j + 1]);
}

void Calculation3Test::setInstruction(const char* suffix)
{
    pLabelInstructions->setString(StaticMethods::getString("Calc3_Instruction1") +
                                  StaticMethods::getString(std::string("Calc3_Instruction2") + suffix));
}

// Resets the per-board state, then deals, sorts, builds and places the squares while the board is
// hidden. hits and fails are left alone because they add up over the iterations.
void Calculation3Test::generateTest()
{
    nextIndex_ = 0;
    cleanFinds_ = 0;
    bar_->setPercentage(0);
    // A wrong tap with no find after it is dropped here, so it never counts against the first find
    // of the new board.
    errorFlag_ = false;
    iterationOver_ = false;
    for (auto& s : squares_) s->removeFromParent();
    squares_.clear();
    homes_.clear();
    keyFocus_.clear();

    for (int i = 0; i < count_; ++i) {
        int v;
        // Both ends are included: for 30..59 this is 30 + randomIndex(30). A repeated value is
        // drawn again, since equal numbers would have no single right order.
        do v = low_ + randomIndex(high_ - low_ + 1);
        while (isNumberRepeated(drawn_, i, v));
        drawn_[i] = v;
    }
    // Levels with one order are ascending and make no extra random draw.
    ascending_ = !bothOrders_ || randomIndex(2) % 2 == 1;
    const char* suffix = ascending_ ? "a" : "b";
    voiceKey_ = ascending_ ? "Calc3_audio2a" : "Calc3_audio2b";
    setInstruction(suffix);

    std::copy(drawn_, drawn_ + count_, sorted_);
    if (ascending_)
        bubbleSortUp(sorted_);
    else
        bubbleSortDown(sorted_);
    // Squares are created from sorted_, not drawn_, so an index in squares_ is also the place in
    // the answer order. Scoring, hit testing and key places all depend on this.
    for (int i = 0; i < count_; ++i) {
        auto square = Scale9Fake::create();
        square->setContentSize({kSquareSide, kSquareSide});
        paint(*square, kSquare);
        square->setCascadeOpacityEnabled(true);
        auto number = Label::createWithTTF(std::to_string(sorted_[i]), ui::kFontBold, kNumberFontSize);
        number->setColor(ui::kWhite);
        number->setPosition(kSquareSide / 2, kSquareSide / 2);
        fitLabelIntoRect(number, {kSquareSide - 10, kSquareSide});
        square->addChild(number);
        board_->addChild(square);
        squares_.push_back(square);
    }
    board_->setVisible(false);
    // The whole board is counted when dealt, so generateResults() can derive omissions even for a
    // board that is cut short.
    numberOfTargets += count_;
    runVarAudio();
    posElements();
}

void Calculation3Test::posElements()
{
    // Every square gets a cell of its own, so none covers another whatever the
    // board's height; where a cell is smaller than a square, squares shrink.
    const Size b = board_->getContentSize();
    const float w = b.width / kColumns, h = b.height / kRows;
    // The side is what fits the narrower direction of a cell less the gap, never more than
    // kSquareSide. The scale turns it into a factor for the unscaled square.
    const float side = std::min(kSquareSide, std::min(w, h) - kSquareGap);
    const float scale = std::max(0.1f, side / kSquareSide);
    std::vector<int> free;
    for (int c = 0; c < kColumns * kRows; ++c) free.push_back(c);
    for (auto& square : squares_) {
        if (free.empty()) break;
        // Taking a cell out of the free list once it is picked keeps two squares from sharing it.
        const int pick = randomIndex(static_cast<int>(free.size()));
        const int cell = free[pick];
        free.erase(free.begin() + pick);
        const int column = cell % kColumns, row = cell / kColumns;
        // Anywhere in its cell, so the board does not look like a grid.
        const float slackX = std::max(0.0f, (w - side - kSquareGap) / 2);
        // The slack leaves half the gap at each cell edge. With a cell 300 wide and a side of 200
        // it is (300 - 200 - 10) / 2 = 45, so two neighbours moved fully towards each other are
        // 300 - 90 = 210 apart at their centres, still 10 between edges.
        const float slackY = std::max(0.0f, (h - side - kSquareGap) / 2);
        const float dx = (2 * randomFraction() - 1) * slackX, dy = (2 * randomFraction() - 1) * slackY;
        square->setScale(scale);
        square->setPosition(w / 2 + static_cast<float>(column) * w + dx, h / 2 + static_cast<float>(row) * h + dy);
    }
}

void Calculation3Test::runVarAudio()
{
    playVoice(voiceKey_);
    // Interval 0 polls on every frame, after a first delay of half a second.
    schedule([this](float dt) { waitVarAudioInstructions(dt); }, 0.0f, kRepeatForever, 0.5f, kVarVoicePollKey);
}

void Calculation3Test::waitVarAudioInstructions(float dt)
{
    // Adds up over all boards and is taken off effectiveTime in generateResults(), so listening
    // does not count as answering time.
    waitingTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kVarVoicePollKey);
    board_->setVisible(true);
    boardShown_ = true;
    // The arrows' places are the squares as they show.
    homes_.clear();
    // Positions are recorded while the squares are at rest; a later shake or slide therefore does
    // not move the places of the keys.
    for (auto& square : squares_) homes_.push_back(square->getPosition());
    keyFocus_.clear();
    updateKeyPlaces();
    setBoardInput(true);
    startEventTemporizer();
}

void Calculation3Test::waitAudioInstructions(float dt) { GenericTest::waitAudioInstructions(dt); }

// The single switch for touches, the Next button with its label, and the key focus. Switching off
// also hides continueFocus, while switching on leaves it as it is.
void Calculation3Test::setBoardInput(bool on)
{
    touchListener_->setEnabled(on);
    rBottomButton->setVisible(on);
    rBottomButton->setEnabled(on);
    pLabelNext->setVisible(on);
    keyFocus_.setShown(on);
    if (!on) continueFocus->setVisible(false);
}

// ---------------------------------------------------------------- touches

bool Calculation3Test::onTouchBegan(Touch* touch, Event*)
{
    if (!boardShown_ || iterationOver_ || isFinished()) return false;
    const Vec2 p = board_->convertToNodeSpace(touch->getLocation());
    // Starting at nextIndex_ leaves out the squares already found, so a tap on the stack does
    // nothing.
    for (int i = nextIndex_; i < count_; ++i) {
        if (!squares_[i]->getBoundingBox().containsPoint(p)) continue;
        answerSquare(i);
        return true;
    }
    return false;
}

// Shared by touches and keys. The index must be nextIndex_ or higher, which both callers ensure.
// The event timer is started again after a wrong answer as well as after a find.
void Calculation3Test::answerSquare(int i)
{
    if (i == nextIndex_)
        found(*squares_[i]);
    else
        shake(*squares_[i]);
    startEventTemporizer();
}

void Calculation3Test::found(Scale9Fake& square)
{
    // However many wrong taps came before, a find adds exactly one fail. Two wrong taps and then
    // the right one give one fail and no hit.
    if (errorFlag_) {
        ++fails;
        stopEventTemporizer("F");
        square.runAction(TintTo::create(0.5f, kFoundAfterError));
    } else {
        ++hits;
        ++cleanFinds_;
        // Only clean finds raise the bar: 3 clean finds out of 5 show 60 %, even when all five
        // have been found.
        bar_->setPercentage(static_cast<float>(cleanFinds_) * 100.0f / static_cast<float>(count_));
        stopEventTemporizer("H");
        square.runAction(TintTo::create(0.5f, kFoundClean));
    }
    errorFlag_ = false;
    launchPositiveSound();
    // A shake still running would keep shifting the square and pull it off its way to the stack.
    square.stopActionByTag(kShakeTag);
    square.runAction(EaseInOut::create(MoveTo::create(0.5f, stackPosition(square.getBoundingBox().size.height)), 2.0f));
    // Later finds lie on top of the stack.
    square.setLocalZOrder(nextIndex_ + 1);
    ++nextIndex_;
    // Must follow the increment, so that the found square is no longer a place for the keys.
    updateKeyPlaces();
    if (nextIndex_ < count_) return;

    iterationOver_ = true;
    setBoardInput(false);
    // timer() keeps adding to playTime during the delay; taking the delay off beforehand keeps it
    // out of effectiveTime. It goes to totalSpentTime instead.
    playTime -= kAfterLastFind;
    totalSpentTime += kAfterLastFind;
    auto next = Sequence::create({DelayTime::create(kAfterLastFind), CallFunc::create([this] { nextIteration(); })});
    // The tag lets onNextIteration() cancel this step, so one board cannot advance the exercise
    // twice.
    next->setTag(kNextIterationTag);
    runAction(next);
    // More than 60 % found cleanly, compared in whole numbers: 3 of 5 is not more.
    if (cleanFinds_ * 5 > count_ * 3) launchPositiveVoice();
}

// The three moves add up to zero (10 - 20 + 10), so the square ends where it began. Five rounds of
// 0.2 seconds last one second.
void Calculation3Test::shake(Scale9Fake& square)
{
    errorFlag_ = true;
    // Nothing is counted yet: the error is charged to the next find.
    auto once = Sequence::create(
        {MoveBy::create(0.05f, {10, 0}), MoveBy::create(0.1f, {-20, 0}), MoveBy::create(0.05f, {10, 0})});
    auto shaking = Repeat::create(once, 5);
    shaking->setTag(kShakeTag);
    square.runAction(shaking);
    launchNegativeSound();
}

// Gives the stack's place in board coordinates, centred on the bottom button's x. With a visible
// height of 1000, a title of 100 and a square of 200, y is 1000 - 100 - 100 - 10 = 790, which puts
// the square's top edge 10 below the title's height. The caller passes the scaled height.
Vec2 Calculation3Test::stackPosition(float squareHeight) const
{
    const float titleHeight = titleBackground->getContentSize().height;
    return board_->convertToNodeSpace(convertToWorldSpace(
        {rBottomButton->getPositionX(), visibleSize.height - titleHeight - squareHeight / 2 - 10}));
}

Vec2 Calculation3Test::squareWorldPosition(int i) const
{
    return board_->convertToWorldSpace(squares_.at(static_cast<size_t>(i))->getPosition());
}

// ---------------------------------------------------------------- the flow

void Calculation3Test::timer(float dt)
{
    // Once the last number is found the iteration is over: its limit cannot
    // end it a second time before the delayed next one starts.
    if (iterationOver_) {
        playTime += dt;
        return;
    }
    GenericTest::timer(dt);
}

void Calculation3Test::onNextIteration()
{
    // Whatever ended it, nothing on this board answers until the next shows.
    setBoardInput(false);
    stopActionByTag(kNextIterationTag);
    unschedule(kVarVoicePollKey);
    // At 0 no board has been played yet, so there is nothing to book. Otherwise each number not
    // found is reported as an omission, which must happen before generateTest() sets nextIndex_
    // back to 0.
    if (currentIteration > 0) {
        effectiveTime += playTime;
        for (int i = nextIndex_; i < count_; ++i) stopEventTemporizer("O");
    }
    board_->setVisible(false);
    boardShown_ = false;
    // After the last iteration no new board is dealt, and numberOfTargets stays at what was really
    // shown.
    if (currentIteration < iterations) generateTest();
    GenericTest::onNextIteration();
}

void Calculation3Test::menuRightBottomCallback(Node*)
{
    // Once the last number is found the delayed step already leads on, so a press then is ignored.
    if (!boardShown_ || iterationOver_) return;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    nextIteration();
}

void Calculation3Test::generateResults()
{
    GenericTest::generateResults();
    // For example, two boards of 5 with 7 hits and 1 fail leave 10 - 7 - 1 = 2 omissions.
    omissionFails = numberOfTargets - hits - fails;
    effectiveTime -= waitingTime_;
    const int answered = hits + fails;
    // With nothing answered the average falls back to the whole effective time, which avoids
    // dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

// ------------------------------------------------------------------- keys

bool Calculation3Test::isAnswerOpen() const
{
    // The voice phase, the second after the last find, disabled touches and a finished test each
    // close the keys.
    return boardShown_ && !iterationOver_ && isTouchEnabled() && !isFinished();
}

void Calculation3Test::updateKeyPlaces()
{
    // A square's row is that of the cell it was dealt in, so rows hold while
    // squares leave; found squares are no longer places.
    const Size b = board_->getContentSize();
    const float cellHeight = b.height / kRows;
    std::vector<KeyFocus::Place> places;
    placeSquares_.clear();
    for (int i = nextIndex_; i < count_ && i < static_cast<int>(homes_.size()); ++i) {
        const Vec2 home = homes_[static_cast<size_t>(i)];
        const int cellRow = std::clamp(static_cast<int>(home.y / cellHeight), 0, kRows - 1);
        // Cell rows count from the bottom, key rows from the top, hence the flip: the bottom cell
        // row 0 becomes kRows - 1. The clamp keeps a position on the board's edge within the rows.
        places.push_back({home, squares_[static_cast<size_t>(i)]->getBoundingBox().size, kRows - 1 - cellRow, 0});
        placeSquares_.push_back(i);
    }
    keyFocus_.setPlaces(std::move(places));
}

// Places are numbered from 0 among the squares still to find, so after two finds place 0 is square
// 2. Anything out of range gives -1, which onKeyPressed() takes as no answer.
int Calculation3Test::squareOfPlace(int place) const
{
    return place >= 0 && place < static_cast<int>(placeSquares_.size()) ? placeSquares_[static_cast<size_t>(place)]
                                                                         : -1;
}

void Calculation3Test::onKeyPressed(KeyCode key, Event*)
{
    if (!KeyFocus::isPathKey(key) || !isAnswerOpen()) return;
    KeyFocus::lockOut(*this);
    // Scored as a touch on the focused square would be.
    if (const int square = squareOfPlace(keyOverPlaces(keyFocus_, key)); square >= 0) answerSquare(square);
}

// Empty whenever a tap would not be scored. Otherwise it is a tap on the next square in order,
// with the time left on this iteration, never below 0.
std::optional<framework::Answer> Calculation3Test::rightAnswer() const
{
    if (!boardShown_ || iterationOver_ || !isTouchEnabled() || nextIndex_ >= count_) return {};
    return framework::Answer::tap(squareWorldPosition(nextIndex_), std::max(0.0f, avaibleTime - playTime));
}

} // namespace exercises
