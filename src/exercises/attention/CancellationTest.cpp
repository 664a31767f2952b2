/*
 * Draws random target numbers, fills a grid in which about a quarter of the cells hold a target,
 * and scores what the user selects. An iteration runs from onNextIteration through makeGrid to
 * runAudio2 and waitAudio2, which announce the targets and then reveal the grid; from there
 * onItemChecked counts hits and fails and calls nextIteration when the grid is done. An item is
 * known by its number, an index into the alphabet or the tables of its kind. Grid items are stored
 * column by column, and placement and focus moves both rely on that order. loadConfig has to set
 * the grid's measures before a grid is made.
 */
#include "exercises/attention/CancellationTest.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/attention/ChancesBox.h"
#include "exercises/attention/TouchableColor.h"
#include "exercises/attention/TouchableForm.h"
#include "exercises/attention/TouchableLetter.h"
#include "exercises/attention/TouchableNumber.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Splits random placement in two: text is aligned inside an item as large as its cell, while
// pictures are moved about in theirs.
bool isTextKind(ItemKind k) { return k == ItemKind::Letter || k == ItemKind::Digit; }

// Taken off each side of the cell, so a cell 100 wide gets a focus frame 88 wide.
constexpr float kFocusInset = 6;

// The three alignments a random draw picks: below a third, the middle, above.
template <class T>
T third(float r, T low, T middle, T high)
{
    return r < 0.33f ? low : r < 0.66f ? middle : high;
}

// A shift off the cell's centre: back below a third, forward above two thirds
// (a draw of exactly 0.66 stays put).
float shift(float r, float d) { return r < 0.33f ? -d : r > 0.66f ? d : 0.0f; }

} // namespace

// ---------------------------------------------------------------- set-up

bool CancellationTest::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString(key("_Description")));

    if (member_.kind == ItemKind::Letter) {
        const Size s = spWaterMark->getContentSize();
        spWaterMark->setPosition(s.width - 50, s.height * spWaterMark->getScaleY() * 5 / 8);
    }

    functionId = 3;
    testId = member_.testId;
    numberOfTargets = 0;
    // Fills the columns, rows, targets and chances that the first grid needs.
    loadConfig();

    const Size button = rBottomButton->getContentSize();
    const float titleHeight = titleBackground->getContentSize().height;

    gridPanel_ = Layer::create();
    // The strip left free on the right is as wide as the bottom-right button plus 10.
    gridPanel_->setContentSize({W - button.width - 10, H - titleHeight});
    gridPanel_->setPosition(visibleOrigin);
    gridPanel_->setCascadeOpacityEnabled(true);
    gridPanel_->setVisible(false);
    addChild(gridPanel_);

    // The chances box at the top right.
    const float boxW = W / 8, boxH = H / 5;
    auto box = ChancesBox::create({boxW, boxH}, 90);
    box->setPosition(W - boxW / 2 - 10, H - titleHeight - boxH / 2);
    addChild(box);
    chancesBox_ = box;

    if (member_.kind == ItemKind::Letter) {
        // Draws use the usable letters only; the host's text is what the
        // session keeps.
        alphabet_ = alphabetLetters();
        host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    }

    // The panel on the right that shows the targets.
    targetPanel_ = Layer::create();
    // The panel's top ends at H - titleHeight - boxH - 5, which leaves a gap of 5 below the
    // chances box.
    targetPanel_->setContentSize({boxW, H - button.height - boxH - titleHeight - 20});
    targetPanel_->setPosition(W - boxW - 10, button.height + 15);
    {
        const Size s = targetPanel_->getContentSize();
        auto frame = Scale9Fake::create();
        frame->setContentSize(s);
        frame->setPosition(s.width / 2, s.height / 2);
        targetPanel_->addChild(frame);
    }
    addChild(targetPanel_);

    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")) + " ...");

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // Input stays off until posElements has placed the first grid.
    setInputEnabled(false);

    // Nine-slice: the stroke and the corners keep their width at any cell size.
    focusFrame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    focusFrame_->setColor(kFocusFrame);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, 5);
    focusIndex_ = -1;

    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio(key("_audio1").c_str());
    return true;
}

