/*
 * Draws an arithmetic question, surrounds its answer with near misses and moves two layers on and
 * off the screen; presses, scoring and the time limit are left to TimedChoiceTest. onNextIteration
 * starts a question through initElements, which fills values_, operators_ and valueToFind_ and
 * deals the buttons. From there the two kinds part: a result question calls showTest at once,
 * while an operand question deals its cards in posElements and has a delayed action call showTest.
 * The end of a question comes back through showRightSolution, moveChosenWrong and leaveAfterEnd.
 */
#include "exercises/calculation/ExpressionTest.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr int kIterations = 4;
constexpr float kSeconds = 30;
// Stretches the 30 seconds to 30 × 100 = 3000 for a self-administered test, so the same time-out
// code runs with a far longer limit.
constexpr float kSelfAdministeredFactor = 100;
constexpr Color3B kRingTrack{180, 180, 180};
constexpr float kExpressionFontSize = 150;
constexpr float kNumberCard = 200, kSignCard = 100, kCardHeight = 200;
constexpr float kDealStep = 0.3f;
// Marks the delayed showTest of an operand question, so that onNextIteration can cancel one that
// is still waiting.
constexpr int kShowTestTag = 4501;
// The order matters: generateOperation draws codes from 1 up to the level's operatorKinds, so 1
// kind gives sums alone, 2 kinds add subtraction and 3 add multiplication.
constexpr int kPlus = 1, kMinus = 2, kTimes = 3;

} // namespace

// The member is kept by reference, so it has to outlive the exercise. The true makes a skip record
// an omission event, as a time-out does.
ExpressionTest::ExpressionTest(const ExpressionMember& member)
    : TimedChoiceTest(Axis::Horizontal, true, kRingTrack, ui::kFontSemiBold), member_(member)
{
}

// ------------------------------------------------------------------ set-up

bool ExpressionTest::init()
{
    initUICommons();
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString(key("_Description")));
    functionId = 1;
    testId = member_.testId;
    numberOfTargets = 0;
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));

    loadTimer();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    const float Bw = rBottomButton->getContentSize().width;
    responseLayer_ = Layer::create();
    responseLayer_->setContentSize({W - (Bw + 30), (H - T) / 4});
    // Starts one full height below the screen edge, out of sight until showTest slides it in.
    responseLayer_->setPosition(0, -responseLayer_->getContentSize().height);
    addChild(responseLayer_);
    {
        const Size s = responseLayer_->getContentSize();
        auto background = Scale9Fake::create();
        background->setContentSize(s);
        background->setPosition(s.width / 2, s.height / 2);
        responseLayer_->addChild(background);
    }
    // Both calls need responseLayer_ to exist already: the menu becomes its child, and the
    // operation layer is placed by its height.
    loadAnswerMenu(responseLayer_);
    loadOperationLayer();
    listenToKeys();

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio(key("_audio1").c_str());
    return true;
}

void ExpressionTest::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1, so level 1 reads levels[0]. The level is copied, so the clamping
    // below leaves the member's table as it is.
    level_ = member_.levels[testLevel - 1];
    // The lower bound leaves room for the answer in options_[0], and the upper one keeps the
    // writes of initElements inside the fixed array.
    level_.options = std::clamp(level_.options, 1, kMaxExpressionOptions);
    level_.operands = std::clamp(level_.operands, 1, kMaxOperands);
    iterations = kIterations;
    avaibleTime = kSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
}

void ExpressionTest::loadTimer()
{
    const float H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    const Size size{visibleSize.width / 8, (H - T) / 4};
    const float x = rBottomButton->getPositionX() - rBottomButton->getContentSize().width / 2;
    loadTimeRing(this, {x, H - T - size.height - 10}, size);
}

