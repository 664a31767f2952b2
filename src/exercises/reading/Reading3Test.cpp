/*
 * Runs a yes/no judgement: the user reads one or more category names, then sees objects one by one
 * and says whether each belongs to them. fillArray prepares an iteration and waits; a touch or
 * Enter reaches startItems, which shows the first object. From then on showNextElement and
 * hideElement alternate through tagged actions until the items run out and the next iteration is
 * called. An answer, a skip and the end of the display time all go through hideElement, and an
 * answer or skip must first stop the pending hide action. answered_ counts the items already
 * recorded, so that onNextIteration can record the rest as omissions.
 */
#include "exercises/reading/Reading3Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"
#include "framework/YesNoButton.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using framework::YesNoButton;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kItemScale = 1.5f;
// Upper limits; init lowers both where the screen has less room.
constexpr float kPanelHeight = 700, kLabelHeight = 800;
// Between the category panel and the title bar above or the start strip below.
constexpr float kPanelClearance = 10;

} // namespace

// ---------------------------------------------------------------- set-up

bool Reading3Test::init()
{
    functionId = 5;
    testId = 62;
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : kCategoryAtlases) frames.addSpriteFramesWithFile(atlas);
    setPauseText(StaticMethods::getString("Reading3_Description"));
    // Also loads the categories, so shortOfData_ is settled before init tests it further down.
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    startWait_ = 0;

    yesButton_ = YesNoButton::yes([this](Node* s) { menuPushYes(s); });
    // Yes stands on the left and no on the right, the same sides as the arrow keys in
    // onKeyPressed.
    yesButton_->setPosition(W / 2 - 230, 100);
    noButton_ = YesNoButton::no([this](Node* s) { menuPushNo(s); });
    noButton_->setPosition(W / 2 + 230, 100);
    menu_ = Menu::create({yesButton_, noButton_});
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    menu_->setEnabled(false);
    addChild(menu_, 5);

    // The panel stays between the watermark (and the start strip) and the
    // title bar on any screen: 700 high where there is room.
    const float top = H - titleBackground->getContentSize().height - kPanelClearance;
    const float bottom = std::max(startLayer->getPositionY() + startLayer->getContentSize().height,
                                  spWaterMark->getBoundingBox().getMaxY()) +
                         kPanelClearance;
    // Limiting the height to top - bottom also keeps the lower bound of the clamp below from
    // passing the upper one. With H 1080, top 950 and bottom 200 the panel is 700 high, and its
    // centre moves from 540 up to 550.
    const float panelHeight = std::min(kPanelHeight, top - bottom);
    const float panelY = std::clamp(H / 2, bottom + panelHeight / 2, top - panelHeight / 2);
    categoryPanel_ = Scale9Fake::create();
    categoryPanel_->setContentSize({0.9f * W, panelHeight});
    categoryPanel_->setPosition(W / 2, panelY);
    categoryPanel_->setVisible(false);
    addChild(categoryPanel_, 3);
    categoryLabel_ = Label::createWithTTF("", ui::kFontSemiBold, 140,
                                          Size(0.8f * W, std::min(kLabelHeight, panelHeight - 40)),
                                          TextHAlignment::Center, TextVAlignment::Center);
    categoryLabel_->setColor(Color3B::black());
    categoryLabel_->setPosition(W / 2, panelY);
    categoryLabel_->setVisible(false);
    addChild(categoryLabel_, 4);

    pLabelInstructions->setString(StaticMethods::getString("Reading3_Instruction1"));
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    waitingForStart_ = false;
    schedule([this](float dt) { timer(dt); }, kTimerKey);

    if (shortOfData_) {
        // One iteration of omissions, over at once.
        iterations = 1;
        // The first call opens the iteration without items; the second finds none answered and
        // records an "O" for each item of the level.
        scheduleOnce(
            [this](float) {
                nextIteration();
                nextIteration();
            },
            0.0f, kNoContentKey);
        return true;
    }
    runAudio("Reading3_audio1");
    return true;
}

