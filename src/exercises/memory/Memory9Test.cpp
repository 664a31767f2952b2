/*
 * Deals cards one at a time and, once N of them lie in the row, asks whether the newest has the
 * same shape as the one N places back. loadConfig draws the whole game beforehand; per card,
 * onNextIteration moves the row on and schedules nextCard, which opens the screen touch for a card
 * to remember or the yes/no menu for a question. An answer goes through manageResponse, a missed
 * question through omission; both call endCard, which shows the solution and schedules the
 * advance. waiting_ marks an open question and cardEnded_ its feedback, so a question is settled
 * once.
 */
#include "exercises/memory/Memory9Test.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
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

constexpr float kKeyLockSeconds = 0.1f;
constexpr float kButtonScale = 1.5f;
constexpr Size kButtonSize{230, 100};
// The buttons are 230 * 1.5 = 345 wide and their centres 380 apart, which leaves 35 between them.
constexpr float kButtonPitch = 190;  // from the middle to each button's centre
constexpr float kHandScale = -0.7f;  // turned over: the finger points down
constexpr float kTipGap = 200;       // between the cards' top and the tip
constexpr float kTipMargin = 12;     // between the tip box and the screen's edges
constexpr float kHandGap = 8;        // between the tip box and the hand's cuff
constexpr float kDeckMargin = 12;    // between the deck and the bars or the title bar
constexpr uint8_t kDisabledMenuOpacity = 100;

// Acts on the whole dispatcher, touches included.
void setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

} // namespace

Memory9Test::Memory9Test() = default;
Memory9Test::~Memory9Test() = default;

// ---------------------------------------------------------------- the draw

Memory9Test::Deal Memory9Test::drawCards(const NBackLevel& level)
{
    Deal deal;
    // One colour for the whole game, so it gives no hint about a match.
    deal.colour = randomIndex(6);
    // At most six, the size of kCardShapes; at least two, or the search for another shape below
    // would not end.
    const int shapes = std::clamp(level.shapes, 2, 6);
    for (int i = 0; i < level.cards; ++i) {
        // The first N cards have no card N places back, so they are drawn freely and ask nothing.
        if (i < level.n) {
            deal.cards.push_back({randomIndex(shapes), false});
            continue;
        }
        // isCorrect is set on the earlier card, the one asked about, not on the one being added.
        // With N = 2 and shapes 2, 0 so far, a match adds another 2 and marks card 0; the last N
        // cards are not asked about and stay false. The reference must not be used after
        // push_back, which may move the vector's storage.
        CardDraw& earlier = deal.cards[static_cast<size_t>(i - level.n)];
        if (randomFraction() < 0.5f) {
            earlier.isCorrect = true;
            deal.cards.push_back({earlier.shape, false});
        } else {
            // At least two shapes are in use, so this ends.
            int shape = randomIndex(shapes);
            while (shape == earlier.shape) shape = randomIndex(shapes);
            deal.cards.push_back({shape, false});
        }
    }
    return deal;
}

// ------------------------------------------------------------------ set-up

