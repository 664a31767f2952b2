/*
 * Runs blocks of a study grid followed by yes/no questions on single items. A block starts in
 * initElements, which draws the items; secondPhase ends the study, the second instruction plays,
 * and showElements then puts up one question at a time until it calls nextIteration. An answer, a
 * skip or a time-out moves a question on, and awaitingAnswer_ lets one of them count. The delays
 * are tagged actions on the test, so whatever gets ahead of a delay must stop it by its tag.
 * phase_ keeps the study from ending twice.
 */
#include "exercises/attention/RecognitionTest.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "framework/Scale9Fake.h"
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

constexpr float kWordSize = 90;
constexpr float kPictureTestScale = 2.0f;
constexpr float kPictureTestLift = 100;
// Room between the cells of the study grid, across and up; pictures have no
// boxes to keep apart, so they take more of the height.
constexpr float kGapX = 60, kGapY = 30, kPictureGapY = 10;
// Between the study grid and the watermark or the touch strip below it.
constexpr float kClearance = 10;
constexpr float kNextTestDelay = 0.5f, kBlockEndDelay = 2.0f, kLastTestFade = 1.0f;
constexpr int kItemZ = 0, kLabelZ = 1;

bool isLeft(KeyCode k) { return k == KeyCode::Left || k == KeyCode::DpadLeft; }
bool isRight(KeyCode k) { return k == KeyCode::Right || k == KeyCode::DpadRight; }
bool isDown(KeyCode k) { return k == KeyCode::Down || k == KeyCode::DpadDown; }
bool isUp(KeyCode k) { return k == KeyCode::Up || k == KeyCode::DpadUp; }

// A uniform order of 0..n-1.
std::vector<int> shuffledOrder(int n)
{
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Swaps each place, from the last down, with one at or below it. The range i + 1 includes the
    // place itself, so an item may stay where it is; for n of 0 or 1 nothing is swapped.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(framework::GenericTest::randomIndex(i + 1))]);
    return order;
}

// Place k receives the item that was at order[k]: a, b, c with the order 2, 0, 1 becomes c, a, b.
// Giving one order to several parallel vectors keeps their entries matched.
template <class T>
void reorder(std::vector<T>& v, const std::vector<int>& order)
{
    std::vector<T> out;
    out.reserve(v.size());
    for (int i : order) out.push_back(v[static_cast<size_t>(i)]);
    v = std::move(out);
}

Ref<Label> whiteLabel(const std::string& text)
{
    auto label = Label::createWithTTF(text, ui::kFontBold, kWordSize);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    label->setColor(ui::kWhite);
    return label;
}

} // namespace

// ---------------------------------------------------------------- set-up

bool RecognitionTest::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    // The atlases go in before loadTestData, which drops a picture whose frame it cannot find.
    for (int i = 0; i < member_.atlasCount; ++i) frames.addSpriteFramesWithFile(member_.atlases[i]);
    setPauseText(StaticMethods::getString(key("_Description")));
    functionId = 3;
    testId = member_.testId;

    // The Yes/No pair and the bottom-right button take the bottom right, so
    // the watermark goes to the bottom left.
    {
        const Size mark = spWaterMark->getContentSize();
        spWaterMark->setPosition(mark.width - 50, mark.height * spWaterMark->getScaleY() * 5 / 8);
    }
    const float titleHeight = titleBackground->getContentSize().height;
    // The study grid keeps above the watermark and the touch strip.
    const float bottom = std::max(spWaterMark->getBoundingBox().getMaxY(),
                                  startLayer->getPositionY() + startLayer->getContentSize().height) +
                         kClearance;
    studyPanel_ = Layer::create();
    studyPanel_->setContentSize({W, H - titleHeight - bottom});
    studyPanel_->setPosition(0, bottom);
    studyPanel_->setVisible(false);
    addChild(studyPanel_, 2);
    testPanel_ = Layer::create();
    testPanel_->setContentSize({W, H - titleHeight});
    testPanel_->setPosition(0, 0);
    testPanel_->setVisible(false);
    addChild(testPanel_, 2);

    secondInstructionTime_ = 0;
    studyTimeSpent_ = 0;
    // Must come before loadConfig, which counts the distinct items of the catalogue to see whether
    // the level can be filled.
    loadTestData();
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // Stays off until initElements turns it on for the first block.
    setInputEnabled(false);

    yesButton_ = YesNoButton::yes([this](Node* s) { menuPushYes(s); });
    // Each button's centre is one face width from the middle, so the gap between the two is one
    // face width as well.
    yesButton_->setPosition(W / 2 - YesNoButton::kFace.width, YesNoButton::kFace.height);
    noButton_ = YesNoButton::no([this](Node* s) { menuPushNo(s); });
    noButton_->setPosition(W / 2 + YesNoButton::kFace.width, YesNoButton::kFace.height);
    // The captions kept a little inside their faces.
    for (MenuItemSprite* b : {yesButton_.get(), noButton_.get()})
        fitLabelIntoRect(YesNoButton::caption(*b), YesNoButton::kFace);
    menu_ = Menu::create({yesButton_, noButton_});
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    addChild(menu_, 5);

    auto touches = EventListenerTouchOneByOne::create();
    // The touch that ends the study is claimed here and does not reach what lies below. At other
    // times onTouchBegan returns false and lets it pass.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    schedule([this](float dt) { timer(dt); }, kTimerKey);

    if (shortOfItems_) {
        // Nothing to study: over at once, every test missed.
        scheduleOnce([this](float) { endWithoutContent(); }, 0.0f, kNoContentKey);
        return true;
    }
    runAudio(key("_audio1").c_str());
    return true;
}

