/*
 * Draws a list and a grid of buttons from a catalogue, shows the list item by item, then scores
 * the buttons the user picks. init draws the content, and onNextIteration builds the nodes from
 * it. timer ends the presentation and starts the second voice; waitAudio2 opens the grid when that
 * voice is silent. Touches and keys meet in selectWordCallback, and generateResults turns the
 * counts and times into the result. gridItems_, gridLabels_ and buttons_ run in parallel by cell
 * index, so a cell without a button still needs its empty entry in all three.
 */
#include "exercises/memory/ListRecallTest.h"

#include <algorithm>
#include <cctype>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/GridFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Catalogue;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// An upper bound: cellSize goes lower where the rows are tight.
constexpr float kCellHeight = 120;
// Added to the whole width and height of a cell, so the frame shows 10 on each side.
constexpr float kFocusMargin = 20;
// Clearance between the grid (with its focus frame) and the bottom-right button.
constexpr float kButtonClearance = 4;

std::string lowerCase(std::string s)
{
    // tolower is undefined for negative values, which bytes beyond ASCII have where char is
    // signed; hence the step through unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// onKeyPressed asks this before it locks the input, so a key without a use here costs no lock-out.
bool isNavigationKey(KeyCode k)
{
    switch (k) {
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::DpadLeft:
    case KeyCode::DpadRight:
    case KeyCode::DpadUp:
    case KeyCode::DpadDown:
    case KeyCode::DpadCenter:
    case KeyCode::Enter: return true;
    default: return false;
    }
}

// A uniform pick from a list that is not empty.
template <class T>
const T& pick(const std::vector<T>& from)
{
    return from[static_cast<size_t>(framework::GenericTest::randomIndex(static_cast<int>(from.size())))];
}

} // namespace

// ---------------------------------------------------------------- set-up

bool ListRecallTest::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    // Pictures are looked up by frame name later, so their atlases are registered before a sprite
    // is made.
    for (int i = 0; i < member_.atlasCount; ++i) frames.addSpriteFramesWithFile(member_.atlases[i]);
    setPauseText(StaticMethods::getString(key("_Description")));

    functionId = 2;
    testId = member_.testId;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Behind the grid: a filled frame a little larger than a cell shows as a
    // border round the focused button.
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(kFocusColour);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, 4);
    presentation_ = Node::create();
    presentation_->setVisible(false);
    addChild(presentation_, 3);
    gridMenu_ = Menu::create();
    gridMenu_->setPosition(0, 0);
    gridMenu_->setVisible(false);
    addChild(gridMenu_, 5);

    // Must come before the draw: the target count it takes from the table is corrected below by
    // what the draw really placed.
    loadConfig();
    // The list is drawn now, so that a catalogue that gives nothing ends the
    // exercise before an instruction promises a list.
    loadTestData(testLevel);
    // With nothing placed the table's count stays, so that an exercise without content still has
    // targets to miss.
    if (targetsInGrid_ > 0) numberOfTargets = targetsInGrid_;

    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));
    if (member_.timerInterval > 0)
        schedule([this](float dt) { timer(dt); }, member_.timerInterval, kTimerKey);
    else
        schedule([this](float dt) { timer(dt); }, kTimerKey);

    // The end goes through the scheduler so that init can return first; the early return also
    // leaves out the first audio.
    if (presented_.empty()) {
        // Nothing to remember: over at once, every target missed.
        scheduleOnce(
            [this](float) {
                timeExpired = 1;
                nextIteration();
                nextIteration();
            },
            0.0f, kNoContentKey);
        return true;
    }
    runAudio(key("_audio1").c_str());
    return true;
}