bool Memory9Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory9_Description"));
    functionId = 2;
    testId = 39;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // Bound to the layer itself: the menus (its children) hear a touch first
    // and keep it, so a touch on "yes", "no" or pause is only that button.
    screenListener_ = EventListenerTouchOneByOne::create();
    screenListener_->setSwallowTouches(true);
    screenListener_->onTouchBegan = [this](Touch* t, Event* e) { return onScreenTouched(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(screenListener_, this);
    // Off until a dealt card is in place; enableTouch and enableMenu turn it on.
    screenListener_->setEnabled(false);

    const float titleHeight = titleBackground->getContentSize().height;
    cardArea_ = Node::create();
    // Leaves 30 units free at the left, at the bottom and under the title bar, and as much beside
    // a column as wide as the bottom-right button.
    cardArea_->setContentSize({W - rBottomButton->getContentSize().width - 60, H - titleHeight - 60});
    cardArea_->setPosition(30, 30);
    addChild(cardArea_, 5);

    tip_ = Node::create();
    tip_->setCascadeOpacityEnabled(true);
    tip_->setVisible(false);
    cardArea_->addChild(tip_, 50);
    tipLabel_ = Label::createWithTTF(StaticMethods::getString("Memory9_Tip1"), ui::kFontSemiBold, 40);
    tipLabel_->setColor(ui::kWhite);
    tipBox_ = Scale9Fake::create();
    tipBox_->setColor(kTipAsk);
    tip_->addChild(tipBox_, 0);
    tip_->addChild(tipLabel_, 1);
    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setScale(kHandScale);
    hand_->setVisible(false);
    tip_->addChild(hand_, 2);

    // The bars first: the deck keeps clear of them.
    loadPBarHits();
    loadPBarFails();
    // Deals the deck through generateCards, which also places the tip and the hand, so those nodes
    // have to exist by now.
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("Memory9_Instruction1"));
    Audio::get().preloadEffect(ui::kPageSound);

    yes_ = makeAnswerButton("yes", kYesNormal, kYesPressed, kYesTag, [this](Node* s) { menuPushYes(s); });
    no_ = makeAnswerButton("no", kNoNormal, kNoPressed, kNoTag, [this](Node* s) { menuPushNo(s); });
    // Under the middle of the row of cards (the card area's, left of the
    // bars), so the pair stays clear of the watermark.
    const float middle = cardArea_->getPositionX() + cardArea_->getContentSize().width / 2;
    yes_->setPosition(middle - kButtonPitch, kButtonSize.height);
    no_->setPosition(middle + kButtonPitch, kButtonSize.height);
    menu_ = Menu::create({yes_, no_});
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    menu_->setEnabled(false);
    addChild(menu_, 20);
    {
        const Rect y = yes_->getBoundingBox(), n = no_->getBoundingBox();
        keepWatermarkClearOf({y.getMinX(), y.getMinY(), n.getMaxX() - y.getMinX(), n.getMaxY() - y.getMinY()});
    }

    // Otherwise hint_ stays null, hence the checks where it is used.
    if (getSelfAdministratedTime() == 1) loadSelfAdministeredInfo();

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio("Memory9_audio1");
    return true;
}

Ref<MenuItemSprite> Memory9Test::makeAnswerButton(const char* textKey, Color3B normal, Color3B pressed, int tag,
                                                  MenuItem::Callback callback)
{
    auto up = Scale9Fake::create();
    up->setContentSize(kButtonSize);
    up->setColor(normal);
    auto down = Scale9Fake::create();
    down->setContentSize(kButtonSize);
    down->setColor(pressed);
    auto button = MenuItemSprite::create(up, down, std::move(callback));
    button->setContentSize(kButtonSize);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setScale(kButtonScale);
    button->setTag(tag);
    // The menu fades its buttons with it.
    button->setCascadeOpacityEnabled(true);
    auto caption = Label::createWithTTF(StaticMethods::getString(textKey), ui::kFontBold, 70, kButtonSize,
                                        TextHAlignment::Center, TextVAlignment::Center);
    caption->setColor(ui::kWhite);
    caption->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
    button->addChild(caption, 1);
    fitLabelIntoRect(caption.get(), kButtonSize);
    return button;
}

void Memory9Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1; the table has rows for 1 to 10.
    level_ = &kNBackLevels[testLevel - 1];
    iterations = level_->cards;
    responseTime_ = kNBackResponseTime * (getSelfAdministratedTime() == 1 ? kNBackSelfAdministeredFactor : 1.0f);
    // The pause before the deal is part of the limit: 6 + 2 = 8 s at level 1, 602 s when
    // self-administered.
    avaibleTime = responseTime_ + level_->showTime;
    // Eleven cards with N = 1 ask ten questions.
    numberOfTargets = level_->cards - level_->n;
    numberOfNonTargers = 0;
    generateCards();
}

Size Memory9Test::slotSize() const
{
    // A fifth wider than the scaled card, which leaves a gap between neighbours in the row.
    return {ShapeCard::kWidth * 1.2f * level_->cardScale, ShapeCard::kHeight * 1.1f * level_->cardScale};
}

Vec2 Memory9Test::slotPosition(int i) const
{
    const Size area = cardArea_->getContentSize();
    // Slot 0, at the right, takes the newest card and slot N, at the left, the asked one. For N =
    // 2 the offsets from the middle are +1, 0 and -1 slot widths, for N = 1 +0.5 and -0.5, so the
    // N + 1 slots stay centred.
    return {area.width / 2 + slotSize().width * (static_cast<float>(level_->n) / 2 - static_cast<float>(i)),
            area.height / 2};
}

