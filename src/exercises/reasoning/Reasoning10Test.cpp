/*
 * Runs a timed odd-one-out exercise: boards are dealt until the hits or the fails reach the
 * level's target, the time ends or the user moves on. onNextIteration has initElements deal the
 * first board; a touch or the press key reaches answer, then manageResponse scores it, shows which
 * shape was odd and schedules the next deal or the end. touchEnabled_ gates touches and keys
 * alike, and is true only from a deal until its answer or the end of the round. A pause clock runs
 * during the feedback, so that generateResults can take that time off the total.
 */
#include "exercises/reasoning/Reasoning10Test.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "framework/ScoreBar.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;
using Move = DirectionalFocus::Move;

namespace {

// A Shape holds indexes into these three tables. drawBoard draws each index below kValues, so a
// table with fewer entries than that would leave gaps that a board could pick.
constexpr const char* kForms[Reasoning10Test::kValues] = {"cuadrado.png",  "triangulo.png", "circulo.png",
                                                          "estrella.png",  "pentagono.png", "rombo.png"};
constexpr Color3B kColours[Reasoning10Test::kValues] = {{156, 39, 176}, {76, 175, 80},  {255, 152, 0},
                                                        {33, 150, 243}, {233, 30, 99}, {255, 235, 59}};
constexpr const char* kLetters[Reasoning10Test::kValues] = {"S", "T", "O", "V", "X", "E"};

struct OddLevel {
    int columns;
    int rows;
    int features;
    int target;
};
constexpr OddLevel kLevels[10] = {
    // C × R  features  hits (and fails) to end
    {2, 2, 1, 3}, {2, 2, 1, 4}, {3, 2, 1, 3}, {3, 2, 1, 4}, {3, 3, 2, 3},
    {3, 3, 2, 4}, {3, 3, 2, 5}, {3, 3, 3, 3}, {3, 3, 3, 4}, {4, 3, 3, 4},
};
constexpr float kSeconds = 60;
constexpr float kGrowBy = 1.5f;
constexpr float kShrinkBy = 0.75f;
constexpr float kAnswerSeconds = 0.5f;
constexpr unsigned char kWrongOpacity = 100;
// The most of a cell a shape takes.
constexpr float kCellFill = 0.9f;

using Feature = Reasoning10Test::Feature;
using Shape = Reasoning10Test::Shape;

// Hands back a reference, so drawBoard can write whichever feature it is working on with the same
// code.
int& valueRef(Shape& s, Feature f)
{
    switch (f) {
    case Feature::Form: return s.form;
    case Feature::Colour: return s.colour;
    case Feature::Letter: break;
    }
    return s.letter;
}

// `count` values drawn again as a whole until each value drawn occurs twice
// or more.
std::vector<int> drawPaired(int count)
{
    // A count of 1 could never pass the test and would loop for ever. The smallest board asks for
    // 3, which passes only when all three are equal, such as 4, 4, 4; with 5, a draw like 2, 2, 2,
    // 5, 5 passes too.
    for (;;) {
        std::vector<int> v;
        int seen[Reasoning10Test::kValues] = {};
        for (int i = 0; i < count; ++i) {
            v.push_back(framework::GenericTest::randomIndex(Reasoning10Test::kValues));
            ++seen[v.back()];
        }
        if (std::none_of(std::begin(seen), std::end(seen), [](int n) { return n == 1; })) return v;
    }
}

} // namespace

// ---------------------------------------------------------------- set-up

