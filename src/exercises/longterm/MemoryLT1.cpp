/*
 * Runs a pairs game: a looping demonstration, then boards of face-down cards matched by touch or
 * keyboard. init starts the demonstration and finishTuto ends it, starting the clock and making
 * the bars. onNextIteration deals a layout and builds the board from it, or clears the controls
 * after the last one. Touches and the Enter key both flip a card and pass it to setCardTouched,
 * which keeps the first card and judges the second; touchEnabled_ is the lock while a wrong pair
 * shows. rightAnswer reads the same state to name the next card to tap.
 */
#include "exercises/longterm/MemoryLT1.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/ScoreBar.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr const char* kAtlases[] = {"libraryCountries.plist", "libraryMonument.plist", "libraryCharacters.plist",
                                    "libraryAuxiliar.plist"};
constexpr const char* kBackFrame = "card-back.png";
constexpr float kSelfAdministeredFactor = 10;
// From back to front: the focus frame, the board, the bars, the demonstration and its hand.
constexpr int kFocusZ = 3, kBoardZ = 4, kBarZ = 5, kTutorialZ = 6, kHandZ = 8;

// The demonstration: its cards at these x, at most this scale, the hand
// starting at the left; the boxes of the banner and of the explanation.
constexpr float kTutorialCardX[2] = {600, 1300};
constexpr float kTutorialCardScale = 2.0f;
constexpr float kHandStartX = 150;
constexpr float kBannerHeight = 120, kExplainHeight = 180;
// The fingertip comes to rest this far up a card from its bottom edge.
constexpr float kFingertipRise = 0.3f;

} // namespace

// ---------------------------------------------------------------- set-up

bool MemoryLT1::init()
{
    functionId = 6;
    testId = 50;
    initUICommons();
    loadConfig();
    auto& frames = Director::current()->service<SpriteFrameCache>();
    // Loaded ahead of runTutorial, which makes its sprites by frame name.
    for (const char* atlas : kAtlases) frames.addSpriteFramesWithFile(atlas);
    // Drawn once here, not again for each board.
    deckKind_ = kFlagsDeck + randomIndex(2);
    setPauseText(StaticMethods::getString("MemoryLP1_Description"));

    auto& dispatcher = Director::current()->getEventDispatcher();
    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);

    // Behind the board: the frame shows as a blue rim round the focused card.
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, kFocusZ);
    focusIndex_ = -1;
    board_ = Node::create();
    board_->setCascadeOpacityEnabled(true);
    // Transparent until onNextIteration fades it in; the cascade makes the cards fade along with
    // it.
    board_->setOpacity(0);
    addChild(board_, kBoardZ);

    tutoListener_ = EventListenerTouchOneByOne::create();
    // The touch that ends the demonstration still reaches the other listeners.
    tutoListener_->setSwallowTouches(false);
    tutoListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBeganTuto(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(tutoListener_, this);

    pLabelInstructions->setString(StaticMethods::getString("MemoryLP1_Instruction1"));
    fitLabelIntoRect(pLabelInstructions, pLabelInstructions->getDimensions());
    touchEnabled_ = true;
    tutorialRuns_ = 0;
    runTutorial();
    // Pausing stays off until finishTuto allows it.
    setPauseEnabled(false);
    return true;
}

// Derives the counts from the level: 6 columns by 4 rows make 12 pairs, and 3 iterations of them
// 36 targets.
void MemoryLT1::loadConfig()
{
    GenericTest::loadConfig();
    // Levels count from 1 and the table from 0. Outside 1 to 10 the level and the counts derived
    // from it keep the values they had.
    if (testLevel < 1 || testLevel > 10) return;
    level_ = kCardPairsLevels[testLevel - 1];
    pairs_ = level_.columns * level_.rows / 2;
    numberOfTargets = iterations * pairs_;
    // The ceiling that generateResults later puts on the fails.
    numberOfNonTargers = iterations * kMaxCountedFails;
    // Self-administered sessions get ten times the level's time, so 60 seconds become 600.
    avaibleTime = level_.avaibleTime * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
}