void Memory9Test::generateCards()
{
    // Cards of an earlier deal leave the scene first, so a second loadConfig does not pile up
    // decks.
    for (auto& card : cards_) card->removeFromParent();
    cards_.clear();
    dealt_ = 0;
    waiting_ = false;
    const Deal deal = drawCards(*level_);
    colour_ = deal.colour;
    const Size area = cardArea_->getContentSize();
    const Size slot = slotSize();
    // Stacked face down just off the row's right end, top right; where the
    // screen is too low for that above the bars, the deck is drawn smaller
    // between them and the title bar (a card takes its size when dealt).
    Vec2 deck{area.width + slot.width / 2 - 20, area.height - slot.height / 2};
    float deckScale = level_->cardScale;
    {
        const float barsTop = cardArea_->convertToNodeSpace({0, barsTop_}).y + kDeckMargin;
        // The card area ends 30 below the title bar, so adding 30 reaches the bar's lower edge.
        const float top = area.height + 30 - kDeckMargin;
        if (deck.y - ShapeCard::kHeight * deckScale / 2 < barsTop) {
            // Fits a card's height into the gap: a gap of four fifths of kHeight gives at most
            // scale 0.8. The deck then sits in the middle of the gap.
            deckScale = std::min(deckScale, (top - barsTop) / ShapeCard::kHeight);
            deck.y = (top + barsTop) / 2;
        }
    }
    for (size_t i = 0; i < deal.cards.size(); ++i) {
        auto card = ShapeCard::create(deal.cards[i].shape, colour_);
        card->setIsCorrect(deal.cards[i].isCorrect);
        card->setOffset(static_cast<int>(i));
        card->setScale(deckScale);
        card->setPosition(deck);
        // The first card dealt lies on top.
        cardArea_->addChild(card, 10 - static_cast<int>(std::min<size_t>(i, 10)));
        cards_.push_back(card);
    }
    // Above slot N, where the asked card lies.
    tip_->setPosition(slotPosition(level_->n).x,
                      area.height / 2 + ShapeCard::kHeight * level_->cardScale / 2 + kTipGap);
    setTip("Memory9_Tip1", kTipAsk);
    tip_->setVisible(true);
    hand_->stopAllActions();
    hand_->setVisible(false);
}

void Memory9Test::setTip(const char* key, Color3B colour)
{
    // An earlier, longer text may have left the label shrunk; the fit has to start from full size.
    tipLabel_->setScale(1);
    tipLabel_->setString(StaticMethods::getString(key));
    const float W = visibleSize.width;
    // The box is half as big again as its text; a long text is shrunk so the
    // box fits across the screen.
    fitLabelIntoRect(tipLabel_.get(), {(W - 2 * kTipMargin) / 1.5f, 80});
    const Size text{tipLabel_->getContentSize().width * tipLabel_->getScaleX(),
                    tipLabel_->getContentSize().height * tipLabel_->getScaleY()};
    const Size box{text.width * 1.5f, text.height * 1.5f};
    tipBox_->setContentSize(box);
    tipBox_->setColor(colour);

    // The hand points at the asked card; the box moves aside, never off the
    // screen, and stays under the title bar.
    const Vec2 at = cardArea_->convertToWorldSpace(tip_->getPosition());
    // A tip at x 100 with a box 300 wide would start at -50, so dx becomes 62 and the box starts
    // at 12. The fit above keeps the box within W - 24, so it cannot stick out on both sides.
    float dx = 0;
    if (at.x - box.width / 2 < kTipMargin) dx = kTipMargin - (at.x - box.width / 2);
    if (at.x + box.width / 2 > W - kTipMargin) dx = W - kTipMargin - (at.x + box.width / 2);
    const float top = visibleSize.height - titleBackground->getContentSize().height - kTipMargin;
    // Zero or negative: the box may be pushed down from the title bar, not up.
    const float dy = std::min(0.0f, top - (at.y + box.height / 2));
    tipBox_->setPosition(dx, dy);
    tipLabel_->setPosition(dx, dy);
    const float handHeight = hand_->getContentSize().height * -kHandScale;
    hand_->stopAllActions();
    // The hand follows dy but not dx, so it stays over the asked card while the box moves aside.
    // kHandScale is negative, hence the minus sign in handHeight.
    hand_->setPosition(0, dy - handHeight / 2 - box.height / 2 - kHandGap);
    // The bobbing starts afresh from the position just set. A hidden hand gets no action, so it
    // has to be shown before setTip is called.
    if (hand_->isVisible()) {
        hand_->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.3f, {0, 25}), MoveBy::create(0.3f, {0, -25})})));
    }
}