void RecognitionTest::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    level_ = &kRecognitionLevels[testLevel - 1];
    // The level's block count replaces whatever the base class loaded.
    iterations = level_->blocks;
    // For a self-administered session level 1 gets 1000 seconds of study in place of 10, and 500
    // per answer in place of 5.
    const float factor = getSelfAdministratedTime() == 1 ? kRecognitionSelfAdministeredFactor : 1.0f;
    studyTime_ = level_->studyTime * factor;
    answerTime_ = level_->answerTime * factor;
    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));

    // The worst case is a block whose questions are all on new items, so both counts are needed in
    // full: level 10 takes 8 + 5 = 13 distinct items.
    const int needed = level_->studied + level_->tests;
    const int have = distinctItems();
    shortOfItems_ = have < needed;
    if (shortOfItems_)
        Log::warning("%s: %s has %d distinct items; level %d needs %d; the exercise ends", member_.className,
                     member_.catalogueFile, have, testLevel, needed);
}

void RecognitionTest::loadTestData()
{
    catalogue_.clear();
    const auto& frames = Director::current()->service<SpriteFrameCache>();
    const framework::Catalogue file = framework::Catalogue::load(member_.catalogueFile);
    for (size_t c = 0; c < file.size(); ++c)
        for (const std::string& name : file[c].names) {
            // The identity is what the user sees: the host's text for a word, the object's name
            // for a picture. Categories count from 1.
            Entry e{name, static_cast<int>(c) + 1, pictures() ? name : StaticMethods::getString(name)};
            // An item that cannot be shown is no item: a word without a text,
            // an object without a picture.
            if (e.identity.empty() || (pictures() && !frames.getSpriteFrameByName(name + ".png"))) continue;
            catalogue_.push_back(std::move(e));
        }
}

// Counts identities and not entries. Two words with the same text are one item, because drawEntry
// rules out a taken identity under whichever name it is listed.
int RecognitionTest::distinctItems() const
{
    std::set<std::string> items;
    for (const Entry& e : catalogue_) items.insert(e.identity);
    return static_cast<int>(items.size());
}

void RecognitionTest::endWithoutContent()
{
    // One omission for each question of each block, 15 at level 10, which matches the number of
    // targets generateResults reports. level_ is set here, since loadConfig finds the shortage
    // after choosing the level.
    for (int i = 0; i < level_->tests * iterations; ++i) countOmissions();
    finishTest();
}

// ------------------------------------------------------------ iterations

void RecognitionTest::onNextIteration()
{
    if (currentIteration < iterations && !shortOfItems_) {
        testPanel_->setVisible(false);
        if (level_->tests == 1) menu_->setVisible(false);
        initElements();
        pLabelInstructions->setString(StaticMethods::getString(key("_Instruction1")));
    }
    // Adds the block just ended, study included; generateResults takes the study and the second
    // instruction out again.
    if (currentIteration > 0) effectiveTime += playTime;
    GenericTest::onNextIteration();
}

