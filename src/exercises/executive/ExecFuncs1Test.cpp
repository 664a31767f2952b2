/*
 * Runs the sequence-ordering exercise from the draw of a sequence to the scoring of its steps.
 * init loads the sprite frames, reads the level and lays out the fixed parts with input off;
 * onNextIteration then has initElements draw and shuffle a sequence and build its items. Taps and
 * keys meet in menuItemPressedCallback, which compares the item's tag with currentStep_, updates
 * the counters and sends the item onto a box or up the list. While a sentence moves the menu is
 * disabled, which holds back taps and keys alike.
 */
#include "exercises/executive/ExecFuncs1Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// One row per level, read as kLevels[testLevel - 1]. The picture levels have no list, so their
// rows and columns are 0.
struct LevelRow {
    int steps;
    int distractors;
    const char* levelKey;
    bool pictures;
    int rows, columns;  // of the sentence list
    float seconds;
};

// A list needs at least steps + distractors cells: level 7 fills its 4 x 2 cells exactly with 7 +
// 1, level 10 leaves one of 14 free. Picture rows must keep to three steps, as the strip has three
// boxes, and lists to two columns, as buildSentenceItems places no third one.
constexpr LevelRow kLevels[10] = {
    //steps distr key  pictures rows cols time
    {3,  0, "3",  true,  0, 0, 60},
    {3,  0, "3",  true,  0, 0, 60},
    {4,  0, "4",  false, 4, 1, 70},
    {4,  0, "4",  false, 4, 1, 70},
    {5,  0, "5",  false, 5, 1, 80},
    {6,  0, "6",  false, 4, 2, 120},
    {7,  1, "7",  false, 4, 2, 120},
    {8,  1, "8",  false, 5, 2, 180},
    {9,  2, "9",  false, 6, 2, 180},
    {10, 3, "10", false, 7, 2, 240},
};

// Multiplies the level's time, so 60 seconds become 600.
constexpr float kSelfAdministeredFactor = 10;
constexpr float kPictureScale = 1.5f;
constexpr float kPictureGap = 200;
constexpr float kPictureY = 200;
constexpr float kBoxInset = 300;       // of the outer boxes from the strip's ends
constexpr float kTitleBand = 150;      // between the title bar and the list
constexpr float kCellGap = 10;
// Added once to the item's width and once to its height, which leaves a border of 10 on each side.
constexpr float kFocusMargin = 20;
constexpr Color3B kStripShadow{133, 153, 166};
// The focus frame lies over the strip but under the items, so it shows as a border and does not
// cover the focused text.
constexpr int kStripZ = 0, kFocusZ = 1, kMenuZ = 2, kTitleZ = 3;

// Remote controls and keyboards send different codes for the same intent, so these tests accept
// both.
bool isPick(KeyCode k) { return k == KeyCode::DpadCenter || k == KeyCode::Enter; }
bool isLeft(KeyCode k) { return k == KeyCode::Left || k == KeyCode::DpadLeft; }
bool isRight(KeyCode k) { return k == KeyCode::Right || k == KeyCode::DpadRight; }
bool isUp(KeyCode k) { return k == KeyCode::Up || k == KeyCode::DpadUp; }
bool isDown(KeyCode k) { return k == KeyCode::Down || k == KeyCode::DpadDown; }

} // namespace

// ------------------------------------------------------------------ set-up

