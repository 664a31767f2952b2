/*
 * Plays a random sequence of instrument sounds, then has the player pick the instruments in the
 * order heard, by touch or keys. onNextIteration deals a trial through initElements, which lays
 * out the board and starts the sounds; waitInstruments polls until they have ended, and
 * openAnswering then lets answers in. selectInstrumentCallback judges one pick at a time, and
 * either the last pick or launchTimeOut closes the trial and schedules the next. The flag
 * answering_ gates this: picks, the button and the time limit count only while it is set. An
 * instrument's number serves alike as its value in sequence_, its index in items_ and itemHomes_,
 * and its tag less kItemTag.
 */
#include "exercises/longterm/MemoryLT2Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Multiplies the answer time in self-administered mode, so a limit of 30 s becomes 3000 s.
constexpr float kSelfAdministeredFactor = 100;
constexpr float kStaffScale = 2.0f;
// The listening picture keeps the drawing's proportions.
constexpr float kListeningScale = 1.5f;
// Slot places in the staff's own units: the start is a distance, the step a share of a slot's
// width. Slots 100 wide stand at 100, 145, 190, so neighbours overlap.
constexpr float kSlotStart = 100, kSlotStep = 0.45f;
constexpr int kMenuZ = 4, kFocusZ = 5, kStripZ = 4, kPictureZ = 6;

} // namespace

// ---------------------------------------------------------------- set-up

bool MemoryLT2Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : {"libraryMusical.plist", "libraryAuxiliar.plist"}) frames.addSpriteFramesWithFile(atlas);
    setPauseText(StaticMethods::getString("MemoryLP2_Description"));
    functionId = 6;
    testId = 51;
    // Both times add up over all the trials and are taken off effectiveTime at the end, so they
    // are cleared here and not in initElements.
    listeningTime_ = 0;
    secondVoiceTime_ = 0;

    keyListener_ = EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
    // An outline: the pictures are drawn on nothing, a filled frame would
    // stand behind them as a block.
    focusFrame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setPosition(W / 2, H / 2);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, kFocusZ);
    focusIndex_ = -1;

    // The height under the title is split 3 to 1: with 720 left, the answers take the lower 540
    // and the staff strip the 180 above them.
    const float below = H - titleBackground->getContentSize().height;
    answerArea_ = Rect(0, 0, W, 0.75f * below);
    staffStrip_ = Node::create();
    staffStrip_->setContentSize({W, 0.25f * below});
    staffStrip_->setPosition(0, answerArea_.getMaxY());
    addChild(staffStrip_, kStripZ);
    answerMenu_ = Menu::create();
    answerMenu_->setPosition(answerArea_.origin);
    // Hiding the menu also shuts out the keys, since onKeyPressed returns while it is not visible.
    answerMenu_->setVisible(false);
    addChild(answerMenu_, kMenuZ);

    loadConfig();
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("MemoryLP2_audio1");
    pLabelInstructions->setString(StaticMethods::getString("MemoryLP2_Instruction1"));
    return true;
}

// A level outside 1 to 10 leaves the fields set below as they were, which keeps the table index in
// range. currentN_ starts at the level's length here and may grow from trial to trial.
void MemoryLT2Test::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    level_ = kInstrumentSequenceLevels[testLevel - 1];
    iterations = kTrials;
    answerTime_ = level_.answerTime * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    currentN_ = level_.length;
}

// ------------------------------------------------------------- the trials

void MemoryLT2Test::onNextIteration()
{
    // Drops a pending delayed call, so that a trial started by other means is not followed by a
    // second start.
    unschedule(kNextTrialKey);
    if (currentIteration < iterations) {
        initElements();
        answerMenu_->setVisible(false);
        pLabelInstructions->setString(StaticMethods::getString("MemoryLP2_Instruction1"));
    }
    // Adds the time of the trial just ended; on the first call there is none yet.
    if (currentIteration > 0) effectiveTime += playTime;
    GenericTest::onNextIteration();
}

