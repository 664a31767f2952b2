/*
 * Runs an exercise in which coins have to be added up and their total picked from a list of
 * prices. init() builds three side-by-side panels (time ring, coins, options) and starts the
 * timer. After that, onNextIteration() drives each round: initElements() draws the coins, works
 * out the sum and fills options_ with that sum and wrong prices, and showTest() then animates what
 * was prepared. The order matters, because the wrong prices are derived from sumCents_ and
 * showTest() moves the sprites stored in coins_. Choosing and marking an answer is left to
 * TimedChoiceTest, which calls back here for the animations.
 */
#include "exercises/calculation/Calculation4Test.h"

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

struct CoinsLevel {
    float seconds;
    int coins;
    int options;
};

// One row per level, from level 1. The largest row has 11 coins, well under the 24 cells (6 by 4)
// that showTest() deals them to.
constexpr CoinsLevel kLevels[10] = {
    // s  coins options
    {20, 2, 2},  {20, 3, 3},  {18, 4, 3},  {18, 5, 3},  {16, 6, 4},
    {16, 7, 4},  {14, 8, 4},  {14, 9, 5},  {12, 10, 5}, {12, 11, 5},
};

constexpr int kIterations = 4;
constexpr float kSelfAdministeredFactor = 100;
constexpr Color3B kRingTrack{180, 188, 193};
constexpr int kColumns = 6, kRows = 4;

} // namespace

Calculation4Test::Calculation4Test() : TimedChoiceTest(Axis::Vertical, false, kRingTrack, ui::kFontRegular) {}
Calculation4Test::~Calculation4Test() = default;

// Works in whole numbers, so no rounding creeps in: 205 gives 2 and 5, and the padding to two
// digits makes that "2.05" instead of "2.5". Expects an amount that is not negative.
std::string Calculation4Test::formatCents(int cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

// ------------------------------------------------------------------ set-up

bool Calculation4Test::init()
{
    initUICommons();
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("coins.plist");
    setPauseText(StaticMethods::getString("Calc4_Description"));
    functionId = 1;
    testId = 77;
    numberOfTargets = 0;
    sumCents_ = 0;
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("Calc4_Instruction1"));

    // The widths are shares of the screen: 1/8 for the ring, 5/8 for the coins and 2/8 for the
    // options. These sizes need the title bar and bottom button to exist, so initUICommons() has
    // to run first.
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    const float B = rBottomButton->getContentSize().height;

    leftPanel_ = Layer::create();
    leftPanel_->setContentSize({W / 8, H - T});
    leftPanel_->setPosition(0, 0);
    addChild(leftPanel_);
    loadTimeBar();

    coinArea_ = Layer::create();
    coinArea_->setContentSize({5 * W / 8, H - T - 80});
    coinArea_->setPosition(W / 8, 40);
    addChild(coinArea_);

    optionsPanel_ = Layer::create();
    optionsPanel_->setContentSize({2 * W / 8, H - T - B - 20});
    // Starts just beyond the right edge; showTest() slides it in by its width, to where the coin
    // area ends.
    optionsPanel_->setPosition(W, B + 20);
    addChild(optionsPanel_);
    {
        const Size s = optionsPanel_->getContentSize();
        auto background = Scale9Fake::create();
        background->setContentSize(s);
        background->setPosition(s.width / 2, s.height / 2);
        optionsPanel_->addChild(background);
    }
    loadAnswerMenu(optionsPanel_);
    // The options come to rest right of the coins, where the mark would lie.
    keepWatermarkClearOf({coinArea_->getPositionX() + coinArea_->getContentSize().width, optionsPanel_->getPositionY(),
                          optionsPanel_->getContentSize().width, optionsPanel_->getContentSize().height});
    listenToKeys();

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Calc4_audio1");
    return true;
}

// testLevel counts from 1 and has to stay within 1 to 10, since it indexes the table directly.
// With self-administered time the limit is multiplied by 100, so the 20 seconds of level 1 become
// 2000. The option count is capped to fit the options_ array.
void Calculation4Test::loadConfig()
{
    GenericTest::loadConfig();
    const CoinsLevel& row = kLevels[testLevel - 1];
    iterations = kIterations;
    avaibleTime = row.seconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    coinCount_ = row.coins;
    optionCount_ = std::min(row.options, kMaxOptions);
}

void Calculation4Test::loadTimeBar()
{
    const Size panel = leftPanel_->getContentSize();
    const Size size{panel.width, panel.height / 4};
    loadTimeRing(leftPanel_, {25, panel.height - size.height - 25}, size);
}

// ---------------------------------------------------------- an iteration

bool Calculation4Test::isTaken(int value, int index) const
{
    return std::find(options_, options_ + index, value) != options_ + index;
}

// Draws coins until sum + coin is a price not yet used. The loop is sure to end: the eight coin
// values give eight different prices, and for the last index, 4, at most three earlier wrong
// prices can be in the way.
void Calculation4Test::randomSum(int index)
{
    int v;
    do v = sumCents_ + kCoinCents[randomDraw() % kCoinKinds];
    while (v <= 0 || isTaken(v, index));
    options_[index] = v;
}

