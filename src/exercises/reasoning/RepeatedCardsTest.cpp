/*
 * Deals boards of cards on which a few items appear more than once, and scores each card that is
 * touched or pressed by key. onNextIteration() draws the values, generateBoard() turns them into
 * cards and showCards() opens the board after a delay. Touches and keys both end in
 * manageResponse(). A board goes from Dealing to Live to Over and takes answers only while Live;
 * finding every copy, using up the chances, running out of time or the bottom-right button closes
 * it. cards_, cardNodes_ and deal_.values share one index.
 */
#include "exercises/reasoning/RepeatedCardsTest.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/CardLetter.h"
#include "exercises/reasoning/CardNumber.h"
#include "exercises/reasoning/CardObject.h"
#include "exercises/reasoning/CardWord.h"
#include "exercises/reasoning/HandPointer.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;
using Move = DirectionalFocus::Move;

namespace {

// Stands in for an alphabet that is too short; its 26 letters cover the largest board of 24 cards.
const std::string kAToZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr float kMargin = 10;
// fittingScale() stops shrinking once the scale is down to this, even if the board still does not
// fit.
constexpr float kLeastScale = 0.3f;

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

} // namespace

// ---------------------------------------------------------------- set-up

bool RepeatedCardsTest::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    for (const char* atlas : member_.atlases) frames.addSpriteFramesWithFile(atlas);
    if (member_.kind == CardKind::Letter) {
        host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
        // Boards of up to 24 different letters: a shorter alphabet would never deal.
        letters_ = alphabetLetters();
        if (static_cast<int>(letters_.size()) < kMostCards) letters_ = kAToZ;
    }
    setPauseText(StaticMethods::getString(key("_Description")));
    functionId = 7;
    testId = member_.testId;
    // Sets level_ and pool_, which the board size and valueRange() below read; letters_ must be
    // ready by then as well.
    loadConfig();

    listenToKeys();

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    // The frame lies under the board panel (2 against 3), so only its rim shows around the focused
    // card.
    addChild(focusFrame_, 2);
    focusIndex_ = -1;

    const float playHeight = H - titleBackground->getContentSize().height;
    boardPanel_ = Node::create();
    boardPanel_->setContentSize({0.8f * W, playHeight});
    boardPanel_->setCascadeOpacityEnabled(true);
    boardPanel_->setOpacity(0);
    addChild(boardPanel_, 3);

    buildSidePanel();

    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);

    const int cards = level_->columns * level_->rows;
    const Span range = valueRange();
    // A board starts from all different values, so the range needs one for each card: 0 to 9 holds
    // 10 values, enough for 3 × 3 cards but not for 4 × 3.
    canDeal_ = range.most - range.least + 1 >= cards;
    if (!canDeal_) {
        // Nothing to deal: over at once, every repeated card of every board missed.
        Log::error("Error: %s", (key("") + ": " + std::to_string(range.most - range.least + 1) +
                                 " different items for boards of " + std::to_string(cards) + " cards")
                                    .c_str());
        // Uses the smallest number of copies, as nothing is drawn: 3 iterations of 1 target with 2
        // copies make 6, and with no hits generateResults() counts all 6 as omissions.
        numberOfTargets = level_->iterations * level_->targets * level_->copies.least;
        // Put off until init() has returned; onNextIteration() deals no board while canDeal_ is
        // false, so the loop only runs the iterations out.
        scheduleOnce(
            [this](float) {
                while (!isFinished()) nextIteration();
            },
            0.0f, kNoBoardKey);
        return true;
    }
    runAudio(key("_audio1").c_str());
    return true;
}