// Returns a random catalogue index whose identity is not taken, or -1 when none is left. Entries
// of a preferred category win as long as there is one; an empty preferred list means any free
// entry will do.
int RecognitionTest::drawEntry(const std::vector<std::string>& taken, const std::vector<int>& preferred) const
{
    std::vector<int> open, ruled;
    for (int i = 0; i < static_cast<int>(catalogue_.size()); ++i) {
        const Entry& e = catalogue_[static_cast<size_t>(i)];
        if (std::find(taken.begin(), taken.end(), e.identity) != taken.end()) continue;
        open.push_back(i);
        if (std::find(preferred.begin(), preferred.end(), e.category) != preferred.end()) ruled.push_back(i);
    }
    const std::vector<int>& from = ruled.empty() ? open : ruled;
    if (from.empty()) return -1;
    return from[static_cast<size_t>(randomIndex(static_cast<int>(from.size())))];
}

// Draws a block: the studied items, then the questions, some on studied items and the rest on new
// ones. The old panels and lists are cleared first, since items are appended and the questions are
// found by tags that repeat in each block.
void RecognitionTest::initElements()
{
    menu_->setVisible(false);
    studyPanel_->removeAllChildren();
    testPanel_->removeAllChildren();
    studied_.clear();
    studiedCategories_.clear();
    studiedEntries_.clear();
    tests_.clear();
    testEntries_.clear();
    testIndex_ = 0;
    awaitingAnswer_ = false;

    const int N = level_->studied, T = level_->tests;
    for (int i = 0; i < N; ++i) {
        const int e = drawEntry(studied_, {});
        // With the catalogue used up the block goes on with the items it has.
        if (e < 0) break;
        studiedEntries_.push_back(e);
        studied_.push_back(catalogue_[static_cast<size_t>(e)].identity);
        studiedCategories_.push_back(catalogue_[static_cast<size_t>(e)].category);
    }
    // Any number of questions from 0 to T can be on studied items, so the user cannot infer the
    // remaining answers from those already given.
    studiedAmongTests_ = std::min(randomIndex(T + 1), static_cast<int>(studied_.size()));
    const std::vector<int> order = shuffledOrder(static_cast<int>(studied_.size()));
    // The three lists describe the same items and take the same order, or an identity would be
    // paired with another item's category.
    reorder(studied_, order);
    reorder(studiedCategories_, order);
    reorder(studiedEntries_, order);
    for (int k = 0; k < studiedAmongTests_; ++k) {
        tests_.push_back(studied_[static_cast<size_t>(k)]);
        testEntries_.push_back(studiedEntries_[static_cast<size_t>(k)]);
    }
    // New words come from the studied words' categories while those have
    // any left.
    const std::vector<int> preferred =
        level_->categoryRule && !pictures() ? studiedCategories_ : std::vector<int>{};
    while (static_cast<int>(tests_.size()) < T) {
        // A new item must be neither a studied one, which would turn its right answer into yes,
        // nor one already asked about in this block.
        std::vector<std::string> taken = studied_;
        taken.insert(taken.end(), tests_.begin(), tests_.end());
        const int e = drawEntry(taken, preferred);
        if (e < 0) break;
        tests_.push_back(catalogue_[static_cast<size_t>(e)].identity);
        testEntries_.push_back(e);
    }
    // The studied items were put in first, so without this shuffle the yes questions would come
    // before the no questions.
    const std::vector<int> testOrder = shuffledOrder(static_cast<int>(tests_.size()));
    reorder(tests_, testOrder);
    reorder(testEntries_, testOrder);

    posElements();
    phase_ = Phase::Study;
    // Input was off from the set-up until the entrance cross-fade ended; a
    // scene shown without one gets it here.
    setInputEnabled(true);
    // Here the user ends the study with a touch or Enter; the study time, a hundred times longer,
    // still runs as a limit.
    if (getSelfAdministratedTime() == 1) {
        showStartLabel();
        waitingForTouch_ = true;
    }
}

// The room for one item once the gap is taken off its cell. A panel 1200 wide with two columns
// gives 600 - 60 = 540.
Size RecognitionTest::cellBox() const
{
    const Size panel = studyPanel_->getContentSize();
    return {panel.width / static_cast<float>(level_->columns) - kGapX,
            panel.height / static_cast<float>(level_->rows) - gapY()};
}

float RecognitionTest::gapY() const { return pictures() ? kPictureGapY : kGapY; }

