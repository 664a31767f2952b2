/*
 * Runs a letter-series exercise: init() builds the fixed nodes once, then onNextIteration() deals
 * each new series through initElements(), with showOptions() following after a delay. makeSeries()
 * draws the shown letters and the answer, makeOptions() adds near misses, and both read letters_,
 * which lettersFor() picks for the level. A pick, the bottom-right button or the clock can end a
 * series; whichever comes first sets answered_, which turns the others away until initElements()
 * clears it. loadConfig() has to run before lettersFor(), because it sets the rule and the length.
 */
#include "exercises/reasoning/Reasoning1Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "exercises/reasoning/HandPointer.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

struct LetterLevel {
    int iterations;
    float seconds;
    int options;
    // The k of makeSeries(): the number of letters before the answer in a plain run, but not in an
    // interleaved series, where 4 gives 7 or 8 shown letters.
    int length;
    Reasoning1Test::Rule rule;
};

using Rule = Reasoning1Test::Rule;
// Row testLevel - 1 applies. makeSeries() does not read the length of the RepeatedGroup rows, as
// it builds groups of four letters whatever k is.
constexpr LetterLevel kLevels[10] = {
    // iterations  time  options  length  rule
    {3, 20, 3, 5, Rule::RisingFromStart},
    {3, 20, 3, 5, Rule::Rising},
    {3, 20, 4, 5, Rule::RisingByTwo},
    {3, 20, 4, 5, Rule::Falling},
    {3, 20, 4, 4, Rule::FallingByTwo},
    {3, 15, 4, 4, Rule::Interleaved},
    {4, 10, 5, 4, Rule::Interleaved},
    {4, 8, 5, 4, Rule::Interleaved},
    {4, 10, 5, 8, Rule::RepeatedGroup},
    {4, 8, 5, 8, Rule::RepeatedGroup},
};
// Multiplies the time limit when the session is self-administered: 20 s become 2000 s.
constexpr float kSelfAdministeredFactor = 100;

constexpr Color3B kHit{70, 123, 64};
constexpr Color3B kFail{174, 48, 71};

constexpr float kContainerHeight = 400;
constexpr float kContainerY = 450;
constexpr float kOptionsY = 250;
// The lowest the series panel may reach: clear of the option buttons.
constexpr float kPanelFloor = 360;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideStagger = 0.1f;
constexpr float kTintSeconds = 1.0f;

// These rules spread k letters over 2k places, so lettersFor() demands a longer alphabet for them.
bool byTwo(Rule r) { return r == Rule::RisingByTwo || r == Rule::FallingByTwo; }

} // namespace

// ---------------------------------------------------------------- set-up

bool Reasoning1Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Reasoning1_Description"));
    // The session keeps the host's text; draws use its usable letters.
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    functionId = 7;
    testId = 55;
    loadConfig();
    letters_ = lettersFor(rule_, length_);
    pLabelInstructions->setString(StaticMethods::getString("Reasoning1_Instruction1"));

    listenToKeys();

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    // Above the panel (1) and the series (2) but below the menu (4), so the frame surrounds an
    // option without covering its letter.
    addChild(focusFrame_, 3);
    focusIndex_ = -1;

    // On a screen shorter than 16:9 the panel keeps clear of the title bar and
    // of the option buttons.
    const float ceiling = H - titleBackground->getContentSize().height - 20;
    // With H = 768 and a title bar of 100, ceiling is 648, the height shrinks to 288 and the
    // container sits at 360. With H = 1080 the full 400 at 450 fits.
    const float height = std::min(kContainerHeight, ceiling - kPanelFloor);
    container_ = Node::create();
    container_->setContentSize({0.8f * W, height});
    container_->setPosition(W / 2 - 0.4f * W, std::min(kContainerY, ceiling - height));
    addChild(container_, 2);

    panel_ = Scale9Fake::create();
    panel_->setContentSize(container_->getContentSize());
    // The panel is placed by its centre and the container by its lower-left corner, hence the
    // added half width and half height.
    panel_->setPosition(container_->getPositionX() + 0.4f * W, container_->getPositionY() + height / 2);
    panel_->setTag(kPanelTag);
    addChild(panel_, 1);

    menu_ = Menu::create();
    // At the origin, so a button's position is also a position in this node; focusOption() relies
    // on that when it moves the frame.
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    addChild(menu_, 4);

    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Reasoning1_audio1");
    return true;
}

void Reasoning1Test::loadConfig()
{
    GenericTest::loadConfig();
    // Outside 1 to 10 the member defaults stay: three options and five letters rising from the
    // start.
    if (testLevel < 1 || testLevel > 10) return;
    const LetterLevel& level = kLevels[testLevel - 1];
    iterations = level.iterations;
    avaibleTime = level.seconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    options_ = level.options;
    length_ = level.length;
    rule_ = level.rule;
}

