/*
 * Runs a photo memory exercise as a chain of rounds over three lists of shared photo objects: the
 * deck, the table and those removed. While rounds remain, onNextIteration() books the round just
 * closed and has initElements() choose the next table, which posElements() shuffles and deals. A
 * round closes through endRound(), whether a choice, a touch, the button or the clock brings it
 * about, and that schedules the next round. The flags ending_ and hidden_ keep these exits from
 * overlapping, and the touch listener's enabled state decides when answers count. Photos pass
 * between the lists but stay children of the panel throughout.
 */
#include "exercises/executive/ExecFuncs8Test.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/executive/FacesData.h"
#include "framework/KeyFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::KeyFocus;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

using Row = ExecFuncs8Test::LevelRow;

// Columns times rows exceeds the table's maximum in every row, as 5 x 3 = 15 against 12 in the
// last. Cards fill the grid from the top left and the pile lies in the bottom right cell, so a row
// without that spare cell would deal onto the pile or below the panel.
constexpr Row kLevels[10] = {
    // table min, max, columns, rows, new min, new extra, photo scale, chances
    {2, 2, 3, 1, 1, 1, 2.0f, 1},
    {2, 3, 2, 2, 1, 1, 1.5f, 1},
    {3, 4, 3, 2, 1, 1, 1.5f, 1},
    {5, 6, 4, 2, 1, 1, 1.4f, 2},
    {6, 7, 4, 2, 1, 1, 1.4f, 2},
    {6, 8, 3, 3, 1, 2, 1.0f, 2},
    {7, 9, 4, 3, 1, 2, 1.0f, 3},
    {8, 10, 4, 3, 1, 3, 1.0f, 3},
    {9, 11, 4, 3, 1, 3, 1.0f, 3},
    {10, 12, 5, 3, 1, 3, 1.0f, 3},
};

constexpr int kIterations = 6;
constexpr float kTimeLimit = 20;
constexpr float kSelfAdministeredFactor = 100;
constexpr float kEndDelay = 2;          // taken off the round's time on every end
constexpr float kFoundFeedback = 1;     // all found: the table turns after this
constexpr float kDealStep = 0.2f;
constexpr float kDealMove = 0.3f;
// With kFoundFeedback this fills kEndDelay: 1 s of ticks and 1 s of travel back make up the 2 s
// before the next deal.
constexpr float kReturnMove = 1.0f;
constexpr float kWrongShrink = 0.75f;
constexpr float kAudio2PollDelay = 0.5f;
constexpr float kCellFill = 0.95f;
constexpr float kEdgeGap = 10;
// Shared by the move out to the table and the move back to the pile, so that stopping this tag
// before either one starts leaves no second move pulling at the same photo.
constexpr int kDealTag = 8111;
constexpr int kShrinkTag = 8112;
constexpr int kTableZ = 2;

constexpr const char* kShowContinueKey = "showContinue";
constexpr const char* kAudio2Key = "waitAudio2";
constexpr const char* kHideKey = "hideElements";
constexpr const char* kNextKey = "nextIteration";
constexpr const char* kKeyLockKey = "activateKeyListener";

bool contains(const TouchablePhoto& photo, Vec2 p)
{
    // The content size is unscaled, so the scale is applied here, without its sign because a
    // mirrored photo would otherwise have a negative width. The position is taken as the centre: a
    // photo 100 wide at scale 1.5 is hit up to 75 to either side.
    const Size s = photo.getContentSize();
    const float w = s.width * std::fabs(photo.getScaleX()), h = s.height * std::fabs(photo.getScaleY());
    const Vec2 c = photo.getPosition();
    return std::fabs(p.x - c.x) <= w / 2 && std::fabs(p.y - c.y) <= h / 2;
}

} // namespace

// Levels outside the table take the nearest row instead of reading past it: 0 gives the first row,
// 14 the tenth.
const Row& ExecFuncs8Test::levelRow(int level) { return kLevels[std::clamp(level, 1, 10) - 1]; }