// Clears the state of the last trial before dealing the next. The order matters: posElements
// builds the slots from sequence_, and playInstruments needs both the slots and a playedIndex_ of
// 0.
void MemoryLT2Test::initElements()
{
    pictureChanges_ = 0;
    playedIndex_ = 0;
    answerPosition_ = 0;
    rightCount_ = wrongCount_ = 0;
    answeredTime_ = 0;
    answering_ = false;
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    continueFocus->setVisible(false);
    setBottomButtonVisible(false);

    const int inPlay = level_.inPlay;
    sequence_.clear();
    sequence_.push_back(randomIndex(inPlay));
    // An instrument never follows itself, but may come back later.
    while (static_cast<int>(sequence_.size()) < currentN_) {
        int next;
        // Draws again while the result repeats the last sound: after 4, another 4 is rejected, but
        // 4, 2, 4 is allowed. This needs at least two instruments in play, or the loop could not
        // end.
        do next = randomIndex(inPlay);
        while (next == sequence_.back());
        sequence_.push_back(next);
    }
    // Counted at the length dealt now, before any growth, because generateResults derives the
    // omissions from this sum.
    numberOfTargets += currentN_;
    posElements();
    playInstruments();
}

void MemoryLT2Test::posElements()
{
    answerMenu_->removeAllChildren();
    items_.clear();
    itemHomes_.clear();
    staffStrip_->removeAllChildren();
    slots_.clear();

    const Size strip = staffStrip_->getContentSize();
    staff_ = Sprite::createWithSpriteFrameName("musicStaff.png");
    staff_->setScale(kStaffScale);
    staff_->setPosition(strip.width / 2, strip.height / 2);
    staffStrip_->addChild(staff_);
    // The slots are children of the staff, so they are placed by its unscaled height and enlarged
    // along with it by kStaffScale.
    const float staffHeight = staff_->getContentSize().height;
    for (int k = 0; k < currentN_; ++k) {
        auto slot = SolutionInstrument::create(k + 1, kInstruments[sequence_[k]].picture);
        slot->setTag(kSlotTag + k);
        slot->setPosition(kSlotStart + static_cast<float>(k) * kSlotStep * slot->getContentSize().width, staffHeight / 2);
        // Slots stay hidden until their sound starts, so the staff fills up as the sequence plays.
        slot->setVisible(false);
        staff_->addChild(slot);
        slots_.push_back(slot);
    }

    const float areaW = answerArea_.size.width, areaH = answerArea_.size.height;
    const int columns = level_.columns, rows = level_.rows;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Numbers run up each column from the bottom: with 3 rows, column 1 and row 2 give 5.
            // Cells past the instruments in play stay empty, and as n only rises, items_[n] is
            // instrument n.
            const int n = i * rows + j;
            if (n >= level_.inPlay) continue;
            auto picture = Sprite::createWithSpriteFrameName(kInstruments[n].picture);
            auto item = MenuItemSprite::create(picture, picture, [this](Node* s) { selectInstrumentCallback(s); });
            item->setTag(kItemTag + n);
            // Spreads the cells with equal margins: an area 800 wide with 3 columns puts them at
            // 200, 400 and 600.
            const Vec2 at{areaW / static_cast<float>(columns + 1) * static_cast<float>(i + 1),
                          areaH / static_cast<float>(rows + 1) * static_cast<float>(j + 1)};
            item->setPosition(at);
            answerMenu_->addChild(item);
            items_.push_back(item);
            // The home place is kept apart from the item, which moves while it shakes after a
            // wrong answer.
            itemHomes_.push_back(at);
        }
    // One frame size serves every item, taken from the first with 10 to spare on each side.
    if (!items_.empty()) focusFrame_->setContentSize(items_.front()->getContentSize() + Size(20, 20));
    answerMenu_->setVisible(false);
}