bool ExecFuncs1Test::init()
{
    functionId = 4;
    testId = 10;
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    // The sheets must be in the cache before loadConfig runs, because the picture check in
    // loadTestData looks frames up there.
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("secuencias.plist");
    setPauseText(StaticMethods::getString("ExecFuncs1_Description"));

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // This switches off the whole dispatcher, touches included, until initElements has a sequence
    // ready.
    setInputEnabled(false);

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, kFocusZ);
    focusIndex_ = -1;

    itemsMenu_ = Menu::create();
    itemsMenu_->setPosition(0, 0);
    addChild(itemsMenu_, kMenuZ);

    // The layout below depends on pictures_, steps_, rows_ and columns_, so the level has to be
    // read first.
    loadConfig();

    const float T = titleBackground->getContentSize().height;
    const Size button = rBottomButton->getContentSize();
    listSize_ = {W, H - T - kTitleBand};
    // The cells start at the left edge, so the width taken off a single column stays free on the
    // right, where the button is.
    if (columns_ == 1) listSize_.width -= 1.5f * button.width;
    // A full last column would put its bottom sentence under the bottom-right
    // button: the list then starts above it.
    if (!pictures_ && columns_ > 1 && steps_ + distractors_ >= rows_ * columns_) {
        // Ten below and ten above the button. In the level table only level 7 comes here; level
        // 10, for one, has 13 items for 14 cells. The height shrinks by the same amount, so the
        // top of the list stays where it was.
        listBottom_ = 10 + button.height + 10;
        listSize_.height -= listBottom_;
    }

    // The title sits in the band between the title bar and the list.
    titleLabel_ = Label::createWithTTF("", ui::kFontSemiBold, 90, {0.8f * W, 0}, TextHAlignment::Center,
                                       TextVAlignment::Center);
    titleLabel_->setColor(Color3B::black());
    titleLabel_->setPosition(W / 2, H - T - kTitleBand / 2);
    titleLabel_->setVisible(false);
    addChild(titleLabel_, kTitleZ);

    // The picture strip: three numbered boxes between the title and the
    // pictures, clear of the bottom-right button.
    strip_ = Node::create();
    strip_->setVisible(false);
    addChild(strip_, kStripZ);
    {
        const Size s{0.95f * W, 0.3f * H};
        // Top edge of pictures 180 high at scale 1.5: 200 + 135 = 335. The strip is centred
        // between this and the lower edge of the title band.
        const float picturesTop = kPictureY + 0.5f * kPictureScale * 180;
        const float y = (picturesTop + (H - T - kTitleBand)) / 2;
        auto shadow = LayerColor::create(Color4B(kStripShadow, 255), s.width, s.height);
        // Added before the face and shifted 6 right and 6 down, so it shows past two of the face's
        // edges.
        shadow->setPosition((W - s.width) / 2 + 6, y - s.height / 2 - 6);
        strip_->addChild(shadow);
        auto face = LayerColor::create(Color4B(ui::kSlate, 255), s.width, s.height);
        face->setPosition((W - s.width) / 2, y - s.height / 2);
        strip_->addChild(face);
        const float left = (W - s.width) / 2;
        const float xs[3] = {left + kBoxInset, W / 2, left + s.width - kBoxInset};
        for (int k = 0; k < 3; ++k) {
            boxes_[k] = Sprite::createWithSpriteFrameName("box.png");
            const Size b = boxes_[k]->getContentSize();
            // The box takes 85 % of the strip's height. The max avoids a division by zero for a
            // frame without height.
            boxes_[k]->setScale(0.85f * s.height / std::max(1.0f, b.height));
            boxes_[k]->setPosition(xs[k], y);
            strip_->addChild(boxes_[k]);
            boxLabels_[k] = Label::createWithTTF(std::to_string(k + 1), ui::kFontBold, 100);
            boxLabels_[k]->setColor(Color3B::black());
            boxLabels_[k]->setPosition(xs[k], y);
            strip_->addChild(boxLabels_[k]);
        }
    }

    pLabelInstructions->setString(StaticMethods::getString("ExecFuncs1_Instruction1"));
    runAudio("ExecFuncs1_audio1");
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    return true;
}

// Copies the level's row into the fields, then loads the catalogue with them. A level outside 1 to
// 10 returns early and leaves steps_ and the catalogue as they were.
void ExecFuncs1Test::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    const LevelRow& row = kLevels[testLevel - 1];
    steps_ = row.steps;
    distractors_ = row.distractors;
    levelKey_ = row.levelKey;
    pictures_ = row.pictures;
    rows_ = row.rows;
    columns_ = row.columns;
    avaibleTime = row.seconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1);
    loadTestData();
}

void ExecFuncs1Test::loadTestData()
{
    // Stays unset at the sentence levels, which need no sprite frames.
    SequenceCatalogue::PictureCheck frameExists;
    if (pictures_) {
        auto& frames = Director::current()->service<SpriteFrameCache>();
        frameExists = [&frames](const std::string& name) { return frames.getSpriteFrameByName(name) != nullptr; };
    }
    // The count includes distractors. The first steps_ strings of a sequence are later read as its
    // steps in the right order, the rest as distractors.
    catalogue_ = SequenceCatalogue::load(levelKey_, steps_ + distractors_, frameExists);
}

void ExecFuncs1Test::timer(float dt) { GenericTest::timer(dt); }

