/*
 * Runs a multiple-choice question from the dealing of its buttons to the scheduling of the next
 * iteration, whatever is being asked. A derived class calls resetChoice, dealOptions and
 * enableChoice in that order; then a press, a key, the bottom button or the timer ends the
 * iteration. ended_ keeps these paths apart: the first to arrive sets it and the others do nothing
 * once it is set. An ending runs through showRightSolution and leaveAfterEnd, which a derived
 * class shapes, and then scheduleNext. Buttons, labels and focus frame share the slot numbers and
 * centres that slotCentre works out.
 */
#include "exercises/calculation/TimedChoiceTest.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
namespace ui = framework::ui;

namespace {

constexpr Color3B kButtonFace{95, 100, 117};
constexpr Color3B kRightTint{35, 110, 32};
constexpr Color3B kWrongTint{160, 17, 39};
constexpr float kRingScale = 1.8f, kDiscScale = 1.1f;
constexpr float kOptionFontSize = 95;
constexpr float kFaceInset = 20;
constexpr int kNextIterationTag = 4401;

// Acts on the dispatcher as a whole, not on the key listener alone, which is why rightAnswer looks
// at it too.
void setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

} // namespace

// ------------------------------------------------------------------ set-up

void TimedChoiceTest::loadTimeRing(Node* parent, Vec2 origin, Size size)
{
    timeBar_ = Layer::create();
    timeBar_->setContentSize(size);
    timeBar_->setPosition(origin);
    parent->addChild(timeBar_);
    const Vec2 centre{size.width / 2, size.height / 2};
    auto frame = Scale9Fake::create();
    frame->setContentSize(size);
    frame->setPosition(centre);
    timeBar_->addChild(frame);
    // Track, ring and disc use one sprite and are added from back to front. The disc at scale 1.1
    // covers the middle of the ring at 1.8, so the visible band is the outer 0.7 / 1.8, about 39
    // percent, of the radius.
    auto track = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    track->setColor(ringTrack_);
    track->setScale(kRingScale);
    track->setPosition(centre);
    timeBar_->addChild(track);
    auto ringSprite = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    ring_ = ProgressTimer::create(ringSprite);
    ring_->setType(ProgressTimer::Type::Radial);
    ring_->setReverseDirection(true);
    ring_->setContentSize(ringSprite->getContentSize());
    ring_->setAnchorPoint({0.5f, 0.5f});
    ring_->setColor(ui::kMoss);
    ring_->setScale(kRingScale);
    ring_->setPosition(centre);
    ring_->setPercentage(100);
    timeBar_->addChild(ring_);
    auto disc = Sprite::createWithSpriteFrameName("circuloNoBorde.png");
    disc->setColor(ui::kWhite);
    disc->setScale(kDiscScale);
    disc->setPosition(centre);
    timeBar_->addChild(disc);
}

void TimedChoiceTest::loadAnswerMenu(Node* holder)
{
    optionsHolder_ = holder;
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    // Added before the menu, so that it lies behind the buttons. The frame is as large as a cell
    // and a face is 20 smaller, which leaves a border of 10 showing round the focused button.
    holder->addChild(focusFrame_);
    answerMenu_ = Menu::create();
    // With the menu at the holder's origin, one result of slotCentre fits the buttons, which are
    // in the menu, as well as the labels and the focus frame, which are in the holder.
    answerMenu_->setPosition(0, 0);
    answerMenu_->setEnabled(false);
    holder->addChild(answerMenu_);
    focusIndex_ = -1;
}