// Takes its height from boardPanel_, which must exist by now. Like the board it starts at opacity
// 0, and showCards() fades both in together.
void RepeatedCardsTest::buildSidePanel()
{
    const float W = visibleSize.width;
    const float height = boardPanel_->getContentSize().height;
    const float titleHeight = titleBackground->getContentSize().height;
    sidePanel_ = Node::create();
    sidePanel_->setContentSize({0.2f * W, height});
    sidePanel_->setPosition(0.8f * W, 0);
    sidePanel_->setCascadeOpacityEnabled(true);
    sidePanel_->setOpacity(0);
    addChild(sidePanel_, 3);

    box_ = Scale9Fake::create();
    box_->setContentSize({0.125f * W, visibleSize.height / 5});
    const Size b = box_->getContentSize();
    box_->setPosition(50 + b.width / 2, 0.75f * (height - titleHeight));
    sidePanel_->addChild(box_);

    auto title = Label::createWithTTF(StaticMethods::getString("chances"), ui::kFontBold, 30);
    title->setColor(Color3B::black());
    title->setPosition(b.width / 2, b.height - 40);
    box_->addChild(title);
    fitLabelIntoRect(title.get(), {b.width - 20, 60});
    auto line = DrawNode::create();
    line->drawSegment({20, b.height - 60}, {b.width - 20, b.height - 60}, 2.0f, Color4B(0, 0, 0, 255));
    box_->addChild(line);

    // Sized once on the widest count, in the room under the line.
    counter_ = Label::createWithTTF("10", ui::kFontSemiBold, 100);
    counter_->setColor(ui::kDarkGrey);
    counter_->setPosition(b.width / 2, b.height / 3);
    box_->addChild(counter_, 10);
    // The count is centred a third of the way up, so the nearer of the box's bottom and the line
    // limits it. A box 150 high leaves 50 below the centre and 40 above, hence a room of 80.
    const float room = 2 * std::min(b.height / 3, b.height - 60 - b.height / 3);
    fitLabelIntoRect(counter_.get(), {b.width - 30, room});
    counter_->setString("");
}

void RepeatedCardsTest::loadConfig()
{
    GenericTest::loadConfig();
    timedOut_ = false;
    pool_.clear();
    // Levels count from 1, so level 1 reads entry 0; testLevel has to lie in 1 to 10, the length
    // of the level tables.
    level_ = &member_.levels[testLevel - 1];
    iterations = level_->iterations;
    avaibleTime = level_->seconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    if (member_.contentFile) loadTestData();
}

void RepeatedCardsTest::loadTestData()
{
    pool_ = poolOf(member_.contentFile, member_.skipCategories, member_.skipNames);
}

// For pictures and words the values on the board are indexes into the list returned here, so it
// must not change while a board is in use.
std::vector<std::string> RepeatedCardsTest::poolOf(const std::string& file, std::span<const char* const> skipCategories,
                                                   std::span<const char* const> skipNames)
{
    const framework::Catalogue catalogue =
        framework::Catalogue::load(file, std::vector<std::string>(skipCategories.begin(), skipCategories.end()));
    std::vector<std::string> pool;
    for (const std::string& name : catalogue.allNames()) {
        if (std::find(skipNames.begin(), skipNames.end(), name) != skipNames.end()) continue;
        // A name listed twice would look repeated on a board and score as a fail.
        if (std::find(pool.begin(), pool.end(), name) != pool.end()) continue;
        pool.push_back(name);
    }
    return pool;
}

// Both ends are included. For numbers the value is what the card shows, for the other kinds it is
// an index into letters_ or pool_. An empty pool gives 0 to -1, which counts as no values and
// makes init() give up dealing.
Span RepeatedCardsTest::valueRange() const
{
    switch (member_.kind) {
    case CardKind::Letter: return {0, static_cast<int>(letters_.size()) - 1};
    case CardKind::Number: return level_->numbers;
    case CardKind::Object:
    case CardKind::Word: break;
    }
    return {0, static_cast<int>(pool_.size()) - 1};
}

// ------------------------------------------------------------ the board