void ListRecallTest::loadConfig()
{
    GenericTest::loadConfig();
    secondInstructionTime_ = 0;
    // A level outside 1 to 10 leaves level_ null, which timer and onNextIteration test for, and
    // loadTestData draws nothing for it.
    if (testLevel < 1 || testLevel > 10) return;
    level_ = &kRecallLevels[testLevel - 1];
    // For example, level 3 gives 50, or 50 × 30 = 1500 when self-administered.
    avaibleTime = level_->avaibleTime * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    // At level 9 the table asks for 7: the word member keeps 7, the picture member takes min(7, 5)
    // = 5. The non-targets are 4 × 4 - 7 = 9 for both.
    numberOfTargets = member_.mostTargets > 0 ? std::min(level_->toFind, member_.mostTargets) : level_->toFind;
    // The missing cells of an incomplete grid count as non-targets too.
    numberOfNonTargers = level_->columns * level_->rows - level_->toFind;
}

const Catalogue& ListRecallTest::catalogue(int level)
{
    const std::string file = level <= kLastLevelOfOtherCategories ? member_.lowFile : member_.highFile;
    // Each file is loaded once and kept. The returned reference stays valid when another file is
    // added, because a std::map does not move its elements.
    auto it = catalogues_.find(file);
    if (it == catalogues_.end()) it = catalogues_.emplace(file, Catalogue::load(file)).first;
    return it->second;
}

// ------------------------------------------------------------ the items

std::string ListRecallTest::itemOf(const std::string& name) const
{
    // For words the item is the text on screen; for pictures it stays the catalogue name, which
    // the sprite frame is looked up by.
    return member_.kind == RecallKind::Words ? StaticMethods::getString(name) : name;
}

bool ListRecallTest::sameItem(const std::string& a, const std::string& b) const
{
    // Picture names are compared without case on both sides: a name written
    // with a capital must still match its own button.
    return member_.kind == RecallKind::Words ? a == b : lowerCase(a) == lowerCase(b);
}

bool ListRecallTest::isPresented(const std::string& item) const
{
    return std::any_of(presented_.begin(), presented_.end(), [&](const std::string& p) { return sameItem(p, item); });
}

