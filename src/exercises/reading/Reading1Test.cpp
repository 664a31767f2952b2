/*
 * Builds the screen of the phrase exercise and turns taps and key presses into scored picks. init
 * loads the level and then the phrases that fit it; each iteration with a phrase goes through
 * initElements, which draws and shuffles the phrase, lets layOut choose one scale for grid and
 * answer line, and calls posElements to open input. A tap and the Enter key both end in
 * selectWordCallback, where step_ is the phrase position due next and rightFirst_ + withError_
 * counts the words already scored. When that sum reaches the phrase length, completePhrase stops
 * picking and schedules the next iteration. Arrow keys move focusIndex_ and focusPoint_ over the
 * same items_.
 */
#include "exercises/reading/Reading1Test.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Finds the text inside a button. The button's own tag is a different thing: it holds the word's
// position in the phrase.
constexpr int kLabelTag = 1;
// Totals for both sides together: a text 100 wide gets a button 120 wide, 10 free at each end. The
// padding stays the same at every word scale.
constexpr float kPadX = 20, kPadY = 10;
// Between the grid and what is below (the bottom-right button) and above it
// (the answer panel).
constexpr float kGridClearance = 10;
// Where the answer line starts, as a share of the height under the title bar
// (0.75 H on a 16:9 screen).
constexpr float kAnswerLineStart = 0.84375f;
// Ends of the answer line as shares of the screen width: on a screen 1920 wide it runs from 288 to
// 1536.
constexpr float kAnswerLeft = 0.15f, kAnswerRight = 0.8f;

} // namespace

// ---------------------------------------------------------------- set-up

bool Reading1Test::init()
{
    functionId = 5;
    testId = 11;
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Reading1_Description"));

    // The order matters: loadTestData reads level_, which loadConfig sets.
    loadConfig();
    loadTestData();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // Back on with the words (and at the end of the entrance cross-fade).
    setInputEnabled(false);

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, 4);
    // -1 means that no word has the key focus; the first arrow key then chooses a starting word.
    focusIndex_ = -1;

    answerPanel_ = Scale9Fake::create();
    // Centred at 0.75 with a half height of 0.2, the panel covers 0.55 to 0.95 of the height under
    // the title bar, so the first answer line starts inside it.
    answerPanel_->setContentSize({0.8f * W, 0.4f * (H - T)});
    answerPanel_->setPosition(W / 2, 0.75f * (H - T));
    addChild(answerPanel_, 3);

    wordMenu_ = Menu::create();
    // With the menu at the origin, the position of an item can be given unchanged to focusFrame_,
    // as highlightItem does.
    wordMenu_->setPosition(0, 0);
    wordMenu_->setVisible(false);
    wordMenu_->setEnabled(false);
    addChild(wordMenu_, 5);

    pLabelInstructions->setString(StaticMethods::getString("Reading1_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    if (phrases_.empty()) {
        // Nothing to build: over at once (the opening call finds no phrase).
        Log::warning("Reading1Test: %s has no phrase of %d words that fits a grid of %d; the exercise ends",
                     kPhraseFile, level_ ? level_->words : 0, level_ ? level_->columns * level_->rows : 0);
        // The zero delay leaves both calls to the scheduler instead of making them inside init.
        // The first opens an iteration without words, the second closes it.
        scheduleOnce(
            [this](float) {
                nextIteration();
                nextIteration();
            },
            0.0f, kNoContentKey);
        return true;
    }
    runAudio("Reading1_audio1");
    return true;
}

void Reading1Test::loadConfig()
{
    GenericTest::loadConfig();
    // Outside 1 to 10 level_ stays null; loadTestData then leaves phrases_ empty, and that makes
    // init end the exercise.
    if (testLevel < 1 || testLevel > 10) return;
    level_ = &kPhraseLevels[testLevel - 1];
    avaibleTime = level_->avaibleTime * (getSelfAdministratedTime() == 1 ? kPhraseSelfAdministeredFactor : 1.0f);
}