// ------------------------------------------------------ the demonstration

void MemoryLT1::clearTutorial()
{
    // hand_ and hitMark_ refer to nodes of this list, so they are reset along with it; mostrarHit
    // tests for that.
    for (auto& n : tutorialNodes_) n->removeFromParent();
    tutorialNodes_.clear();
    hand_ = nullptr;
    hitMark_ = nullptr;
}

// Builds one round of the demonstration from nothing and calls itself again nine seconds later,
// until finishTuto stops the layer's actions.
void MemoryLT1::runTutorial()
{
    stopAllActions();
    clearTutorial();
    tutorialRunning_ = true;
    // The product's touch-to-continue strip runs along the bottom meanwhile.
    showStartLabel();

    const Size title = titleBackground->getContentSize();
    const float centreX = titleBackground->getPositionX();
    const float titleBottom = titleBackground->getBoundingBox().getMinY();
    // Puts a node on the layer and in tutorialNodes_ as well, the list by which clearTutorial
    // finds it.
    auto add = [this](Ref<Node> n, int z) {
        addChild(n, z);
        tutorialNodes_.push_back(n);
    };

    // Top down under the title bar: the banner, the explanation, the cards;
    // the strip and the watermark keep the bottom.
    auto banner = Label::createWithTTF(StaticMethods::getString("Tutorial_Text1"), ui::kFontSemiBold, 100,
                                       Size(title.width - 300, kBannerHeight), TextHAlignment::Center,
                                       TextVAlignment::Center);
    banner->setColor(ui::kSlate);
    // The position is the banner's middle, so half its height comes off too.
    banner->setPosition(centreX, titleBottom - kMargin - kBannerHeight / 2);
    fitLabelIntoRect(banner, banner->getDimensions());
    banner->runAction(RepeatForever::create(Sequence::create({FadeOut::create(1.5f), FadeIn::create(1.5f)})));
    add(banner, kTutorialZ);

    auto explain = Label::createWithTTF(StaticMethods::getString("MemoryLP1_Tutorial_Text0"), ui::kFontSemiBold, 70,
                                        Size(title.width - 300, kExplainHeight), TextHAlignment::Center,
                                        TextVAlignment::Center);
    explain->setColor(ui::kSlate);
    explain->setPosition(centreX, banner->getPositionY() - kBannerHeight / 2 - kExplainHeight / 2);
    fitLabelIntoRect(explain, explain->getDimensions());
    add(explain, kTutorialZ);

    // The two cards below, as large as the room allows.
    const float stripTop = startLayer->getPositionY() + startLayer->getContentSize().height;
    const float bandTop = explain->getPositionY() - kExplainHeight / 2 - kMargin;
    // Whichever stands higher, the strip or the watermark, bounds the band.
    const float bandBottom = std::max(stripTop, spWaterMark->getBoundingBox().getMaxY()) + kMargin;
    const float y = (bandTop + bandBottom) / 2;
    const Size back = Sprite::createWithSpriteFrameName(kBackFrame)->getContentSize();
    // A band 500 high and a back 400 high give min(2, 1.25) = 1.25; a back without height would
    // divide by zero and takes the largest scale.
    const float scale = back.height > 0 ? std::min(kTutorialCardScale, (bandTop - bandBottom) / back.height)
                                        : kTutorialCardScale;

    hitMark_ = Sprite::createWithSpriteFrameName("hit.png");
    hitMark_->setPosition(visibleSize.width / 2, y);
    hitMark_->setScale(scale);
    // Invisible until mostrarHit fades it in at the end of the round.
    hitMark_->setOpacity(0);
    add(hitMark_, kTutorialZ);

    Card* cards[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Both cards get the same picture, since the round is to show a match.
        auto card = Card::cardWithFile(FLAGS_DECK[0], kBackFrame);
        card->setTag(kTutorialCardTags[i]);
        card->setScale(scale);
        card->setPosition(kTutorialCardX[i], y);
        cards[i] = card.get();
        add(card, kTutorialZ);
    }

    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setAnchorPoint({0.5f, 1.0f});  // the fingertip
    hand_->setPosition(kHandStartX, y);
    add(hand_, kHandZ);
    // The card's bottom edge lies half its height under y, so a rise of 0.3 leaves the fingertip
    // 0.2 of the height under the middle.
    const float rest = y - back.height * scale * (0.5f - kFingertipRise);
    // The callbacks take plain pointers: the cards and the hand that runs them leave the layer
    // together in clearTutorial.
    Card* first = cards[0];
    Card* second = cards[1];
    // The cards turn at 3 and 7 seconds and the hand is done at 8, just when the layer's sequence
    // below shows the tick. A duration changed here needs the same change in that delay.
    hand_->runAction(Sequence::create({
        MoveTo::create(2.0f, {kTutorialCardX[0], rest}), ScaleTo::create(1.0f, 0.7f),
        CallFunc::create([first] { first->flipTutorial(); }), ScaleTo::create(1.0f, 1.0f),
        MoveTo::create(2.0f, {kTutorialCardX[1], rest}), ScaleTo::create(1.0f, 0.7f),
        CallFunc::create([second] { second->flipTutorial(); }), ScaleTo::create(1.0f, 1.0f),
    }));
    // The round goes on from the layer, which outlives the nodes it replaces.
    runAction(Sequence::create({DelayTime::create(8.0f), CallFunc::create([this] { mostrarHit(); }),
                                DelayTime::create(1.0f), CallFunc::create([this] {
                                    ++tutorialRuns_;
                                    runTutorial();
                                })}));
}