// ------------------------------------------------------------------ set-up

bool ExecFuncs8Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    // The sheets have to be in the cache before loadTestData() runs, since it skips every face
    // whose picture it can't find there.
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("libraryPhotos1.plist");
    frames.addSpriteFramesWithFile("libraryPhotos2.plist");
    setPauseText(StaticMethods::getString("ExecFuncs8_Description"));
    functionId = 4;
    testId = 82;
    loadConfig();
    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs8_Instruction1"));

    const float T = titleBackground->getContentSize().height;
    panel_ = Layer::create();
    panel_->setContentSize({W - rBottomButton->getContentSize().width - 60, H - T - 60});
    panel_->setPosition(30, 30);
    addChild(panel_, 1);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    hand_ = HandPointer::create();
    hand_->setPosition(W / 2, H / 2);
    addChild(hand_, HandPointer::kZOrder);
    focus_ = -1;

    // Needs the panel's size and the level's row, so it comes after both are set.
    loadTestData();

    const Size box{W / 7, H / 4};
    chancesBox_ = ChancesBox::create(box, 90, 40, 70);
    chancesBox_->setColor(ui::kWhite);
    // Clear of the screen's edge by a little, so its rounded corners show.
    chancesBox_->setPosition(W - box.width / 2 - kEdgeGap, H - T - box.height);
    chancesBox_->setVisible(false);
    addChild(chancesBox_, 3);

    Audio::get().preloadEffect(ui::kPageSound);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    // Touches start switched off. They are opened by showContinue() in a self-administered study,
    // by waitAudio2() in the first test round and by initElements() in later ones.
    touchListener_->setEnabled(false);
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    if (deck_.empty()) {
        // Nothing to deal: the first round finds the deck empty and ends.
        scheduleOnce([this](float) { nextIteration(); }, 0, kNextKey);
        return true;
    }
    runAudio("ExecFuncs8_audio1");
    return true;
}

void ExecFuncs8Test::loadConfig()
{
    GenericTest::loadConfig();
    config_ = levelRow(testLevel);
    iterations = kIterations;
    avaibleTime = kTimeLimit;
    // A self-administered run gets 20 x 100 = 2000 s a round, so the limit hardly ever decides.
    if (getSelfAdministratedTime() == 1) avaibleTime *= kSelfAdministeredFactor;
    // The first of the six tables is only studied, so mistakes can be made in five rounds: with 3
    // chances that is 3 x 5 = 15.
    numberOfNonTargers = config_.chances * (iterations - 1);
}

void ExecFuncs8Test::loadTestData()
{
    const Size p = panel_->getContentSize();
    cell_ = Size(p.width / config_.columns, p.height / config_.rows);
    // The centre of the bottom right cell, in the panel's own coordinates.
    pile_ = Vec2(p.width - cell_.width / 2, cell_.height / 2);
    // A short screen (wider than 16:9) has low cells: the level's scale is
    // kept only while a photo fits its cell.
    photoScale_ = config_.photoScale;
    if (auto any = Director::current()->service<SpriteFrameCache>().getSpriteFrameByName("photoBG.png")) {
        // The blank photo stands in for the size of all of them. With a cell 200 wide and a photo
        // 150 wide the width allows 0.95 x 200 / 150 = 1.27, so a level scale of 1.5 drops to
        // that; the height is limited the same way. Without this frame the level's scale stays as
        // it is.
        const Size photo = any->getOriginalSize();
        if (photo.width > 0 && photo.height > 0)
            photoScale_ = std::min({photoScale_, kCellFill * cell_.width / photo.width, kCellFill * cell_.height / photo.height});
    }
    auto& frames = Director::current()->service<SpriteFrameCache>();
    const FacesData faces = FacesData::load();
    int i = 0;
    for (const FacesData::Face& face : faces.faces()) {
        // A record without its picture would deal a blank card.
        if (!frames.getSpriteFrameByName(face.photo)) {
            Log::error("Error: %s: no photo %s", FacesData::kFile, face.photo.c_str());
            continue;
        }
        auto photo = TouchablePhoto::create(face.photo, photoScale_);
        // Every four photos the pile shifts one unit to the right, which makes it look thick:
        // photos 0 to 3 lie at 0, 4 to 7 at 1. The photo keeps its offset so that hideElements()
        // can send it back to the same spot. Skipped faces don't advance i.
        const int offset = i / 4;
        photo->setPosition(pile_.x + offset, pile_.y);
        photo->setOffset(offset);
        panel_->addChild(photo);
        deck_.push_back(photo);
        ++i;
    }
    // The pile lies where the watermark would be.
    if (!deck_.empty()) {
        const Size s = deck_.front()->getContentSize() * photoScale_;
        const Vec2 corner = panel_->getPosition() + pile_ - Vec2(s.width / 2, s.height / 2);
        keepWatermarkClearOf(Rect(corner.x, corner.y, s.width + static_cast<float>(i / 4), s.height));
    }
}