void Reading1Test::loadTestData()
{
    phrases_.clear();
    if (!level_) return;
    const framework::Catalogue file = framework::Catalogue::load(kPhraseFile);
    // The file groups its phrase keys under the number of words written as text, so a level of 5
    // words reads the list "5".
    const framework::Catalogue::Category* list = file.find(std::to_string(level_->words));
    if (!list) return;
    const size_t cells = static_cast<size_t>(level_->columns * level_->rows);
    for (const std::string& key : list->names) {
        // Counts the words of the text itself, whatever list the key stands in. posElements gives
        // each word a cell of its own, so a phrase with more words than cells would run past the
        // last column.
        const size_t words = splitPhrasse(StaticMethods::getString(key)).size();
        if (words == 0) {
            Log::warning("Reading1Test: phrase %s has no text; skipped", key.c_str());
        } else if (words > cells) {
            Log::warning("Reading1Test: phrase %s has %d words, more than the %d cells of the grid; skipped",
                         key.c_str(), static_cast<int>(words), static_cast<int>(cells));
        } else {
            phrases_.push_back(key);
        }
    }
}

std::vector<std::string> Reading1Test::splitPhrasse(const std::string& text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        // With no blank left, find returns npos and min turns it into the text length; at then
        // becomes size + 1 and the loop ends. In "a  b" the ends found are 1, 2 and 4: the second
        // equals at and adds nothing, which leaves "a" and "b".
        const size_t end = std::min(text.find(' ', at), text.size());
        // Two blanks in a row make no empty word.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// ------------------------------------------------------------ iterations

void Reading1Test::onNextIteration()
{
    // Adds the time of the iteration that is ending; the opening call has currentIteration 0 and
    // nothing to add. Both tests read currentIteration before the base class has its turn.
    if (currentIteration > 0) effectiveTime += playTime;
    if (currentIteration < iterations && !phrases_.empty()) initElements();
    GenericTest::onNextIteration();
}

void Reading1Test::initElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    wordMenu_->removeAllChildren();
    items_.clear();
    words_.clear();
    order_.clear();
    // These counters belong to one phrase. hits, fails and numberOfTargets are not reset here,
    // because they add up over the whole exercise.
    step_ = rightFirst_ = withError_ = 0;
    firstTry_ = true;
    completed_ = false;

    phraseKey_ = phrases_[static_cast<size_t>(randomIndex(static_cast<int>(phrases_.size())))];
    words_ = splitPhrasse(StaticMethods::getString(phraseKey_));
    const int n = static_cast<int>(words_.size());
    // Counted as soon as the phrase is drawn, so words the user never reaches still turn up as
    // omissions in generateResults.
    numberOfTargets += n;

    // A permutation drawn entry by entry, each drawn again until it is new.
    while (static_cast<int>(order_.size()) < n) {
        const int k = randomIndex(n);
        if (std::find(order_.begin(), order_.end(), k) == order_.end()) order_.push_back(k);
    }

    for (int k = 0; k < n; ++k) {
        auto label = Label::createWithTTF(words_[static_cast<size_t>(order_[static_cast<size_t>(k)])],
                                          ui::kFontSemiBold, kFontSize);
        label->setColor(ui::kWhite);
        label->setTag(kLabelTag);
        auto background = Scale9Fake::create();
        background->setColor(ui::kSlate);
        auto item = MenuItemSprite::create(background, background, [this](Node* s) { selectWordCallback(s); });
        item->addChild(label, 1);
        // The tag is the word's place in the phrase, not in the grid. With order_ {2, 0, 1}, cell
        // 0 carries tag 2 and shows the third word; wordOf goes back from tag to text.
        item->setTag(order_[static_cast<size_t>(k)]);
        wordMenu_->addItem(item);
        items_.push_back(item);
    }
    // Must come before posElements, which places the items with the gridBottom_ and rowPitch_
    // computed here, and before any pick, which uses lineStep_.
    layOut();
    nextPoint_ = {kAnswerLeft * W, kAnswerLineStart * (H - titleBackground->getContentSize().height)};

    wordMenu_->setVisible(false);
    wordMenu_->setEnabled(false);
    posElements();
    // completePhrase and menuRightBottomCallback hide the button and its label, so each new phrase
    // has to bring them back.
    rBottomButton->setVisible(true);
    rBottomButton->setEnabled(true);
    pLabelNext->setVisible(true);
}