void MemoryLT1::mostrarHit()
{
    if (hitMark_) hitMark_->runAction(FadeIn::create(0.5f));
}

// Takes a touch anywhere on the screen; false means this listener does not claim it.
bool MemoryLT1::onTouchBeganTuto(Touch*, Event*)
{
    if (tutorialRunning_) finishTuto();
    return false;
}

void MemoryLT1::finishTuto()
{
    // Touch and key both lead here, and a second call must not start the clock or the bars again.
    if (!tutorialRunning_) return;
    tutorialRunning_ = false;
    tutoListener_->setEnabled(false);
    // This also stops the pending next round, which would otherwise bring the demonstration back
    // during the game.
    stopAllActions();
    clearTutorial();
    hideStartLabel();
    // The clock starts only now, so time spent watching the demonstration does not count as
    // effective time.
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    loadPBarHits();
    loadPBarFails();
    runAudio("MemoryLP1_audio1");
    setPauseEnabled(true);
}

// ------------------------------------------------------------ the board

void MemoryLT1::onNextIteration()
{
    if (currentIteration < iterations) {
        // Must run before generateBoard, which makes one card for each entry of layout_.
        fillCardsArray();
        generateBoard();
        board_->runAction(FadeIn::create(0.5f));
    } else {
        // The end: nothing is offered that could no longer act.
        setBottomButtonVisible(false);
        focusFrame_->setVisible(false);
        continueFocus->setVisible(false);
    }
    GenericTest::onNextIteration();
}

// Draws n different deck entries, doubles the list and shuffles it into layout_ by drawing places
// and passing over those already struck. With ids 5, 2, 9 the list is 5 2 9 5 2 9, and the draws
// 4, 4, 0 give 2, nothing, 5.
void MemoryLT1::fillCardsArray()
{
    // The upper bound lets the next loop end: there are no more than kDeckSize different ids to
    // find.
    const int n = std::clamp(pairs_, 0, kDeckSize);
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < n) {
        const int id = randomDraw() % kDeckSize;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    std::vector<int> list = ids;
    list.insert(list.end(), ids.begin(), ids.end());
    std::vector<bool> struck(list.size(), false);
    layout_.clear();
    const int total = static_cast<int>(list.size());
    while (static_cast<int>(layout_.size()) < total) {
        const int at = randomDraw() % total;
        if (struck[at]) continue;
        struck[at] = true;
        layout_.push_back(list[at]);
    }
}