std::string Reasoning1Test::lettersFor(Rule rule, int length)
{
    std::string letters = alphabetLetters();
    // A run by twos starts at int(r × (L − 2k − 2)): with fewer than 2k + 3
    // letters it would run past the end.
    if (byTwo(rule) && static_cast<int>(letters.size()) < 2 * length + 3) letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return letters;
}

// ------------------------------------------------------------ the series

Reasoning1Test::Series Reasoning1Test::makeSeries(Rule rule, int k, const std::string& letters)
{
    const int L = static_cast<int>(letters.size());
    // An index past the end of a short alphabet repeats the last letter instead of reading out of
    // bounds. The letters must not be empty, or the upper bound would be -1.
    auto at = [&](int i) { return letters[static_cast<size_t>(std::clamp(i, 0, L - 1))]; };
    Series s;
    switch (rule) {
    case Rule::RisingFromStart:
    case Rule::Rising: {
        // Start 2 with k = 5 shows C D E F G and asks for H. For Rising, the draw leaves room for
        // the answer: with 26 letters start is at most 19, so start + 5 is at most 24.
        const int start = rule == Rule::RisingFromStart ? randomIndex(5) : randomIndex(L - k - 1);
        for (int i = 0; i < k; ++i) s.shown += at(start + i);
        s.answer = at(start + k);
        break;
    }
    case Rule::RisingByTwo: {
        const int start = randomIndex(L - 2 * k - 2);
        for (int i = 0; i < k; ++i) s.shown += at(start + 2 * i);
        s.answer = at(start + 2 * k);
        break;
    }
    case Rule::Falling: {
        // Here start is the answer, the lowest letter, and the loop counts down to the one above
        // it: start 2 with k = 5 shows H G F E D and asks for C.
        const int start = randomIndex(L - k - 1);
        for (int i = k; i >= 1; --i) s.shown += at(start + i);
        s.answer = at(start);
        break;
    }
    case Rule::FallingByTwo: {
        // Falling with a gap: start 0 with k = 4 shows I G E C and asks for A.
        const int start = randomIndex(L - 2 * k - 2);
        for (int i = k; i >= 1; --i) s.shown += at(start + 2 * i);
        s.answer = at(start);
        break;
    }
    case Rule::Interleaved: {
        const int start = randomIndex(L - k - 1);
        // Both patterns below ask for the same letter. From A with k = 4 it is E, after the moving
        // letter has gone through B C D in the first pattern or C D in the second.
        s.answer = at(start + k);
        if (randomIndex(2) == 1) {
            // One fixed letter: A B A C A D A ?
            s.shown += at(start);
            s.shown += at(start + 1);
            for (int j = 2; j < k; ++j) {
                s.shown += at(start);
                s.shown += at(start + j);
            }
            s.shown += at(start);
        } else {
            // Two fixed letters: A B C A B D A B ?
            for (int i = 0; i < 3; ++i) s.shown += at(start + i);
            for (int j = 3; j < k; ++j) {
                s.shown += at(start);
                s.shown += at(start + 1);
                s.shown += at(start + j);
            }
            s.shown += at(start);
            s.shown += at(start + 1);
        }
        break;
    }
    case Rule::RepeatedGroup: {
        // How many letters of a third round are shown. With the group KDRB and 2, the series reads
        // KDRBKDRBKD and the answer is R; with 0, the answer opens the third round.
        s.groupPrefix = randomIndex(4);
        std::string group;
        // Repeats are thrown away, so that each letter has one place in the group. The loop ends
        // at four different letters, so the alphabet must hold at least that many.
        while (group.size() < 4) {
            const char c = at(randomIndex(L));
            if (group.find(c) == std::string::npos) group += c;
        }
        s.shown = group + group + group.substr(0, static_cast<size_t>(s.groupPrefix));
        s.answer = group[static_cast<size_t>(s.groupPrefix)];
        break;
    }
    }
    return s;
}

std::string Reasoning1Test::makeOptions(char answer, int n, const std::string& letters)
{
    const int L = static_cast<int>(letters.size());
    // The answer must be one of the letters, since its index is the centre of the draws below.
    const int c = static_cast<int>(letters.find(answer));
    std::string options(1, answer);
    while (static_cast<int>(options.size()) < n) {
        // Draws from c - n to c + n - 1: for H (index 7) and n = 3, that is E to J. Even for A,
        // clamping leaves A, B and C, just the n letters the loop needs to end.
        const int index = std::clamp(c - n + randomIndex(2 * n), 0, L - 1);
        const char letter = letters[static_cast<size_t>(index)];
        if (options.find(letter) == std::string::npos) options += letter;
    }
    return options;
}

