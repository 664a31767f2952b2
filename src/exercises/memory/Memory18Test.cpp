/*
 * Runs a trial as a chain of phases: a drawn row shows, a second voice plays, then the row returns
 * with one place blank beside a set of candidates. onNextIteration starts each trial through
 * initElements; a scheduled callback or the user's touch ends the presentation, runAudio2 polls
 * the voice, and eleccion opens the choice. A choice, the timer or the bottom-right button closes
 * it. Symbols travel as indices into table_, and become text only in the tiles. trialLive_ and
 * choiceOpen_ guard the late callbacks and inputs, so a trial is scored once.
 */
#include "exercises/memory/Memory18Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/BottomRightFocus.h"
#include "framework/KeyFocus.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kTintSeconds = 0.5f;
constexpr float kFocusSeconds = 0.1f;
constexpr float kTitleGap = 30;  // between the row and the title bar
constexpr Size kBlankBox{118.75f, 100};
constexpr Color3B kBlankOutline{95, 100, 117};

} // namespace

Memory18Test::Memory18Test() = default;
Memory18Test::~Memory18Test() = default;

// ---------------------------------------------------------------- the draw

std::vector<std::string> Memory18Test::symbolTable()
{
    // An index is the symbol's identity in the draws, the row and the candidates. Digits must come
    // first, so that index 0 to 9 is the digit itself and index 10 the first letter; drawRow and
    // drawCandidates reach the letters by adding kSymbolDigits.
    std::vector<std::string> table;
    for (int d = 0; d < kSymbolDigits; ++d) table.push_back(std::to_string(d));
    for (char c : alphabetLetters()) table.emplace_back(1, c);
    return table;
}

int Memory18Test::poolSize(const MissingSymbolLevel& level, int tableSize)
{
    // Digits fill the front of the table, so cutting the pool at 10 is enough to leave the letters
    // out.
    return level.kind == MissingSymbolKind::Digits ? std::min(kSymbolDigits, tableSize) : tableSize;
}

std::vector<int> Memory18Test::drawRow(const MissingSymbolLevel& level, int pool)
{
    // A pool of digits alone gives zero letters here; the fallback in the loop then keeps letter()
    // from being called with an empty range.
    const int letters = std::max(0, pool - kSymbolDigits);
    auto digit = [] { return randomIndex(kSymbolDigits); };
    auto letter = [&] { return kSymbolDigits + randomIndex(letters); };
    std::vector<int> row;
    // These are not plain run lengths: a letter clears d only when d had reached 2, and a digit
    // clears l only when l had reached 2. That still bars three of a kind running, for digits as
    // well as letters.
    int l = 0, d = 0;  // letters and digits of a mixed row, as they run
    for (int j = 0; j < level.length; ++j) {
        bool isLetter = level.kind == MissingSymbolKind::Letters;
        if (level.kind == MissingSymbolKind::Mixed) {
            const bool even = randomDraw() % 2 == 0;
            // Two digits counted force a letter, and two letters counted force a digit, whatever
            // the draw says. With odd draws throughout the row runs digit, digit, letter, digit,
            // digit, letter; with even draws throughout it runs letter, letter, digit, letter,
            // letter, digit.
            if ((even && l < 2) || d == 2) {
                isLetter = true;
                if (d == 2) d = 0;
                ++l;
            } else {
                ++d;
                if (l == 2) l = 0;
            }
        }
        // Without letters in the table a letter or mixed level falls back to digits, which still
        // suffice: the longest row holds 9 symbols and there are 10 digits.
        if (isLetter && letters == 0) isLetter = false;
        // Each kind has more symbols than a row holds of it, so this ends.
        int s = isLetter ? letter() : digit();
        while (std::find(row.begin(), row.end(), s) != row.end()) s = isLetter ? letter() : digit();
        row.push_back(s);
    }
    return row;
}