void ExpressionTest::loadOperationLayer()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    const float Bw = rBottomButton->getContentSize().width;
    const float responseHeight = responseLayer_->getContentSize().height;
    operationLayer_ = Layer::create();
    // Three quarters of the height less 20, placed 10 above the response layer, leaves a gap of 10
    // below and another of 10 under the title.
    operationLayer_->setContentSize({W - (Bw + 30), (H - T) * 3 / 4 - 20});
    const Size s = operationLayer_->getContentSize();
    addChild(operationLayer_);
    // An operand question has its layer in place from the start, because the cards are dealt onto
    // it and gathered again. No expressionLabel_ is made for it, so generateOperation has to
    // return before its text part.
    if (asksOperand()) {
        operationLayer_->setPosition(0, responseHeight + 10);
        return;
    }
    // Parked to the left by its own width; showTest brings it in and hideOperationLayer sends it
    // back here.
    operationLayer_->setPosition(-s.width, responseHeight + 10);
    auto background = Scale9Fake::create();
    background->setContentSize(s);
    background->setPosition(s.width / 2, s.height / 2);
    operationLayer_->addChild(background);
    // Sized to its text and fitted to the layer, so a long expression is
    // made smaller rather than broken over two lines.
    expressionLabel_ = Label::createWithTTF("", ui::kFontSemiBold, kExpressionFontSize);
    expressionLabel_->setColor(Color3B::black());
    expressionLabel_->setPosition(s.width / 2, s.height / 2);
    operationLayer_->addChild(expressionLabel_);
}

// ------------------------------------------------------------ expressions

std::string ExpressionTest::convertToOperator(int code)
{
    switch (code) {
    case kPlus: return "+";
    case kMinus: return "-";
    case kTimes: return "\xC3\x97";
    default: return "";
    }
}

// Goes through the values once, multiplying into the last term on a × and opening a new term on a
// + or -, then adds up the terms. For 2 + 3 × 4 the terms go from 2 to 2, 3 and then 2, 12, which
// gives 14. signs[i] therefore belongs to terms[i + 1]. A missing operator counts as +, and no
// values give 0.
int ExpressionTest::calculateOperation(const std::vector<int>& values, const std::vector<int>& operators)
{
    if (values.empty()) return 0;
    std::vector<int> terms{values[0]};
    std::vector<int> signs;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        const int op = i < operators.size() ? operators[i] : kPlus;
        if (op == kTimes)
            terms.back() *= values[i + 1];
        else {
            signs.push_back(op);
            terms.push_back(values[i + 1]);
        }
    }
    int v = terms[0];
    for (size_t i = 0; i < signs.size(); ++i) v = signs[i] == kMinus ? v - terms[i + 1] : v + terms[i + 1];
    return v;
}

// The upper bound is left out: 2 and 10 give 2 to 9. When high is not above low the result is low,
// and randomIndex is not asked for an empty range.
int ExpressionTest::drawOperand(int low, int high) const { return high > low ? low + randomIndex(high - low) : low; }

// Draws whole expressions until one has an accepted value instead of repairing a bad one. The
// place of the hidden operand is chosen once, before the loop, so a redraw changes the numbers but
// not the place.
void ExpressionTest::generateOperation()
{
    const int B = level_.operands;
    if (asksOperand()) hiddenOperand_ = randomIndex(B);
    // Signs take the odd places in the row, so operand 1 is card 2 and operand 2 is card 4.
    hiddenCard_ = 2 * hiddenOperand_;
    redraws_ = 0;
    for (bool accepted = false; !accepted;) {
        values_.assign(1, drawOperand(level_.low, level_.high));
        operators_.clear();
        for (int k = 1; k < B; ++k) {
            int op = randomIndex(level_.operatorKinds) + 1;
            // Never two multiplications in a row.
            if (k >= 2 && op == kTimes && operators_.back() == kTimes) op = randomIndex(2) + 1;
            operators_.push_back(op);
            // The multiplication range applies to the factor on the right of a ×; the one on its
            // left was drawn earlier from the ordinary range.
            values_.push_back(op == kTimes ? drawOperand(level_.mulLow, level_.mulHigh)
                                           : drawOperand(level_.low, level_.high));
        }
        expressionValue_ = calculateOperation(values_, operators_);
        if (asksOperand()) {
            valueToFind_ = values_[static_cast<size_t>(hiddenOperand_)];
            // The result printed on a card is held to 1 to 99, while a result that is asked for
            // just has to be 1 or more. 3 - 8 = -5 is drawn again in both cases.
            accepted = expressionValue_ >= 1 && expressionValue_ <= 99;
        } else {
            valueToFind_ = expressionValue_;
            accepted = expressionValue_ >= 1;
        }
        if (!accepted) ++redraws_;
    }
    if (asksOperand()) {
        makeCards();
        return;
    }
    std::string text;
    for (size_t k = 0; k < values_.size(); ++k) {
        if (k > 0) text += convertToOperator(operators_[k - 1]) + " ";
        text += std::to_string(values_[k]) + " ";
    }
    // The previous text may have been shrunk to fit, so the scale goes back to 1 before the new
    // text is fitted.
    expressionLabel_->setScale(1);
    expressionLabel_->setString(text);
    fitLabelIntoRect(expressionLabel_, operationLayer_->getContentSize());
}