// ------------------------------------------------------------- the sequence

void ExecFuncs1Test::onNextIteration()
{
    if (currentIteration > 0) {
        effectiveTime += playTime;
        // Steps neither right at the first try nor failed are omissions: 5 steps with 2 first
        // tries and 1 failed step log "O" twice. This has to come before initElements, which
        // resets the counters.
        for (int missing = steps_ - firstTries_ - errorSteps_; missing > 0; --missing) stopEventTemporizer("O");
    }
    // Taken before the base call, so that the building and the check after that call rest on the
    // same value.
    const bool opening = currentIteration < iterations;
    if (opening) initElements();
    GenericTest::onNextIteration();
    if (opening && !sequenceShown_) {
        // Nothing to show: the exercise closes, every step missed.
        Log::error("Error: %s: no usable sequence under \"%s\"", SequenceCatalogue::kFile, levelKey_.c_str());
        nextIteration();
    }
}

// Clears the previous sequence and builds the next. With an empty catalogue it returns early and
// leaves sequenceShown_ false, which tells onNextIteration that there is nothing to play.
void ExecFuncs1Test::initElements()
{
    itemsMenu_->removeAllChildren();
    items_.clear();
    cells_.clear();
    cellOf_.clear();
    currentStep_ = 0;
    stepError_ = false;
    firstTries_ = errorSteps_ = 0;
    sequenceShown_ = false;
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    if (catalogue_.empty()) return;

    // Earlier draws are not remembered, so a later iteration can bring the same sequence again.
    const auto& chosen = catalogue_.sequences()[static_cast<size_t>(randomIndex(static_cast<int>(catalogue_.size())))];
    titleKey_ = chosen.title;
    rightOrder_ = chosen.strings;
    titleLabel_->setString(StaticMethods::getString(titleKey_));
    // Back to full size first, so that the scale of an earlier title does not carry over into this
    // fit.
    titleLabel_->setScale(1);
    fitLabelIntoRect(titleLabel_, {0.8f * visibleSize.width, kTitleBand});
    titleLabel_->setVisible(true);

    // Each place takes a position not yet used, drawn until one is found.
    const int n = static_cast<int>(rightOrder_.size());
    // shown_[place] is the position in rightOrder_ of the item shown there. For three items the
    // draws 2, 2, 0, 1 reject the second 2 and give {2, 0, 1}. The right order itself can come up
    // too.
    shown_.assign(static_cast<size_t>(n), -1);
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (int j = 0; j < n; ++j) {
        int k;
        do k = randomIndex(n);
        while (used[static_cast<size_t>(k)]);
        used[static_cast<size_t>(k)] = true;
        shown_[static_cast<size_t>(j)] = k;
    }

    if (pictures_)
        buildPictureItems();
    else
        buildSentenceItems();

    itemsMenu_->setVisible(true);
    itemsMenu_->setEnabled(true);
    if (pictures_) {
        strip_->setVisible(true);
        for (int k = 0; k < 3; ++k) {
            // An earlier sequence can leave the numbers faded out or blinking, so they are stopped
            // and made opaque before the first one blinks.
            boxLabels_[k]->stopAllActions();
            boxLabels_[k]->setOpacity(255);
        }
        blinkBoxLabel(0);
    }
    // From here on picks count. Input opens at the end, once the items, their tags and the event
    // clock are in place.
    sequenceShown_ = true;
    startEventTemporizer();
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    setInputEnabled(true);
}

void ExecFuncs1Test::buildPictureItems()
{
    const float W = visibleSize.width;
    const int n = static_cast<int>(shown_.size());
    for (int j = 0; j < n; ++j) {
        const int position = shown_[static_cast<size_t>(j)];
        const std::string frame = rightOrder_[static_cast<size_t>(position)] + ".png";
        auto picture = Sprite::createWithSpriteFrameName(frame);
        auto item = MenuItemSprite::create(picture, picture, [this](Node* s) { menuItemPressedCallback(s); });
        // A distractor keeps the invalid tag: it matches no step.
        item->setTag(position < steps_ ? position : Node::kInvalidTag);
        item->setScale(kPictureScale);
        const float w = picture->getContentSize().width;
        // The pitch is w + 200. For three pictures 100 wide it is 300, and the centres fall at
        // -450 + 150 = -300, 0 and 300 from the middle.
        item->setPosition(W / 2 + static_cast<float>(j) * (w + kPictureGap) - static_cast<float>(n) * (w + kPictureGap) / 2 + 150,
                          kPictureY);
        itemsMenu_->addItem(item);
        items_.push_back(item);
    }
    // The first item's size stands for the whole row, as the frame is sized once per sequence. A
    // picture 180 wide gives 270 at scale 1.5, and 290 with the margin.
    if (!items_.empty()) focusFrame_->setContentSize(itemScaledSize(items_[0]) + Size(kFocusMargin, kFocusMargin));
}