std::vector<int> Memory18Test::drawCandidates(const MissingSymbolLevel& level, int pool, const std::vector<int>& row,
                                              int blank)
{
    std::vector<int> candidates;
    // A blank outside the row has no right answer, so the list comes back empty.
    if (blank < 0 || blank >= static_cast<int>(row.size())) return candidates;
    candidates.push_back(row[static_cast<size_t>(blank)]);
    // A letter row gets letters only as distractors, since a digit among them could be ruled out
    // at once. When the pool holds no letters the row was made of digits, so the draw starts from
    // 0 again.
    const bool lettersOnly = level.kind == MissingSymbolKind::Letters && pool > kSymbolDigits;
    const int first = lettersOnly ? kSymbolDigits : 0;
    // Never more than there are symbols outside the row to draw from.
    int outside = 0;
    for (int s = first; s < pool; ++s)
        if (std::find(row.begin(), row.end(), s) == row.end()) ++outside;
    // The 1 is the blank's own symbol, which is in the row and so not counted in outside. A row of
    // 3 digits leaves 7 outside, so level 2 gets min(3, 8) = 3 candidates. Without this cap the
    // redraw loop below could run out of free symbols and never end.
    const int count = std::min(level.candidates, 1 + outside);
    auto taken = [&](int s) {
        return std::find(candidates.begin(), candidates.end(), s) != candidates.end() ||
               std::find(row.begin(), row.end(), s) != row.end();
    };
    while (static_cast<int>(candidates.size()) < count) {
        int s = first + randomIndex(pool - first);
        while (taken(s)) s = first + randomIndex(pool - first);
        candidates.push_back(s);
    }
    // The right symbol was pushed first; without the swaps it would stand leftmost in every trial.
    const int n = static_cast<int>(candidates.size());
    for (int j = 0; j < n; ++j)
        std::swap(candidates[static_cast<size_t>(j)], candidates[static_cast<size_t>(randomIndex(n))]);
    return candidates;
}

// ------------------------------------------------------------------ set-up

bool Memory18Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory18_Description"));
    // The alphabet goes in before symbolTable runs, because the table takes its letters once here
    // and is kept for the whole exercise.
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    table_ = symbolTable();
    functionId = 2;
    testId = 48;
    // This sets level_, which the rest of init reads for the number of candidates and for the
    // voice's key.
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Behind the candidates: a filled frame a little larger than a tile
    // shows as a border round the focused one.
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, 4);

    menu_ = Menu::create();
    // At the origin the menu's items share this node's coordinates. The focus frame and the blank
    // place are children of this node, not of the menu, yet they use the same positions as the
    // items.
    menu_->setPosition(0, 0);
    addChild(menu_, 5);
    {
        // The candidates' row stays clear of the watermark.
        const float w = Sprite::createWithSpriteFrameName("box.png")->getContentSize().width * kSymbolCandidateScale;
        const int count = level_->candidates;
        const Vec2 first = candidatePosition(0, count, w), last = candidatePosition(count - 1, count, w);
        keepWatermarkClearOf({first.x - w / 2, first.y - w / 2, last.x - first.x + w, w});
    }

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    runAudio(key("Memory18_audio1").c_str());

    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    waitingForTouch_ = false;
    return true;
}

void Memory18Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1, so it must lie between 1 and 10 to hit a row of the table.
    level_ = &kMissingSymbolLevels[testLevel - 1];
    iterations = kSymbolTrials;
    // Level 1 has 13 s and 1 s per symbol; self-administered it gets 1300 s and 100 s. In that
    // mode the user's touch ends the presentation, not the show time.
    const float factor = getSelfAdministratedTime() == 1 ? kSymbolSelfAdministeredFactor : 1.0f;
    avaibleTime = level_->availableTime * factor;
    showTime_ = level_->showTime * factor;
    presentationTime_ = static_cast<float>(level_->length) * showTime_;
    secondInstructionTime_ = 0;
    textoInicial();
}