bool Reasoning10Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Reasoning10_Description"));
    functionId = 7;
    testId = 73;

    listenToKeys();
    pointer_ = HandPointer::create();
    pointer_->setPosition(W / 2, H / 2);
    addChild(pointer_, HandPointer::kZOrder);
    numberOfTargets = 0;
    focusIndex_ = -1;
    // Input stays off until initElements has put a board up.
    touchEnabled_ = false;

    boardNode_ = Node::create();
    addChild(boardNode_, 2);

    const float titleHeight = titleBackground->getContentSize().height;
    secondsBox_ = Scale9Fake::create();
    secondsBox_->setContentSize({0.125f * W, H / 5});
    const Size box = secondsBox_->getContentSize();
    secondsBox_->setPosition(W - box.width / 2 - 10, 0.8f * (H - titleHeight));
    addChild(secondsBox_, 3);
    // The label is fitted to the box while it holds three digits, so the two-digit time written by
    // loadConfig takes less room than was allowed for.
    seconds_ = Label::createWithTTF("600", ui::kFontSemiBold, 120);
    seconds_->setColor(ui::kDarkGrey);
    seconds_->setPosition(box.width / 2, box.height / 2);
    secondsBox_->addChild(seconds_, 10);
    fitLabelIntoRect(seconds_.get(), box);
    secondsBox_->setVisible(getSelfAdministratedTime() != 1);

    // Must follow the making of seconds_, because loadConfig writes the time into it.
    loadConfig();

    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(false);
    touch_->onTouchBegan = [this](Touch* t, Event*) { return onBoardTouched(t); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch_, boardNode_.get());

    pLabelInstructions->setString(StaticMethods::getString("Reasoning10_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Reasoning10_audio1");
    // manageResponse fills both bars, so they have to exist before the first answer.
    loadPBarHits();
    loadPBarFails();
    return true;
}

void Reasoning10Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1 and must not pass 10, the size of the table.
    const OddLevel& level = kLevels[testLevel - 1];
    columns_ = level.columns;
    rows_ = level.rows;
    shapeCount_ = level.columns * level.rows;
    features_ = level.features;
    target_ = level.target;
    iterations = 1;
    // A self-administered run multiplies the 60 seconds by its factor; init hides the countdown
    // box for such a run.
    avaibleTime = kSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    // Both totals equal the target, so either bar reaches 100 exactly when its count ends the
    // round.
    numberOfTargets = numberOfNonTargers = target_;
    seconds_->setString(std::to_string(static_cast<int>(avaibleTime)));
}

void Reasoning10Test::loadPBarHits() { hitsBar_ = makeBar("pBarHitsBorder.png", 0.75f); }

void Reasoning10Test::loadPBarFails() { failsBar_ = makeBar("pBarFailsBorder.png", 1.75f); }

// x is a number of border widths in from the right edge. At 0.75 and 1.75 the two bars stand one
// whole width apart, side by side when their borders are equally wide. The border goes on the
// screen and the bar is returned for its percentage to be set.
Ref<ProgressTimer> Reasoning10Test::makeBar(const char* border, float x)
{
    const float W = visibleSize.width, H = visibleSize.height;
    framework::ScoreBar made = framework::ScoreBar::create(border);
    const Size s = made.border->getContentSize();
    made.border->setPosition(W - s.width * x, 0.4f * (H - titleBackground->getContentSize().height));
    addChild(made.border, 3);
    return made.bar;
}

// ------------------------------------------------------------ the board

int Reasoning10Test::valueOf(const Shape& s, Feature f)
{
    // valueRef needs a shape it may change, so the read goes through a copy.
    Shape copy = s;
    return valueRef(copy, f);
}