void Memory9Test::loadPBarHits() { hitsBar_ = makeBar("pBarHitsBorder.png", 0.75f); }

void Memory9Test::loadPBarFails() { failsBar_ = makeBar("pBarFailsBorder.png", 1.75f); }

Ref<ProgressTimer> Memory9Test::makeBar(const char* border, float x)
{
    const float W = visibleSize.width, H = visibleSize.height;
    framework::ScoreBar made = framework::ScoreBar::create(border);
    const Size s = made.border->getContentSize();
    // x counts bar widths from the right edge: 0.75 for the hits and 1.75 for the fails puts the
    // second one width further left.
    made.border->setPosition(W - s.width * x, (H - titleBackground->getContentSize().height) * 2 / 5);
    addChild(made.border, 6);
    // Keeps the higher top edge of the bars, in the layer's coordinates; generateCards converts it
    // to the card area's.
    barsTop_ = std::max(barsTop_, made.border->getPositionY() + s.height / 2);
    return made.bar;
}

void Memory9Test::loadSelfAdministeredInfo()
{
    hint_ = Label::createWithTTF(StaticMethods::getString("Memory9_Tip3"), ui::kFontBold, 70);
    hint_->setColor(ui::kSlate);
    fitLabelIntoRect(hint_.get(), {visibleSize.width - 2 * rBottomButton->getContentSize().width, 120});
    hint_->setPosition(visibleSize.width / 2, hint_->getContentSize().height);
    hint_->setVisible(false);
    addChild(hint_, 20);
}

// -------------------------------------------------------------- the cards

void Memory9Test::onNextIteration()
{
    // A new card: the one advance of the last card has happened.
    cardEnded_ = false;
    unschedule(kAdvanceKey);
    if (currentIteration < iterations) {
        initElements();
        screenListener_->setEnabled(false);
        if (hint_) hint_->setVisible(false);
    }
    GenericTest::onNextIteration();
}

void Memory9Test::initElements()
{
    posElements();
    scheduleOnce([this](float) { nextCard(); }, level_->showTime, kDealKey);
    // currentIteration is still the index of the coming card here, so this is the first question:
    // the buttons appear dimmed and wait for enableMenu.
    if (currentIteration == level_->n) {
        if (hint_) hint_->setVisible(false);
        setMenuShown(false);
    }
}

void Memory9Test::setMenuShown(bool enabled)
{
    // Visible either way; the argument chooses between usable at full opacity and dimmed.
    menu_->setVisible(true);
    menu_->setEnabled(enabled);
    menu_->setOpacity(enabled ? 255 : kDisabledMenuOpacity);
}

void Memory9Test::posElements()
{
    const int k = dealt_;
    if (k == 0) return;
    // The newest card is flipped again, after the flip on its deal, and the row moves one slot on.
    // With N = 2 and three cards dealt, card 2 goes to slot 1 and card 1 to slot 2, where the next
    // question finds it.
    cards_[static_cast<size_t>(k - 1)]->flip(level_->cardScale);
    for (int i = 1; i <= level_->n && k - i >= 0; ++i)
        cards_[static_cast<size_t>(k - i)]->runAction(MoveTo::create(0.5f, slotPosition(i)));
}

void Memory9Test::nextCard()
{
    if (dealt_ >= static_cast<int>(cards_.size())) return;
    // dealt_ goes up at once, so askedCard already counts from the new card.
    const int k = dealt_++;
    ShapeCard* card = cards_[static_cast<size_t>(k)].get();
    // Above the deck, whose cards use 0 to 10; a card sent away rises to 30, and the tip stays
    // over both at 50.
    card->setLocalZOrder(20);
    card->runAction(MoveTo::create(kDealSeconds, slotPosition(0)));
    card->flip(level_->cardScale);
    tipBox_->setColor(kTipAsk);
    if (k >= level_->n) {
        // The question opens when the card has finished its move. enableMenu comes before setTip
        // because it shows the hand that setTip sets in motion.
        scheduleOnce(
            [this](float) {
                enableMenu();
                waiting_ = true;
                setTip("Memory9_Tip2", kTipAsk);
            },
            kDealSeconds, kOpenKey);
    } else {
        scheduleOnce([this](float) { enableTouch(); }, kDealSeconds, kOpenKey);
    }
}