void ExecFuncs1Test::buildSentenceItems()
{
    // A list 700 high with 4 rows gives cells of 700 / 4 - 10 = 165. The rows follow each other at
    // that pitch, so the 40 left over lie under the last row.
    cellSize_ = {listSize_.width / static_cast<float>(columns_), listSize_.height / static_cast<float>(rows_) - kCellGap};
    const int n = static_cast<int>(shown_.size());
    const Size textSize{cellSize_.width - kCellGap, cellSize_.height - kCellGap};
    for (int j = 0; j < n; ++j) {
        const int position = shown_[static_cast<size_t>(j)];
        const bool step = position < steps_;
        // A distractor has no place in the sequence and is created with order 0; the item's tag is
        // what tells it from step 0.
        auto text = OrderedText::create(step ? position : 0,
                                        StaticMethods::getString(rightOrder_[static_cast<size_t>(position)]), textSize);
        // textOf finds the text by this tag, and the type-size loops below depend on finding it.
        text->setTag(OrderedText::kTagInItem);
        auto item = MenuItemSprite::create(text, text, [this](Node* s) { menuItemPressedCallback(s); });
        item->setTag(step ? position : Node::kInvalidTag);
        if (step) text->setOrder(position);
        const float top = listBottom_ + listSize_.height;
        Vec2 cell;
        // Cells are numbered down the first column, then down the second. With 4 rows, j = 5 is
        // the second cell of the second column: x is 1.5 cell widths, y is 1.5 cell heights below
        // the top.
        if (j < rows_)
            cell = {cellSize_.width / 2, top - (static_cast<float>(j) + 0.5f) * cellSize_.height};
        else
            cell = {1.5f * cellSize_.width, top - (static_cast<float>(j - rows_) + 0.5f) * cellSize_.height};
        item->setPosition(cell);
        // cells_ holds the fixed position of each cell, cellOf_ the cell of each item. At first
        // item j stands in cell j; later moves change cellOf_ and leave cells_ alone.
        cells_.push_back(cell);
        cellOf_.push_back(j);
        itemsMenu_->addItem(item);
        items_.push_back(item);
    }
    // One type size for the whole list: the sentence that needs the
    // smallest sets it.
    float scale = 1;
    // Scales of 1, 0.8 and 0.9 give 0.8 for the whole list. Starting from 1, the minimum can
    // shrink the text but not enlarge it.
    for (auto& item : items_) scale = std::min(scale, textOf(item)->getLbText()->getScale());
    for (auto& item : items_) textOf(item)->getLbText()->setScale(scale);
    if (!items_.empty()) focusFrame_->setContentSize(itemScaledSize(items_[0]) + Size(kFocusMargin, kFocusMargin));
}

void ExecFuncs1Test::blinkBoxLabel(int k)
{
    // Three boxes: after the third there is nothing left to blink.
    if (k < 0 || k > 2) return;
    // A label still fading would start the blink at partial opacity, and an older blink would run
    // beside the new one.
    boxLabels_[k]->stopAllActions();
    boxLabels_[k]->setOpacity(255);
    boxLabels_[k]->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.5f), FadeIn::create(0.5f)})));
}

// ------------------------------------------------------------------ picking