// dx shifts the picture sideways in half widths: 0 centres it, and 1 moves a picture 200 wide by
// 100 to the right. listenPicture_ is overwritten, so the caller must first see to the removal of
// an earlier picture.
void MemoryLT2Test::showListeningPicture(int instrument, float dx)
{
    // The host's text names the picture; without one the instrument's own frame serves.
    const char* key = kInstruments[instrument].picture;
    std::string frame = StaticMethods::getString(key);
    if (frame.empty() || !Director::current()->service<SpriteFrameCache>().getSpriteFrameByName(frame)) frame = key;
    listenPicture_ = Sprite::createWithSpriteFrameName(frame);
    listenPicture_->setScale(kListeningScale);
    const Size s = listenPicture_->getContentSize();
    listenPicture_->setPosition(answerArea_.size.width / 2 + dx * s.width / 2,
                                answerArea_.size.height / 2 + s.height / 2);
    listenPicture_->setOpacity(0);
    listenPicture_->runAction(FadeIn::create(1.0f));
    addChild(listenPicture_, kPictureZ);
}

void MemoryLT2Test::playInstruments()
{
    if (testLevel <= 2) showListeningPicture(sequence_[0], 0);
    playVoice(kInstruments[sequence_[playedIndex_]].sound);
    schedule([this](float dt) { waitInstruments(dt); }, kWaitInstrumentsKey);
    slots_.front()->setVisible(true);
}

// Runs on each update and moves on only once the voice has stopped. With two sounds, playedIndex_
// goes from 0 to 1 and the second plays; at 2 the listening ends.
void MemoryLT2Test::waitInstruments(float dt)
{
    listeningTime_ += dt;
    if (isVoicePlaying()) return;
    ++playedIndex_;
    // The picture changes at most once per trial, so in a longer sequence the second picture stays
    // up for the remaining sounds. The old one fades and removes itself, as listenPicture_ then
    // points to the new one.
    if (testLevel <= 2 && currentN_ > 1 && pictureChanges_ == 0 && playedIndex_ < currentN_) {
        ++pictureChanges_;
        if (listenPicture_) listenPicture_->runAction(Sequence::create({FadeOut::create(1.0f), RemoveSelf::create()}));
        showListeningPicture(sequence_[playedIndex_], 1);
    }
    if (playedIndex_ < currentN_) {
        playVoice(kInstruments[sequence_[playedIndex_]].sound);
        slots_[playedIndex_]->setVisible(true);
        return;
    }
    unschedule(kWaitInstrumentsKey);
    if (listenPicture_) {
        listenPicture_->removeFromParent();
        listenPicture_ = nullptr;
    }
    pLabelInstructions->setString(StaticMethods::getString("MemoryLP2_Instruction2"));
    // The spoken answering instruction is played on one trial only; the others go straight to the
    // answers.
    if (currentIteration == 1)
        runAudio2();
    else
        openAnswering();
}

void MemoryLT2Test::runAudio2()
{
    playVoice("MemoryLP2_audio2");
    schedule([this](float dt) { waitAudio2(dt); }, 0.5f, kWaitAudio2Key);
}

void MemoryLT2Test::waitAudio2(float dt)
{
    // Added before the check, so the last half-second step is counted too.
    secondVoiceTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
    openAnswering();
}

// Starts the trial's time limit and the timing of the first answer together, after all the voices,
// so that listening does not use up the player's time.
void MemoryLT2Test::openAnswering()
{
    answerMenu_->setVisible(true);
    answerMenu_->setEnabled(true);
    staffStrip_->setVisible(true);
    slots_.front()->blink();
    scheduleOnce([this](float) { launchTimeOut(); }, answerTime_, kTimeOutKey);
    startEventTemporizer();
    answeredTime_ = 0;
    answering_ = true;
    setBottomButtonVisible(true);
}

// Shared by the full answer and the time-out. Removing the time limit keeps it from firing during
// the pause; the menu is disabled but stays visible, so the last item's animation can still be
// seen.
void MemoryLT2Test::closeAnswering()
{
    answering_ = false;
    unschedule(kTimeOutKey);
    answerMenu_->setEnabled(false);
    setBottomButtonVisible(false);
    focusFrame_->setVisible(false);
    // Else the next trial's first Enter would land on the button.
    continueFocus->setVisible(false);
}