// Builds an item for either panel. A study word comes with its label inside its box; a question
// word gets the bare box, and posElements adds the label beside it.
Ref<Node> RecognitionTest::makeItem(const std::string& identity, int tag, bool test)
{
    const Size box = cellBox();
    if (pictures()) {
        auto picture = Sprite::createWithSpriteFrameName(identity + ".png");
        const Size p = picture->getContentSize();
        if (test)
            picture->setScale(kPictureTestScale);
        else if (p.width > 0 && p.height > 0)
            picture->setScale(box.width > box.height ? box.height / p.height : box.width / p.width);
        // The name rides along, unseen: it is what identifies the item.
        auto name = Label::createWithTTF(identity, ui::kFontRegular, 54, Size(visibleSize.width / 4.5f, 80),
                                         TextHAlignment::Center, TextVAlignment::Center);
        name->setVisible(false);
        name->setPosition(p.width / 2, p.height / 2);
        if (tag >= 0) name->setTag(tag);
        picture->addChild(name);
        picture->setCascadeOpacityEnabled(true);
        return picture;
    }
    auto panel = Scale9Fake::create();
    panel->setContentSize(box);
    panel->setColor(ui::kSlate);
    if (test) return panel;
    auto label = whiteLabel(identity);
    label->setPosition(box.width / 2, box.height / 2);
    fitLabelIntoRect(label.get(), box);
    panel->addChild(label, kLabelZ);
    return panel;
}

void RecognitionTest::posElements()
{
    const Size box = cellBox();
    const int rows = level_->rows;
    for (size_t idx = 0; idx < studied_.size(); ++idx) {
        const int column = static_cast<int>(idx) / rows, row = static_cast<int>(idx) % rows;
        Ref<Node> item = makeItem(studied_[idx], -1, false);
        // Adding the gap back gives the full cell, so the item sits in the cell's middle: with 540
        // and 60 the first column's centre is at 300.
        item->setPosition((box.width + kGapX) * (static_cast<float>(column) + 0.5f),
                          (box.height + gapY()) * (static_cast<float>(row) + 0.5f));
        studyPanel_->addChild(item, kItemZ);
    }

    const Size panel = testPanel_->getContentSize();
    for (size_t k = 0; k < tests_.size(); ++k) {
        const int n = static_cast<int>(k);
        // Each question is built now and hidden, under a tag made of a base and its index;
        // showElements then switches them on and off by tag.
        Ref<Node> item = makeItem(tests_[k], kTestLabelTag + n, true);
        item->setTag(kTestBoxTag + n);
        item->setVisible(false);
        if (pictures()) {
            item->setPosition(panel.width / 2, panel.height / 2 + kPictureTestLift);
            testPanel_->addChild(item, kItemZ);
            continue;
        }
        item->setPosition(panel.width / 2, panel.height / 2);
        testPanel_->addChild(item, kItemZ);
        auto label = whiteLabel(tests_[k]);
        label->setTag(kTestLabelTag + n);
        label->setPosition(panel.width / 2, panel.height / 2);
        label->setVisible(false);
        fitLabelIntoRect(label.get(), box);
        testPanel_->addChild(label, kLabelZ);
    }

    studyPanel_->setVisible(true);
    for (const Ref<Node>& child : studyPanel_->getChildren()) {
        child->setOpacity(0);
        child->runAction(FadeIn::create(0.5f));
    }
    testPanel_->setVisible(false);
    Action* study =
        runAction(Sequence::create({DelayTime::create(studyTime_), CallFunc::create([this] { secondPhase(); })}));
    // The tag lets secondPhase stop the wait when a touch or key ends the study early.
    study->setTag(kStudyActionTag);
}

// ------------------------------------------------------------ the tests

void RecognitionTest::secondPhase()
{
    // The study ends once, by its time or by a touch.
    if (phase_ != Phase::Study || isFinished()) return;
    stopActionByTag(kStudyActionTag);
    if (waitingForTouch_) {
        waitingForTouch_ = false;
        hideStartLabel();
    }
    // Summed over the blocks, so that generateResults can take the study out of the answering
    // time.
    studyTimeSpent_ += playTime;
    pLabelInstructions->setString(StaticMethods::getString(key("_Instruction2")));
    runAudio2();
}

void RecognitionTest::runAudio2()
{
    phase_ = Phase::SecondInstruction;
    studyPanel_->setVisible(false);
    playVoice(key("_audio2").c_str());
    // The first look comes after half a second, which gives the voice time to start; a check
    // before that could take silence for the end.
    schedule([this](float dt) { waitAudio2(dt); }, 0.0f, kRepeatForever, 0.5f, kWaitAudio2Key);
}