// The check for a free price has to come before the drawing loop, which would otherwise never end.
// With a sum of 9 the prices below are 8, 7 and 4; once those three are taken, a fourth wrong
// price can only come from randomSum().
void Calculation4Test::randomSub(int index)
{
    // A small sum may have no free price left below it (nine 0.01 coins and
    // five buttons): then the wrong price goes above instead.
    const bool anyFree = std::any_of(std::begin(kCoinCents), std::end(kCoinCents), [&](int c) {
        return sumCents_ - c > 0 && !isTaken(sumCents_ - c, index);
    });
    if (!anyFree) {
        randomSum(index);
        return;
    }
    int v;
    do v = sumCents_ - kCoinCents[randomDraw() % kCoinKinds];
    while (v <= 0 || isTaken(v, index));
    options_[index] = v;
}

void Calculation4Test::initElements()
{
    std::vector<int> kinds;
    for (int i = 0; i < coinCount_; ++i) kinds.push_back(randomDraw() % kCoinKinds);
    initElements(kinds);
}

// Takes the kinds as given, clamped to 0..7, and does not look at coinCount_. Clearing coins_
// drops only the references held here; the old sprites leave the table through removeAllChildren()
// in onNextIteration(), so that has to happen first.
void Calculation4Test::initElements(const std::vector<int>& kinds)
{
    sumCents_ = 0;
    resetChoice();
    coinKinds_.clear();
    coins_.clear();
    for (int e : kinds) {
        e = std::clamp(e, 0, kCoinKinds - 1);
        sumCents_ += kCoinCents[e];
        char frame[16];
        std::snprintf(frame, sizeof frame, "%d%s", e + 1, ".png");
        auto coin = Sprite::createWithSpriteFrameName(frame);
        coin->setScale(kCoinScale);
        coin->setPosition(0, 0);
        coinArea_->addChild(coin);
        coins_.push_back(coin);
        coinKinds_.push_back(e);
    }

    // The sum goes in first, as the right answer. Each wrong price is then checked against the
    // ones before it, so the options are all different. For a sum of 85 cents, a 20 cent coin
    // gives 1.05 above or 0.65 below.
    options_[0] = sumCents_;
    for (int k = 1; k < optionCount_; ++k) {
        if (randomDraw() % 2 == 1)
            randomSub(k);
        else
            randomSum(k);
    }

    dealOptions(options_, optionCount_, [](int cents) { return formatCents(cents); });
}

// Expects initElements() to have filled coins_ and the options.
void Calculation4Test::showTest()
{
    const float W = visibleSize.width;
    // An exit started by leaveAfterEnd() may still be running and would pull the panel away again.
    optionsPanel_->stopAllActions();
    optionsPanel_->setPositionX(W);
    enableChoice();

    const Size area = coinArea_->getContentSize();
    // Holds the centres of the free cells. Each coin takes one at random and removes it from the
    // list, so no two coins land on the same cell.
    std::vector<Vec2> cells;
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kColumns; ++j)
            cells.push_back({(static_cast<float>(j) + 0.5f) * area.width / kColumns,
                             (static_cast<float>(i) + 0.5f) * area.height / kRows});
    for (auto& coin : coins_) {
        if (cells.empty()) break;
        const int pick = randomIndex(static_cast<int>(cells.size()));
        const Vec2 to = cells[static_cast<size_t>(pick)];
        cells.erase(cells.begin() + pick);
        coin->runAction(EaseOut::create(MoveTo::create(0.5f, to), 2.0f));
        // Between one and just under three full turns. Turning lasts 0.25 seconds longer than the
        // flight, so a coin still spins briefly after it lands.
        const float turn = 360.0f + static_cast<float>(randomDraw() % 720);
        coin->runAction(EaseOut::create(RotateBy::create(0.75f, turn), 2.0f));
    }
    optionsPanel_->runAction(
        MoveTo::create(0.5f, {coinArea_->getPositionX() + area.width, optionsPanel_->getPositionY()}));
    startEventTemporizer();
}

// -------------------------------------------------------------- feedback

void Calculation4Test::moveAside(MenuItemSprite& button)
{
    // Out of the column, beside the coins: the total stays on screen.
    const float x = -optionsPanel_->getContentSize().width / 2;
    auto move = [x](Node& n) {
        n.runAction(Sequence::create({DelayTime::create(0.7f), MoveTo::create(0.2f, {x, n.getPositionY()})}));
    };
    move(button);
    if (Node* label = labelWithTag(button.getTag())) move(*label);
}

void Calculation4Test::showRightSolution()
{
    TimedChoiceTest::showRightSolution();
    if (MenuItemSprite* right = buttonInSlot(getRightSlot())) moveAside(*right);
}

void Calculation4Test::moveChosenWrong(MenuItemSprite& button) { moveAside(button); }

// The panel first backs an eighth of its width towards the coins, then slides out to the x from
// which showTest() brings it in.
void Calculation4Test::leaveAfterEnd()
{
    const float w = optionsPanel_->getContentSize().width;
    optionsPanel_->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.2f, {-w / 8, 0}),
                                               MoveTo::create(0.2f, {visibleSize.width, optionsPanel_->getPositionY()})}));
}

// ---------------------------------------------------------------- the flow

void Calculation4Test::onNextIteration()
{
    // Nothing has been played yet on the first call, so there is no time to add.
    if (currentIteration > 0) effectiveTime += playTime;
    coins_.clear();
    // Once the iterations are used up no new round is dealt, but the base class step below still
    // runs.
    if (currentIteration < iterations) {
        removeButtons();
        coinArea_->removeAllChildren();
        initElements();
        showTest();
    }
    GenericTest::onNextIteration();
}

} // namespace exercises