void Reading1Test::layOut()
{
    const float W = visibleSize.width;
    const float T = titleBackground->getContentSize().height;
    const Size panel = answerPanel_->getContentSize();
    const float panelBottom = answerPanel_->getPositionY() - panel.height / 2;
    const Rect button = rBottomButton->getBoundingBox();

    float widest = 0, tallest = 0;
    for (auto& item : items_) {
        const Size s = item->getChildByTag(kLabelTag)->getContentSize();
        widest = std::max(widest, s.width + kPadX);
        tallest = std::max(tallest, s.height + kPadY);
    }
    // With nothing to measure, the divisions by widest and tallest below must not be reached.
    if (widest <= 0 || tallest <= 0) return;

    // The rows share the band between the bottom-right button and the answer
    // panel, row 0 lowest; columns spread evenly across the screen.
    const int columns = level_->columns, rows = level_->rows;
    gridBottom_ = button.getMaxY() + kGridClearance;
    rowPitch_ = (panelBottom - kGridClearance - gridBottom_) / static_cast<float>(rows);
    // Dividing by columns + 1 leaves a free strip at both screen edges. On a screen 1920 wide with
    // 3 columns the pitch is 480 and cellWidth 460, so a widest button of 575 limits the scale to
    // 0.8.
    const float cellWidth = W / static_cast<float>(columns + 1) - kFocusMargin;
    float scale = std::min({1.0f, cellWidth / widest, (rowPitch_ - kFocusMargin) / tallest});

    // The whole phrase must fit the answer panel once built.
    auto fitsPanel = [&](float s) {
        // Follows the same start, wrap test and line step as calculateWordPos; a change to one
        // needs the same change in the other. The final test takes the lower edge of the last
        // line, half a button below its centre, and compares it with the bottom of the panel.
        float x = kAnswerLeft * W, y = kAnswerLineStart * (visibleSize.height - T);
        for (auto& item : items_) {
            const float w = item->getChildByTag(kLabelTag)->getContentSize().width * s + kPadX;
            if (x + w > kAnswerRight * W) {
                x = kAnswerLeft * W;
                y -= kLineStep * s;
            }
            x += w;
        }
        return y - (tallest - kPadY) * s / 2 - kPadY / 2 >= panelBottom;
    };
    while (scale > 0.3f && !fitsPanel(scale)) scale *= 0.95f;
    // The loop above tries 1, 0.95, 0.9025 and so on, and its 0.3 bound ends it even for a phrase
    // that never fits. On a very low screen the row pitch can make the scale negative, hence the
    // floor of 0.
    wordScale_ = std::max(0.0f, scale);
    lineStep_ = kLineStep * wordScale_;

    for (auto& item : items_) {
        Node* label = item->getChildByTag(kLabelTag);
        // The scale goes on the label, and the button is resized around it. The item's own scale
        // stays free for the focus effect: onKeyPressed sets it back to 1, which would wipe out a
        // word scale kept there.
        label->setScale(wordScale_);
        const Size text = label->getContentSize();
        const Size face(text.width * wordScale_ + kPadX, text.height * wordScale_ + kPadY);
        static_cast<Scale9Fake*>(item->getNormalImage())->setContentSize(face);
        item->setContentSize(face);
        label->setPosition(face.width / 2, face.height / 2);
    }
}

Vec2 Reading1Test::calculateFocusPos(int column, int row) const
{
    const float W = visibleSize.width;
    // Gives the centre of a cell. With W 1920, 3 columns, gridBottom_ 200 and rowPitch_ 150,
    // column 0 of row 1 lies at x 480 and y 425.
    return {W / static_cast<float>(level_->columns + 1) * static_cast<float>(column + 1),
            gridBottom_ + rowPitch_ * (static_cast<float>(row) + 0.5f)};
}