void Reading3Test::loadConfig()
{
    GenericTest::loadConfig();
    // Set after the base class has loaded its settings, so this value is the one that stands.
    iterations = kCategoryIterations;
    if (testLevel >= 1 && testLevel <= 10) {
        level_ = &kCategoryLevels[testLevel - 1];
        displayTime_ =
            level_->displayTime * (getSelfAdministratedTime() == 1 ? kCategorySelfAdministeredFactor : 1.0f);
    }
    // Comes last because the check for enough categories needs level_.
    loadTestData();
}

void Reading3Test::loadTestData()
{
    categories_.clear();
    const framework::Catalogue file = framework::Catalogue::load(kCatalogueFile);
    for (const auto& c : file.categories()) {
        Category kept{c.key, {}};
        // A name without a word can be neither shown as a word nor told
        // apart; a name listed twice is one object.
        for (const std::string& name : c.names)
            if (!StaticMethods::getString(name).empty() &&
                std::find(kept.names.begin(), kept.names.end(), name) == kept.names.end())
                kept.names.push_back(name);
        if (!kept.names.empty()) categories_.push_back(std::move(kept));
    }
    // Named categories and at least one other for the wrong items.
    const int needed = level_ ? level_->named + 1 : 1;
    shortOfData_ = !level_ || static_cast<int>(categories_.size()) < needed;
    if (shortOfData_)
        Log::warning("Reading3Test: %s has %d categories with objects; level %d needs %d; the exercise ends",
                     kCatalogueFile, static_cast<int>(categories_.size()), testLevel, needed);
}

// ------------------------------------------------------------ iterations

void Reading3Test::onNextIteration()
{
    const int n = level_ ? level_->items : 0;
    if (currentIteration > 0) {
        // Items that timed out never raised answered_, so with 10 items and 7 answered, three "O"
        // events are recorded here. This must run before fillArray sets answered_ and startWait_
        // back to 0.
        for (int i = answered_; i < n; ++i) stopEventTemporizer("O");
        // Removes the pauses between items and the wait before the start. For 10 items with pauses
        // of 1 second, a wait of 3 and a playTime of 40, 27 seconds count. An iteration cut short
        // may not have had all its pauses, hence the floor of 0.
        effectiveTime += std::max(0.0f, playTime - static_cast<float>(n) * kCategoryPause - startWait_);
    }
    if (currentIteration < iterations && !shortOfData_) {
        // fillArray looks for used names in items_, so clearing it limits the ban on repeats to
        // one iteration.
        items_.clear();
        fillArray();
    }
    menu_->setVisible(false);
    menu_->setEnabled(false);
    GenericTest::onNextIteration();
}

bool Reading3Test::isNamed(int category) const
{
    return std::find(named_.begin(), named_.end(), category) != named_.end();
}