void MemoryLT2Test::selectInstrumentCallback(Node* item)
{
    if (!answering_ || !item || isFinished()) return;
    // Read before answerPosition_ moves on, since the pick is judged against the current sound.
    const int expected = sequence_[answerPosition_];
    // The slot shows the right instrument, whatever was answered.
    slots_[answerPosition_]->flip();
    ++answerPosition_;
    if (answerPosition_ < currentN_) slots_[answerPosition_]->blink();

    const int index = item->getTag() - kItemTag;
    // An item picked again in mid-animation is put back first; otherwise the relative moves of the
    // shake would start from a displaced spot and leave it there.
    if (index >= 0 && index < static_cast<int>(items_.size())) {
        item->stopAllActions();
        item->setScale(1.0f);
        item->setPosition(itemHomes_[index]);
    }
    const char* code;
    if (index == expected) {
        ++hits;
        ++rightCount_;
        launchPositiveSound();
        item->runAction(Sequence::create({ScaleTo::create(0.5f, 1.5f), ScaleTo::create(0.5f, 1.0f)}));
        code = "H";
    } else {
        ++fails;
        ++wrongCount_;
        launchNegativeSound();
        // The moves add up to zero (-15, +30, -15), so each of the four shakes ends where it
        // began.
        item->runAction(Repeat::create(Sequence::create({MoveBy::create(0.05f, {-15, 0}), MoveBy::create(0.1f, {30, 0}),
                                                         MoveBy::create(0.05f, {-15, 0})}),
                                       4));
        code = "F";
    }
    // Taken before the timer is stopped and started again for the next answer; rightAnswer needs
    // the sum to know how much time is left.
    answeredTime_ += eventResponseTime;
    stopEventTemporizer(code);
    startEventTemporizer();

    // Right and wrong picks both use up a position, so the trial ends after currentN_ picks
    // whatever their result.
    if (rightCount_ + wrongCount_ == currentN_) {
        closeAnswering();
        scheduleOnce([this](float) { nextIteration(); }, kAfterTrialSeconds, kNextTrialKey);
        // The pause before the next trial is no answering time.
        playTime -= kAfterTrialSeconds;
        totalSpentTime += kAfterTrialSeconds;
        if (wrongCount_ == 0) {
            launchPositiveVoice();
            // Only a faultless trial lengthens the next one, up to kMaxLength: 3 becomes 4, and a
            // wrong pick leaves it at 4. It must follow the comparison above, which needs the
            // length just played.
            if (level_.growing) currentN_ = std::min(currentN_ + 1, kMaxLength);
        }
    }
}

void MemoryLT2Test::launchTimeOut()
{
    // Once per trial, however it comes (the answer time or the button).
    if (!answering_) return;
    closeAnswering();
    // Stops the blinking number of the slot still waiting; the minimum keeps the index inside the
    // sequence.
    slots_[std::min(answerPosition_, currentN_ - 1)]->getNumberLabel()->stopAllActions();
    scheduleOnce([this](float) { nextIteration(); }, kAfterTrialSeconds, kNextTrialKey);
    // Logs one omission per sound left unanswered: with 5 sounds and 2 picks, three times.
    for (int p = answerPosition_; p < currentN_; ++p) stopEventTemporizer("O");
}

// Gives up the rest of the trial by the same path as the time limit. answering_ must still be set
// when launchTimeOut is called, or it would return at once.
void MemoryLT2Test::menuRightBottomCallback(Node*)
{
    if (!answering_) return;
    setBottomButtonVisible(false);
    unschedule(kTimeOutKey);
    launchTimeOut();
}

void MemoryLT2Test::setBottomButtonVisible(bool visible)
{
    rBottomButton->setVisible(visible);
    pLabelNext->setVisible(visible);
}

// Gives the item's home, not its momentary place during a shake. An index out of range throws.
Vec2 MemoryLT2Test::getItemWorldPosition(int index) const
{
    return answerMenu_->convertToWorldSpace(itemHomes_.at(index));
}

// ----------------------------------------------------------------- keys

void MemoryLT2Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// Lifts the lock set by onKeyPressed, which switches off the whole event dispatcher and so holds
// back touches as well as keys.
void MemoryLT2Test::activateKeyListener(float) { setInputEnabled(true); }

void MemoryLT2Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || !answerMenu_->isVisible() || !answerMenu_->isEnabled()) return;
    // A key used up by the continue button's focus ends here, without moving the grid focus or
    // setting the lock.
    if (onContinueFocusKey(key, focusFrame_.get())) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    moveFocus(key);
}