void MemoryLT1::generateBoard()
{
    board_->removeAllChildren();
    cards_.clear();
    // The old cards are gone, so a first card left open on the last board must not be paired with
    // a new one.
    firstCard_ = secondCard_ = nullptr;
    touchEnabled_ = true;
    pairsLeft_ = pairs_;
    const char* const* deck = getDeck();
    auto& dispatcher = Director::current()->getEventDispatcher();
    for (int k = 0; k < static_cast<int>(layout_.size()); ++k) {
        const int id = layout_[k];
        auto card = Card::cardWithFile(deck[id], kBackFrame);
        card->setTag(id);
        // Ends the lock of a wrong pair when its cards turn back.
        card->setOnFlip([this] { touchEnabled_ = true; });
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        Card* c = card.get();
        listener->onTouchBegan = [this, c](Touch* t, Event*) { return onCardTouched(c, t); };
        dispatcher.addEventListenerWithSceneGraphPriority(listener, card);
        board_->addChild(card);
        cards_.push_back(card);
    }
    placeCards();
    setBottomButtonVisible(true);
    boardShown_ = true;
    startEventTemporizer();
}

// Finds one scale for the whole grid, fits the focus frame to it and sets the cards in place.
// cards_ must be filled first.
void MemoryLT1::placeCards()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const int columns = level_.columns, rows = level_.rows;
    const Size back = Sprite::createWithSpriteFrameName(kBackFrame)->getContentSize();
    auto gridHeight = [&](float scale) { return static_cast<float>(rows) * back.height * scale + kCardGap * (rows - 1); };

    // As the level says: the grid's middle half a card below the screen's.
    cardScale_ = level_.cardScale;
    float h = back.height * cardScale_;
    float middle = H / 2 - h / 2;
    // A screen too low for it gets a smaller grid in the room between the
    // title bar and the bottom edge.
    const float roomTop = titleBackground->getBoundingBox().getMinY() - kMargin, roomBottom = kMargin;
    if (middle + gridHeight(cardScale_) / 2 > roomTop || middle - gridHeight(cardScale_) / 2 < roomBottom) {
        // The gaps do not scale, so they come off first. With 4 rows, a gap of 20 and 900 of room,
        // 840 is left, and a back 300 high gets at most 840 / 1200 = 0.7.
        const float room = roomTop - roomBottom - kCardGap * (rows - 1);
        if (back.height > 0) cardScale_ = std::min(cardScale_, room / (static_cast<float>(rows) * back.height));
        h = back.height * cardScale_;
        middle = (roomTop + roomBottom) / 2;
    }
    const float w = back.width * cardScale_;
    const float gridW = static_cast<float>(columns) * w + kCardGap * (columns - 1);
    const float gridH = gridHeight(cardScale_);
    // Ten units stand out on each side of the card, which is the rim that shows.
    focusFrame_->setContentSize({w + 20, h + 20});
    for (int k = 0; k < static_cast<int>(cards_.size()); ++k) {
        // The grid fills column by column, from the right and from the top: with 3 rows, card 7 is
        // in column 2, row 1. moveFocus relies on this order.
        const int column = k / rows, row = k % rows;
        Card& card = *cards_[k];
        card.setScale(cardScale_);
        card.setPosition(W / 2 + gridW / 2 - (w + kCardGap) * static_cast<float>(column) - w / 2,
                         middle + gridH / 2 - (h + kCardGap) * static_cast<float>(row) - h / 2);
    }
}

// k must be the index of a card on the board, as at() throws for any other.
Vec2 MemoryLT1::getCardWorldPosition(int k) const { return board_->convertToWorldSpace(cards_.at(k)->getPosition()); }