// Works in three steps: draw the list, fill the cells with distractors, then let placeTargets
// overwrite some cells with listed items. Each draw leaves out what is already in the list or the
// grid, so no item comes up twice in either.
void ListRecallTest::loadTestData(int level)
{
    presented_.clear();
    targetCategories_.clear();
    gridItems_.clear();
    targetsInGrid_ = 0;
    // The members are cleared before this return, so a level out of range leaves an empty list and
    // grid, not those of an earlier call.
    if (level < 1 || level > 10) return;
    const RecallLevel& row = kRecallLevels[level - 1];
    const Catalogue& cat = catalogue(level);
    const int categories = static_cast<int>(cat.size());

    // Each category's items; a name without a word can be neither shown nor
    // recognised, so it never qualifies.
    std::vector<std::vector<std::string>> pools(static_cast<size_t>(categories));
    // A category without usable items keeps its empty pool, so that k means the same category in
    // the catalogue, in pools and in targetCategories_.
    for (int k = 0; k < categories; ++k)
        for (const std::string& name : cat[static_cast<size_t>(k)].names) {
            std::string item = itemOf(name);
            const std::string word = member_.kind == RecallKind::Words ? item : StaticMethods::getString(name);
            if (!item.empty() && !word.empty()) pools[static_cast<size_t>(k)].push_back(std::move(item));
        }
    auto taken = [&](const std::string& item) {
        return isPresented(item) || std::any_of(gridItems_.begin(), gridItems_.end(),
                                                [&](const std::string& g) { return sameItem(g, item); });
    };
    // What category k still offers: every draw is made from these, so it
    // always ends.
    auto left = [&](int k) {
        // Worked out afresh at each call, since every draw changes what is taken. An item that
        // stands twice in one category is listed once and gets no double chance.
        std::vector<std::string> free;
        for (const std::string& item : pools[static_cast<size_t>(k)])
            if (!taken(item) && std::none_of(free.begin(), free.end(),
                                             [&](const std::string& f) { return sameItem(f, item); }))
                free.push_back(item);
        return free;
    };
    // The categories that satisfy the rule and still have an item to give; pick needs a list that
    // is not empty, so callers test the result first.
    auto offering = [&](auto rule) {
        std::vector<int> ks;
        for (int k = 0; k < categories; ++k)
            if (rule(k) && !left(k).empty()) ks.push_back(k);
        return ks;
    };
    auto any = [](int) { return true; };
    bool shortfall = false;

    // The category is drawn first, then the item, so items of small categories come up more often:
    // with two categories of 2 and 10 items, a first draw takes a given item with chance 1/4 or
    // 1/20.
    for (int i = 0; i < row.presented && categories > 0; ++i) {
        int k = randomIndex(categories);
        std::vector<std::string> free = left(k);
        // The drawn category is used up: take one that still has items, or stop with a shorter
        // list when none has.
        if (free.empty()) {
            const std::vector<int> others = offering(any);
            shortfall = true;
            if (others.empty()) break;
            k = pick(others);
            free = left(k);
        }
        presented_.push_back(pick(free));
        targetCategories_.push_back(k);
    }

    const bool fromTargets = level > kLastLevelOfOtherCategories;
    // Level 3 with targets from categories 1 and 4 out of six allows 0, 2, 3 and 5; level 7 with
    // the same targets allows only 1 and 4.
    auto ruled = [&](int k) {
        const bool target = std::find(targetCategories_.begin(), targetCategories_.end(), k) != targetCategories_.end();
        return fromTargets == target;
    };
    // Holds the allowed categories whether or not they have items left; the loop below deals with
    // one that has run out.
    std::vector<int> ruledCategories;
    for (int k = 0; k < categories; ++k)
        if (ruled(k)) ruledCategories.push_back(k);
    // Distractors go into all cells, also those that placeTargets overwrites. Level 1 thus uses up
    // 2 listed items and 4 distractors for its 4 buttons, and a catalogue with fewer than 6
    // different items falls short.
    for (int j = 0; j < row.buttons; ++j) {
        int h = -1;
        std::vector<std::string> free;
        if (!ruledCategories.empty()) {
            h = pick(ruledCategories);
            free = left(h);
        }
        if (free.empty()) {
            // The fallback has two stages: another allowed category first, and only when those are
            // all used up any category at all, which counts as a shortfall.
            std::vector<int> others = offering(ruled);
            if (others.empty()) {
                others = offering(any);
                shortfall = true;
            }
            if (others.empty()) {
                // No item left anywhere: the cell stays without a button.
                gridItems_.emplace_back();
                shortfall = true;
                continue;
            }
            h = pick(others);
            free = left(h);
        }
        gridItems_.push_back(pick(free));
    }
    // Must follow the fill, as it replaces entries of gridItems_ and adds none.
    placeTargets(row);

    // Logged once per exercise object. The cells are counted after placeTargets, which may have
    // put a target into a cell that got no distractor.
    if (shortfall && !shortfallLogged_) {
        shortfallLogged_ = true;
        Log::warning("%s: %s holds too few items for level %d: %d of %d items shown, %d of %d cells filled",
                     member_.className, fromTargets ? member_.highFile : member_.lowFile, level,
                     static_cast<int>(presented_.size()), row.presented,
                     static_cast<int>(std::count_if(gridItems_.begin(), gridItems_.end(),
                                                    [](const std::string& g) { return !g.empty(); })),
                     row.buttons);
    }
}