void ExecFuncs1Test::menuItemPressedCallback(Node* sender)
{
    auto* item = dynamic_cast<MenuItemSprite*>(sender);
    if (!item || !sequenceShown_ || isComplete() || isFinished()) return;
    // Tags count the steps from 0, so the right item is the one whose tag equals the number of
    // steps placed so far.
    if (item->getTag() != currentStep_) {
        Log::debug("ERROR");
        launchNegativeSound();
        // A step fails once, however often it is missed. Two wrong picks on the first step and
        // then the right one give errorSteps_ 1, fails 1 and hits 0, while the log gets "F", "F"
        // and "H".
        if (!stepError_) {
            stepError_ = true;
            ++errorSteps_;
            ++fails;
        }
        stopEventTemporizer("F");
        startEventTemporizer();
        return;
    }

    Log::debug("ACIERTO");
    launchPositiveSound();
    // pictureOn, sentenceKey and rightAnswer read a disabled item as already placed.
    item->setEnabled(false);
    // Raised before the placing, because placePicture and placeSentence take currentStep_ - 1 as
    // their target.
    ++currentStep_;
    // Kept in a local, as stepError_ is cleared for the next step before placeSentence needs the
    // answer.
    const bool firstTry = !stepError_;
    if (firstTry) {
        ++firstTries_;
        ++hits;
    } else {
        stepError_ = false;
    }
    // A right pick after errors is logged as "H" too, although hits counts first tries.
    stopEventTemporizer("H");

    // The sender must be one of items_: the index that itemIndex returns goes straight into
    // cellOf_.
    if (pictures_)
        placePicture(item);
    else
        placeSentence(item, cellOf_[static_cast<size_t>(itemIndex(item))], firstTry);

    if (isComplete()) {
        // With three pictures, two first tries give 10 <= 9, which is false, and the positive
        // voice; one gives 5 <= 9 and the negative voice.
        if (endsNegative(firstTries_, steps_))
            launchNegativeVoice();
        else
            launchPositiveVoice();
        // The closing pause is no play.
        playTime -= kClosingPause;
        totalSpentTime += kClosingPause;
        // This shuts out keys as well, since onKeyPressed asks the menu. The last sentence's move
        // still calls enableMenuNumbers half a second later, which finds the sequence complete and
        // leaves the menu off.
        itemsMenu_->setEnabled(false);
        focusFrame_->setVisible(false);
        hideContinueFocus(nullptr);
        scheduleOnce([this](float) { nextIteration(); }, kClosingPause, kCloseKey);
        rBottomButton->setVisible(false);
        pLabelNext->setVisible(false);
    }
    startEventTemporizer();
}

// The box's position can serve as the picture's target because the menu sits at (0, 0) and the
// strip is not moved, so both use the same coordinates.
void ExecFuncs1Test::placePicture(MenuItemSprite* item)
{
    const int box = currentStep_ - 1;  // 0, 1 or 2
    if (box < 0 || box > 2) return;
    // Shrunk into the box and centred on it, so its number is covered whole.
    Sprite* target = boxes_[box].get();
    // The box is measured with its scale, the picture without. A box 240 high and a picture 180
    // high give 0.9 * 240 / 180 = 1.2; the min below keeps a larger box from enlarging the picture
    // past 1.5.
    const float fit = 0.9f * target->getBoundingBox().size.height / std::max(1.0f, item->getContentSize().height);
    item->runAction(Spawn::create({MoveTo::create(kMoveSeconds, target->getPosition()),
                                   ScaleTo::create(kMoveSeconds, std::min(kPictureScale, fit))}));
    boxLabels_[box]->stopAllActions();
    boxLabels_[box]->runAction(FadeOut::create(kMoveSeconds));
    blinkBoxLabel(box + 1);
}

// Moves the picked sentence from fromCell to the cell of its step. Picked from cell 4 as the
// second step, it goes to cell 1, and the sentences in cells 1, 2 and 3 go to 2, 3 and 4. Cell 0
// and those after 4 stay, so each cell still holds one sentence.
void ExecFuncs1Test::placeSentence(MenuItemSprite* item, int fromCell, bool firstTry)
{
    // Off until the move ends. sentenceKey stops the actions of the items, so a key in mid-move
    // would also drop the call that enables the menu again.
    itemsMenu_->setEnabled(false);
    if (OrderedText* text = textOf(item)) text->check(firstTry);
    const int to = currentStep_ - 1;
    // The placed sentences stack at the top in order; those between move one
    // cell down and keep their order.
    for (size_t i = 0; i < items_.size(); ++i) {
        int& cell = cellOf_[i];
        if (items_[i].get() == item || cell < to || cell >= fromCell) continue;
        ++cell;
        items_[i]->runAction(MoveTo::create(kMoveSeconds, cells_[static_cast<size_t>(cell)]));
    }
    cellOf_[static_cast<size_t>(itemIndex(item))] = to;
    // Easing changes the pace but not the duration, so the menu comes back when the other
    // sentences have arrived too.
    item->runAction(Sequence::create({EaseIn::create(MoveTo::create(kMoveSeconds, cells_[static_cast<size_t>(to)]), 3.0f),
                                      CallFunc::create([this] { enableMenuNumbers(); })}));
}