void RecognitionTest::waitAudio2(float dt)
{
    // Added before the check for silence, so the last step of the instruction is counted too.
    secondInstructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
    afterAudio2();
}

void RecognitionTest::afterAudio2()
{
    phase_ = Phase::Testing;
    testPanel_->setVisible(true);
    if (level_->tests == 1) menu_->setVisible(true);
    showElements();
    startEventTemporizer();
}

// Puts up the next question, or closes the block when none is left. testIndex_ counts the
// questions already put up, so the one on screen is testIndex_ - 1.
void RecognitionTest::showElements()
{
    const int T = static_cast<int>(tests_.size());
    if (testIndex_ >= T) {
        awaitingAnswer_ = false;
        phase_ = Phase::BlockEnd;
        hideContinueFocus(nullptr);
        rBottomButton->setVisible(false);
        pLabelNext->setVisible(false);
        Action* end = runAction(
            Sequence::create({DelayTime::create(kBlockEndDelay), CallFunc::create([this] { nextIteration(); })}));
        end->setTag(kBlockEndActionTag);
        // The pause before the next block is no playing time.
        playTime -= kBlockEndDelay;
        totalSpentTime += kBlockEndDelay;
        for (int tag : {kTestBoxTag + T - 1, kTestLabelTag + T - 1})
            if (Node* last = testPanel_->getChildByTag(tag)) last->runAction(FadeOut::create(kLastTestFade));
        menu_->setVisible(false);
        return;
    }
    startEventTemporizer();
    menu_->setVisible(true);
    // The answer to the question before left the buttons switched off and one of them faded.
    setMenuActing(true);
    // A word has a box and a label to switch. A picture carries its label inside, so the panel may
    // find no label, hence the null check.
    for (int tag : {kTestBoxTag + testIndex_ - 1, kTestLabelTag + testIndex_ - 1})
        if (Node* previous = testPanel_->getChildByTag(tag)) previous->setVisible(false);
    for (int tag : {kTestBoxTag + testIndex_, kTestLabelTag + testIndex_})
        if (Node* current = testPanel_->getChildByTag(tag)) current->setVisible(true);
    ++testIndex_;
    awaitingAnswer_ = true;
    setSkipOffered(true);
    // Time-out: counts an omission and goes straight to the next question, without the half-second
    // pause that follows an answer.
    Action* timeOut = runAction(Sequence::create({DelayTime::create(answerTime_), CallFunc::create([this] {
                                                      awaitingAnswer_ = false;
                                                      countOmissions();
                                                      showElements();
                                                  })}));
    timeOut->setTag(kAnswerActionTag);
}

// Adds one omission at a time and logs it; callers repeat it for several.
void RecognitionTest::countOmissions()
{
    ++omissionFails;
    stopEventTemporizer("O");
}

bool RecognitionTest::isStudied(const std::string& identity) const
{
    return std::find(studied_.begin(), studied_.end(), identity) != studied_.end();
}

void RecognitionTest::answer(bool yes, MenuItemSprite* button)
{
    // An answer counts once, while a question is open and its buttons act.
    if (!awaitingAnswer_ || !menu_->isVisible() || !menu_->isEnabled() || isFinished()) return;
    // Cleared first, so that a second press or a skip during the pause before the next question
    // has no effect.
    awaitingAnswer_ = false;
    const bool seen = isStudied(tests_[static_cast<size_t>(testIndex_ - 1)]);
    // Yes to a studied item and no to a new one are both hits; the other two combinations are
    // fails.
    if (yes == seen) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    // Left running, the time-out would count this answered question as an omission too.
    stopActionByTag(kAnswerActionTag);
    Action* next = runAction(
        Sequence::create({DelayTime::create(kNextTestDelay), CallFunc::create([this] { showElements(); })}));
    next->setTag(kNextTestActionTag);
    YesNoButton::bump(*button);
    setMenuActing(false, button);
    setSkipOffered(false);
}

void RecognitionTest::menuPushYes(Node*) { answer(true, yesButton_.get()); }

void RecognitionTest::menuPushNo(Node*) { answer(false, noButton_.get()); }

void RecognitionTest::selectWordCallback(Node*) {}