void Reasoning1Test::clearBoard()
{
    // The nodes leave the scene first; clearing the vectors alone would leave them attached to
    // their parents.
    for (auto& b : optionButtons_) b->removeFromParent();
    optionButtons_.clear();
    for (auto& t : seriesTiles_) t->removeFromParent();
    seriesTiles_.clear();
}

void Reasoning1Test::initElements()
{
    clearBoard();
    answered_ = false;
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    continueFocus->setVisible(false);
    // While the menu is hidden areOptionsActive() is false, so taps, keys and the bottom-right
    // button do nothing until showOptions().
    menu_->setVisible(false);
    menu_->setEnabled(true);

    series_ = makeSeries(rule_, length_, letters_);
    optionLetters_.clear();
    for (char c : series_.shown) {
        auto tile = TouchableElement::create(std::string(1, c));
        container_->addChild(tile);
        seriesTiles_.push_back(tile);
    }
    auto question = TouchableElement::create("?");
    // The tag lets the pick callback find this tile again and turn it to the answer.
    question->setTag(kQuestionTag);
    container_->addChild(question);
    seriesTiles_.push_back(question);
    layOutSeries();

    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    scheduleOnce([this](float) { showOptions(); }, kOptionsDelay, kShowOptionsKey);
}

void Reasoning1Test::layOutSeries()
{
    const float width = container_->getContentSize().width;
    const float y = container_->getContentSize().height / 2;
    // A throwaway W tile gives one slot width for all tiles, whatever their own letters measure.
    float w = TouchableElement::create("W")->getContentSize().width + 20;
    const float m = static_cast<float>(seriesTiles_.size());
    float f = 1;
    // One slot's width must stay free as margin. With width 800, w = 100 and 11 tiles, 1100
    // exceeds 700, so f is about 0.64 and the row becomes exactly 700 wide.
    if (m * w > width - w) {
        f = (width - w) / (w * m);
        w *= f;
    }
    for (size_t t = 0; t < seriesTiles_.size(); ++t) {
        TouchableElement& tile = *seriesTiles_[t];
        tile.setScale(f);
        tile.setPosition(tile.getContentSize().width, y);
        // Centred: slot t spans [t·w, (t + 1)·w) of a row m·w wide.
        const float x = static_cast<float>(t) * w + width / 2 - m * w / 2 + w / 2;
        // Tiles set off one after another. The longest row, 11 letters and the question mark,
        // comes to rest after 1.1 + 0.5 = 1.6 s, before the options appear at 2 s.
        tile.runAction(Sequence::create(
            {DelayTime::create(kSlideStagger * static_cast<float>(t)), MoveTo::create(kSlideSeconds, {x, y})}));
    }
}

void Reasoning1Test::showOptions()
{
    const float W = visibleSize.width;
    optionLetters_ = makeOptions(series_.answer, options_, letters_);
    const int n = options_;
    std::vector<int> order;
    std::vector<bool> placed(static_cast<size_t>(n), false);
    // Draws until each index has come up once and skips repeats, so order becomes a permutation.
    // This moves the answer away from index 0, where makeOptions() puts it.
    while (static_cast<int>(order.size()) < n) {
        const int o = randomIndex(n);
        if (placed[static_cast<size_t>(o)]) continue;
        placed[static_cast<size_t>(o)] = true;
        order.push_back(o);
    }
    for (int i = 0; i < n; ++i) {
        const char letter = optionLetters_[static_cast<size_t>(order[static_cast<size_t>(i)])];
        auto tile = TouchableElement::create(std::string(1, letter));
        tile->setIsCorrect(letter == series_.answer);
        const Size s = tile->getContentSize();
        auto button = MenuItemSprite::create(tile, tile, [this](Node* b) { menuItemPressedCallback(b); });
        button->setScale(kOptionScale);
        const float d = (s.width + 40) * kOptionScale;
        // Centres the row: with three tiles 100 wide, d is 210 and the buttons stand at W / 2 -
        // 210, W / 2 and W / 2 + 210.
        button->setPosition(W / 2 - static_cast<float>(n) * d / 2 + static_cast<float>(i) * d + d / 2, kOptionsY);
        menu_->addChild(button);
        optionButtons_.push_back(button);
        focusFrame_->setContentSize({20 + kOptionScale * s.width, 20 + kOptionScale * s.height});
    }
    menu_->setVisible(true);
    menu_->setEnabled(true);
    startEventTemporizer();
    // The answering time starts with the options.
    playTime -= kOptionsDelay;
    // The wait taken off playTime is kept in the total, so that the limit in timer() does not
    // charge for it.
    totalSpentTime += kOptionsDelay;
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

TouchableElement* Reasoning1Test::optionTile(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(optionButtons_.size())) return nullptr;
    // The cast holds because showOptions() builds each button from a TouchableElement.
    return static_cast<TouchableElement*>(optionButtons_[static_cast<size_t>(slot)]->getNormalImage());
}