void ExecFuncs1Test::enableMenuNumbers()
{
    // A finished sequence takes no more picks.
    if (isComplete() || isFinished()) return;
    itemsMenu_->setEnabled(true);
}

// Leaves the sequence early. The steps still open are the ones onNextIteration counts as
// omissions.
void ExecFuncs1Test::menuRightBottomCallback(Node*)
{
    if (!sequenceShown_ || isComplete()) return;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    nextIteration();
}

// --------------------------------------------------------------------- keys

void ExecFuncs1Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void ExecFuncs1Test::activateKeyListener(float) { setInputEnabled(true); }

void ExecFuncs1Test::onKeyPressed(KeyCode key, Event*)
{
    // The menu is disabled during a sentence's move and the closing pause, so keys are ignored
    // then.
    if (isFinished() || !itemsMenu_->isVisible() || !itemsMenu_->isEnabled() || !sequenceShown_) return;
    // Takes one key per 0.1 seconds. Taps are held back for that time as well, since the lock is
    // on the dispatcher.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    // With the focus on the continue button, a pick presses it and another key takes the focus
    // back to the items. The key is used up either way and does not move the focus further.
    if (continueFocus->isVisible()) {
        if (isPick(key)) {
            hideContinueFocus(nullptr);
            menuRightBottomCallback(rBottomButton.get());
        } else {
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        }
        return;
    }
    if (pictures_)
        pictureKey(key);
    else
        sentenceKey(key);
}

// True while picture k is still on the row. The -1 that stands for no focus is accepted and gives
// false.
bool ExecFuncs1Test::pictureOn(int k) const
{
    return k >= 0 && k < static_cast<int>(items_.size()) && items_[static_cast<size_t>(k)]->isEnabled();
}

// Searches from one picture on, in steps of 1 or -1, and skips placed ones: with picture 1 placed,
// a search from 1 to the right finds 2. A start past either end gives -1 at once. A step of 0
// would not end on a placed picture.
int ExecFuncs1Test::firstPictureOn(int from, int step) const
{
    for (int k = from; k >= 0 && k < static_cast<int>(items_.size()); k += step)
        if (pictureOn(k)) return k;
    return -1;
}

// The index is an item in picture mode but a cell in sentence mode, so in a list the frame stays
// put while the sentences move under it. A negative index hides the frame.
void ExecFuncs1Test::moveFocusTo(int index)
{
    focusIndex_ = index;
    if (index < 0) {
        focusFrame_->setVisible(false);
        return;
    }
    const Vec2 at = pictures_ ? items_[static_cast<size_t>(index)]->getPosition() : cells_[static_cast<size_t>(index)];
    focusFrame_->setVisible(true);
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, at));
}

void ExecFuncs1Test::pictureKey(KeyCode key)
{
    const int n = static_cast<int>(items_.size());
    const int f = focusIndex_;
    if (isPick(key)) {
        // Only a picture still on the row can be picked: a placed one is no
        // answer at all.
        if (!pictureOn(f)) return;
        menuItemPressedCallback(items_[static_cast<size_t>(f)].get());
        // Even after a wrong pick the focus goes back to the leftmost picture still on the row,
        // unless the sequence is complete.
        moveFocusTo(isComplete() ? -1 : firstPictureOn(0, 1));
        return;
    }
    if (isLeft(key)) {
        const int to = f < 0 ? firstPictureOn(n - 1, -1) : firstPictureOn(f - 1, -1);
        if (to >= 0) moveFocusTo(to);
    } else if (isRight(key)) {
        const int to = f < 0 ? firstPictureOn(0, 1) : firstPictureOn(f + 1, 1);
        // Going right past the last picture leads to the continue button, but only from a picture
        // that had the focus.
        if (to >= 0)
            moveFocusTo(to);
        else if (f >= 0)
            showContinueFocus(focusFrame_.get());
    }
}