std::string Memory18Test::key(const char* stem) const
{
    // The suffix is picked by the enum's numeric value, so MissingSymbolKind and kSymbolKeySuffix
    // must keep the same order. On a letters level "Memory18_audio1" becomes "Memory18_audio1b".
    return std::string(stem) + kSymbolKeySuffix[static_cast<int>(level_->kind)];
}

void Memory18Test::textoInicial() { pLabelInstructions->setString(StaticMethods::getString(key("Memory18_Instruction1"))); }

// ---------------------------------------------------------------- layout

float Memory18Test::rowScale() const
{
    const float tile = Sprite::createWithSpriteFrameName("box.png")->getContentSize().width;
    // Tiles and their gaps together fill at most 80% of the width, and short rows stop growing at
    // 2.5. With a tile of 120 on a width of 1600, 9 symbols give 1280 / (9 * 160), about 0.89,
    // while 2 symbols would give 4 and are held at 2.5.
    return std::min(2.5f, 0.8f * visibleSize.width / (static_cast<float>(level_->length) * (tile + kSymbolTileGap)));
}

Vec2 Memory18Test::rowPosition(int j) const
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float n = static_cast<float>(level_->length);
    const float tile = Sprite::createWithSpriteFrameName("box.png")->getContentSize().height * rowScale();
    // Where the screen is low, the row comes down clear of the title bar.
    const float y = std::min(kSymbolRowY, H - titleBackground->getContentSize().height - kTitleGap - tile / 2);
    // The middle 80% of the width is split into n equal cells and each symbol stands at the centre
    // of its cell. For n = 4 the centres fall at 0.2, 0.4, 0.6 and 0.8 of W.
    return {W / 2 - 0.4f * W + static_cast<float>(j) * 0.8f * W / n + 0.4f * W / n, y};
}

Vec2 Memory18Test::candidatePosition(int i, int count, float width) const
{
    // The width passed in must already be scaled, as both callers do. With a width of 100 the
    // pitch is 140, so three candidates stand at -140, 0 and 140 from the centre and four at -210,
    // -70, 70 and 210.
    const float pitch = width + kSymbolTileGap;
    // Centred on the screen as a row.
    return {visibleSize.width / 2 + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * pitch,
            kSymbolCandidatesY};
}

void Memory18Test::showRow(int blank)
{
    const float scale = rowScale();
    for (int j = 0; j < static_cast<int>(row_.size()); ++j) {
        Vec2 at = rowPosition(j);
        // Only the positions are mirrored, and only when the row comes back: with 8 symbols, place
        // 0 moves from 0.15 W to 0.85 W. j still counts in the order of row_, so blank_ and
        // blankSymbol_ need no conversion.
        if (blank >= 0 && level_->mirrored) at.x = visibleSize.width - at.x;
        if (j == blank) {
            // The empty place: a "_" in the outline of a tile, so it reads
            // as a place of the row at any scale.
            const Size tile = Sprite::createWithSpriteFrameName("box.png")->getContentSize();
            auto place = Node::create();
            place->setContentSize(tile);
            place->setAnchorPoint({0.5f, 0.5f});
            auto outline = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
            outline->setContentSize(tile);
            outline->setColor(kBlankOutline);
            outline->setPosition(tile.width / 2, tile.height / 2);
            place->addChild(outline);
            auto gap = Label::createWithTTF("_", ui::kFontBold, 70, kBlankBox, TextHAlignment::Center,
                                            TextVAlignment::Center);
            gap->setColor(Color3B::black());
            gap->setTag(kBlankTag);
            gap->setPosition(tile.width / 2, tile.height / 2);
            place->addChild(gap, 1);
            place->setScale(scale);
            place->setPosition(at);
            // This node hangs from the exercise, so hiding the menu does not hide it. It goes away
            // only because ocultarObjetos removes everything listed in rowNodes_.
            addChild(place, 5);
            rowNodes_.push_back(place);
            continue;
        }
        auto tile = TouchableLabel::create(row_[static_cast<size_t>(j)], table_);
        // The row's tiles are for looking at: no callback and disabled, so they stay dead even
        // when eleccion enables the menu for the candidates.
        auto item = MenuItemSprite::create(tile, tile, nullptr);
        item->setEnabled(false);
        item->setScale(scale);
        item->setPosition(at);
        menu_->addChild(item);
        rowNodes_.push_back(item);
    }
}