// Rebuilds the row as numbers with signs between them, closed by = and the result: 3 operands make
// 3 + 2 + 2 = 7 cards. hiddenCard_ and the spacing in posElements count on this order.
void ExpressionTest::makeCards()
{
    for (auto& c : cards_) c->removeFromParent();
    cards_.clear();
    operationLayer_->removeAllChildren();
    auto add = [this](float width, const std::string& text) {
        auto card = Calc6Card::create({width, kCardHeight}, text, 1);
        operationLayer_->addChild(card);
        cards_.push_back(card);
    };
    for (size_t k = 0; k < values_.size(); ++k) {
        if (k > 0) add(kSignCard, convertToOperator(operators_[k - 1]));
        add(kNumberCard, std::to_string(values_[k]));
    }
    add(kSignCard, "=");
    add(kNumberCard, std::to_string(expressionValue_));
}

// ---------------------------------------------------------- an iteration

bool ExpressionTest::isTaken(int value, int index) const
{
    // Looks just at the entries before index, as the later ones still hold numbers of the previous
    // question.
    return std::find(options_, options_ + index, value) != options_ + index;
}

void ExpressionTest::randomSum(int index)
{
    int v;
    do v = valueToFind_ + randomIndex(8) + 1;
    while (v <= 0 || isTaken(v, index));
    options_[index] = v;
}

// Goes 1 to 8 below the answer. The result can be negative, for instance 3 - 5 = -2, and
// initElements then draws the option again.
void ExpressionTest::randomSub(int index)
{
    int v;
    do v = valueToFind_ - (randomIndex(8) + 1);
    while (isTaken(v, index));
    options_[index] = v;
}

void ExpressionTest::initElements()
{
    resetChoice();
    if (asksOperand()) {
        operationLayer_->removeAllChildren();
        cards_.clear();
        // The timer leaves the ring alone while the menu is disabled, so without this the ring
        // would show the last question's remaining time during the dealing.
        setRingPercent(100);
    }
    generateOperation();

    const int A = level_.options;
    // The answer has to be entry 0: dealOptions takes that slot as the right one, and isTaken
    // keeps the wrong options different from it.
    options_[0] = valueToFind_;
    for (int k = 1; k < A; ++k) {
        do {
            if (randomDraw() % 2 == 1)
                randomSub(k);
            else
                randomSum(k);
        } while (options_[k] < 0);
    }
    // With four or more options a wrong one is replaced by a number 10 away, with the same last
    // digit: 27 gets 17 or 37. The others lie at most 8 away, so this cannot repeat one of them.
    // Going down needs an answer above 10, which keeps the option at 1 or more.
    if (A > 3) {
        const int k = randomIndex(A - 1) + 1;
        options_[k] = valueToFind_ > 10 && randomFraction() > 0.5f ? valueToFind_ - 10 : valueToFind_ + 10;
    }

    dealOptions(options_, A, [](int v) { return std::to_string(v); });
    if (asksOperand()) posElements();
}

void ExpressionTest::posElements()
{
    const Size op = operationLayer_->getContentSize();
    const float B = static_cast<float>(level_.operands);
    // Two operands give 3 × 200 + 2 × 100 = 800, so the first card is centred 300 left of the
    // middle and the next ones follow in steps of 150, half a number card plus half a sign card.
    const float rowWidth = (B + 1) * kNumberCard + B * kSignCard;
    float x = op.width / 2 - rowWidth / 2 + kNumberCard / 2;
    dealing_ = true;
    for (size_t i = 0; i < cards_.size(); ++i) {
        Calc6Card* card = cards_[i].get();
        card->setPosition(op.width / 2, 100);
        auto place = MoveTo::create(kDealStep, {x, op.height / 2});
        // The hidden card is laid down without a turn; showRightSolution turns it at the end.
        if (static_cast<int>(i) == hiddenCard_)
            card->runAction(Sequence::create({DelayTime::create(static_cast<float>(i) * kDealStep), place}));
        else
            card->runAction(Sequence::create({DelayTime::create(static_cast<float>(i) * kDealStep), place,
                                              CallFunc::create([card] { card->flip(1); })}));
        if (i + 1 < cards_.size())
            x += card->getContentSize().width / 2 + cards_[i + 1]->getContentSize().width / 2;
    }
    // Two operands make 5 cards, so showTest waits 5 × 0.5 = 2.5 s, by when the last card, in
    // place after 4 × 0.3 + 0.3 = 1.5 s, has arrived.
    auto show = Sequence::create(
        {DelayTime::create((2 * B + 1) * 0.5f), CallFunc::create([this] { showTest(); })});
    show->setTag(kShowTestTag);
    runAction(show);
}