void CancellationTest::loadConfig()
{
    GenericTest::loadConfig();
    // Levels count from 1 and the table from 0, so level 3 reads levels[2]. A level outside 1 to
    // 10 leaves the fields as they were.
    if (testLevel < 1 || testLevel > 10) return;
    const GridLevel& level = member_.levels[testLevel - 1];
    columns_ = level.columns;
    rows_ = level.rows;
    // targets_ has room for ten numbers, so a larger count in the table is cut to fit.
    targetCount_ = std::min(level.targets, 10);
    pool_ = level.pool;
    itemScale_ = level.itemScale;
    chances_ = level.chances;
    randomPlacement_ = level.randomPlacement;
    // A self-administered session gets ten times the level's time: 60 becomes 600.
    avaibleTime = level.avaibleTime * (getSelfAdministratedTime() == 1 ? 10.0f : 1.0f);
}

// Item numbers run from 0 to one below this value. For letters it depends on alphabet_, which init
// fills before a grid is drawn.
int CancellationTest::getPool() const
{
    switch (member_.kind) {
    case ItemKind::Letter: return static_cast<int>(alphabet_.size());
    case ItemKind::Digit: return 10;
    default: return pool_;
    }
}

// ------------------------------------------------------------ iterations

void CancellationTest::onNextIteration()
{
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    setInputEnabled(false);
    // The call that follows the last grid makes no new one; it just books the time and lets the
    // base class go on.
    if (currentIteration < iterations) {
        makeGrid();
        pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")) + " " + targetList());
        runAudio2();
    }
    // The first call has no grid behind it. Later calls add the time since the grid appeared,
    // because waitAudio2 sets playTime back to zero at that moment.
    if (currentIteration > 0) effectiveTime += playTime;
    GenericTest::onNextIteration();
}

// Each cell has a 0.25 chance of a target, so a grid of four cells comes out without one about 32
// times in 100 (0.75 to the fourth power). Such a grid could not be finished by finding its
// targets.
void CancellationTest::makeGrid()
{
    // A grid without a target is made anew, from scratch, until one has a
    // target; only the grid that is shown counts its chances.
    initElements();
    while (numberOfTargets == 0) {
        ++discardedGrids_;
        initElements();
    }
    numberOfNonTargers += chances_;
    chancesBox_->setCount(chances_);
}

void CancellationTest::initElements()
{
    gridPanel_->removeAllChildren();
    gridItems_.clear();
    // The samples are taken out one by one because targetPanel_ also holds its background frame,
    // which has to stay.
    for (auto& sample : sampleItems_) sample->removeFromParent();
    sampleItems_.clear();
    gridPanel_->setVisible(false);
    numberOfTargets = 0;

    // The targets come first: the samples show them, and the cells below are drawn as target or
    // non-target by them. A grid made anew therefore gets new targets too.
    chooseTargets();
    for (int i = 0; i < targetCount_; ++i) addSampleItem(i);

    const Size cell = cellSize();
    // The item is scaled by itemScale_ afterwards, so its size is divided by it here: a cell 200
    // wide at scale 0.5 gives an item of 400 that shows as 200.
    const Size itemSize(cell.width / itemScale_, cell.height / itemScale_);
    const int pool = getPool();
    for (int k = 0; k < columns_ * rows_; ++k) {
        int number;
        if (randomFraction() < 0.25f) {
            number = targets_[randomIndex(targetCount_)];
            ++numberOfTargets;
        } else {
            // Draws again until the number is no target, so the pool must hold more numbers than
            // there are targets or the loop would not end.
            do number = randomIndex(pool);
            while (isTarget(number));
        }
        Ref<TouchableItem> item = makeGridItem(number, itemSize);
        item->setScale(itemScale_);
        gridPanel_->addChild(item);
        gridItems_.push_back(item);
        if (randomPlacement_ && isTextKind(member_.kind)) {
            // The cast holds because isTextKind lets just letters and digits through, whose items
            // are text items with a label. Pictures get their random shift in posElements.
            Label* label = static_cast<TouchableText*>(item.get())->getLabel();
            label->setVerticalAlignment(
                third(randomFraction(), TextVAlignment::Bottom, TextVAlignment::Center, TextVAlignment::Top));
            label->setHorizontalAlignment(
                third(randomFraction(), TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right));
        }
    }
    posElements();
}

// Draws distinct targets by looking at the places already filled. With 4 and 7 in the first two, a
// third draw of 7 is thrown away and a draw of 1 is kept. The pool needs at least targetCount_
// numbers.
void CancellationTest::chooseTargets()
{
    const int pool = getPool();
    for (int i = 0; i < targetCount_; ++i) {
        int t;
        do t = randomIndex(pool);
        while (std::find(targets_, targets_ + i, t) != targets_ + i);
        targets_[i] = t;
    }
}