void TimedChoiceTest::listenToKeys()
{
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// ------------------------------------------------------------ the buttons

Size TimedChoiceTest::cellSize() const
{
    const Size h = optionsHolder_->getContentSize();
    // Four buttons in a row 800 wide get 200 each. An empty list counts as one button, which
    // avoids a division by zero.
    const float k = static_cast<float>(std::max<size_t>(1, buttons_.size()));
    return axis_ == Axis::Vertical ? Size(h.width, h.height / k) : Size(h.width / k, h.height);
}

Vec2 TimedChoiceTest::slotCentre(int slot) const
{
    const Size h = optionsHolder_->getContentSize();
    const Size c = cellSize();
    // The half step leads to the middle of a cell: slot 2 in cells 200 wide is centred at 2.5 ×
    // 200 = 500. Slot 0 is the lowest or the leftmost.
    const float m = static_cast<float>(slot) + 0.5f;
    return axis_ == Axis::Vertical ? Vec2{h.width / 2, m * c.height} : Vec2{m * c.width, h.height / 2};
}

// Clearing ended_ and timeExpired arms presses and the time-out again, but the menu stays off
// until enableChoice, so a question can be prepared or dealt without being answered early.
void TimedChoiceTest::resetChoice()
{
    ended_ = false;
    timeExpired = 0;
    answerMenu_->setEnabled(false);
    answerMenu_->setVisible(false);
    focusFrame_->stopAllActions();
    focusFrame_->setVisible(false);
    focusIndex_ = -1;
    continueFocus->setVisible(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
}

void TimedChoiceTest::dealButtons(const std::vector<std::string>& slotTexts, int rightSlot)
{
    removeButtons();
    // Set after removeButtons, which puts it back to -1.
    rightSlot_ = rightSlot;
    const int count = static_cast<int>(slotTexts.size());
    // cellSize divides by the length of this vector, so it needs its final length before the first
    // cell is measured; the loop then fills the entries.
    buttons_.resize(static_cast<size_t>(count));
    const Size cell = cellSize();
    const Size faceSize{cell.width - kFaceInset, cell.height - kFaceInset};
    focusFrame_->setContentSize(cell);
    for (int m = 0; m < count; ++m) {
        // Tags differ within a question, 1 for the answer and 100 + slot for the others, so
        // labelWithTag can find the text that goes with a button.
        const int tag = m == rightSlot ? kRightTag : kWrongTag + m;
        auto face = Scale9Fake::create();
        face->setContentSize(faceSize);
        face->setColor(kButtonFace);
        face->Node::setColor(kButtonFace);  // a tint starts from the node's own colour
        face->setTag(kFaceTag);
        auto button = MenuItemSprite::create(face, face, [this](Node* b) { menuItemPressedCallback(b); });
        button->setTag(tag);
        button->setPosition(slotCentre(m));
        answerMenu_->addItem(button);
        buttons_[static_cast<size_t>(m)] = button;

        auto label = Label::createWithTTF(slotTexts[static_cast<size_t>(m)], font_, kOptionFontSize);
        label->setColor(ui::kWhite);
        label->setTag(tag);
        label->setPosition(slotCentre(m));
        fitLabelIntoRect(label, faceSize);
        // The label belongs to the holder and not to the button, so code that moves or removes a
        // button has to do the same for its label.
        optionsHolder_->addChild(label, 1);
        optionLabels_.push_back(label);
    }
}

// For options 7, 9, 4 and drawn slots 2, 0, 1 the texts become 9, 4, 7 and the right slot is 2.
// The -1 entries stand for options without a slot yet and match no drawn slot. count has to be at
// least 1, because slotOf[0] is read at the end.
void TimedChoiceTest::dealOptions(const int* options, int count, const std::function<std::string(int)>& text)
{
    std::vector<int> slotOf(static_cast<size_t>(count), -1);
    std::vector<std::string> texts(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        int slot;
        do slot = randomIndex(count);
        while (std::find(slotOf.begin(), slotOf.end(), slot) != slotOf.end());
        slotOf[static_cast<size_t>(k)] = slot;
        texts[static_cast<size_t>(slot)] = text(options[k]);
    }
    dealButtons(texts, slotOf[0]);
}

// The nodes are taken off their parents before the references are dropped, since the parents would
// otherwise go on showing them. Calling it with no buttons dealt does no harm.
void TimedChoiceTest::removeButtons()
{
    for (auto& b : buttons_)
        if (b) b->removeFromParent();
    buttons_.clear();
    for (auto& l : optionLabels_) l->removeFromParent();
    optionLabels_.clear();
    rightSlot_ = -1;
}

// Opens the question: from here on the ring runs down and a press or a skip counts. The bottom
// button is enabled as well as shown, because scheduleNext disabled it during the last feedback.
void TimedChoiceTest::enableChoice()
{
    answerMenu_->setVisible(true);
    answerMenu_->setEnabled(true);
    rBottomButton->setVisible(true);
    rBottomButton->setEnabled(true);
    pLabelNext->setVisible(true);
}

// Null for a slot out of range, including the -1 that rightSlot_ holds while no buttons are dealt,
// so callers have to test the result.
MenuItemSprite* TimedChoiceTest::buttonInSlot(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(slot)].get() : nullptr;
}

// Positions are relative to the button's parent, which therefore does the conversion. A slot
// without a button gives the zero vector.
Vec2 TimedChoiceTest::buttonWorldPosition(int slot) const
{
    const MenuItemSprite* b = buttonInSlot(slot);
    return b ? b->getParent()->convertToWorldSpace(b->getPosition()) : Vec2{};
}

Node* TimedChoiceTest::labelWithTag(int tag) const
{
    for (auto& l : optionLabels_)
        if (l->getTag() == tag) return l.get();
    return nullptr;
}

void TimedChoiceTest::tintFace(MenuItemSprite& button, Color3B c)
{
    if (Node* face = button.getChildByTag(kFaceTag)) face->runAction(TintTo::create(0.5f, c));
}

void TimedChoiceTest::setRingPercent(float percent)
{
    // Calls made before loadTimeRing has built the ring are ignored.
    if (ring_) ring_->setPercentage(percent);
}

// ---------------------------------------------------------------- answers

void TimedChoiceTest::menuItemPressedCallback(Node* sender)
{
    auto* button = dynamic_cast<MenuItemSprite*>(sender);
    if (!button || ended_ || isFinished()) return;
    // Set before the scoring, so that a second press or the timer cannot count the same question
    // again.
    ended_ = true;
    answerMenu_->setEnabled(false);
    if (button->getTag() == kRightTag) {
        Log::debug("ACIERTO");
        launchPositiveSound();
        stopEventTemporizer("H");
        ++hits;
        showRightSolution();
    } else {
        Log::debug("ERROR");
        launchNegativeSound();
        tintFace(*button, kWrongTint);
        stopEventTemporizer("F");
        ++fails;
        showRightSolution();
        moveChosenWrong(*button);
    }
    leaveAfterEnd();
    scheduleNext();
}

void TimedChoiceTest::showRightSolution()
{
    if (MenuItemSprite* right = buttonInSlot(rightSlot_)) tintFace(*right, kRightTint);
}

// Ends a question that got no answer. A time-out and a skip both count as an omission, but
// timeExpired is set for the time-out alone, and a skip sends the event only if the constructor
// asked for it.
void TimedChoiceTest::endIteration(bool timedOut)
{
    ended_ = true;
    if (timedOut) timeExpired = 1;
    answerMenu_->setEnabled(false);
    ++omissionFails;
    if (timedOut || skipRecordsOmission_) stopEventTemporizer("O");
    showRightSolution();
    leaveAfterEnd();
    scheduleNext();
}

void TimedChoiceTest::scheduleNext()
{
    // Nothing on this question acts during the feedback.
    rBottomButton->setEnabled(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    continueFocus->setVisible(false);
    focusFrame_->setVisible(false);
    // timer goes on adding time during the feedback, so the two seconds are taken off in advance:
    // an answer at 8 s drops playTime to 6, and it is back at about 8 when the next iteration
    // starts. totalSpentTime receives them instead.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    auto next = Sequence::create({DelayTime::create(kFeedbackSeconds), CallFunc::create([this] { nextIteration(); })});
    next->setTag(kNextIterationTag);
    runAction(next);
}

void TimedChoiceTest::timer(float dt)
{
    playTime += dt;
    const float time = avaibleTime;
    // The ring moves while the buttons can be pressed and stands still otherwise; 12 of 30 s gone
    // shows 60 percent. A limit of 0 or less turns off both the ring and the time-out.
    if (timeExpired == 0 && answerMenu_->isEnabled() && time > 0)
        setRingPercent(std::max(0.0f, (time - playTime) * 100.0f / time));
    // An iteration that has ended is not timed out as well.
    if (currentIteration > 0 && time > 0 && playTime > time && timeExpired == 0 && !ended_) endIteration(true);
}

void TimedChoiceTest::menuRightBottomCallback(Node*)
{
    // A disabled menu means the question is not open yet, for instance while cards are being
    // dealt, and a skip then does nothing.
    if (ended_ || !answerMenu_->isEnabled()) return;
    endIteration(false);
}

void TimedChoiceTest::finishTest() { GenericTest::finishTest(); }

void TimedChoiceTest::generateResults()
{
    numberOfTargets = iterations;
    result = std::max(0, calculateResult(0));
    // effectiveTime is shared out over the iterations, 40 s over 4 giving 10 s; with no iterations
    // it is kept undivided.
    averageReactionTime = numberOfTargets > 0 ? effectiveTime / static_cast<float>(numberOfTargets) : effectiveTime;
}

// ------------------------------------------------------------------- keys

void TimedChoiceTest::activateKeyListener(float) { setInputEnabled(true); }

void TimedChoiceTest::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || ended_ || !isMenuActive() || buttons_.empty()) return;
    const bool vertical = axis_ == Axis::Vertical;
    const bool forward = vertical ? (key == KeyCode::Up || key == KeyCode::DpadUp)
                                  : (key == KeyCode::Right || key == KeyCode::DpadRight);
    const bool backward = vertical ? (key == KeyCode::Down || key == KeyCode::DpadDown)
                                   : (key == KeyCode::Left || key == KeyCode::DpadLeft);
    // Foreign keys leave here, before the lock-out below.
    if (!forward && !backward && !framework::KeyFocus::isEnter(key)) return;

    // At most one key per lock-out, and only the exercise's own keys lock.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);

    const int last = static_cast<int>(buttons_.size()) - 1;
    // The bottom-right button lies below the lowest button of a column and
    // after the last of a row.
    const int nearButton = vertical ? 0 : last;
    const bool towardButton = vertical ? backward : forward;
    // focusIndex_ keeps its slot while the bottom button has the focus. In a row of 4, Right from
    // slot 3 leads here; Left then returns to slot 3, Enter skips the question and another Right
    // changes nothing.
    if (continueFocus->isVisible()) {
        if (framework::KeyFocus::isEnter(key)) {
            hideContinueFocus(nullptr);
            menuRightBottomCallback(rBottomButton.get());
        } else if (!towardButton) {
            hideContinueFocus(focusFrame_.get());
            moveFocus(nearButton);
        }
        return;
    }
    if (framework::KeyFocus::isEnter(key)) {
        if (focusIndex_ < 0) return;
        focusFrame_->setVisible(false);
        menuItemPressedCallback(buttons_[static_cast<size_t>(focusIndex_)].get());
        return;
    }
    // The first arrow enters from the end it points away from: forward starts at slot 0, backward
    // at the last slot.
    if (focusIndex_ < 0) {
        focusFrame_->setVisible(true);
        moveFocus(forward ? 0 : last);
        return;
    }
    // A step past the end near the bottom button hands the focus to it; a step past the other end
    // leaves the focus where it is.
    const int to = focusIndex_ + (forward ? 1 : -1);
    if (to >= 0 && to <= last)
        moveFocus(to);
    else if (towardButton && focusIndex_ == nearButton)
        showContinueFocus(focusFrame_.get());
}

void TimedChoiceTest::moveFocus(int to)
{
    // Has to be read before focusIndex_ is overwritten. The first focus appears in place, as the
    // frame may still stand where an earlier question left it; later ones slide, and stopping the
    // previous slide keeps two moves from competing for the frame.
    const bool first = focusIndex_ < 0;
    focusIndex_ = to;
    focusFrame_->stopAllActions();
    if (first)
        focusFrame_->setPosition(slotCentre(to));
    else
        focusFrame_->runAction(MoveTo::create(0.1f, slotCentre(to)));
}

std::optional<framework::Answer> TimedChoiceTest::rightAnswer() const
{
    // Nothing while the buttons are away, after the end or during a key lock-out.
    if (ended_ || !isMenuActive() || rightSlot_ < 0 || !Director::current()->getEventDispatcher().isEnabled())
        return {};
    // Passes on the time left along with the position, 30 - 12 = 18 s for instance, and 0 once the
    // limit is used up.
    return framework::Answer::tap(buttonWorldPosition(rightSlot_), std::max(0.0f, avaibleTime - playTime));
}

} // namespace exercises