RepeatedCardsTest::Deal RepeatedCardsTest::deal(int cards, Span values, int targets, Span copies)
{
    // Works in three steps: fill the board with different values, choose the targets among them,
    // then overwrite other cards with copies of the targets. With 6 cards, 1 target and 2 copies,
    // one card is overwritten and the board shows 5 different items, one of them twice.
    Deal d;
    // What cannot be dealt comes back empty, as the drawing loops below would otherwise never end.
    if (cards <= 0 || values.most - values.least + 1 < cards || targets > cards) return d;
    // Every target takes its first copy from a card and the others from
    // unique cards: there must be enough of those.
    if (targets * copies.most > cards) return d;
    const int range = values.most - values.least + 1;
    while (static_cast<int>(d.values.size()) < cards) {
        const int v = values.least + randomIndex(range);
        // Repeats are thrown away and drawn again, so a value seen twice later can only be a
        // target.
        if (!contains(d.values, v)) d.values.push_back(v);
    }
    while (static_cast<int>(d.targets.size()) < targets) {
        const int v = d.values[static_cast<size_t>(randomIndex(cards))];
        if (!contains(d.targets, v)) d.targets.push_back(v);
    }
    // The targets are settled before any card is overwritten, so copying never destroys the single
    // card of a later target.
    for (int target : d.targets) {
        const int o = copies.least + randomIndex(copies.most - copies.least + 1);
        d.copies.push_back(o);
        d.onBoard += o;
        // Counts from 1 because the target's own card is its first copy.
        for (int c = 1; c < o;) {
            const size_t card = static_cast<size_t>(randomIndex(cards));
            // Cards that already show a target, including copies just placed, are left alone;
            // overwriting one would make its count differ from d.copies and onBoard.
            if (contains(d.targets, d.values[card])) continue;
            d.values[card] = target;
            ++c;
        }
    }
    return d;
}

void RepeatedCardsTest::fillArray()
{
    found_ = 0;
    deal_ = deal(level_->columns * level_->rows, valueRange(), level_->targets, level_->copies);
    // The number of copies is random, so the total of targets can only grow board by board as they
    // are dealt.
    numberOfTargets += deal_.onBoard;
}

// Cards run down each column, and the columns run from right to left: with 3 columns of 2 rows,
// index 0 is top right, 1 is below it, 2 tops the middle column and 5 is bottom left. In a board
// 1000 wide with cards 100 wide, the three columns stand at x = 610, 500 and 390. keyMove() relies
// on the same order.
Vec2 RepeatedCardsTest::cardPosition(int index, int columns, int rows, Size cell, float blockGap, float rowGap,
                                     float boardWidth, float screenHeight)
{
    const float C = static_cast<float>(columns), R = static_cast<float>(rows);
    const float c = static_cast<float>(index / rows), k = static_cast<float>(index % rows);
    const float w = cell.width, h = cell.height;
    return {(C * kColumnGap - kColumnGap + C * w) / 2 + boardWidth / 2 - (w + kColumnGap) * c - w / 2,
            (R * blockGap - blockGap + R * h) / 2 + screenHeight / 2 - (h + rowGap) * k - h};
}

// Measures a throwaway card at scale 1; generateBoard() multiplies the result by the scale found.
// The size of one card stands for the whole board.
Size RepeatedCardsTest::referenceCell() const
{
    switch (member_.kind) {
    case CardKind::Letter: return CardLetter::create('A')->getContentSize();
    case CardKind::Object: return CardObject::create(pool_.empty() ? "" : pool_.front())->getContentSize();
    case CardKind::Number: return CardNumber::create(0)->getContentSize();
    case CardKind::Word: break;
    }
    // A word card counts as four boxes side by side.
    const Size box = Sprite::createWithSpriteFrameName("box.png")->getContentSize();
    return {4 * box.width, box.height};
}

float RepeatedCardsTest::fittingScale(Size reference) const
{
    // The level's scale, smaller where the board would pass the edge of its
    // panel, reach under the title bar (word boards of four columns, short
    // screens) or cover the watermark.
    const float boardWidth = boardPanel_->getContentSize().width, H = visibleSize.height;
    const float top = boardPanel_->getContentSize().height - kMargin;
    const Rect mark = spWaterMark->getBoundingBox();
    const int C = level_->columns, R = level_->rows;
    float s = level_->scale;
    // Each try takes 2% off, so a level scale of 1.0 goes on to 0.98 and then about 0.96.
    for (; s > kLeastScale; s *= 0.98f) {
        const Size cell{reference.width * s, reference.height * s};
        // The first card is top right and the last bottom left, so these two give the edges of the
        // whole board.
        const Vec2 first = cardPosition(0, C, R, cell, member_.blockGap, member_.rowGap, boardWidth, H);
        const Vec2 last = cardPosition(C * R - 1, C, R, cell, member_.blockGap, member_.rowGap, boardWidth, H);
        const float left = last.x - cell.width / 2, right = first.x + cell.width / 2;
        const float high = first.y + cell.height / 2, low = last.y - cell.height / 2;
        const bool inside = left >= kMargin && right <= boardWidth - kMargin && high <= top && low >= kMargin;
        // Being wholly to the left of the watermark or wholly above it is enough.
        const bool clearOfMark = right + kMargin <= mark.getMinX() || low - kMargin >= mark.getMaxY();
        if (inside && clearOfMark) break;
    }
    return s;
}