void Reading3Test::fillArray()
{
    const int count = static_cast<int>(categories_.size());
    const int k = level_->named;
    named_.clear();
    // Draws again until k different categories are found; named_ holds indices into categories_.
    while (static_cast<int>(named_.size()) < k) {
        const int c = randomIndex(count);
        if (!isNamed(c)) named_.push_back(c);
    }
    std::vector<int> others;
    for (int c = 0; c < count; ++c)
        if (!isNamed(c)) others.push_back(c);

    // Looks at right and wrong items alike, so a name already shown as a wrong item is not drawn
    // later as a right one.
    auto used = [&](const std::string& name) {
        return std::any_of(items_.begin(), items_.end(), [&](const auto& item) { return item->getKey() == name; });
    };
    auto unused = [&](int c) {
        std::vector<std::string> free;
        for (const std::string& name : categories_[static_cast<size_t>(c)].names)
            if (!used(name)) free.push_back(name);
        return free;
    };

    for (int i = 0; i < level_->items; ++i) {
        // A level kind other than 0 applies to every item; 0 draws picture or word anew for each.
        const int kind = level_->kind != 0                    ? level_->kind
                         : randomFraction() < 0.5f ? CategorizedElement::Picture
                                                   : CategorizedElement::Word;
        std::string name;
        bool right = randomFraction() < 0.5f;
        if (right) {
            // Right items never repeat: drawn from the names still unused,
            // of the drawn category or else of any named one.
            std::vector<std::string> free = unused(named_[static_cast<size_t>(randomIndex(k))]);
            // Runs only while nothing has been found: the named categories are tried in order
            // until one still has an unused name.
            for (size_t j = 0; free.empty() && j < named_.size(); ++j) free = unused(named_[j]);
            if (free.empty()) {
                // With every named object used up, the item becomes a wrong one, so the iteration
                // keeps its full number of items.
                right = false;
                if (!shortLogged_)
                    Log::warning("Reading3Test: the named categories of %s ran out of objects at level %d",
                                 kCatalogueFile, testLevel);
                shortLogged_ = true;
            } else {
                name = free[static_cast<size_t>(randomIndex(static_cast<int>(free.size())))];
            }
        }
        if (!right) {
            // Draws the category first and the name second, so a long list weighs no more than a
            // short one. Wrong items may repeat.
            const auto& names = categories_[static_cast<size_t>(others[static_cast<size_t>(
                                                randomIndex(static_cast<int>(others.size())))])]
                                    .names;
            name = names[static_cast<size_t>(randomIndex(static_cast<int>(names.size())))];
        }
        auto item = CategorizedElement::create(name, kind);
        item->setRight(right);
        items_.push_back(item);
    }
    std::string text;
    for (int c : named_) {
        if (!text.empty()) text += ", ";
        text += StaticMethods::getString(categories_[static_cast<size_t>(c)].key);
    }
    categoryLabel_->setString(text);
    // Back to full size first, as the previous iteration may have shrunk the label. A text block
    // of 1536 by 880 in a box of 1536 by 660 gets the scale 0.75.
    categoryLabel_->setScale(1.0f);
    const Size box = categoryLabel_->getDimensions(), block = categoryLabel_->getTextSize();
    if (block.width > box.width || block.height > box.height)
        categoryLabel_->setScale(std::min(box.width / block.width, box.height / block.height));
    categoryLabel_->setVisible(true);
    categoryPanel_->setVisible(true);

    currentItem_ = 0;
    answered_ = 0;
    startWait_ = 0;
    showStartLabel();
    waitingForStart_ = true;
}

bool Reading3Test::onTouchBegan(Touch*, Event*)
{
    startItems();
    // False for every touch, including the one that starts the items.
    return false;
}

void Reading3Test::startItems()
{
    if (!waitingForStart_ || isFinished()) return;
    // Cleared first, so a second touch or Enter cannot start the items again.
    waitingForStart_ = false;
    // The time spent reading the categories; onNextIteration takes it out of effectiveTime.
    startWait_ += playTime;
    hideStartLabel();
    // Gone at once: fading, it would lie over the answer buttons.
    startLayer->stopAllActions();
    startLayer->setOpacity(0);
    showNextElement();
}

void Reading3Test::setSkipShown(bool shown)
{
    if (getSelfAdministratedTime() != 1) return;
    rBottomButton->setVisible(shown);
    rBottomButton->setEnabled(shown);
    pLabelNext->setVisible(shown);
}

void Reading3Test::showNextElement()
{
    const float W = visibleSize.width, H = visibleSize.height;
    startEventTemporizer();
    categoryLabel_->setVisible(false);
    categoryPanel_->setVisible(false);
    menu_->setVisible(true);
    menu_->setEnabled(true);
    menu_->setOpacity(255);
    setInputEnabled(true);
    setSkipShown(true);
    // Past the last item nothing is added and no hide action is started.
    if (currentItem_ >= static_cast<int>(items_.size())) return;
    CategorizedElement* item = items_[static_cast<size_t>(currentItem_)].get();
    // The tag is how getShownItem and hideElement find the object on screen; items_ keeps its own
    // reference after the node is removed.
    item->setTag(kItemTag);
    item->setScale(kItemScale);
    item->setPosition(W / 2, H / 2);
    addChild(items_[static_cast<size_t>(currentItem_)], 2);
    Action* hide = runAction(
        Sequence::create({DelayTime::create(displayTime_), CallFunc::create([this] { hideElement(); })}));
    // Tagged so that an answer or a skip can stop it. When it runs out by itself, answered_ stays
    // as it is and the item becomes an omission.
    hide->setTag(kHideActionTag);
}