bool CancellationTest::isTarget(int number) const
{
    // The search stops at targetCount_ because the unused places of targets_ hold 0, which is also
    // a valid item number.
    return std::find(targets_, targets_ + targetCount_, number) != targets_ + targetCount_;
}

// Gives each target an equal slice of the panel, counted up from y = 0. In a panel 400 high with
// four targets a slice is 100, so a symbol gets font size 90 and index 2 sits at y = 250. Above a
// slice of 180 the font size stays at 180.
void CancellationTest::addSampleItem(int index)
{
    const Size panel = targetPanel_->getContentSize();
    const float h = panel.height / static_cast<float>(targetCount_);
    const int number = targets_[index];
    Ref<Node> sample;
    switch (member_.kind) {
    case ItemKind::Letter:
    case ItemKind::Digit: {
        const std::string text =
            member_.kind == ItemKind::Letter ? std::string(1, alphabet_[number]) : std::to_string(number);
        auto label = Label::createWithTTF(text, ui::kFontBold, h > 180 ? 180 : 0.9f * h, Size(panel.width / 2, h),
                                          TextHAlignment::Center, TextVAlignment::Center);
        label->setColor(kSampleSymbol);
        sample = label;
        break;
    }
    case ItemKind::Colour: sample = Sprite::createWithSpriteFrameName(COLORS_SPRITES_UNCHECKED[number]); break;
    case ItemKind::Shape:
        sample = Sprite::createWithSpriteFrameName(FORMS_SPRITES[number]);
        sample->setColor(kShapeYellow);
        break;
    }
    sample->setPosition(panel.width / 2, static_cast<float>(index) * h + h / 2);
    // Invisible until showSampleItem fades it in as its name is spoken.
    sample->setOpacity(0);
    targetPanel_->addChild(sample);
    sampleItems_.push_back(sample);
}

// Letters and digits are made to the size given; colours and shapes take no size and keep their
// own, which is why posElements asks them for it.
Ref<TouchableItem> CancellationTest::makeGridItem(int number, Size itemSize)
{
    Ref<TouchableItem> item;
    switch (member_.kind) {
    case ItemKind::Letter: item = TouchableLetter::create(number, alphabet_[number], itemSize); break;
    case ItemKind::Digit: item = TouchableNumber::create(number, itemSize); break;
    case ItemKind::Colour: item = TouchableColor::create(number); break;
    case ItemKind::Shape: item = TouchableForm::create(number); break;
    }
    item->setCheckedCallback([this](TouchableItem* checked) { onItemChecked(checked); });
    return item;
}

// Placement, item size and the focus frame all take the cell from here, so they agree.
Size CancellationTest::cellSize() const
{
    const Size panel = gridPanel_->getContentSize();
    return {panel.width / static_cast<float>(columns_), panel.height / static_cast<float>(rows_)};
}

void CancellationTest::posElements()
{
    const Size cell = cellSize();
    // A little inside its cell, so the frame of an edge cell never touches the
    // screen's edge or the title bar.
    focusFrame_->setContentSize({std::max(0.0f, cell.width - 2 * kFocusInset), std::max(0.0f, cell.height - 2 * kFocusInset)});
    for (size_t k = 0; k < gridItems_.size(); ++k) {
        TouchableItem& item = *gridItems_[k];
        // Items fill a column before the next one starts. With three rows, item 7 lands in column
        // 2, row 1, and its centre is at 2.5 cell widths and 1.5 cell heights.
        const int column = static_cast<int>(k) / rows_, row = static_cast<int>(k) % rows_;
        Vec2 p{(static_cast<float>(column) + 0.5f) * cell.width, (static_cast<float>(row) + 0.5f) * cell.height};
        if (randomPlacement_ && !isTextKind(member_.kind)) {
            // Half the room the scaled item leaves in its cell. An item 80 wide in a cell of 200
            // gives 60, so a shift puts it flush with the cell's side and not beyond.
            const float dx = (cell.width - item.getContentSize().width * itemScale_) / 2;
            const float dy = (cell.height - item.getContentSize().height * itemScale_) / 2;
            p.x += shift(randomFraction(), dx);
            p.y += shift(randomFraction(), dy);
        }
        item.setPosition(p);
    }
    // The bottom-right button shows with the grid (end of waitAudio2): while
    // the targets are announced it could not act, so it is not offered.
    activateKeyListener(0);
}

// ------------------------------------------------------- the announcement