// Builds the board with the odd shape last and shuffles it afterwards. The odd shape has a value
// of its own in oddFeature alone; in the other features that vary, every value occurs at least
// twice, so no shape stands out by a second trait and there is one right answer.
Reasoning10Test::Board Reasoning10Test::drawBoard(int n, int features)
{
    Board b;
    bool* varies = b.varies;
    if (features <= 1) {
        const bool form = randomFraction() < 0.5f;
        b.oddFeature = form ? Feature::Form : Feature::Colour;
        varies[static_cast<int>(b.oddFeature)] = true;
    } else if (features == 2) {
        varies[0] = varies[1] = true;
        b.oddFeature = randomFraction() < 0.5f ? Feature::Form : Feature::Colour;
    } else {
        varies[0] = varies[1] = varies[2] = true;
        b.oddFeature = static_cast<Feature>(randomIndex(3));
    }
    b.shapes.assign(static_cast<size_t>(n), Shape{});
    const int odd = n - 1;
    for (Feature f : {Feature::Form, Feature::Colour, Feature::Letter}) {
        if (!varies[static_cast<int>(f)]) {
            // A letter that does not vary keeps the default of Shape instead of getting a shared
            // value; initElements shows no letter for a negative index.
            if (f == Feature::Letter) continue;
            const int v = randomIndex(kValues);
            for (Shape& s : b.shapes) valueRef(s, f) = v;
            continue;
        }
        // The odd shape is left out of the paired draw for its own feature. On a board of 9 that
        // means 8 paired values for the others, and 9 for each other feature that varies.
        const int drawn = f == b.oddFeature ? n - 1 : n;
        const std::vector<int> values = drawPaired(drawn);
        for (int i = 0; i < drawn; ++i) valueRef(b.shapes[static_cast<size_t>(i)], f) = values[static_cast<size_t>(i)];
        if (f != b.oddFeature) continue;
        int v;
        // Ends only if some value is still unused. The largest board has 12 shapes, so 11 paired
        // values hold at most 5 different ones out of 6; a board of 14 could use up all 6 and
        // never leave this loop.
        do {
            v = randomIndex(kValues);
        } while (std::find(values.begin(), values.end(), v) != values.end());
        valueRef(b.shapes[static_cast<size_t>(odd)], f) = v;
    }
    b.odd = odd;
    // Each swap carries the odd index along. With the odd shape at 3, swapping 0 and 3 moves it to
    // 0; without this, rightAnswer and the right option would name another shape.
    for (int i = 0; i < n; ++i) {
        const int j = randomIndex(n);
        std::swap(b.shapes[static_cast<size_t>(i)], b.shapes[static_cast<size_t>(j)]);
        if (b.odd == i)
            b.odd = j;
        else if (b.odd == j)
            b.odd = i;
    }
    return b;
}

void Reasoning10Test::initElements()
{
    // Closes the feedback pause that led to this deal. Before the first board no clock is
    // scheduled and the call does nothing.
    stopPauseClock();
    for (auto& s : shapes_) s->removeFromParent();
    shapes_.clear();
    // An index kept from the last board would point at a shape that is gone.
    focusIndex_ = -1;
    pointer_->setVisible(false);
    continueFocus->setVisible(false);

    board_ = drawBoard(shapeCount_, features_);
    for (size_t i = 0; i < board_.shapes.size(); ++i) {
        const Shape& s = board_.shapes[i];
        auto shape = OddObject::create(kForms[s.form], s.letter < 0 ? "" : kLetters[s.letter], kColours[s.colour]);
        shape->setRightOption(static_cast<int>(i) == board_.odd);
        boardNode_->addChild(shape);
        shapes_.push_back(shape);
    }
    posElements();
    touchEnabled_ = true;
    // Timing starts once the board is up and can be answered; manageResponse stops it with the
    // kind of answer given.
    startEventTemporizer();
}

void Reasoning10Test::posElements()
{
    const float areaWidth = visibleSize.width - rBottomButton->getContentSize().width;
    const float areaHeight = visibleSize.height - titleBackground->getContentSize().height;
    const float w = areaWidth / static_cast<float>(columns_), h = areaHeight / static_cast<float>(rows_);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        // The whole-number division is intended: shapes fill one column after another. With 3
        // columns and 2 rows, index 3 gives column 1 and row 1, so its centre is at 1.5 cell
        // widths and 1.5 cell heights.
        const float j = static_cast<float>(static_cast<int>(i) / rows_), k = static_cast<float>(static_cast<int>(i) % rows_);
        shapes_[i]->setPosition((j + 0.5f) * w, (k + 0.5f) * h);
        // Smaller where the cells are (a screen wider than 16:9 is shorter).
        const Size s = shapes_[i]->getContentSize();
        shapes_[i]->setScale(std::min(kShapeScale, kCellFill * std::min(w / s.width, h / s.height)));
    }
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