// ------------------------------------------------------------------ trials

void Memory18Test::onNextIteration()
{
    // Whatever ended the trial, it is over: a pending presentation end,
    // second voice or choice goes, so no choice opens in the next trial.
    for (const char* k : {kPresentationKey, kAudio2Key, kChoiceKey}) unschedule(k);
    // Adds the trial's time less its presentation, so 9 s played on level 1 with its 2 s show adds
    // 7 s. It must come before initElements, which overwrites presentationTime_ for the next
    // trial.
    if (currentIteration > 0) effectiveTime += playTime - presentationTime_;
    trialLive_ = false;
    choiceOpen_ = false;
    // The trial can end while the user has yet to start it; the label would otherwise stay over
    // the next row.
    if (waitingForTouch_) {
        waitingForTouch_ = false;
        hideStartLabel();
    }
    if (currentIteration < iterations) {
        ocultarObjetos();
        initElements();
    }
    GenericTest::onNextIteration();
}

void Memory18Test::initElements()
{
    textoInicial();
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
    focus_ = -1;
    menu_->setVisible(true);
    // Shown but disabled, so the row can be seen and not touched; eleccion enables it again.
    menu_->setEnabled(false);
    row_ = drawRow(*level_, poolSize(*level_, static_cast<int>(table_.size())));
    blank_ = -1;
    blankSymbol_ = -1;
    // No place has index -1, so the full row shows, and unmirrored.
    showRow(-1);
    trialLive_ = true;
    presentationTime_ = static_cast<float>(level_->length) * showTime_;
    if (getSelfAdministratedTime() == 1) {
        waitingForTouch_ = true;
        // The length is not known until the user touches; finishPresentationPhase fills it in from
        // playTime. A trial that ends before then takes nothing off.
        presentationTime_ = 0;
        showStartLabel();
        return;
    }
    scheduleOnce(
        [this](float) {
            ocultarObjetos();
            runAudio2();
        },
        presentationTime_, kPresentationKey);
}

void Memory18Test::ocultarObjetos()
{
    menu_->setVisible(false);
    for (auto& node : rowNodes_) node->removeFromParent();
    rowNodes_.clear();
    for (auto& item : candidateItems_) item->removeFromParent();
    candidateItems_.clear();
    candidates_.clear();
    focusFrame_->setVisible(false);
}

void Memory18Test::finishPresentationPhase()
{
    // Once: later touches and keys belong to the choice.
    if (!waitingForTouch_) return;
    waitingForTouch_ = false;
    hideStartLabel();
    ocultarObjetos();
    runAudio2();
    // playTime has run since the trial began, so at this moment it is the time the user spent
    // looking at the row.
    presentationTime_ = playTime;
}

void Memory18Test::runAudio2()
{
    pLabelInstructions->setString(StaticMethods::getString(key("Memory18_Instruction2")));
    playVoice(key("Memory18_audio2").c_str());
    schedule([this](float dt) { waitAudio2(dt); }, kAudio2Poll, kAudio2Key);
}

void Memory18Test::waitAudio2(float dt)
{
    // Sums over all trials and is taken off once, in generateResults. Adding dt before the voice
    // is checked counts the last poll interval too.
    secondInstructionTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    eleccion();
}