void ExpressionTest::showTest()
{
    dealing_ = false;
    const float h = responseLayer_->getContentSize().height;
    responseLayer_->stopAllActions();
    responseLayer_->setPosition(0, -h);
    enableChoice();
    responseLayer_->runAction(EaseIn::create(MoveTo::create(0.5f, {0, 0}), 0.3f));
    if (asksOperand()) {
        // Dealing the cards is not answering time.
        totalSpentTime += playTime;
        // The dealing seconds now stand in totalSpentTime, so the question opens with the full
        // limit.
        playTime = 0;
    } else {
        operationLayer_->stopAllActions();
        operationLayer_->runAction(EaseIn::create(MoveTo::create(0.5f, {0, operationLayer_->getPositionY()}), 0.3f));
    }
    startEventTemporizer();
}

// -------------------------------------------------------------- feedback

void ExpressionTest::raise(Node& button)
{
    // The button climbs by one layer height, from 0.5 to 1.5, while hideResponseLayer lowers the
    // layer by the same height with the same duration and easing. The two cancel out, so a raised
    // button seems to stand still while the others sink. Changing one of the moves means changing
    // both.
    const float y = 1.5f * responseLayer_->getContentSize().height;
    auto move = [y](Node& n) { n.runAction(EaseOut::create(MoveTo::create(0.5f, {n.getPositionX(), y}), 0.3f)); };
    move(button);
    if (Node* label = labelWithTag(button.getTag())) move(*label);
}

void ExpressionTest::showRightSolution()
{
    TimedChoiceTest::showRightSolution();
    if (MenuItemSprite* right = buttonInSlot(getRightSlot())) raise(*right);
    if (asksOperand() && hiddenCard_ < static_cast<int>(cards_.size()))
        cards_[static_cast<size_t>(hiddenCard_)]->flip(1);
}

void ExpressionTest::moveChosenWrong(MenuItemSprite& button) { raise(button); }

void ExpressionTest::hideResponseLayer()
{
    responseLayer_->runAction(
        EaseOut::create(MoveTo::create(0.5f, {0, -responseLayer_->getContentSize().height}), 0.3f));
}

void ExpressionTest::hideOperationLayer()
{
    if (!asksOperand()) {
        // The wait of 1 s and the slide of 0.5 s end within the 2 s of feedback, before the next
        // question is set up.
        operationLayer_->runAction(Sequence::create(
            {DelayTime::create(1.0f),
             EaseOut::create(MoveTo::create(0.5f, {-operationLayer_->getContentSize().width,
                                                   operationLayer_->getPositionY()}),
                             0.3f)}));
        return;
    }
    // The same point posElements deals from, so the gathered cards lie where the next deal starts.
    const Vec2 pile{operationLayer_->getContentSize().width / 2, 100};
    for (auto& c : cards_) {
        Calc6Card* card = c.get();
        card->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([card] { card->flip(1); }),
                                          MoveTo::create(0.5f, pile)}));
    }
}

void ExpressionTest::leaveAfterEnd()
{
    hideResponseLayer();
    hideOperationLayer();
}

// ---------------------------------------------------------------- the flow

void ExpressionTest::onNextIteration()
{
    // playTime still belongs to the question that has just ended, with the feedback already taken
    // out by scheduleNext. Before the first question there is nothing to add.
    if (currentIteration > 0) effectiveTime += playTime;
    stopActionByTag(kShowTestTag);
    // After the last question no new one is built, but the base class still gets its call.
    if (currentIteration < iterations) {
        removeButtons();
        initElements();
        if (!asksOperand()) showTest();
    }
    GenericTest::onNextIteration();
}

} // namespace exercises