// This does more than hide a button: onKeyPressed ignores keys for the cards while it is hidden.
void MemoryLT1::setBottomButtonVisible(bool visible)
{
    rBottomButton->setVisible(visible);
    pLabelNext->setVisible(visible);
}

// ---------------------------------------------------------------- turns

bool MemoryLT1::canTurn(const Card& card) const { return card.isBackShowing() && !card.isFaceUp(); }

// Answers for one card's listener: true claims the touch, false leaves it to the others.
bool MemoryLT1::onCardTouched(Card* card, Touch* touch)
{
    // canTurn needs both flags of the card. One turning up is refused from the start of its turn,
    // and one turning back until its back shows.
    if (isFinished() || !touchEnabled_ || !card || !canTurn(*card)) return false;
    // In the card's own space its scale drops out, so the unscaled content size is the right
    // bound.
    const Vec2 p = card->convertToNodeSpace(touch->getLocation());
    const Size s = card->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    // flip must come first: its callback sets touchEnabled_ to true, and judging a wrong pair then
    // sets it to false. The other way round the lock would be lifted at once.
    card->flip();
    setCardTouched(card);
    return true;
}

void MemoryLT1::setCardTouched(Card* card)
{
    if (!firstCard_)
        setCardTouched01(card);
    else if (!secondCard_)
        setCardTouched02(card);
}

void MemoryLT1::setCardTouched01(Card* card) { firstCard_ = card; }

void MemoryLT1::setCardTouched02(Card* card)
{
    secondCard_ = card;
    // Own references to the pair: the members are cleared below, while the delayed turn back still
    // needs both cards.
    Ref<Card> a = firstCard_, b = secondCard_;
    if (a->getTag() == b->getTag()) {
        ++hits;
        stopEventTemporizer("H");
        hitsProgress_ += 1;
        updatePBarHits();
        // A quarter of a second is the length of a card's turn, so the sound comes when the
        // picture lies flat.
        runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] { launchPositiveSound(); })}));
        if (--pairsLeft_ == 0) {
            // Nothing is left to press while the last pair shows.
            setBottomButtonVisible(false);
            focusFrame_->setVisible(false);
            continueFocus->setVisible(false);
            runAction(Sequence::create(
                {DelayTime::create(kLastPairSeconds), CallFunc::create([this] { nextIteration(); })}));
            launchPositiveVoice();
        }
    } else {
        // Two cards never seen before cannot be remembered: no fail.
        if (!(a->isNeverSeen() && b->isNeverSeen())) {
            ++fails;
            stopEventTemporizer("F");
            failsProgress_ += 1;
            updatePBarFails();
        }
        touchEnabled_ = false;
        // Uses flip rather than the silent turn because its callback gives touches back.
        runAction(Sequence::create({DelayTime::create(level_.wrongPairDelay), CallFunc::create([a, b] {
                                        a->flip();
                                        b->flip();
                                    })}));
    }
    // Cleared after the judgement, which needs the old values. Turning unseen A and B costs
    // nothing, but A with an unseen C next time is a fail.
    a->setNeverSeen(false);
    b->setNeverSeen(false);
    firstCard_ = secondCard_ = nullptr;
    startEventTemporizer();
}

// ----------------------------------------------------------------- bars

Ref<Sprite> MemoryLT1::makeBar(const char* border, float x, Ref<ProgressTimer>& bar)
{
    // The border is returned and its timer goes out through bar, which the update methods fill.
    framework::ScoreBar made = framework::ScoreBar::create(border);
    // Half of the height left beside the title bar: 1080 less 120 gives 480.
    made.border->setPosition(x, (visibleSize.height - titleBackground->getContentSize().height) / 2);
    bar = made.bar;
    addChild(made.border, kBarZ);
    return made.border;
}

void MemoryLT1::loadPBarHits() { hitsBorder_ = makeBar("pBarHitsBorder.png", 0.1f * visibleSize.width, hitsBar_); }

void MemoryLT1::loadPBarFails() { failsBorder_ = makeBar("pBarFailsBorder.png", 0.9f * visibleSize.width, failsBar_); }