void Memory18Test::eleccion()
{
    // The voice may finish after the trial has been decided or the test has ended; nothing must
    // open then.
    if (!trialLive_ || isFinished()) return;
    menu_->setVisible(true);
    menu_->setEnabled(true);
    // The blank is drawn only now, after the row has gone, and each place of the row can be
    // picked.
    blank_ = randomIndex(static_cast<int>(row_.size()));
    blankSymbol_ = row_[static_cast<size_t>(blank_)];
    showRow(blank_);

    // The pool must be worked out as it was for drawRow, or the candidates could be of a kind the
    // row does not have.
    const std::vector<int> symbols = drawCandidates(*level_, poolSize(*level_, static_cast<int>(table_.size())), row_, blank_);
    const int count = static_cast<int>(symbols.size());
    for (int i = 0; i < count; ++i) {
        auto tile = TouchableLabel::create(symbols[static_cast<size_t>(i)], table_);
        tile->setCorrect(symbols[static_cast<size_t>(i)] == blankSymbol_);
        auto item = MenuItemSprite::create(tile, tile, [this](Node* s) { menuItemPressedCallback(s); });
        item->setScale(kSymbolCandidateScale);
        item->setPosition(candidatePosition(i, count, item->getContentSize().width * kSymbolCandidateScale));
        menu_->addChild(item);
        // candidates_ and candidateItems_ are filled in step, and the callback, the keys and
        // rightAnswer pair them by index.
        candidates_.push_back(tile);
        candidateItems_.push_back(item);
    }
    if (!candidateItems_.empty())
        focusFrame_->setContentSize(candidateItems_.back()->getContentSize() * kSymbolCandidateScale + Size(20, 20));
    choiceOpen_ = true;
    startEventTemporizer();
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

// ---------------------------------------------------------------- answers

void Memory18Test::endChoice()
{
    // Clearing both flags makes every later tap, key, button press or timeout of this trial return
    // early, so whoever ends the trial must call this before scoring it.
    choiceOpen_ = false;
    trialLive_ = false;
    menu_->setEnabled(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
}

void Memory18Test::menuItemPressedCallback(Node* item)
{
    if (!choiceOpen_ || !trialLive_ || isFinished()) return;
    const auto at = std::find_if(candidateItems_.begin(), candidateItems_.end(),
                                 [&](const auto& c) { return c.get() == item; });
    if (at == candidateItems_.end()) return;
    TouchableLabel* tile = candidates_[static_cast<size_t>(at - candidateItems_.begin())].get();
    // Closes the choice before the feedback second starts: a second tap in that time is dropped,
    // and timer cannot count the trial as an omission as well.
    endChoice();
    scheduleOnce(
        [this](float) {
            ocultarObjetos();
            nextIteration();
        },
        kChoiceSeconds, kChoiceKey);
    if (tile->isCorrect()) {
        launchPositiveSound();
        launchPositiveVoice();
        tile->runAction(TintTo::create(kTintSeconds, kSymbolTileHit));
        ++hits;
        stopEventTemporizer("H");
    } else {
        launchNegativeSound();
        if (currentIteration < iterations) launchNegativeSound();
        tile->runAction(TintTo::create(kTintSeconds, kSymbolTileFail));
        ++fails;
        stopEventTemporizer("F");
        // After a wrong choice the right tile is coloured too, so the user sees what was missing.
        for (auto& c : candidates_)
            if (c->isCorrect()) c->runAction(TintTo::create(kTintSeconds, kSymbolTileHit));
    }
    // The second of feedback is not answering time.
    playTime -= kChoiceSeconds;
    totalSpentTime += kChoiceSeconds;
}

void Memory18Test::contOmision()
{
    // A running count only; generateResults works the figure out again from the hits and fails.
    ++omissionFails;
    stopEventTemporizer("O");
    launchNegativeVoice();
}

void Memory18Test::timer(float dt)
{
    // Only a trial still waiting for its answer runs out, once.
    if (trialLive_ && currentIteration > 0 && playTime + dt > avaibleTime) {
        endChoice();
        ocultarObjetos();
        contOmision();
    }
    GenericTest::timer(dt);
}

// Passing is scored like running out of time, but moves to the next trial itself and with no
// feedback second.
void Memory18Test::menuRightBottomCallback(Node*)
{
    if (!choiceOpen_ || !trialLive_) return;
    endChoice();
    ocultarObjetos();
    contOmision();
    nextIteration();
}

bool Memory18Test::onTouchBegan(Touch*, Event*)
{
    // The listener swallows the touches it accepts, so once the test has finished it declines them
    // and they can reach others.
    if (isFinished()) return false;
    if (waitingForTouch_) finishPresentationPhase();
    return true;
}

// -------------------------------------------------------------------- keys

void Memory18Test::focusCandidate(int i)
{
    focus_ = i;
    focusFrame_->setVisible(true);
    // Drops a move still under way, so quick key presses do not leave two moves pulling the frame
    // to different places.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(kFocusSeconds, candidateItems_[static_cast<size_t>(i)]->getPosition()));
}

void Memory18Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool enter = key == KeyCode::Enter || key == KeyCode::DpadCenter;
    if (waitingForTouch_) {
        if (!enter) return;
        framework::KeyFocus::lockOut(*this);
        finishPresentationPhase();
        return;
    }
    // Keys act only on the candidates, while they show.
    if (!choiceOpen_ || !menu_->isVisible() || !menu_->isEnabled() || candidateItems_.empty()) return;
    const bool left = key == KeyCode::Left || key == KeyCode::DpadLeft;
    const bool right = key == KeyCode::Right || key == KeyCode::DpadRight;
    if (!left && !right && !enter) return;
    framework::KeyFocus::lockOut(*this);
    // The button's focus gets the key first, with the frame passed only when a candidate has been
    // focused; a key it takes must not move or choose a candidate as well.
    if (BottomRightFocus::onKey(*this, enter, focus_ >= 0 ? focusFrame_.get() : nullptr)) return;
    const int last = static_cast<int>(candidateItems_.size()) - 1;
    if (enter) {
        // Nothing focused, nothing chosen.
        if (focus_ < 0) return;
        menuItemPressedCallback(candidateItems_[static_cast<size_t>(focus_)].get());
        focusFrame_->setVisible(false);
        return;
    }
    if (left) {
        // With nothing focused, left starts from the last candidate; from there it steps down and
        // stops at 0 without wrapping.
        focusCandidate(focus_ < 0 ? last : std::max(0, focus_ - 1));
        return;
    }
    // Right past the last candidate moves the focus to the bottom-right button. With three
    // candidates it goes 0, 1, 2, then the button.
    if (focus_ >= last) {
        showContinueFocus(focusFrame_.get());
        return;
    }
    focusCandidate(focus_ < 0 ? 0 : focus_ + 1);
}

// ------------------------------------------------------------ the players

std::optional<framework::Answer> Memory18Test::rightAnswer() const
{
    // These are the conditions under which an answer would count; outside them the result is
    // empty. The time offered with a tap is what is left of the trial, never below zero.
    if (!choiceOpen_ || !trialLive_ || !menu_->isEnabled() || framework::KeyFocus::isLockedOut()) return {};
    for (size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i]->isCorrect())
            return framework::Answer::tap(candidateItems_[i]->getPosition(), std::max(0.0f, avaibleTime - playTime));
    return {};
}

// ----------------------------------------------------------------- the end

void Memory18Test::generateResults()
{
    GenericTest::generateResults();
    numberOfTargets = iterations;
    // Every trial without a hit or a fail counts as omitted, including those not reached when the
    // test ends early: 1 hit and no fails out of 3 gives 2. It comes before calculateResult so
    // that the counts agree by then.
    omissionFails = std::max(0, iterations - hits - fails);
    result = calculateResult(0);
    // onNextIteration took off the presentations but not the second voice, so that goes here. The
    // average below divides by all the trials, not just the answered ones.
    effectiveTime = std::max(0.0f, effectiveTime - secondInstructionTime_);
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : 0;
}

} // namespace exercises