// The returned reference owns the card, while `card` is a plain pointer to the same object. It
// stays valid only as long as the node is kept, which is why generateBoard() stores both and
// clears both together.
Ref<Node> RepeatedCardsTest::makeCard(int value, RepeatedCard*& card) const
{
    const auto name = [&] { return pool_[static_cast<size_t>(value)]; };
    switch (member_.kind) {
    case CardKind::Letter: {
        auto c = CardLetter::create(letters_[static_cast<size_t>(value)]);
        card = c.get();
        return c;
    }
    case CardKind::Object: {
        auto c = CardObject::create(name());
        card = c.get();
        return c;
    }
    case CardKind::Number: {
        auto c = CardNumber::create(value);
        card = c.get();
        return c;
    }
    case CardKind::Word: break;
    }
    auto c = CardWord::create(name());
    card = c.get();
    return c;
}

// Needs a fresh deal_ from fillArray(). The cards are built hidden and the board stays in Dealing,
// so nothing can be answered before showCards().
void RepeatedCardsTest::generateBoard()
{
    errors_ = 0;
    timedOut_ = false;
    board_ = Board::Dealing;
    numberOfNonTargers += level_->chances;
    counter_->setString(std::to_string(level_->chances));
    for (auto& n : cardNodes_) n->removeFromParent();
    cardNodes_.clear();
    cards_.clear();

    const int C = level_->columns, R = level_->rows;
    const Size reference = referenceCell();
    cardScale_ = fittingScale(reference);
    cell_ = {reference.width * cardScale_, reference.height * cardScale_};
    const float boardWidth = boardPanel_->getContentSize().width;
    // The second condition keeps an empty deal from being read past its end.
    for (int i = 0; i < C * R && i < static_cast<int>(deal_.values.size()); ++i) {
        const int value = deal_.values[static_cast<size_t>(i)];
        RepeatedCard* card = nullptr;
        Ref<Node> node = makeCard(value, card);
        // Decided by value, so the original card of a target and its copies all count as right and
        // none is special.
        card->setRightOption(contains(deal_.targets, value));
        node->setTag(value);
        node->setPosition(
            cardPosition(i, C, R, cell_, member_.blockGap, member_.rowGap, boardWidth, visibleSize.height));
        node->setScale(cardScale_);
        auto touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this, card](Touch* t, Event*) {
            const Node& n = card->node();
            const Size s = n.getContentSize();
            // The touch is compared in the card's own unscaled space, so the content size fits at
            // any card scale. Returning false lets the touch go on to the other cards.
            if (!Rect(0, 0, s.width, s.height).containsPoint(n.convertToNodeSpace(t->getLocation()))) return false;
            manageResponse(card);
            return true;
        };
        Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, node.get());
        boardPanel_->addChild(node);
        cardNodes_.push_back(node);
        cards_.push_back(card);
    }
    // 20 more than the scaled card each way leaves a rim of 10 on every side.
    focusFrame_->setContentSize({cell_.width + 20, cell_.height + 20});

    boardPanel_->setVisible(false);
    sidePanel_->setVisible(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    // The board's time starts when it is shown.
    playTime -= kShowDelay;
    totalSpentTime += kShowDelay;
    scheduleOnce([this](float) { showCards(); }, kShowDelay, kShowCardsKey);
}

void RepeatedCardsTest::showCards()
{
    for (Node* panel : {boardPanel_.get(), sidePanel_.get()}) {
        panel->setVisible(true);
        panel->setOpacity(0);
        panel->runAction(FadeIn::create(kFadeSeconds));
    }
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    // The board is live from the start of the fade, so a card can be answered before it is fully
    // visible.
    board_ = Board::Live;
    startEventTemporizer();
    setInputEnabled(true);
}

// ------------------------------------------------------------- answering

void RepeatedCardsTest::closeBoard()
{
    board_ = Board::Over;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    continueFocus->setVisible(false);
    focusFrame_->setVisible(false);
    focusIndex_ = -1;
}