// ------------------------------------------------------------- answering

bool Reasoning10Test::onBoardTouched(Touch* touch)
{
    if (!touchEnabled_) return false;
    // Bounding boxes are in the coordinates of the shapes' parent, so the touch is brought there
    // first.
    const Vec2 p = boardNode_->convertToNodeSpace(touch->getLocation());
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i]->getBoundingBox().containsPoint(p)) {
            answer(static_cast<int>(i));
            break;
        }
    // Never claimed: the bottom-right button hears its touches.
    return false;
}

void Reasoning10Test::answer(int index)
{
    // Touches and keys both end here, so the check is made again for either of them.
    if (!touchEnabled_ || index < 0 || index >= static_cast<int>(shapes_.size())) return;
    OddObject& shape = *shapes_[static_cast<size_t>(index)];
    const bool correct = shape.getRightOption();
    if (!correct) {
        // ScaleBy multiplies the scale that posElements chose, so a shape made smaller to fit its
        // cell shrinks in proportion.
        shape.runAction(EaseInOut::create(ScaleBy::create(kAnswerSeconds, kShrinkBy), 2.0f));
        shape.setOpacity(kWrongOpacity);
    }
    manageResponse(correct);
}

void Reasoning10Test::manageResponse(bool correct)
{
    // Closed before anything else, so a second touch or key during the feedback scores nothing.
    // initElements opens it again.
    touchEnabled_ = false;
    if (correct) {
        ++hits;
        launchPositiveSound();
        stopEventTemporizer("H");
    } else {
        ++fails;
        launchNegativeSound();
        stopEventTemporizer("F");
    }
    // The odd shape grows after a wrong answer as well, which shows the user where it was.
    if (board_.odd >= 0 && board_.odd < static_cast<int>(shapes_.size()))
        shapes_[static_cast<size_t>(board_.odd)]->runAction(
            EaseInOut::create(ScaleBy::create(kAnswerSeconds, kGrowBy), 2.0f));
    pointer_->setVisible(false);
    continueFocus->setVisible(false);
    // Whole-number division drops the fraction: 1 hit of 3 gives 33, 2 give 66 and 3 give 100.
    hitsBar_->setPercentage(static_cast<float>(hits * 100 / numberOfTargets));
    failsBar_->setPercentage(static_cast<float>(fails * 100 / numberOfNonTargers));
    startPauseClock();
    // The button goes away while the delayed call waits, so it cannot ask for the next iteration
    // as well.
    if (hits == target_ || fails == target_) {
        rBottomButton->setEnabled(false);
        rBottomButton->setVisible(false);
        pLabelNext->setVisible(false);
        scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    } else {
        scheduleOnce([this](float) { initElements(); }, kFeedbackSeconds, kDealKey);
    }
}

// The feedback pauses count as work only for as long as they ran: "next" or
// the end of the time may cut the last one short.
void Reasoning10Test::startPauseClock()
{
    pauseRunning_ = 0;
    // The cap keeps a late last frame from counting more than the planned feedback time.
    schedule([this](float dt) { pauseRunning_ = std::min(kFeedbackSeconds, pauseRunning_ + dt); }, kPauseClockKey);
}

void Reasoning10Test::stopPauseClock()
{
    // Both a new deal and the end of the round call this. Unscheduling the clock makes the second
    // call return here, so one pause is not added twice.
    if (!isScheduled(kPauseClockKey)) return;
    unschedule(kPauseClockKey);
    pauseSpent_ += pauseRunning_;
    pauseRunning_ = 0;
}

void Reasoning10Test::timer(float dt)
{
    // The seconds left once this tick is counted.
    if (currentIteration > 0)
        seconds_->setString(std::to_string(std::max(0, static_cast<int>(avaibleTime - playTime - dt))));
    GenericTest::timer(dt);
}