void Reading3Test::hideElement()
{
    menu_->setOpacity(100);
    // Together with removing the item, this keeps a press during the pause from counting: answer
    // finds no item and returns.
    menu_->setEnabled(false);
    setSkipShown(false);
    removeChildByTag(kItemTag);
    // Worked out before currentItem_ moves on, and captured by value for the delayed call. With 5
    // items, index 4 gives false, and the pause leads to the next iteration.
    const bool more = currentItem_ < level_->items - 1;
    ++currentItem_;
    Action* pause = runAction(Sequence::create({DelayTime::create(kCategoryPause), CallFunc::create([this, more] {
                                                    if (more)
                                                        showNextElement();
                                                    else
                                                        nextIteration();
                                                })}));
    pause->setTag(kPauseActionTag);
}

CategorizedElement* Reading3Test::getShownItem() const
{
    // Null during the pause between items and before the start, which callers use as the sign that
    // no answer is due.
    return dynamic_cast<CategorizedElement*>(getChildByTag(kItemTag));
}

// ------------------------------------------------------------- answering

void Reading3Test::answer(bool yes, MenuItemSprite* button)
{
    CategorizedElement* item = getShownItem();
    if (!item || isFinished()) return;
    // Saying no to an object outside the categories is a hit as well; only a mismatch in either
    // direction is a fail.
    const bool hit = item->isRight() == yes;
    if (hit) {
        launchPositiveSound();
        ++hits;
    } else {
        launchNegativeSound();
        ++fails;
    }
    stopEventTemporizer(hit ? "H" : "F");
    ++answered_;
    // Must happen before hideElement. Left running, the action would call hideElement a second
    // time and skip the following item.
    stopActionByTag(kHideActionTag);
    YesNoButton::bump(*button);
    hideElement();
    startEventTemporizer();
}

void Reading3Test::menuPushYes(Node*) { answer(true, yesButton_.get()); }

void Reading3Test::menuPushNo(Node*) { answer(false, noButton_.get()); }

void Reading3Test::menuRightBottomCallback(Node*)
{
    // Offered only in a self-administered planning, while an item shows.
    if (!getShownItem() || !rBottomButton->isVisible()) return;
    stopEventTemporizer("O");
    // Counted as recorded, so onNextIteration does not add a second "O" for this item. It is
    // neither a hit nor a fail and stays an omission in the results.
    ++answered_;
    stopActionByTag(kHideActionTag);
    hideElement();
    startEventTemporizer();
}

void Reading3Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void Reading3Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool start = waitingForStart_ && framework::KeyFocus::isEnter(key);
    const bool left = key == KeyCode::Left || key == KeyCode::DpadLeft;
    const bool right = key == KeyCode::Right || key == KeyCode::DpadRight;
    // Arrow keys work only with an object on screen and the buttons enabled. Keys that do nothing
    // return before the lock, so they do not delay the next useful key.
    const bool answering = menu_->isEnabled() && getShownItem() && (left || right);
    if (!start && !answering) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    scheduleOnce([this](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
    if (start)
        startItems();
    else if (left)
        menuPushYes(yesButton_.get());
    else
        menuPushNo(noButton_.get());
}

void Reading3Test::timer(float dt) { GenericTest::timer(dt); }

std::optional<framework::Answer> Reading3Test::rightAnswer() const
{
    const CategorizedElement* item = getShownItem();
    if (!item || !menu_->isEnabled() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    // The second value is displayTime_ less eventResponseTime, at least 0.05: with 3 and 1.2 it is
    // 1.8.
    return framework::Answer::tap(getButtonWorldPosition(item->isRight()),
                                  std::max(0.05f, displayTime_ - eventResponseTime));
}

Vec2 Reading3Test::getButtonWorldPosition(bool yes) const
{
    return menu_->convertToWorldSpace((yes ? yesButton_ : noButton_)->getPosition());
}

// ---------------------------------------------------------------- the end

void Reading3Test::generateResults()
{
    numberOfTargets = iterations * (level_ ? level_->items : 0);
    // Timed out and skipped items both end up here: 2 iterations of 10 items with 12 hits and 3
    // fails leave 5 omissions. Their "O" events are recorded elsewhere, so none is sent from this
    // method.
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    const int answered = hits + fails;
    // Without any answer the effective time itself is reported, which avoids dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
    result = calculateResult(0);
}

} // namespace exercises