void RecognitionTest::menuRightBottomCallback(Node*)
{
    // Skips the test on screen; nothing while none awaits its answer.
    if (!awaitingAnswer_ || isFinished()) return;
    awaitingAnswer_ = false;
    // Otherwise the skipped question's time-out would fire during a later one and count a second
    // omission.
    stopActionByTag(kAnswerActionTag);
    hideContinueFocus(nullptr);
    countOmissions();
    showElements();
}

void RecognitionTest::setMenuActing(bool acting, const MenuItemSprite* pressed)
{
    // Both buttons are dimmed when acting is false and no pressed button is given.
    menu_->setEnabled(acting);
    // Until the next test the buttons do nothing: the one not pressed fades,
    // the pressed one stays to show the answer given.
    for (MenuItemSprite* b : {yesButton_.get(), noButton_.get()})
        b->setOpacity(acting || b == pressed ? 255 : ui::kDisabledOpacity);
}

// The button stays in view, dimmed, during the pause after an answer; showElements hides it at the
// end of the block.
void RecognitionTest::setSkipOffered(bool acting)
{
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
    rBottomButton->setEnabled(acting);
    const uint8_t opacity = acting ? 255 : ui::kDisabledOpacity;
    rBottomButton->setOpacity(opacity);
    pLabelNext->setOpacity(opacity);
}

// ------------------------------------------------------------ input

void RecognitionTest::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// The states are tried in order: focus on the continue button, waiting for the study to end, then
// an open question. Just the keys that act take the lock-out, so an ignored key does not hold up
// the next one.
void RecognitionTest::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool arrow = isLeft(key) || isRight(key) || isUp(key) || isDown(key);
    auto lock = [this] {
        // At most one key per lock-out.
        setInputEnabled(false);
        scheduleOnce([](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
    };
    if (continueFocus->isVisible()) {
        // Enter skips when a question is open. An arrow brings the focus back to the question
        // without answering it.
        if (framework::KeyFocus::isEnter(key) && awaitingAnswer_) {
            lock();
            menuRightBottomCallback(rBottomButton.get());
        } else if (arrow) {
            lock();
            hideContinueFocus(nullptr);
        }
        return;
    }
    if (waitingForTouch_) {
        if (!framework::KeyFocus::isEnter(key)) return;
        lock();
        secondPhase();
        return;
    }
    if (!awaitingAnswer_) return;
    // Left and Right match the places of the Yes and No buttons on screen.
    if (isLeft(key)) {
        lock();
        menuPushYes(yesButton_.get());
    } else if (isRight(key)) {
        lock();
        menuPushNo(noButton_.get());
    } else if (isDown(key)) {
        lock();
        showContinueFocus(nullptr);
    }
}

bool RecognitionTest::onTouchBegan(Touch*, Event*)
{
    if (!waitingForTouch_ || isFinished()) return false;
    secondPhase();
    return true;
}

void RecognitionTest::timer(float dt) { GenericTest::timer(dt); }

std::optional<framework::Answer> RecognitionTest::rightAnswer() const
{
    if (!awaitingAnswer_ || testIndex_ < 1 || !menu_->isEnabled() ||
        !Director::current()->getEventDispatcher().isEnabled())
        return {};
    const bool seen = isStudied(tests_[static_cast<size_t>(testIndex_ - 1)]);
    // The second value is the time left for the question, at least 0.05: with 5 seconds allowed
    // and 2 gone it is 3.
    return framework::Answer::tap(getButtonWorldPosition(seen), std::max(0.05f, answerTime_ - eventResponseTime));
}

Vec2 RecognitionTest::getButtonWorldPosition(bool yes) const
{
    // The button's position is relative to the menu, so the menu does the conversion.
    return menu_->convertToWorldSpace((yes ? yesButton_ : noButton_)->getPosition());
}

// ---------------------------------------------------------------- the end

void RecognitionTest::finishTest()
{
    // menu_ is null until init has built it.
    if (menu_) menu_->setEnabled(false);
    awaitingAnswer_ = false;
    GenericTest::finishTest();
}

void RecognitionTest::generateResults()
{
    numberOfTargets = (level_ ? level_->tests : 0) * iterations;
    // The study and the second instruction are no answering time.
    effectiveTime = std::max(0.0f, effectiveTime - (secondInstructionTime_ + studyTimeSpent_));
    result = calculateResult(0);
    const int answered = hits + fails;
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