void Reasoning10Test::menuRightBottomCallback(Node*)
{
    // There is no round to leave yet.
    if (currentIteration == 0) return;
    touchEnabled_ = false;
    nextIteration();
}

void Reasoning10Test::onNextIteration()
{
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    pointer_->setVisible(false);
    continueFocus->setVisible(false);
    // A count above 0 means a round is closing: its time is added, and a feedback pause still
    // running is settled at its length so far.
    if (currentIteration > 0) {
        effectiveTime += playTime;
        touchEnabled_ = false;
        stopPauseClock();
    }
    // iterations is 1, so a call at 0 deals a board and a call at 1 only closes the round. This
    // has to come after the hiding above, because posElements shows the button and its label
    // again.
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Reasoning10Test::generateResults()
{
    // Hits still missing from the target are omissions, each logged as its own event.
    omissionFails = numberOfTargets - hits;
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    result = std::max(0, calculateResult(1));
    effectiveTime = std::max(0.0f, effectiveTime - pauseSpent_);
    const int answers = hits + fails;
    // Omissions, however many, add one to the divisor: 2 hits and 1 fail with a target of 3 divide
    // the time by 4. With no omissions the answers alone are counted.
    averageReactionTime = effectiveTime / static_cast<float>(omissionFails > 0 ? answers + 1 : std::max(1, answers));
}

// ------------------------------------------------------------------ keys

std::vector<Vec2> Reasoning10Test::positions() const
{
    std::vector<Vec2> points;
    for (auto& s : shapes_) points.push_back(s->getPosition());
    return points;
}

int Reasoning10Test::nearest(Move move) const { return DirectionalFocus::nearest(positions(), focusIndex_, move); }

int Reasoning10Test::nextElementLeft() const { return nearest(Move::Left); }
int Reasoning10Test::nextElementRight() const { return nearest(Move::Right); }
int Reasoning10Test::nextElementUp() const { return nearest(Move::Up); }
int Reasoning10Test::nextElementDown() const { return nearest(Move::Down); }

// The index must be that of a shape on the board; it is not checked here.
void Reasoning10Test::focusShape(int index)
{
    focusIndex_ = index;
    pointer_->setVisible(true);
    pointer_->pointAt(*shapes_[static_cast<size_t>(index)]);
}

void Reasoning10Test::onKeyPressed(KeyCode key, Event*)
{
    // Keys, like touches, only while the board takes an answer.
    if (!touchEnabled_ || shapes_.empty()) return;
    const Move move = DirectionalFocus::of(key);
    // The continue button gets first call on the key; when it takes it, the focus among the shapes
    // stays as it was.
    if (takeContinueKey(move, pointer_.get())) return;
    lockKeys();
    if (move == Move::Press) {
        // Nothing focused: nothing to answer.
        if (focusIndex_ >= 0) answer(focusIndex_);
        return;
    }
    // The result is a shape's index or the marker for the continue button. The same index as
    // before means there was nowhere to go, and the pointer is left alone.
    const int next = DirectionalFocus::overPoints(positions(), focusIndex_, move);
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(pointer_.get());
    else if (next != focusIndex_)
        focusShape(next);
}

// ------------------------------------------------------------ the answer

Vec2 Reasoning10Test::shapeWorldPosition(int index) const
{
    return boardNode_->convertToWorldSpace(shapes_.at(static_cast<size_t>(index))->getPosition());
}

std::optional<framework::Answer> Reasoning10Test::rightAnswer() const
{
    // There is no answer to offer during feedback, outside a round or while events are switched
    // off. Otherwise the tap carries the seconds left, held at 0 or more.
    if (!touchEnabled_ || !Director::current()->getEventDispatcher().isEnabled()) return {};
    if (board_.odd < 0 || board_.odd >= static_cast<int>(shapes_.size())) return {};
    return framework::Answer::tap(shapeWorldPosition(board_.odd), std::max(0.0f, avaibleTime - playTime));
}

} // namespace exercises