void Reading1Test::posElements()
{
    const int rows = level_->rows;
    for (size_t k = 0; k < items_.size(); ++k) {
        // Fills the grid column by column from the bottom up: with 3 rows, item 4 goes to column
        // 1, row 1.
        const int column = static_cast<int>(k) / rows, row = static_cast<int>(k) % rows;
        items_[k]->setPosition(calculateFocusPos(column, row));
    }
    wordMenu_->setVisible(true);
    wordMenu_->setEnabled(true);
    setInputEnabled(true);
    startEventTemporizer();
}

Vec2 Reading1Test::calculateWordPos(float width)
{
    const float W = visibleSize.width;
    Vec2 centre;
    // nextPoint_ is the left edge of the next word at the height of the line's centre, while the
    // result is the word's centre. With W 1920, a word 200 wide at x 1400 would end at 1600, past
    // 1536, so it wraps: its centre is x 388 one line lower, and nextPoint_.x becomes 488. Each
    // call moves the line on, so call it once per placed word.
    if (nextPoint_.x + width <= kAnswerRight * W)
        centre = {nextPoint_.x + width / 2, nextPoint_.y};
    else
        centre = {kAnswerLeft * W + width / 2, nextPoint_.y - lineStep_};
    nextPoint_ = {centre.x + width / 2, centre.y};
    return centre;
}

// ------------------------------------------------------------- picking

bool Reading1Test::isPicking() const
{
    // Code that reads words_[step_] relies on this test. step_ reaches the phrase length only once
    // every word has been scored, and by then completed_ is set, so the index stays in range while
    // this is true.
    return !isFinished() && !completed_ && wordMenu_ && wordMenu_->isVisible() && wordMenu_->isEnabled();
}

const std::string& Reading1Test::wordOf(const Node* item) const
{
    // Static, so the returned reference stays valid for a null item or a tag outside the phrase.
    static const std::string none;
    const int position = item ? item->getTag() : -1;
    return position >= 0 && position < static_cast<int>(words_.size()) ? words_[static_cast<size_t>(position)] : none;
}

void Reading1Test::selectWordCallback(Node* sender)
{
    auto* item = dynamic_cast<MenuItemSprite*>(sender);
    // Placed words stay in the menu as disabled items, and this check keeps them from being picked
    // again.
    if (!isPicking() || !item || !item->isEnabled()) return;
    // A repeated word ("the", "la") is right on either of its buttons.
    if (wordOf(item) == words_[static_cast<size_t>(step_)]) {
        stopEventTemporizer("H");
        Log::debug("ACIERTO");
        launchPositiveSound();
        // Disabled before getCloserItem runs below, since that search passes over disabled items.
        item->setEnabled(false);
        // Only a first try earns the hit and the colour. A word found after an error still flies
        // to the answer line, but its error has already been counted.
        if (firstTry_) {
            auto* face = static_cast<Scale9Fake*>(item->getNormalImage());
            for (int i = 0; i < 9; ++i) face->piece(i)->runAction(TintTo::create(1.0f, ui::kMoss));
            ++hits;
            ++rightFirst_;
        }
        ++step_;
        firstTry_ = true;
        const Vec2 to = calculateWordPos(item->getContentSize().width * item->getScaleX());
        item->runAction(EaseInOut::create(MoveTo::create(2.0f / 3.0f, to), 2.0f));
        if (focusIndex_ >= 0) {
            // The search measures from focusPoint_, which still holds the last highlighted place,
            // so the flight of the picked word does not disturb it. -1 means no other word is
            // left.
            focusIndex_ = getCloserItem();
            if (focusIndex_ < 0)
                focusFrame_->setVisible(false);
            else
                highlightItem();
        }
    } else {
        Log::debug("ERROR");
        launchNegativeSound();
        stopEventTemporizer("F");
        // Further wrong picks for the same word change no counter.
        if (firstTry_) {
            ++fails;
            ++withError_;
            firstTry_ = false;
        }
    }
    // Counts words with a first pick, not words placed. With 4 right and the fifth picked wrong, 4
    // + 1 = 5 ends the phrase although step_ is still 4.
    if (rightFirst_ + withError_ == static_cast<int>(words_.size())) completePhrase();
    startEventTemporizer();
}