std::string CancellationTest::voiceKey(int number) const
{
    switch (member_.kind) {
    case ItemKind::Letter: return std::string(AUDIO_LETTER_PREFIX) + alphabet_[number];
    case ItemKind::Digit: return NUMBER_KEYS2[number];
    case ItemKind::Colour: return NUMBER_COLORS[number];
    case ItemKind::Shape: return NUMBER_FORMS[number];
    }
    return {};
}

// Builds the list for the instruction line. Letters come out as "A ,B " and digits as "3, 7";
// colours and shapes use the host's words, joined like the digits.
std::string CancellationTest::targetList() const
{
    std::string list;
    for (int i = 0; i < targetCount_; ++i) {
        const int t = targets_[i];
        switch (member_.kind) {
        case ItemKind::Letter:
            if (i > 0) list += ",";
            list += alphabet_[t];
            list += " ";
            break;
        case ItemKind::Digit:
            if (i > 0) list += ", ";
            list += std::to_string(t);
            break;
        case ItemKind::Colour:
        case ItemKind::Shape:
            if (i > 0) list += ", ";
            list += StaticMethods::getString(member_.kind == ItemKind::Colour ? COLORS_INSTRUCTIONS_KEY[t]
                                                                             : FORMS_INSTRUCTIONS_KEY[t]);
            break;
        }
    }
    return list;
}

// Announces the first target at once and leaves the rest to waitAudio2. sampleIndex_ is the next
// target to announce, so with a single target the poll goes straight on to the grid.
void CancellationTest::runAudio2()
{
    sampleIndex_ = 0;
    playVoice(voiceKey(targets_[0]).c_str());
    showSampleItem(0);
    sampleIndex_ = 1;
    schedule([this](float dt) { waitAudio2(dt); }, 0.0f, kRepeatForever, member_.announceDelay, kWaitAudio2Key);
}