// -------------------------------------------------------------- iterations

void ExecFuncs8Test::onNextIteration()
{
    // Here currentIteration still belongs to the round that has just ended. The study is number 1,
    // so its time stays out of effectiveTime and it can't produce omissions.
    if (currentIteration > 1) {
        effectiveTime += playTime;
        // Each new photo not found is one omission: 3 new and 1 found gives 2.
        for (int k = foundThisIteration_; k < newThisIteration_; ++k) {
            stopEventTemporizer("O");
            omissionFails += 1;
        }
        // Cleared at once, so that a round which can't be set up doesn't leave these counts to be
        // booked again.
        newThisIteration_ = foundThisIteration_ = 0;
    }
    if (currentIteration < iterations)
        initElements();
    else
        chancesBox_->setVisible(false);  // no table left to count for
    GenericTest::onNextIteration();
}

int ExecFuncs8Test::newPhotosAvailable() const { return static_cast<int>(deck_.size() + removed_.size()); }

// The caller must have checked newPhotosAvailable(), because one of the two lists has to hold a
// photo. The local reference is taken before the erase, so the photo outlives its place in the
// list.
Ref<TouchablePhoto> ExecFuncs8Test::drawNewPhoto()
{
    // The deck first; once it is empty, a photo taken off the table in an
    // earlier round: it was not on the last table, so it is new to the user.
    auto& from = deck_.empty() ? removed_ : deck_;
    const int k = randomIndex(static_cast<int>(from.size()));
    Ref<TouchablePhoto> photo = from[k];
    from.erase(from.begin() + k);
    return photo;
}

void ExecFuncs8Test::endForThinFile(const char* why)
{
    Log::error("Error: %s: %s; the exercise ends", FacesData::kFile, why);
    // Putting the counter at its limit makes the exercise end by the usual route. The callers
    // return straight away, so nothing is dealt.
    currentIteration = iterations;
}