void RepeatedCardsTest::manageResponse(RepeatedCard* card)
{
    // A card counts once: a second touch on it, or one on a card already revealed, changes
    // nothing.
    if (board_ != Board::Live || !card || card->getChecked()) return;
    if (card->getRightOption()) {
        ++hits;
        ++found_;
        stopEventTemporizer("H");
        launchPositiveSound();
        card->showHit();
        // Every copy has to be touched, not one for each target: two targets with 3 and 4 copies
        // take 7 hits.
        if (found_ == deal_.onBoard) {
            closeBoard();
            // The pause is taken off ahead and the ticks add it back, so effectiveTime does not
            // count it as playing time: 12 seconds played are still about 12 when the next
            // iteration comes.
            playTime -= kAllFoundSeconds;
            launchPositiveVoice();
            scheduleOnce([this](float) { nextIteration(); }, kAllFoundSeconds, kNextKey);
        }
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
        card->showFail();
        ++errors_;
        counter_->setString(std::to_string(level_->chances - errors_));
        // The last chance ends the board: with 2 chances the counter shows 1 after the first error
        // and 0 after the second.
        if (errors_ == level_->chances) {
            closeBoard();
            playTime -= kRevealSeconds;
            totalSpentTime += kRevealSeconds;
            launchNegativeVoice();
            showRightAnswers();
            scheduleOnce([this](float) { nextIteration(); }, kRevealSeconds, kNextKey);
        }
    }
    // Marked only after showRightAnswers() may have run; that skips this card all the same, since
    // a wrong card is not a right option.
    card->setChecked(true);
    startEventTemporizer();
}

// Reveals the copies still missing. They are marked as checked but add no hits, so they remain
// omissions in the results.
void RepeatedCardsTest::showRightAnswers()
{
    for (RepeatedCard* card : cards_) {
        if (card->getChecked() || !card->getRightOption()) continue;
        card->showReveal();
        card->setChecked(true);
    }
}

void RepeatedCardsTest::timer(float dt)
{
    // Between boards the clock only runs: a board already over is ended by
    // its own delayed call, or by the time-out below, never twice.
    if (board_ != Board::Live && !timedOut_) {
        playTime += dt;
        return;
    }
    // Tested before the tick is added, so the board closes on the tick that would pass the limit:
    // with 30 seconds, at playTime 30 and dt 1. An avaibleTime of 0 means no limit here.
    if (board_ == Board::Live && currentIteration > 0 && avaibleTime > 0 && playTime + dt > avaibleTime) {
        timedOut_ = true;
        closeBoard();
        // No delayed nextIteration() is scheduled on this path. Setting the clock back leaves
        // kRevealSeconds to look at the answers, and timedOut_ lets the following ticks through to
        // GenericTest::timer() although the board is Over.
        playTime -= kRevealSeconds;
        totalSpentTime += kRevealSeconds;
        launchNegativeVoice();
        showRightAnswers();
    }
    GenericTest::timer(dt);
}

// Gives up the board: the missing copies are revealed and the next iteration follows, with no fail
// added and no voice played. The sender is not used, so the keyboard path can call it as well.
void RepeatedCardsTest::menuRightBottomCallback(Node*)
{
    if (board_ != Board::Live) return;
    if (member_.nextNeedsMissing && hits >= numberOfTargets) return;
    closeBoard();
    playTime -= kRevealSeconds;
    totalSpentTime += kRevealSeconds;
    showRightAnswers();
    scheduleOnce([this](float) { nextIteration(); }, kRevealSeconds, kNextKey);
}

void RepeatedCardsTest::onNextIteration()
{
    if (currentIteration > 0) {
        // Logs one omission for each copy not found: 7 on the board and 5 found give two. This has
        // to come before fillArray(), which resets found_ and replaces deal_.
        for (int i = found_; i < deal_.onBoard; ++i) stopEventTemporizer("O");
        effectiveTime += playTime;
    }
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    // After the last board the base class is still called, but nothing new is dealt.
    if (currentIteration < iterations && canDeal_) {
        fillArray();
        generateBoard();
    }
    GenericTest::onNextIteration();
}