void ListRecallTest::placeTargets(const RecallLevel& row)
{
    std::vector<int> freeCells;  // cells not holding a target
    for (int c = 0; c < static_cast<int>(gridItems_.size()); ++c) freeCells.push_back(c);
    // Takes the cell out of freeCells before filling it, so a later target cannot overwrite an
    // earlier one.
    auto place = [&](int item) {
        const int at = randomIndex(static_cast<int>(freeCells.size()));
        const int cell = freeCells[static_cast<size_t>(at)];
        freeCells.erase(freeCells.begin() + at);
        gridItems_[static_cast<size_t>(cell)] = presented_[static_cast<size_t>(item)];
        ++targetsInGrid_;
    };
    const int count = static_cast<int>(presented_.size());
    // Pictures at level 7 have 5 to find, below the limit's 6, so all 5 are placed; at level 9 the
    // list has 7 items and 5 of them, drawn at random, are placed. Words have no limit.
    if (member_.mostTargets > 0 && row.toFind >= member_.fewestForLimit) {
        // Only some of the list goes into the grid, each item once.
        std::vector<int> unplaced;
        for (int i = 0; i < count; ++i) unplaced.push_back(i);
        // Also ends when a short list or a small grid runs out before the limit is reached.
        while (targetsInGrid_ < member_.mostTargets && !unplaced.empty() && !freeCells.empty()) {
            const int at = randomIndex(static_cast<int>(unplaced.size()));
            const int item = unplaced[static_cast<size_t>(at)];
            unplaced.erase(unplaced.begin() + at);
            place(item);
        }
    } else {
        for (int i = 0; i < count && !freeCells.empty(); ++i) place(i);
    }
}

// Counts what was placed, not what the table asks for, so a short catalogue or the picture limit
// never demands more hits than the grid can give.
int ListRecallTest::requiredHits() const { return targetsInGrid_; }

// ------------------------------------------------------------ iterations

void ListRecallTest::onNextIteration()
{
    // Once currentIteration has reached iterations nothing is rebuilt; the call then only adds the
    // last answering time and passes on to the base class.
    if (currentIteration < iterations && !presented_.empty()) {
        initElements();
        presentation_->setVisible(true);
        gridMenu_->setVisible(false);
        pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));
    }
    // The answering time: what the presentation took is not part of it (a
    // list cut short by the time limit leaves nothing).
    if (currentIteration > 0 && level_) effectiveTime += std::max(0.0f, playTime - level_->presentationTime);
    GenericTest::onNextIteration();
}

// Takes the bottom-right button off the screen until waitAudio2 opens the grid, and makes the
// labels before posElements, which hangs them on the buttons.
void ListRecallTest::initElements()
{
    shownIndex_ = 0;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    gridLabels_.clear();
    for (const std::string& item : gridItems_) {
        if (item.empty()) {
            gridLabels_.emplace_back();
            continue;
        }
        // A picture's button shows the word for the object, not the catalogue name.
        const std::string word = member_.kind == RecallKind::Words ? item : StaticMethods::getString(item);
        auto label = Label::createWithTTF(word, ui::kFontSemiBold, 60);
        label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        label->setColor(ui::kWhite);
        gridLabels_.push_back(label);
    }
    posElements();
}

// With 1920 by 1080, 2 columns and 5 rows, the width is 1920 / 3 - 20 = 620. The pitch is 1080 /
// 7, about 154, so the height stays at 120; at a height of 720 the pitch is about 103 and the cell
// shrinks to about 83.
Size ListRecallTest::cellSize() const
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float pitch = H / static_cast<float>(level_->rows + 2);
    // Rows never touch, even on a screen wider than 16:9 (less height).
    return {W / static_cast<float>(level_->columns + 1) - 20, std::min(kCellHeight, pitch - kFocusMargin)};
}

Vec2 ListRecallTest::cellPosition(int index) const
{
    const float W = visibleSize.width, H = visibleSize.height;
    // Cells run up a column before the next one starts, the order GridFocus counts in: with 5
    // rows, index 7 is column 1, row 2.
    const int column = index / level_->rows, row = index % level_->rows;
    const float pitch = H / static_cast<float>(level_->rows + 2);
    // The bottom row (and its focus frame) stays clear of the bottom-right
    // button.
    const Rect button = rBottomButton->getBoundingBox();
    const float lowest = button.getMaxY() + kButtonClearance + kFocusMargin / 2 + cellSize().height / 2;
    // If the button reaches too high, the whole grid moves up; the distance between rows stays the
    // pitch.
    const float first = std::max(pitch, lowest);
    return {W / static_cast<float>(level_->columns + 1) * static_cast<float>(column + 1),
            first + pitch * static_cast<float>(row)};
}