// Works on the same numbering as posElements, f = column * rows + row with row 0 at the bottom, so
// Left and Right step by rows and Up and Down by 1.
void MemoryLT2Test::moveFocus(KeyCode key)
{
    const int count = static_cast<int>(items_.size());
    const int rows = level_.rows, columns = level_.columns;
    if (count == 0 || rows == 0) return;
    int f = focusIndex_;
    // With no focus yet, the first arrow picks an entry corner: in 4 columns of 3 rows, Left gives
    // 9, Right or Up 0, Down 2. Enter does nothing until an item has the focus.
    if (f < 0) {
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft: f = (columns - 1) * rows; break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
        case KeyCode::Up:
        case KeyCode::DpadUp: f = 0; break;
        case KeyCode::Down:
        case KeyCode::DpadDown: f = rows - 1; break;
        default: return;
        }
        f = std::min(f, count - 1);
    } else {
        const int c = f / rows, r = f % rows;
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft:
            if (c > 0) f -= rows;
            break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
            if (c < columns - 1) {
                // The last column may be part empty: with 11 items in rows of 3, Right from 8
                // would give 11 and is held to 10.
                f = std::min(f + rows, count - 1);
            } else {
                // Past the right edge, or below the bottom row, the focus passes to the continue
                // button; focusIndex_ keeps the item it left.
                showContinueFocus(focusFrame_.get());
                return;
            }
            break;
        case KeyCode::Up:
        case KeyCode::DpadUp:
            if (r < rows - 1) f = std::min(f + 1, count - 1);
            break;
        case KeyCode::Down:
        case KeyCode::DpadDown:
            if (r > 0) {
                f -= 1;
            } else {
                showContinueFocus(focusFrame_.get());
                return;
            }
            break;
        case KeyCode::Enter:
        case KeyCode::DpadCenter: selectInstrumentCallback(items_[f].get()); return;
        default: return;
        }
    }
    focusIndex_ = f;
    showFocus();
}

void MemoryLT2Test::showFocus()
{
    if (focusIndex_ < 0 || focusIndex_ >= static_cast<int>(items_.size())) return;
    focusFrame_->setVisible(true);
    // A quick second key replaces the move under way, so two moves do not pull at the frame
    // together. The target is converted because the frame and the items have different parents.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, convertToNodeSpace(getItemWorldPosition(focusIndex_))));
}

// Gives no answer while picks are closed or input is locked. Otherwise the time left is shared
// among the picks still due: with 60 s allowed, 20 spent and 4 to go, each gets 10 s, and never
// less than 0.05 s.
std::optional<framework::Answer> MemoryLT2Test::rightAnswer() const
{
    if (!answering_ || isFinished() || !answerMenu_->isEnabled() || !Director::current()->getEventDispatcher().isEnabled())
        return {};
    const int expected = sequence_[answerPosition_];
    const float left = answerTime_ - answeredTime_ - eventResponseTime;
    const float window = std::max(0.05f, left / static_cast<float>(currentN_ - answerPosition_));
    return framework::Answer::tap(getItemWorldPosition(expected), window);
}

// ---------------------------------------------------------------- the end

int MemoryLT2Test::calculateExtraTargets() const
{
    // Sums 1 to iterations - 1, the extra sounds if each trial were one longer than the last: 5
    // trials give 0 + 1 + 2 + 3 + 4 = 10.
    int extra = 0;
    for (int i = 1; i < iterations; ++i) extra += i;
    return extra;
}

// Subtracts from effectiveTime in place, so a second call would take the listening time off twice.
void MemoryLT2Test::generateResults()
{
    // numberOfTargets already holds the sounds of every trial as played: the
    // growth of the growing levels is in it, and is not added again.
    omissionFails = numberOfTargets - hits - fails;
    effectiveTime = std::max(0.0f, effectiveTime - (secondVoiceTime_ + listeningTime_));
    const int answered = hits + fails;
    // The mean is per pick, right or wrong; omissions are not in the divisor. With no picks the
    // whole time stands, which avoids a division by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