void ExecFuncs8Test::initElements()
{
    hidden_ = false;
    ending_ = false;
    dealt_ = false;
    foundThisIteration_ = 0;
    focus_ = -1;
    hand_->setVisible(false);
    hideContinueFocus(nullptr);

    if (currentIteration == 0) {
        // The cast cuts off the fraction, while later rounds use lround: for a range of 5 to 6 a
        // fraction of 0.6 gives 5 here and 6 there.
        const int c = config_.tableMin + static_cast<int>(randomFraction() * (config_.tableMax - config_.tableMin));
        if (static_cast<int>(deck_.size()) < c) {
            endForThinFile(deck_.empty() ? "no faces to deal" : "too few faces for the table");
            return;
        }
        for (int k = 0; k < c; ++k) {
            const int at = randomIndex(static_cast<int>(deck_.size()));
            table_.push_back(deck_[at]);
            deck_.erase(deck_.begin() + at);
        }
        newThisIteration_ = 0;
    } else {
        pLabelInstructions->setString(StaticMethods::getString("ExecFuncs8_Instruction2"));
        const int held = static_cast<int>(table_.size());
        int n = 0, c = 0;
        // Draws again until enough photos are at hand to fill the table, which keeps the number
        // leaving from going negative. With 6 held, 1 new and a table of 8, 7 < 8 forces another
        // draw; 2 new would do, and none would leave.
        do {
            n = config_.newMin + static_cast<int>(randomFraction() * config_.newExtra);
            c = config_.tableMin + static_cast<int>(std::lround(randomFraction() * (config_.tableMax - config_.tableMin)));
        } while (held + n < c);
        // Photos removed this round are on the last table: only the deck and
        // earlier removals can be new.
        const int available = newPhotosAvailable();
        if (available == 0) {
            endForThinFile("too few faces for another round");
            return;
        }
        // Fewer new photos may also mean a smaller table. With 6 held, 2 new wanted, a table of 8
        // and only 1 available, n becomes 1 and c becomes 7.
        if (n > available) {
            n = available;
            c = std::min(c, held + n);
        }
        newThisIteration_ = n;
        numberOfTargets += n;
        // Photos leave before the new ones join, so a new photo can't be removed in the round that
        // introduces it. They wait in this separate list until drawing is over, since in removed_
        // they could be drawn straight back as new.
        std::vector<Ref<TouchablePhoto>> leaving;
        for (int k = held + n - c; k > 0; --k) {
            const int at = randomIndex(static_cast<int>(table_.size()));
            leaving.push_back(table_[at]);
            table_.erase(table_.begin() + at);
        }
        for (int k = 0; k < n; ++k) {
            Ref<TouchablePhoto> photo = drawNewPhoto();
            photo->setIsCorrect(true);
            table_.push_back(photo);
        }
        // They stay on the pile; they may come back only once the deck is out.
        for (auto& photo : leaving) {
            photo->setLocalZOrder(0);
            removed_.push_back(photo);
        }
        // The first test round is explained by a voice, and waitAudio2() opens the touches when it
        // ends. This must precede posElements(), whose showContinue() checks whether that wait is
        // still scheduled.
        if (currentIteration == 1) {
            runAudio2();
        } else {
            touchListener_->setEnabled(true);
            startEventTemporizer();
        }
        chancesLeft_ = config_.chances;
        // With a single chance the first mistake ends the round, so there is no count worth
        // showing.
        if (config_.chances > 1) {
            chancesBox_->setCount(chancesLeft_);
            chancesBox_->setVisible(true);
        }
    }
    posElements();
}

Vec2 ExecFuncs8Test::screenPointOf(const TouchablePhoto& photo) const
{
    return panel_->convertToWorldSpace(photo.getPosition());
}

void ExecFuncs8Test::posElements()
{
    const int size = static_cast<int>(table_.size());
    for (int i = 0; i < size; ++i) std::swap(table_[i], table_[randomIndex(size)]);
    const Size panel = panel_->getContentSize();
    for (int b = 0; b < size; ++b) {
        TouchablePhoto* photo = table_[b].get();
        // A photo can't be chosen while it is on its way from the pile.
        photo->setTouchable(false);
        photo->setLocalZOrder(kTableZ);
        photo->stopActionByTag(kDealTag);
        // Cards fill the rows from left to right, and y is measured from the panel's top edge
        // because it grows upwards. With 4 columns, card 5 goes to column 1 of row 1.
        const int column = b % config_.columns, row = b / config_.columns;
        const Vec2 at{cell_.width / 2 + column * cell_.width, panel.height - row * cell_.height - cell_.height / 2};
        // Each card waits for its turn, moves and only then flips, so its face isn't seen on the
        // way.
        auto deal = Sequence::create({DelayTime::create(b * kDealStep), EaseOut::create(MoveTo::create(kDealMove, at), 0.5f),
                                      CallFunc::create([this, photo] { photo->flip(photoScale_); })});
        deal->setTag(kDealTag);
        photo->runAction(deal);
    }
    // The last card sets off at (size - 1) x 0.2 s and takes 0.3 s. With 6 cards it lands at 1.3 s
    // and this runs at 1.5 s.
    scheduleOnce([this](float) { showContinue(); }, kDealMove + size * kDealStep, kShowContinueKey);
}