void ListRecallTest::posElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    presentation_->removeAllChildren();
    // showItem tells the two kinds apart by which of these is set, so both are cleared before one
    // is made.
    wordLabel_ = nullptr;
    picture_ = nullptr;
    if (!presented_.empty()) {
        if (member_.kind == RecallKind::Words) {
            wordLabel_ = Label::createWithTTF(presented_[0], ui::kFontBold, 130, Size(W - 100, H - 100),
                                              TextHAlignment::Center, TextVAlignment::Center);
            wordLabel_->setColor(Color3B::black());
            wordLabel_->setPosition(W / 2, H / 2);
            presentation_->addChild(wordLabel_);
        } else {
            picture_ = Sprite::createWithSpriteFrameName(presented_[0] + ".png");
            picture_->setScale(3);
            picture_->setPosition(W / 2, H / 2 - 50);
            presentation_->addChild(picture_);
        }
    }

    gridMenu_->removeAllChildren();
    buttons_.clear();
    // No focus: the next arrow key starts from a corner, as GridFocus lays down.
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    const Size cell = cellSize();
    focusFrame_->setContentSize(cell + Size(kFocusMargin, kFocusMargin));
    for (size_t k = 0; k < gridItems_.size(); ++k) {
        if (gridItems_[k].empty()) {
            buttons_.emplace_back();
            continue;
        }
        auto panel = Scale9Fake::create();
        panel->setContentSize(cell);
        panel->setColor(kCellColour);
        panel->setTag(member_.panelTag);
        auto button = MenuItemSprite::create(panel, panel, [this](Node* s) { selectWordCallback(s); });
        button->setContentSize(cell);
        button->setPosition(cellPosition(static_cast<int>(k)));
        Label* word = gridLabels_[k].get();
        word->setPosition(cell.width / 2, cell.height / 2);
        button->addChild(gridLabels_[k], 1);
        fitLabelIntoRect(word, {cell.width - 30, cell.height});
        // isTarget reads the item back from the child with kItemLabelTag. On a word button the
        // visible label is the item; on a picture button it is the translated word, which need not
        // match the names in presented_.
        if (member_.kind == RecallKind::Words) {
            word->setTag(kItemLabelTag);
        } else {
            // The name itself rides along, unseen, for the target test.
            auto name = Label::createWithTTF(gridItems_[k], ui::kFontSemiBold, 20);
            name->setOpacity(0);
            name->setVisible(false);
            name->setTag(kItemLabelTag);
            name->setPosition(cell.width / 2, cell.height / 2);
            button->addChild(name, 0);
        }
        gridMenu_->addItem(button);
        buttons_.push_back(button);
    }
    // isAnswering needs the menu both visible and enabled. It is enabled here, after endAnswering
    // may have disabled it, but stays hidden until the second voice is over.
    gridMenu_->setVisible(false);
    gridMenu_->setEnabled(true);

    // An empty list would divide by zero below.
    if (presented_.empty()) return;
    // Uses the items really drawn: at level 9, 7 items get 21 / 7 = 3 seconds each, while a list
    // cut to 4 gets 21 / 4 = 5.
    const float secondsPerItem = static_cast<float>(static_cast<int>(level_->presentationTime) /
                                                    static_cast<int>(presented_.size()));
    schedule([this](float dt) { showNextWord(dt); }, secondsPerItem, kShowNextKey);
    // The first word is spoken here because showNextWord begins with the second.
    if (member_.kind == RecallKind::Words) StaticMethods::speak(presented_[0]);
}

void ListRecallTest::showNextWord(float)
{
    // Two items at level 1 change every 5 seconds: the first call shows item 1, and the second
    // finds index 2 past the end and stops the schedule.
    ++shownIndex_;
    if (shownIndex_ < static_cast<int>(presented_.size())) {
        showItem(shownIndex_);
        return;
    }
    // The last item stays on screen until the presentation time is up.
    unschedule(kShowNextKey);
}

void ListRecallTest::showItem(int index)
{
    const std::string& item = presented_[static_cast<size_t>(index)];
    if (wordLabel_) {
        wordLabel_->setString(item);
        StaticMethods::speak(item);
    }
    if (picture_) picture_->setSpriteFrame(item + ".png");
}