bool Reasoning1Test::areOptionsActive() const { return menu_ && menu_->isVisible() && menu_->isEnabled(); }

Vec2 Reasoning1Test::optionWorldPosition(int slot) const
{
    return menu_->convertToWorldSpace(optionButtons_.at(static_cast<size_t>(slot))->getPosition());
}

// ------------------------------------------------------------- answering

void Reasoning1Test::menuItemPressedCallback(Node* button)
{
    if (answered_ || !areOptionsActive()) return;
    answered_ = true;
    menu_->setEnabled(false);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    continueFocus->setVisible(false);
    focusFrame_->setVisible(false);
    auto* tile = static_cast<TouchableElement*>(static_cast<MenuItemSprite*>(button)->getNormalImage());
    if (tile->getIsCorrect()) {
        launchPositiveSound();
        ++hits;
        stopEventTemporizer("H");
        tile->runAction(TintTo::create(kTintSeconds, kHit));
    } else {
        launchNegativeSound();
        ++fails;
        stopEventTemporizer("F");
        tile->runAction(TintTo::create(kTintSeconds, kFail));
    }
    // timer() adds these seconds back while answered_ is set, so a pick at 7 s goes to 5 and
    // returns to about 7 before onNextIteration() adds it to effectiveTime.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    startEventTemporizer();
    if (auto* question = static_cast<TouchableElement*>(container_->getChildByTag(kQuestionTag)))
        question->showAnswer(std::string(1, series_.answer));
}

void Reasoning1Test::contOmision()
{
    ++omissionFails;
    launchNegativeVoice();
    stopEventTemporizer("O");
}

void Reasoning1Test::timer(float dt)
{
    // A pick waits two seconds for the next series; the clock may not end
    // the iteration a second time meanwhile.
    if (answered_) {
        playTime += dt;
        return;
    }
    // The limit must be passed, not just met: with 20 s, a tick from 19 to 20 still goes on. A
    // limit of 0 switches this check off.
    if (currentIteration > 0 && avaibleTime > 0 && playTime + dt > avaibleTime) {
        answered_ = true;
        contOmision();
    }
    GenericTest::timer(dt);
}

void Reasoning1Test::menuRightBottomCallback(Node*)
{
    if (answered_ || !areOptionsActive()) return;
    answered_ = true;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    menu_->setEnabled(false);
    contOmision();
    // Unlike a pick, a skip has no feedback pause and does not reveal the letter.
    nextIteration();
}

void Reasoning1Test::onNextIteration()
{
    if (currentIteration > 0) effectiveTime += playTime;
    // After the last series no board is dealt, so answered_ stays set and input stays blocked.
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Reasoning1Test::generateResults()
{
    numberOfTargets = iterations;
    // Derived afresh, replacing the count kept by contOmision(): 3 iterations with 1 hit and 1
    // fail leave 1 omission.
    omissionFails = iterations - hits - fails;
    result = calculateResult(0);
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : effectiveTime;
}

// ------------------------------------------------------------------ keys

void Reasoning1Test::focusOption(int slot)
{
    focusIndex_ = slot;
    focusFrame_->setVisible(true);
    // A move still under way would pull the frame towards the previous option.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(HandPointer::kMoveSeconds, optionButtons_[static_cast<size_t>(slot)]->getPosition()));
}

void Reasoning1Test::onKeyPressed(KeyCode key, Event*)
{
    if (answered_ || !areOptionsActive() || optionButtons_.empty()) return;
    const DirectionalFocus::Move move = DirectionalFocus::of(key);
    // The continue button gets the key first, so that a key it takes does not also move the option
    // focus.
    if (takeContinueKey(move, focusFrame_.get())) return;
    lockKeys();
    if (move == DirectionalFocus::Move::Press) {
        // Nothing focused: nothing to press.
        if (focusIndex_ < 0) return;
        focusFrame_->setVisible(false);
        // Goes through the tap callback, so keys and taps score alike.
        menuItemPressedCallback(optionButtons_[static_cast<size_t>(focusIndex_)].get());
        return;
    }
    const int next = DirectionalFocus::alongRow(static_cast<int>(optionButtons_.size()), focusIndex_, move);
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(focusFrame_.get());
    else if (next >= 0 && next != focusIndex_)
        focusOption(next);
}

std::optional<framework::Answer> Reasoning1Test::rightAnswer() const
{
    if (answered_ || !areOptionsActive() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    for (size_t i = 0; i < optionButtons_.size(); ++i)
        if (optionTile(static_cast<int>(i))->getIsCorrect())
            return framework::Answer::tap(optionWorldPosition(static_cast<int>(i)),
                                          std::max(0.0f, avaibleTime - playTime));
    return {};
}

} // namespace exercises