void ExecFuncs1Test::sentenceKey(KeyCode key)
{
    // Keys come only while no sentence moves, so only a highlight is undone.
    for (auto& item : items_) {
        item->stopAllActions();
        item->setScale(1.0f);
    }
    const int n = static_cast<int>(items_.size());
    int f = focusIndex_;
    if (isPick(key)) {
        if (f < 0) return;
        // The focus belongs to a cell, so the sentence standing there now is looked up at each
        // pick. A placed one is disabled and the key does nothing.
        const int i = getItemInCell(f);
        if (i >= 0 && items_[static_cast<size_t>(i)]->isEnabled()) menuItemPressedCallback(items_[static_cast<size_t>(i)].get());
        return;
    }
    // With 4 rows, cell 6 is column 1, row 2. rows_ is not 0 here, because the picture levels go
    // to pictureKey instead.
    const int column = f >= 0 ? f / rows_ : 0, row = f >= 0 ? f % rows_ : 0;
    if (isLeft(key)) {
        // Without a focus, left enters at the top of the last column, right and down at the first
        // cell, and up at the foot of the first column.
        if (f < 0)
            f = std::min(rows_ * (columns_ - 1), n - 1);
        else if (column >= 1)
            f -= rows_;
    } else if (isRight(key)) {
        if (f < 0) {
            f = 0;
        } else if (column < columns_ - 1) {
            // The last column may be short: with 6 sentences in 4 rows, right from cell 3 aims at
            // 7 and lands on 5, the last sentence.
            f = std::min(f + rows_, n - 1);
        } else {
            showContinueFocus(focusFrame_.get());
            return;
        }
    } else if (isUp(key)) {
        if (f < 0)
            f = std::min(rows_ - 1, n - 1);
        else if (row >= 1)
            f -= 1;
    } else if (isDown(key)) {
        // Down stops at the foot of a column rather than going on to the next, and at the last
        // sentence of a short one.
        if (f < 0)
            f = 0;
        else if (row < rows_ - 1)
            f = std::min(f + 1, n - 1);
    } else {
        return;
    }
    focusIndex_ = f;
    highlightItem();
}

// Runs after an arrow key even if the cell is unchanged, because sentenceKey has just set the
// items back to full size.
void ExecFuncs1Test::highlightItem()
{
    if (focusIndex_ < 0) return;
    const int i = getItemInCell(focusIndex_);
    if (i >= 0) items_[static_cast<size_t>(i)]->runAction(ScaleTo::create(0.1f, 0.9f));
    moveFocusTo(focusIndex_);
}

// Reverse lookup of cellOf_. It gives -1 for an empty cell, and for any cell in picture mode,
// where cellOf_ stays empty.
int ExecFuncs1Test::getItemInCell(int cell) const
{
    for (size_t i = 0; i < cellOf_.size(); ++i)
        if (cellOf_[i] == cell) return static_cast<int>(i);
    return -1;
}

int ExecFuncs1Test::itemIndex(const Node* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

Size ExecFuncs1Test::itemScaledSize(const Node* item) const
{
    const Size s = item->getContentSize();
    return {s.width * item->getScaleX(), s.height * item->getScaleY()};
}

OrderedText* ExecFuncs1Test::textOf(const Node* item)
{
    return item ? dynamic_cast<OrderedText*>(item->getChildByTag(OrderedText::kTagInItem)) : nullptr;
}

Vec2 ExecFuncs1Test::getItemWorldPosition(int item) const
{
    return itemsMenu_->convertToWorldSpace(items_.at(static_cast<size_t>(item))->getPosition());
}

// Offers an answer under the conditions that let a pick through, so there is none during a
// sentence's move or the short key lock.
std::optional<framework::Answer> ExecFuncs1Test::rightAnswer() const
{
    if (!sequenceShown_ || isComplete() || !itemsMenu_->isEnabled() || !itemsMenu_->isVisible() ||
        !Director::current()->getEventDispatcher().isEnabled())
        return {};
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->getTag() == currentStep_ && items_[i]->isEnabled())
            return framework::Answer::tap(getItemWorldPosition(static_cast<int>(i)));
    return {};
}

// ------------------------------------------------------------------ the end

void ExecFuncs1Test::generateResults()
{
    // With 3 steps and 2 iterations there are 6 targets; 4 hits and 1 fail leave 1 omission. A
    // step adds to hits or to fails, not both, so the difference does not count it twice.
    numberOfTargets = steps_ * iterations;
    omissionFails = numberOfTargets - hits - fails;
    const int answered = hits + fails;
    // Without any answered step the whole play time stands in, which avoids a division by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