void RepeatedCardsTest::generateResults()
{
    const int answers = hits + fails;
    // Without any answer the whole time stands as the average, which avoids dividing by zero.
    averageReactionTime = answers > 0 ? effectiveTime / static_cast<float>(answers) : effectiveTime;
    omissionFails = numberOfTargets - hits;
    // Replaces the running sum kept by generateBoard() with the total for all planned boards, such
    // as 3 iterations of 2 chances = 6; fails are then held to that.
    numberOfNonTargers = iterations * level_->chances;
    fails = std::min(fails, numberOfNonTargers);
    result = calculateResult(1);
}

// ------------------------------------------------------------------ keys

int RepeatedCardsTest::keyMove(int columns, int rows, int focus, Move move)
{
    const int n = columns * rows;
    if (n <= 0) return focus;
    // With no focus yet, the first key picks a corner: top right for Left and Down, bottom left
    // for Right, bottom right for Up.
    if (focus < 0) {
        switch (move) {
        case Move::Left:
        case Move::Down: return 0;
        case Move::Right: return n - 1;
        case Move::Up: return rows - 1;
        default: return focus;
        }
    }
    const int c = focus / rows, k = focus % rows;
    switch (move) {
    case Move::Left: return c < columns - 1 ? focus + rows : focus;
    case Move::Right: return c > 0 ? focus - rows : DirectionalFocus::kToContinue;
    case Move::Up: return k > 0 ? focus - 1 : focus;
    case Move::Down: return k < rows - 1 ? focus + 1 : DirectionalFocus::kToContinue;
    default: return focus;
    }
}

void RepeatedCardsTest::focusCard(int index)
{
    focusIndex_ = index;
    focusFrame_->setVisible(true);
    // A move still under way is dropped, so quick key presses do not pull the frame towards two
    // cards at once.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(HandPointer::kMoveSeconds, cardNodes_[static_cast<size_t>(index)]->getPosition()));
}

void RepeatedCardsTest::onKeyPressed(KeyCode key, Event*)
{
    if (board_ != Board::Live || cards_.empty()) return;
    const Move move = DirectionalFocus::of(key);
    // Comes before the lock and the move, as a key used up by the continue focus must not also
    // move or press on the board.
    if (takeContinueKey(move, focusFrame_.get())) return;
    lockKeys();
    if (move == Move::Press) {
        // Nothing focused: nothing to press.
        if (focusIndex_ >= 0) manageResponse(cards_[static_cast<size_t>(focusIndex_)]);
        return;
    }
    const int next = keyMove(level_->columns, level_->rows, focusIndex_, move);
    // Tested first because it is a signal and not a card index. Staying put, or having no focus
    // after an unrelated key, moves nothing.
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(focusFrame_.get());
    else if (next >= 0 && next != focusIndex_)
        focusCard(next);
}

// ------------------------------------------------------------ the answer

Vec2 RepeatedCardsTest::cardWorldPosition(int index) const
{
    // Card positions are relative to the board panel, so the panel does the conversion. An index
    // outside the board throws, through at().
    return boardPanel_->convertToWorldSpace(cardNodes_.at(static_cast<size_t>(index))->getPosition());
}

// Turns a card's value back into what it shows, the reverse of valueRange(): a letter, the number
// itself, or a name from the pool.
std::string RepeatedCardsTest::itemOf(int index) const
{
    const int value = deal_.values.at(static_cast<size_t>(index));
    switch (member_.kind) {
    case CardKind::Letter: return std::string(1, letters_.at(static_cast<size_t>(value)));
    case CardKind::Number: return std::to_string(value);
    case CardKind::Object:
    case CardKind::Word: break;
    }
    return pool_.at(static_cast<size_t>(value));
}

std::optional<framework::Answer> RepeatedCardsTest::rightAnswer() const
{
    // Offers nothing while a board is dealt or over, or while a key lock holds input, since a tap
    // would not count then.
    if (board_ != Board::Live || !Director::current()->getEventDispatcher().isEnabled()) return {};
    // Gives the first copy not yet found. After it is tapped the card is checked, so asking again
    // leads to the next one until the board closes.
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i]->getRightOption() && !cards_[i]->getChecked())
            return framework::Answer::tap(cardWorldPosition(static_cast<int>(i)),
                                          std::max(0.0f, avaibleTime - playTime));
    return {};
}

} // namespace exercises