// Polled while the announcement runs. It waits for the voice to fall silent, then takes one step:
// the next target if there is one, otherwise the grid.
void CancellationTest::waitAudio2(float)
{
    if (isVoicePlaying()) return;
    if (sampleIndex_ < targetCount_) {
        playVoice(voiceKey(targets_[sampleIndex_]).c_str());
        showSampleItem(sampleIndex_);
        ++sampleIndex_;
        return;
    }
    unschedule(kWaitAudio2Key);
    // The time limit and the reaction-time clock start with the grid.
    totalSpentTime += playTime;
    playTime = 0;
    startEventTemporizer();
    gridPanel_->setCascadeOpacityEnabled(true);
    gridPanel_->setOpacity(0);
    gridPanel_->setVisible(true);
    gridPanel_->runAction(EaseIn::create(FadeIn::create(1.0f), 0.3f));
    // Set as the fade starts, so keys, the give-up button and rightAnswer work before the grid is
    // fully opaque.
    gridShown_ = true;
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

void CancellationTest::showSampleItem(int index)
{
    // addSampleItem appends in target order, so one index serves both targets_ and sampleItems_.
    if (index < 0 || index >= static_cast<int>(sampleItems_.size())) return;
    Node& sample = *sampleItems_[index];
    sample.setScale(0.3f);
    sample.runAction(Spawn::create({FadeIn::create(0.3f), EaseIn::create(ScaleTo::create(0.5f, 1.0f), 0.3f)}));
}

// ------------------------------------------------------------- selecting

void CancellationTest::onItemChecked(TouchableItem* item)
{
    if (isTarget(item->getNumber())) {
        ++hits;
        item->markHit();
        launchPositiveSound();
        stopEventTemporizer("H");
    } else {
        ++fails;
        item->markFail();
        launchNegativeSound();
        stopEventTemporizer("F");
        chancesBox_->setCount(chances_ - fails);
        // With three chances the third fail shows 0 and ends the grid. The return keeps the check
        // for a completed grid from ending it a second time.
        if (fails == chances_) {
            nextIteration();
            launchNegativeVoice();
            return;
        }
    }
    if (hits == numberOfTargets) {
        // The member's table decides whether the praise is voiced before or after the move to the
        // next iteration.
        if (member_.finishBeforePraise) {
            nextIteration();
            launchPositiveVoice();
        } else {
            launchPositiveVoice();
            nextIteration();
        }
    } else {
        startEventTemporizer();
    }
}

void CancellationTest::menuRightBottomCallback(Node*)
{
    // While the targets are being announced the user cannot give up a grid
    // not yet seen.
    if (!gridShown_) return;
    // When the last target is found onItemChecked has already moved on, so a press then must not
    // do it again.
    if (hits < numberOfTargets) nextIteration();
}

// Acts on the Director's dispatcher and not on this test's key listener alone, so touches are held
// back as well.
void CancellationTest::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void CancellationTest::activateKeyListener(float) { setInputEnabled(true); }

void CancellationTest::onKeyPressed(KeyCode key, Event*)
{
    // Keys act on the grid only once it is on screen.
    if (!gridShown_ || isFinished()) return;
    // While the focus is on the continue button, Enter gives up the grid and any other key just
    // returns the focus to the grid's frame.
    if (continueFocus->isVisible()) {
        if (framework::KeyFocus::isEnter(key)) {
            menuRightBottomCallback(rBottomButton.get());
            hideContinueFocus(nullptr);
        } else {
            hideContinueFocus(focusFrame_.get());
        }
        return;
    }
    // At most one key per lock-out.
    setInputEnabled(false);
    moveFocus(key);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
}

// A step of rows_ changes the column and a step of 1 the row, as items are stored by column. The
// first key picks a starting item instead of moving: in a grid of four columns and three rows Left
// starts at 11, Right at 3, Up at 0 and Down at 2.
void CancellationTest::moveFocus(KeyCode key)
{
    const int count = static_cast<int>(gridItems_.size());
    if (count == 0 || rows_ == 0) return;
    int f = focusIndex_;
    const int column = f >= 0 ? f / rows_ : 0, row = f >= 0 ? f % rows_ : 0;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft:
        if (f < 0) {
            focusFrame_->setVisible(true);
            f = count - 1;
        } else if (column > 0) {
            f -= rows_;
        }
        break;
    case KeyCode::Right:
    case KeyCode::DpadRight:
        if (f < 0) {
            focusFrame_->setVisible(true);
            // Starts at the foot of the second column; with a single column the limit keeps it on
            // the last item.
            f = std::min(rows_, count - 1);
        } else if (column < columns_ - 1) {
            f += rows_;
        } else {
            // Past the last column the focus goes to the continue button. The index stays, so the
            // way back leads to the same item.
            showContinueFocus(focusFrame_.get());
        }
        break;
    case KeyCode::Up:
    case KeyCode::DpadUp:
        if (f < 0) {
            focusFrame_->setVisible(true);
            f = 0;
        } else if (row < rows_ - 1) {
            f += 1;
        }
        break;
    case KeyCode::Down:
    case KeyCode::DpadDown:
        if (f < 0) {
            focusFrame_->setVisible(true);
            f = rows_ - 1;
        } else if (row > 0) {
            f -= 1;
        }
        break;
    case KeyCode::DpadCenter:
    case KeyCode::Enter:
        // Enter does nothing until an arrow has picked an item, and it leaves the frame where it
        // is.
        if (f >= 0) gridItems_[f]->check();
        return;
    default: return;
    }
    focusIndex_ = f;
    // The frame is a cell in size: it frames the item's cell, so an item
    // placed off-centre stays inside it and the frame inside the grid.
    const Size cell = cellSize();
    const Vec2 centre{(static_cast<float>(f / rows_) + 0.5f) * cell.width,
                      (static_cast<float>(f % rows_) + 0.5f) * cell.height};
    focusFrame_->stopAllActions();
    // The frame is a child of the test and not of the grid panel, so the centre goes through world
    // coordinates. The move before it is stopped first, or two moves would pull at the frame
    // together.
    focusFrame_->runAction(MoveTo::create(0.1f, convertToNodeSpace(gridPanel_->convertToWorldSpace(centre))));
}

std::optional<framework::Answer> CancellationTest::rightAnswer() const
{
    // Nothing while the targets are announced or a key lock-out holds input.
    if (!gridShown_ || !Director::current()->getEventDispatcher().isEnabled()) return {};
    for (size_t i = 0; i < gridItems_.size(); ++i)
        if (!gridItems_[i]->getChecked() && isTarget(gridItems_[i]->getNumber()))
            return framework::Answer::tap(getItemWorldPosition(static_cast<int>(i)));
    return {};
}

Vec2 CancellationTest::getItemWorldPosition(int index) const
{
    return gridPanel_->convertToWorldSpace(gridItems_.at(index)->getPosition());
}

// ---------------------------------------------------------------- the end

void CancellationTest::generateResults()
{
    omissionFails = numberOfTargets - hits;
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    result = std::max(0, calculateResult(1));
    const int answered = hits + fails;
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