void Reading1Test::completePhrase()
{
    // Once: a later pick (a wrong last pick leaves its word on the grid) must
    // not close the phrase again.
    completed_ = true;
    wordMenu_->setEnabled(false);
    // onNextIteration adds playTime to effectiveTime, so taking the pause off here keeps those 2
    // seconds out of the average reaction time.
    playTime -= kCompletionPause;
    totalSpentTime += kCompletionPause;
    scheduleOnce([this](float) { nextIteration(); }, kCompletionPause, kCompletionKey);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    focusFrame_->setVisible(false);
    // A tie counts as the lower result: 2 right and 2 with an error get the negative voice.
    if (withError_ < rightFirst_)
        launchPositiveVoice();
    else
        launchNegativeVoice();
}

void Reading1Test::menuRightBottomCallback(Node*)
{
    if (!isPicking()) return;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    // Makes isPicking false, so no further pick counts for the phrase being left.
    wordMenu_->setEnabled(false);
    nextIteration();
}

std::optional<framework::Answer> Reading1Test::rightAnswer() const
{
    // No answer while input is locked, since a tap would not be delivered then.
    if (!isPicking() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    const std::string& due = words_[static_cast<size_t>(step_)];
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k]->isEnabled() && wordOf(items_[k].get()) == due)
            return framework::Answer::tap(getItemWorldPosition(static_cast<int>(k)));
    return {};
}

Vec2 Reading1Test::getItemWorldPosition(int index) const
{
    // at() throws std::out_of_range for an index without an item.
    return wordMenu_->convertToWorldSpace(items_.at(static_cast<size_t>(index))->getPosition());
}

// ---------------------------------------------------------------- keys

template <class Wanted>
int Reading1Test::nearest(Wanted wanted, int none) const
{
    // The running best is kept as a whole number, so of two items at nearly
    // the same distance the first in menu order wins.
    int best = 10000, found = none;
    for (size_t k = 0; k < items_.size(); ++k) {
        const MenuItemSprite& item = *items_[k];
        if (!item.isEnabled() || !wanted(static_cast<int>(k), item.getPosition())) continue;
        const float d = item.getPosition().distance(focusPoint_);
        // After a distance of 150.7 best holds 150, so a later item at 150.2 does not replace the
        // first. Items 10000 or more away are never found.
        if (d < static_cast<float>(best)) {
            best = static_cast<int>(d);
            found = static_cast<int>(k);
        }
    }
    return found;
}

int Reading1Test::getCloserItem() const
{
    return nearest([this](int k, Vec2) { return k != focusIndex_; }, -1);
}

int Reading1Test::nextElementLeft() const
{
    // Takes the nearest word by straight distance among those strictly further left, so the row
    // may change when the same row has none. Words of the same column have an equal x and drop
    // out. Without a candidate the current index comes back, and callers read that as no move.
    return nearest([this](int, Vec2 p) { return p.x < focusPoint_.x; }, focusIndex_);
}

int Reading1Test::nextElementRight() const
{
    return nearest([this](int, Vec2 p) { return p.x > focusPoint_.x; }, focusIndex_);
}

int Reading1Test::nextElementUp() const
{
    // Up means a larger y, since row 0 is the lowest.
    return nearest([this](int, Vec2 p) { return p.y > focusPoint_.y; }, focusIndex_);
}

int Reading1Test::nextElementDown() const
{
    return nearest([this](int, Vec2 p) { return p.y < focusPoint_.y; }, focusIndex_);
}

int Reading1Test::firstItemLeft() const
{
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k]->isEnabled()) return static_cast<int>(k);
    return -1;
}