void ExecFuncs8Test::showContinue()
{
    // The end of the deal and the end of the voice can come in either order. This flag lets
    // waitAudio2() show the button if the voice ends last.
    dealt_ = true;
    if (getSelfAdministratedTime() == 1 && inStudy()) {
        showStartLabel();
        touchListener_->setEnabled(true);
        return;
    }
    // In the first test round the button waits for the end of the voice.
    if (!isScheduled(kAudio2Key)) setBottomButtonShown(true);
}

void ExecFuncs8Test::runAudio2()
{
    playVoice("ExecFuncs8_audio2");
    // An interval of 0 polls on every frame, after a first wait of half a second.
    schedule([this](float dt) { waitAudio2(dt); }, 0, Node::kRepeatForever, kAudio2PollDelay, kAudio2Key);
}

void ExecFuncs8Test::waitAudio2(float)
{
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    startEventTemporizer();
    // The time spent listening goes into the total and the round's clock restarts, so the user has
    // the full limit once touches open.
    totalSpentTime += playTime;
    playTime = 0;
    touchListener_->setEnabled(true);
    startEventTemporizer();
    if (dealt_) setBottomButtonShown(true);
}

// ----------------------------------------------------------------- answers

bool ExecFuncs8Test::onTouchBegan(Touch* touch, Event*)
{
    // In the study touches are on only when it is self-administered, and then one anywhere ends
    // it.
    if (inStudy()) {
        hideStartLabel();
        touchListener_->setEnabled(false);
        finishIteration();
        return true;
    }
    const Vec2 p = panel_->convertToNodeSpace(touch->getLocation());
    const auto table = table_;
    for (const auto& photo : table) {
        // A choice can end the round in the middle of this loop, and the same touch must not score
        // another photo after that.
        if (ending_) break;
        if (photo->getTouchable() && contains(*photo, p)) choose(photo.get());
    }
    return true;
}

void ExecFuncs8Test::choose(TouchablePhoto* photo)
{
    // Taken out of play first, so a photo is scored once however often it is touched.
    photo->setTouchable(false);
    if (photo->getIsCorrect()) {
        photo->showHit();
        manageResponse(true);
        stopEventTemporizer("H");
    } else {
        // The shrink starts before manageResponse() because the last wrong choice hides the table
        // in there, and hideElements() must find this action to stop it.
        auto shrink = EaseInOut::create(ScaleTo::create(0.5f, photoScale_ * kWrongShrink), 2.0f);
        shrink->setTag(kShrinkTag);
        photo->runAction(shrink);
        manageResponse(false);
        stopEventTemporizer("F");
    }
    startEventTemporizer();
}

void ExecFuncs8Test::manageResponse(bool correct)
{
    if (correct) {
        hits += 1;
        foundThisIteration_ += 1;
        launchPositiveSound();
        // Only finding every new photo leads to the praise and the short pause with the ticks. The
        // next round is still due after 2 s, so the table turns halfway through that wait.
        if (foundThisIteration_ == newThisIteration_) {
            launchPositiveVoice();
            endRound(kEndDelay);
            // The table stays a moment with its ticks before it turns.
            unschedule(kHideKey);
            scheduleOnce([this](float) { hideElements(); }, kFoundFeedback, kHideKey);
        }
        return;
    }
    fails += 1;
    launchNegativeSound();
    chancesLeft_ -= 1;
    chancesBox_->setCount(chancesLeft_);
    if (chancesLeft_ <= 0) finishIteration();
}

void ExecFuncs8Test::endRound(float nextDelay)
{
    ending_ = true;
    // The timer keeps counting during the wait for the next round, so the 2 s are taken off
    // beforehand. A round that ends at 12 s falls to 10 and is back at about 12 when
    // onNextIteration() adds it to effectiveTime.
    playTime -= kEndDelay;
    totalSpentTime += kEndDelay;
    touchListener_->setEnabled(false);
    setBottomButtonShown(false);
    scheduleOnce([this](float) { nextIteration(); }, nextDelay, kNextKey);
}