void MemoryLT1::updatePBarHits()
{
    // The bar does not exist before finishTuto. With 12 pairs, 3 matches fill it to 25 percent.
    if (hitsBar_ && pairs_ > 0) hitsBar_->setPercentage(hitsProgress_ / static_cast<float>(pairs_) * 100);
}

void MemoryLT1::updatePBarFails()
{
    // Past ten fails the bar stays full; the count goes on.
    if (failsBar_) failsBar_->setPercentage(failsProgress_ / static_cast<float>(kMaxCountedFails) * 100);
}

// ---------------------------------------------------------------- clock

void MemoryLT1::timer(float dt)
{
    GenericTest::timer(dt);
    // Adds up the ticks into the time that generateResults divides by the answers.
    effectiveTime += dt;
}

// Gives up the current board and moves on; its unmatched pairs end up as omissions in
// generateResults.
void MemoryLT1::menuRightBottomCallback(Node*)
{
    // With all targets found, setCardTouched02 has already set the move onward going.
    if (!boardShown_ || isFinished() || hits >= numberOfTargets) return;
    // Goes off before the move, so a second press does not skip another board.
    setInputEnabled(false);
    nextIteration();
}

// ----------------------------------------------------------------- keys

void MemoryLT1::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// Ends the lock-out that onKeyPressed begins. The whole dispatcher was off, so touches were held
// as well as keys.
void MemoryLT1::activateKeyListener(float) { setInputEnabled(true); }

// Offers the key first to the continue button's focus, then to the demonstration, which ends on
// it, and last to the cards.
void MemoryLT1::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    if (onContinueFocusKey(key, focusFrame_.get())) return;
    if (tutorialRunning_) {
        finishTuto();
        return;
    }
    // Hidden means that a board's last pair is showing or that the exercise is over.
    if (!rBottomButton->isVisible()) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    moveFocus(key);
}

// Follows the order of placeCards: columns run from right to left, so left adds a column's worth
// of cards and right takes it away. With 4 columns and 3 rows, card 4 leads left to 7, right to 1,
// up to 3 and down to 5.
void MemoryLT1::moveFocus(KeyCode key)
{
    const int count = static_cast<int>(cards_.size());
    const int rows = level_.rows, columns = level_.columns;
    if (count == 0 || rows == 0) return;
    int f = focusIndex_;
    // The first key enters from the side opposite to its direction. With 4 columns and 3 rows,
    // left starts at card 2 (bottom right), right and up at 11 (bottom left) and down at 9 (top
    // left).
    if (f < 0) {
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft: f = rows - 1; break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
        case KeyCode::Up:
        case KeyCode::DpadUp: f = count - 1; break;
        case KeyCode::Down:
        case KeyCode::DpadDown: f = count - rows; break;
        default: return;
        }
    } else {
        const int column = f / rows, row = f % rows;
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft:
            if (column < columns - 1) f += rows;
            break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
            // From the rightmost column, as from the bottom row, the focus goes on to the continue
            // button instead of wrapping round.
            if (column == 0) {
                showContinueFocus(focusFrame_.get());
                return;
            }
            f -= rows;
            break;
        case KeyCode::Up:
        case KeyCode::DpadUp:
            if (row > 0) f -= 1;
            break;
        case KeyCode::Down:
        case KeyCode::DpadDown:
            if (row < rows - 1) {
                f += 1;
            } else {
                showContinueFocus(focusFrame_.get());
                return;
            }
            break;
        case KeyCode::Enter:
        case KeyCode::DpadCenter: {
            Card* card = cards_[f].get();
            // The same conditions and the same order of calls as for a touch in onCardTouched.
            if (!isFinished() && touchEnabled_ && canTurn(*card)) {
                card->flip();
                setCardTouched(card);
            }
            return;
        }
        default: return;
        }
    }
    focusIndex_ = f;
    showFocus();
}