int Reading1Test::lastItemLeft() const
{
    // Tests k before lowering it, because an unsigned index cannot go below 0; an empty list falls
    // through to -1.
    for (size_t k = items_.size(); k-- > 0;)
        if (items_[k]->isEnabled()) return static_cast<int>(k);
    return -1;
}

void Reading1Test::highlightItem()
{
    if (continueFocus->isVisible() || !focusFrame_->isVisible() || focusIndex_ < 0) return;
    MenuItemSprite& item = *items_[static_cast<size_t>(focusIndex_)];
    item.stopAllActions();
    item.runAction(ScaleTo::create(0.1f, 0.9f));
    focusFrame_->setContentSize(item.getContentSize() + Size(kFocusMargin, kFocusMargin));
    // Set at once, while the frame needs 0.1 seconds to slide there, so the next search starts
    // from the word and not from a frame in motion.
    focusPoint_ = item.getPosition();
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, focusPoint_));
}

void Reading1Test::showFocusOn(int index)
{
    // Accepts the -1 of firstItemLeft and lastItemLeft and leaves the focus as it was. focusPoint_
    // is set only by the highlightItem call that follows.
    if (index < 0) return;
    focusIndex_ = index;
    focusFrame_->setVisible(true);
}

// Switches the whole dispatcher, not just the key listener of this screen.
void Reading1Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void Reading1Test::activateKeyListener(float) { setInputEnabled(true); }

void Reading1Test::onKeyPressed(KeyCode key, Event*)
{
    if (!isPicking()) return;
    // While the continue button has the focus, Enter presses it and any other key only gives the
    // focus back to the words. Neither takes the key lock below.
    if (continueFocus->isVisible()) {
        if (framework::KeyFocus::isEnter(key)) {
            hideContinueFocus(nullptr);
            menuRightBottomCallback(rBottomButton.get());
        } else {
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        }
        return;
    }
    // At most one key per lock-out; a key that ends the exercise leaves no
    // lock behind (the finish drops it).
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    // Undoes the focus shrink. Disabled items are left alone: one may still be flying, and
    // stopping it would strand the word short of the answer line.
    for (auto& item : items_)
        if (item->isEnabled()) {
            item->stopAllActions();
            item->setScale(1.0f);
        }

    switch (key) {
    case KeyCode::DpadCenter:
    case KeyCode::Enter:
        if (focusIndex_ >= 0) selectWordCallback(items_[static_cast<size_t>(focusIndex_)].get());
        return;
    case KeyCode::Left:
    case KeyCode::DpadLeft:
        // Without a focus, Left and Down start at the last word still on the grid, Right and Up at
        // the first.
        if (focusIndex_ < 0)
            showFocusOn(lastItemLeft());
        else
            focusIndex_ = nextElementLeft();
        break;
    case KeyCode::Right:
    case KeyCode::DpadRight:
        if (focusIndex_ < 0) {
            showFocusOn(firstItemLeft());
        } else if (const int next = nextElementRight(); next != focusIndex_) {
            focusIndex_ = next;
        } else {
            showContinueFocus(focusFrame_.get());
            return;
        }
        break;
    case KeyCode::Up:
    case KeyCode::DpadUp:
        if (focusIndex_ < 0)
            showFocusOn(firstItemLeft());
        else
            focusIndex_ = nextElementUp();
        break;
    case KeyCode::Down:
    case KeyCode::DpadDown:
        if (focusIndex_ < 0) {
            showFocusOn(lastItemLeft());
        } else if (const int next = nextElementDown(); next != focusIndex_) {
            focusIndex_ = next;
        } else {
            showContinueFocus(focusFrame_.get());
            return;
        }
        break;
    default: return;
    }
    highlightItem();
}

// ---------------------------------------------------------------- the end

void Reading1Test::generateResults()
{
    const int answered = hits + fails;
    // With no answers the whole effective time stands in for the average, which avoids a division
    // by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    // With 6 words, 3 hits and 1 fail, 2 omissions remain, and each is recorded as an "O" event
    // below.
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    result = calculateResult(0);
}

} // namespace exercises