void ExecFuncs8Test::finishIteration()
{
    // Several exits lead here, and a second pass would take off the delay twice and put off the
    // next round.
    if (ending_) return;
    endRound(kEndDelay);
    hideElements();
}

void ExecFuncs8Test::menuRightBottomCallback(Node*)
{
    if (ending_ || hidden_ || !rBottomButton->isVisible()) return;
    finishIteration();
}

void ExecFuncs8Test::hideElements()
{
    setBottomButtonShown(false);
    touchListener_->setEnabled(false);
    hidden_ = true;
    // A deal or the first round's voice may still be under way: neither may
    // bring the button or the touches back over a hidden table.
    unschedule(kShowContinueKey);
    unschedule(kAudio2Key);
    hand_->setVisible(false);
    focus_ = -1;
    Audio::get().playEffect(ui::kPageSound, false, 1.0f, 0.0f, 1.0f);
    for (const auto& photo : table_) {
        // A card still being dealt would otherwise reach its cell and flip face up on a hidden
        // table.
        photo->stopActionByTag(kDealTag);
        photo->stopActionByTag(kShrinkTag);
        photo->turnFaceDown(photoScale_);
        // What was new this round is familiar in the next, where only freshly drawn photos get the
        // mark again.
        photo->setIsCorrect(false);
        auto back = EaseOut::create(MoveTo::create(kReturnMove, {pile_.x + photo->getOffset(), pile_.y}), 0.5f);
        back->setTag(kDealTag);
        photo->runAction(back);
        photo->hideHit();
    }
}

void ExecFuncs8Test::timer(float dt)
{
    // Once a round has ended nothing else may end it: its own next step is
    // already scheduled.
    if (currentIteration > 0 && avaibleTime > 0 && !hidden_ && !ending_ && playTime + dt > avaibleTime) {
        timeExpired = 1;
        endRound(kEndDelay);
        hideElements();
    }
    playTime += dt;
}

void ExecFuncs8Test::generateResults()
{
    result = std::max(0, calculateResult(1));
    // The average spreads the time of the test rounds over all choices, right and wrong: 60 s and
    // 8 choices give 7.5 s. With no choice at all, the whole time stands in and the division by
    // zero is avoided.
    averageReactionTime = hits + fails > 0 ? effectiveTime / static_cast<float>(hits + fails) : effectiveTime;
}

// -------------------------------------------------------------------- keys

void ExecFuncs8Test::activateKeyListener() { Director::current()->getEventDispatcher().setEnabled(true); }

void ExecFuncs8Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    if (inStudy() && areTouchesOn()) {
        if (KeyFocus::isEnter(key)) {
            hideStartLabel();
            touchListener_->setEnabled(false);
            finishIteration();
        }
        return;
    }
    // In a study that isn't self-administered the touches are off but the button can be open, so
    // keys have to work for either.
    const bool buttonOpen = rBottomButton->isVisible() && !ending_;
    if ((!areTouchesOn() && !buttonOpen) || !KeyFocus::isPathKey(key)) return;
    // This switches off the whole dispatcher, touches included, so a held key can't race through
    // the table. The scheduled call is what turns it on again, and keys that do nothing here have
    // already returned.
    Director::current()->getEventDispatcher().setEnabled(false);
    scheduleOnce([this](float) { activateKeyListener(); }, KeyFocus::kLockSeconds, kKeyLockKey);

    if (continueFocus->isVisible()) {
        // Enter presses the button; an arrow gives the hand back.
        const bool enter = KeyFocus::isEnter(key);
        onContinueFocusKey(key, nullptr);
        if (!enter && focus_ >= 0) focusOn(focus_);
        return;
    }
    const bool touches = areTouchesOn();
    if (KeyFocus::isEnter(key)) {
        if (touches && focus_ >= 0 && focus_ < static_cast<int>(table_.size()) && table_[focus_]->getTouchable())
            choose(table_[focus_].get());
        return;
    }
    // Enter has been dealt with above, so what is left counts as an arrow and the direction is
    // read without a check.
    const auto direction = KeyFocus::directionOf(key);
    const bool forward = KeyFocus::isForward(*direction);
    if (!touches) {
        // The study: the button is the only thing to reach.
        if (forward) showContinueFocus(nullptr);
        return;
    }
    // With nothing focused yet, a forward arrow enters at the first photo and a backward one at
    // the last.
    if (focus_ < 0) {
        if (!table_.empty()) focusOn(forward ? 0 : static_cast<int>(table_.size()) - 1);
        return;
    }
    const int before = focus_;
    switch (*direction) {
    case KeyFocus::Direction::Left: nextElementLeft(); break;
    case KeyFocus::Direction::Right: nextElementRight(); break;
    case KeyFocus::Direction::Up: nextElementUp(); break;
    case KeyFocus::Direction::Down: nextElementDown(); break;
    }
    // An unchanged focus means there was no photo further that way, so a forward arrow goes on to
    // the button.
    if (focus_ == before && forward && buttonOpen) {
        hand_->setVisible(false);
        showContinueFocus(nullptr);
    }
}