void Memory9Test::enableTouch()
{
    screenListener_->setEnabled(true);
    if (hint_) hint_->setVisible(true);
}

void Memory9Test::enableMenu()
{
    setMenuShown(true);
    startEventTemporizer();
    hand_->setVisible(true);
    // Needed during a question too: a touch beside the buttons lets the question go.
    screenListener_->setEnabled(true);
}

ShapeCard* Memory9Test::askedCard() const
{
    // With N = 2 and four cards dealt this is card 1. A negative index means that there is nothing
    // to ask about yet, and the result is null.
    const int k = dealt_ - 1 - level_->n;
    return k >= 0 && k < static_cast<int>(cards_.size()) ? cards_[static_cast<size_t>(k)].get() : nullptr;
}

void Memory9Test::showSolution()
{
    setMenuShown(false);
    if (ShapeCard* asked = askedCard()) asked->flip(level_->cardScale);
    hand_->stopAllActions();
    hand_->setVisible(false);
}

// ---------------------------------------------------------------- answers

void Memory9Test::endCard()
{
    // From here on a second answer or the time limit finds no open question.
    waiting_ = false;
    screenListener_->setEnabled(false);
    // The pause before the deal is not answering time: a question settled at 3.5 s after a pause
    // of 2 s counts 1.5 s. This has to come before the feedback is taken off playTime.
    effectiveTime += playTime - level_->showTime;
    // The feedback does not count towards the time limit.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    showSolution();
    // Keeps timer() away from the base timer during the feedback; onNextIteration clears it.
    cardEnded_ = true;
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kAdvanceKey);
}

void Memory9Test::sendCardAway(ShapeCard* card, bool toBars, float delay)
{
    if (!card) return;
    card->setLocalZOrder(30);
    Ref<FiniteTimeAction> away;
    if (toBars) {
        const Vec2 bars = cardArea_->convertToNodeSpace(
            {visibleSize.width - rBottomButton->getContentSize().width / 2, visibleSize.height / 3});
        away = EaseIn::create(JumpTo::create(0.5f, bars, -300, 1), 3);
    } else {
        away = Spawn::create({JumpTo::create(0.5f, {0, 0}, -300, 1), ScaleTo::create(0.5f, 0.5f)});
    }
    // updateBar runs at the end of the flight, so the bars move when the card has arrived,
    // although the counts changed earlier.
    card->runAction(Sequence::create({DelayTime::create(delay), away, FadeOut::create(0.1f),
                                      CallFunc::create([this] { updateBar(); })}));
}

void Memory9Test::manageResponse(bool correct)
{
    if (!waiting_) return;
    ShapeCard* asked = askedCard();
    endCard();
    if (correct) {
        launchPositiveSound();
        ++hits;
        if (asked) asked->showHit();
        sendCardAway(asked, true, 0.5f);
        stopEventTemporizer("H");
        setTip("Memory9_Hit", kTipHit);
    } else {
        launchNegativeSound();
        ++fails;
        if (asked) {
            // -10 + 20 - 10 ends where it began. Four rounds of 0.15 s take 0.6 s, the delay given
            // to sendCardAway below, so the flight starts when the shake is over; the two have to
            // change together.
            auto shake = Sequence::create({MoveBy::create(0.05f, {-10, 0}), MoveBy::create(0.05f, {20, 0}),
                                           MoveBy::create(0.05f, {-10, 0})});
            asked->runAction(Repeat::create(shake, 4));
        }
        sendCardAway(asked, true, 0.6f);
        stopEventTemporizer("F");
        setTip("Memory9_Fail", kTipFail);
    }
}

void Memory9Test::omission(bool timeOut)
{
    if (!waiting_) return;
    ShapeCard* asked = askedCard();
    endCard();
    // A touch beside the buttons is an omission as well, but no expired time.
    if (timeOut) timeExpired = 1;
    ++omissionFails;
    setTip("Memory9_Fail", kTipFail);
    stopEventTemporizer("O");
    if (asked) {
        asked->setLocalZOrder(30);
        // No updateBar at the end, since hits and fails are unchanged. The card shrinks while it
        // jumps to the card area's lower left corner.
        asked->runAction(Sequence::create({DelayTime::create(0.5f),
                                           Spawn::create({JumpTo::create(0.5f, {0, 0}, -300, 1),
                                                          ScaleTo::create(0.5f, 0.5f)}),
                                           FadeOut::create(0.1f)}));
    }
}