void MemoryLT1::showFocus()
{
    // The focus may be unset, or its index may have no card on the present board.
    if (focusIndex_ < 0 || focusIndex_ >= static_cast<int>(cards_.size())) return;
    focusFrame_->setVisible(true);
    // A quick second move replaces the first instead of running beside it.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, convertToNodeSpace(getCardWorldPosition(focusIndex_))));
}

// ------------------------------------------------------ the right answer

int MemoryLT1::cardToTurn() const
{
    // Chooses as a perfect memory would: complete a pair already seen, or else look at an unseen
    // card. A result of -1 means there is nothing to turn now.
    const int count = static_cast<int>(cards_.size());
    // Finds the other card with the same tag whatever its state, so callers test canTurn
    // themselves.
    auto partnerOf = [&](const Card* card) {
        for (int j = 0; j < count; ++j)
            if (cards_[j].get() != card && cards_[j]->getTag() == card->getTag()) return j;
        return -1;
    };
    // Passes over the open first card, which still counts as never seen until its pair is judged.
    auto firstWhere = [&](auto&& ok) {
        for (int k = 0; k < count; ++k)
            if (cards_[k].get() != firstCard_.get() && canTurn(*cards_[k]) && ok(*cards_[k])) return k;
        return -1;
    };
    if (!firstCard_) {
        // A pair both of whose cards have been seen.
        const int known = firstWhere([&](const Card& c) {
            const int j = partnerOf(&c);
            return !c.isNeverSeen() && j >= 0 && canTurn(*cards_[j]) && !cards_[j]->isNeverSeen();
        });
        if (known >= 0) return known;
        const int fresh = firstWhere([](const Card& c) { return c.isNeverSeen(); });
        return fresh >= 0 ? fresh : firstWhere([](const Card&) { return true; });
    }
    const int partner = partnerOf(firstCard_.get());
    // A known partner may still be turning back; -1 then means wait, not take another card.
    if (partner >= 0 && !cards_[partner]->isNeverSeen()) return canTurn(*cards_[partner]) ? partner : -1;
    // Its partner has not been seen: another card not seen, so a miss costs nothing.
    const int fresh = firstWhere([](const Card& c) { return c.isNeverSeen(); });
    return fresh >= 0 ? fresh : firstWhere([](const Card&) { return true; });
}

// Names the tap that would help now, or nothing while a tap would be refused or the board is not
// ready.
std::optional<framework::Answer> MemoryLT1::rightAnswer() const
{
    if (!boardShown_ || tutorialRunning_ || !touchEnabled_ || pairsLeft_ == 0 || isFinished()) return {};
    // Nothing while the board fades in or a key lock-out holds input.
    if (board_->getNumberOfRunningActions() > 0 || !Director::current()->getEventDispatcher().isEnabled()) return {};
    const int k = cardToTurn();
    if (k < 0) return {};
    float window = 0;
    if (avaibleTime > 0) {
        int faceDown = 0;
        for (const auto& c : cards_) faceDown += c->isFaceUp() ? 0 : 1;
        // Shares the remaining time among the cards not yet turned up, at least 0.2 seconds each:
        // 60 seconds less 12 played, over 16 cards, gives 3. The inner maximum keeps the divisor
        // from being zero.
        window = std::max(0.2f, (avaibleTime - playTime) / static_cast<float>(std::max(1, faceDown)));
    }
    return framework::Answer::tap(getCardWorldPosition(k), window);
}

// ---------------------------------------------------------------- the end

void MemoryLT1::generateResults()
{
    // Targets never matched: 36 less 30 hits leaves 6 omissions, each closed with its own "O"
    // below.
    omissionFails = numberOfTargets - hits;
    const int answered = hits + fails;
    // 90 seconds over 20 hits and 10 fails make 3 seconds each. Without an answer, the whole time
    // stands in for the mean.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    // Capped only after the mean, which needs the full count of fails, and before the result is
    // worked out.
    fails = std::min(fails, numberOfNonTargers);
    result = calculateResult(1);
}

} // namespace exercises