void ExecFuncs8Test::focusOn(int index)
{
    focus_ = index;
    hand_->pointAt(HandPointer::spotOn(*table_[index], *this));
}

// Picks the nearest photo that lies at all in the given direction, not just one in the same row or
// column. With 5 photos in 4 columns, Right from the lone one in the second row goes diagonally up
// to the second photo. If none lies that way the focus stays, which onKeyPressed() relies on.
void ExecFuncs8Test::moveFocus(int dx, int dy)
{
    if (focus_ < 0 || focus_ >= static_cast<int>(table_.size())) return;
    const Vec2 from = table_[focus_]->getPosition();
    int best = 10000, chosen = -1;
    for (int i = 0; i < static_cast<int>(table_.size()); ++i) {
        const Vec2 at = table_[i]->getPosition();
        const bool ahead = (dx < 0 && at.x < from.x) || (dx > 0 && at.x > from.x) || (dy > 0 && at.y > from.y) ||
                           (dy < 0 && at.y < from.y);
        if (i == focus_ || !ahead) continue;
        // Distances are cut to whole units and compared strictly, so of two equally near photos
        // the earlier one in the table wins.
        const int distance = static_cast<int>(from.distance(at));
        if (distance < best) {
            best = distance;
            chosen = i;
        }
    }
    if (chosen >= 0) focusOn(chosen);
}

void ExecFuncs8Test::nextElementLeft() { moveFocus(-1, 0); }
void ExecFuncs8Test::nextElementRight() { moveFocus(1, 0); }
void ExecFuncs8Test::nextElementUp() { moveFocus(0, 1); }
void ExecFuncs8Test::nextElementDown() { moveFocus(0, -1); }

// -------------------------------------------------------------- autoplay

std::optional<framework::Answer> ExecFuncs8Test::rightAnswer() const
{
    // While a key press has the dispatcher locked, a tap would not arrive, so no answer is
    // offered.
    if (hidden_ || ending_ || !Director::current()->getEventDispatcher().isEnabled()) return {};
    if (inStudy()) {
        // A self-administered study ends on a touch; otherwise on the button,
        // which a player presses when nothing else is due.
        if (areTouchesOn()) return framework::Answer::tap({visibleSize.width / 2, visibleSize.height / 2});
        return {};
    }
    if (!areTouchesOn()) return {};
    for (const auto& photo : table_) {
        if (!photo->getIsCorrect() || !photo->getTouchable() || photo->isHitShown()) continue;
        // Still turning: its box is narrower than the picture.
        if (photo->getNumberOfRunningActions() > 0) continue;
        return framework::Answer::tap(screenPointOf(*photo), std::max(0.0f, avaibleTime - playTime));
    }
    return {};
}

} // namespace exercises