void Memory9Test::pulse(MenuItemSprite* button)
{
    // A pulse cut short would leave the button enlarged, so its scale is put back before the new
    // one runs from 1.5 to 1.8 and back.
    button->stopAllActions();
    button->setScale(kButtonScale);
    button->runAction(
        Sequence::create({ScaleTo::create(0.2f, kButtonScale * 1.2f), ScaleTo::create(0.2f, kButtonScale)}));
}

void Memory9Test::menuPushYes(Node*)
{
    if (!waiting_ || !menu_->isEnabled()) return;
    pulse(yes_.get());
    ShapeCard* asked = askedCard();
    // A marked asked card means that the newest one matches it, so yes is right; menuPushNo tests
    // the opposite. asked is checked for null first in both.
    manageResponse(asked && asked->getIsCorrect());
}

void Memory9Test::menuPushNo(Node*)
{
    if (!waiting_ || !menu_->isEnabled()) return;
    pulse(no_.get());
    ShapeCard* asked = askedCard();
    manageResponse(asked && !asked->getIsCorrect());
}

bool Memory9Test::onScreenTouched(Touch*, Event*)
{
    if (isFinished()) return false;
    if (waiting_) {
        // Not an answer: the question is let go.
        omission(false);
    } else {
        // Off before the advance, so a second touch cannot skip the next card.
        screenListener_->setEnabled(false);
        nextIteration();
    }
    return true;
}

void Memory9Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool menuOpen = menu_->isVisible() && menu_->isEnabled() && waiting_;
    bool handled = false;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft:
        if (menuOpen) {
            // Left answers yes and right answers no, as the buttons stand on the screen.
            menuPushYes(yes_.get());
            handled = true;
        }
        break;
    case KeyCode::Right:
    case KeyCode::DpadRight:
        if (menuOpen) {
            menuPushNo(no_.get());
            handled = true;
        }
        break;
    case KeyCode::Enter:
    case KeyCode::DpadCenter:
        // A card to remember moves on by Enter as by a touch.
        if (!waiting_ && screenListener_->isEnabled()) {
            screenListener_->setEnabled(false);
            nextIteration();
            handled = true;
        }
        break;
    default: break;
    }
    // A key that did nothing causes no lock, so the next one is heard at once.
    if (!handled || isFinished()) return;
    setInputEnabled(false);
    scheduleOnce([](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
}

void Memory9Test::updateBar()
{
    if (numberOfTargets <= 0) return;
    // Whole percents, rounded down: 7 hits out of 15 questions give 46. An omission fills neither
    // bar.
    hitsBar_->setPercentage(static_cast<float>(hits * 100 / numberOfTargets));
    failsBar_->setPercentage(static_cast<float>(fails * 100 / numberOfTargets));
}

void Memory9Test::timer(float dt)
{
    // Looks ahead by dt, so the omission is booked before the base timer can see the limit passed.
    // endCard then sets cardEnded_, and this same tick takes the branch below.
    if (waiting_ && playTime + dt > avaibleTime) omission(true);
    if (cardEnded_) {
        // The card's one advance is scheduled already.
        playTime += dt;
        return;
    }
    GenericTest::timer(dt);
}

std::optional<framework::Answer> Memory9Test::rightAnswer() const
{
    if (!waiting_ || !menu_->isEnabled() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    const ShapeCard* asked = askedCard();
    if (!asked) return {};
    const MenuItemSprite* button = asked->getIsCorrect() ? yes_.get() : no_.get();
    return framework::Answer::tap(worldCentre(button), std::max(0.0f, avaibleTime - playTime));
}

Vec2 Memory9Test::worldCentre(const Node* node)
{
    // Gives the centre for nodes anchored in their middle, as makeAnswerButton sets them up.
    // Without a parent the position is used as it is.
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// ----------------------------------------------------------------- the end

void Memory9Test::generateResults()
{
    result = std::max(0, calculateResult(1));
    // Averages over the questions, omissions included, because endCard adds their time too: 25 s
    // over ten questions give 2.5 s. Without a single answer the whole effective time stands.
    averageReactionTime =
        hits + fails != 0 && numberOfTargets > 0 ? effectiveTime / static_cast<float>(numberOfTargets) : effectiveTime;
    if (result >= 60)
        launchPositiveVoice();
    else
        launchNegativeVoice();
}

} // namespace exercises