void ListRecallTest::timer(float dt)
{
    // The base class goes first and may finish the exercise, hence the test right after it.
    GenericTest::timer(dt);
    if (isFinished() || !level_) return;
    // Hiding the presentation makes this condition false, so the second instruction starts once
    // per presentation, not at each tick.
    if (playTime > level_->presentationTime && presentation_->isVisible()) {
        presentation_->setVisible(false);
        unschedule(kShowNextKey);
        pLabelInstructions->setString(StaticMethods::getString(key("_Instruction2")));
        runAudio2();
    }
}

// Waits for the end of the voice by polling every kAudio2Poll seconds, so the grid can open up to
// that much after the voice stops.
void ListRecallTest::runAudio2()
{
    playVoice(key("_audio2").c_str());
    schedule([this](float dt) { waitAudio2(dt); }, kAudio2Poll, kWaitAudio2Key);
}

void ListRecallTest::waitAudio2(float dt)
{
    // Added before the voice is tested, so the last interval counts too; generateResults takes the
    // sum off the answering time.
    secondInstructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
    // From here on isAnswering holds, and the first reaction time starts with it.
    gridMenu_->setVisible(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    startEventTemporizer();
}

// ------------------------------------------------------------- answering

bool ListRecallTest::isAnswering() const
{
    // The null test covers calls made before init has created the menu.
    return !isFinished() && gridMenu_ && gridMenu_->isVisible() && gridMenu_->isEnabled();
}

bool ListRecallTest::isTarget(const MenuItemSprite* button) const
{
    if (!button) return false;
    const auto* label = dynamic_cast<const Label*>(button->getChildByTag(kItemLabelTag));
    // Compares by item, not by cell, with the same rule that kept distractors different from the
    // list.
    return label && !label->getString().empty() && isPresented(label->getString());
}

void ListRecallTest::selectWordCallback(Node* sender)
{
    auto* button = dynamic_cast<MenuItemSprite*>(sender);
    // A button already chosen is disabled, so a second touch or Enter on it changes neither hits
    // nor fails.
    if (!isAnswering() || !button || !button->isEnabled()) return;
    // The cast relies on posElements, which gives the buttons a Scale9Fake as their image.
    auto* panel = static_cast<Scale9Fake*>(button->getNormalImage());
    const bool target = isTarget(button);
    if (target) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    // Scale9Fake keeps no colour of its own, so each piece is tinted.
    for (int i = 0; i < 9; ++i) panel->piece(i)->runAction(TintTo::create(0.5f, target ? kCellHit : kCellFail));
    // An item is chosen once, by touch or by key.
    button->setEnabled(false);

    // The voice praises while fails stay below 60% of the non-target cells: at level 9 that is 9 ×
    // 0.6 = 5.4, so 5 fails still pass and 6 do not.
    if (hits >= requiredHits()) {
        if (static_cast<float>(fails) <
            static_cast<float>(level_->columns * level_->rows - level_->toFind) * 0.6f)
            launchPositiveVoice();
        else
            launchNegativeVoice();
        endAnswering();
        nextIteration();
    }
    // nextIteration above may have finished the exercise; then no further reaction time is
    // started.
    if (!isFinished()) startEventTemporizer();
}

void ListRecallTest::menuRightBottomCallback(Node*)
{
    // The button shows with the grid; before that there is nothing to end.
    if (!isAnswering()) return;
    // A result of exactly 60 still gets the negative voice.
    if (calculateResult(1) > 60)
        launchPositiveVoice();
    else
        launchNegativeVoice();
    endAnswering();
    nextIteration();
}

// Makes isAnswering false, so further touches and keys change nothing. Callers run it before
// nextIteration, since posElements enables the menu again for a new round; the other way round
// would shut the new grid.
void ListRecallTest::endAnswering()
{
    gridMenu_->setEnabled(false);
    rBottomButton->setEnabled(false);
    hideContinueFocus(nullptr);
}

// This is the Director's dispatcher, not just this exercise's listener, so whoever switches it off
// must see that it comes on again.
void ListRecallTest::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void ListRecallTest::activateKeyListener(float) { setInputEnabled(true); }

void ListRecallTest::onKeyPressed(KeyCode key, Event*)
{
    // The grid takes keys only while it is on screen and answers count.
    if (!isAnswering() || !isNavigationKey(key)) return;
    // At most one key per lock-out; scheduled first, so a key that ends the
    // exercise leaves no lock behind (the finish drops it).
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    // While the bottom-right button has the focus, Enter or the centre presses it, and an arrow
    // only leads back to the grid; that key does not move the focus as well.
    if (continueFocus->isVisible()) {
        if (key == KeyCode::DpadCenter || key == KeyCode::Enter) {
            menuRightBottomCallback(rBottomButton.get());
        } else {
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        }
        return;
    }
    moveFocus(key);
}

void ListRecallTest::moveFocus(KeyCode key)
{
    const int rows = level_->rows, columns = level_->columns;
    const int last = static_cast<int>(buttons_.size()) - 1;
    // The count is the number of cells, which can be less than columns × rows: level 2 has 5 cells
    // in a 2 by 3 grid.
    const GridFocus::Step step = GridFocus::next(focusIndex_, columns, rows, last + 1, key);
    switch (step.move) {
    case GridFocus::Move::None: return;
    // focusIndex_ is left as it is, so that leaving the bottom-right button returns to the same
    // cell.
    case GridFocus::Move::BottomRight: showContinueFocus(focusFrame_.get()); return;
    case GridFocus::Move::Activate: {
        MenuItemSprite* button = buttons_[static_cast<size_t>(step.focus)].get();
        // The focus may rest on a cell without a button or on one already chosen; Enter does
        // nothing there.
        if (button && button->isEnabled()) selectWordCallback(button);
        return;
    }
    case GridFocus::Move::Focus: break;
    }
    focusIndex_ = step.focus;
    focusFrame_->setVisible(true);
    // Ends a move still under way, so that two moves do not pull the frame to different cells.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, cellPosition(focusIndex_)));
}

std::optional<framework::Answer> ListRecallTest::rightAnswer() const
{
    // Nothing during the list, the second instruction or a key lock-out.
    if (!isAnswering() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    // Goes through the cells in index order; with no target left to touch, the result is empty.
    for (size_t k = 0; k < buttons_.size(); ++k)
        if (buttons_[k] && buttons_[k]->isEnabled() && isTarget(buttons_[k].get()))
            return framework::Answer::tap(getButtonWorldPosition(static_cast<int>(k)));
    return {};
}

Vec2 ListRecallTest::getButtonWorldPosition(int k) const
{
    // k must belong to a cell that has a button, which rightAnswer checks first; at() throws for
    // an index outside the grid.
    return gridMenu_->convertToWorldSpace(buttons_.at(static_cast<size_t>(k))->getPosition());
}

// ---------------------------------------------------------------- the end

void ListRecallTest::finishTest()
{
    // Closes the grid before the base class finishes, for an end that did not pass through
    // endAnswering.
    if (gridMenu_) gridMenu_->setEnabled(false);
    GenericTest::finishTest();
}

void ListRecallTest::generateResults()
{
    // loadConfig and init count for one iteration, while hits add up over all of them, so the
    // totals are scaled before omissions are worked out.
    numberOfTargets *= iterations;
    numberOfNonTargers *= iterations;
    omissionFails = std::max(0, numberOfTargets - hits);
    // Records one omission for each target not hit: 5 targets and 3 hits give two.
    for (int i = 0; i < omissionFails; ++i) stopEventTemporizer("O");
    // The second instruction is no answering time either.
    effectiveTime = std::max(0.0f, effectiveTime - secondInstructionTime_);
    result = std::max(0, calculateResult(1));
    const int answered = hits + fails;
    // Without an answer the whole answering time stands as the average, which also avoids dividing
    // by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
