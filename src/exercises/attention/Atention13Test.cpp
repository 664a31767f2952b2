/*
 * Flashes a coloured letter, then asks for the letter and next for its colour, scoring two picks
 * per trial. onNextIteration() starts one action that holds both the flash and the letter
 * deadline. A pick, a skip or that deadline leads to showColorOptions(), which starts the colour
 * deadline, and the colour's outcome leads to nextIteration(). phase_ and the two answered flags
 * let each question be settled once, so a pick or skip must stop the pending deadline and set its
 * flag. The order of letters_ and colours_ fixes both screen position and key movement.
 */
#include "exercises/attention/Atention13Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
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

constexpr int kColourCount = 7;
constexpr float kMostOptionScale = 2.5f;
// Shares of the visible width that the letter grid and the colour row may take; the rest is split
// evenly between the two sides.
constexpr float kLetterSpan = 0.8f, kColourSpan = 0.9f;
constexpr float kLetterMargin = 40;
constexpr float kFocusMargin = 20;
// The options keep this far above the watermark.
constexpr float kClearance = 10;
constexpr float kFocusGrowth = 2.0f, kFocusSeconds = 0.1f;
// The focus frame lies below the options, so it shows as a border around a letter box. The swatch
// order applies among the swatches inside their own node.
constexpr int kFocusZ = 3, kOptionsZ = 4, kFocusedSwatchZ = 50;
constexpr float kVoicePoll = 0.2f;

bool isLeft(KeyCode k) { return k == KeyCode::Left || k == KeyCode::DpadLeft; }
bool isRight(KeyCode k) { return k == KeyCode::Right || k == KeyCode::DpadRight; }
bool isUp(KeyCode k) { return k == KeyCode::Up || k == KeyCode::DpadUp; }
bool isDown(KeyCode k) { return k == KeyCode::Down || k == KeyCode::DpadDown; }

// `count` distinct numbers below `pool`, the target first: each further one
// drawn among those not yet taken.
std::vector<int> drawOptions(int target, int pool, int count)
{
    std::vector<int> numbers{target};
    // The cap at pool guarantees that free has an entry to draw. With target 2, pool 4 and count
    // 3, the first draw is from 0, 1 and 3; if it takes 1, the second is from 0 and 3. A count of
    // 1 or less yields the target alone.
    while (static_cast<int>(numbers.size()) < std::min(count, pool)) {
        std::vector<int> free;
        for (int n = 0; n < pool; ++n)
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) free.push_back(n);
        numbers.push_back(free[static_cast<size_t>(framework::GenericTest::randomIndex(static_cast<int>(free.size())))]);
    }
    return numbers;
}

template <class Options>
Atention13Option* rightOf(const Options& options)
{
    // The options have been shuffled, so the right one is found by its flag and not by its index.
    for (const auto& o : options)
        if (o->isRigthTarget()) return o.get();
    return nullptr;
}

template <class T>
void swapShuffle(std::vector<T>& options)
{
    const int count = static_cast<int>(options.size());
    for (int i = 0; i < count; ++i)
        std::swap(options[static_cast<size_t>(i)],
                  options[static_cast<size_t>(framework::GenericTest::randomIndex(count))]);
}

} // namespace

// ---------------------------------------------------------------- set-up

bool Atention13Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    Director::current()->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Atention13_Description"));
    functionId = 3;
    testId = 29;
    // Twelve distinct letters at the most; a host alphabet of fewer would
    // leave the option draw nothing to take.
    alphabet_ = alphabetLetters();
    if (static_cast<int>(alphabet_.size()) < kLeastRecallLetters) alphabet_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    hits = fails = omissionFails = 0;
    feedbackWaits_ = 0;
    loadConfig();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    // Switches off the whole dispatcher, touches as well as keys, until input is enabled again.
    setInputEnabled(false);

    // Lower edge of the area for the options; posElements() measures both rows from it.
    bandBottom_ = spWaterMark->getBoundingBox().getMaxY() + kClearance;
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, kFocusZ);
    focusIndex_ = -1;
    bigLetter_ = Label::createWithTTF("", ui::kFontBold, 350);
    bigLetter_->setColor(Color3B::black());
    bigLetter_->setPosition(W / 2, H / 2);
    bigLetter_->setVisible(false);
    addChild(bigLetter_, kOptionsZ);
    letterNode_ = Node::create();
    letterNode_->setVisible(false);
    addChild(letterNode_, kOptionsZ);
    colourNode_ = Node::create();
    colourNode_->setVisible(false);
    addChild(colourNode_, kOptionsZ);

    pLabelInstructions->setString(StaticMethods::getString("Atention13_Instruction1"));
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Atention13_audio1");
    return true;
}

void Atention13Test::loadConfig()
{
    GenericTest::loadConfig();
    // A level outside 1 to 10 has no row in the table, so level_, iterations and answerTime_ keep
    // the values they had.
    if (testLevel < 1 || testLevel > 10) return;
    level_ = &kLetterRecallLevels[testLevel - 1];
    iterations = level_->trials;
    answerTime_ = level_->answerTime * (getSelfAdministratedTime() == 1 ? kLetterRecallSelfAdministeredFactor : 1.0f);
}

// ------------------------------------------------------------ iterations

void Atention13Test::onNextIteration()
{
    setSkipShown(false);
    if (currentIteration < iterations) {
        initElements();
        bigLetter_->setVisible(true);
        letterNode_->setVisible(false);
        colourNode_->setVisible(false);
        phase_ = Phase::Flash;
        // Input was off from the set-up until the entrance cross-fade ended; a
        // scene shown without one gets it here.
        setInputEnabled(true);
        pLabelInstructions->setString(StaticMethods::getString("Atention13_Instruction1"));
        // One action spans the flash and the time to answer, so stopping kLetterActionTag after
        // the letters appear cancels just the deadline. The flag is set before countOmissions() so
        // that the letter question is closed when the colours come up.
        Action* trial = runAction(Sequence::create({DelayTime::create(level_->display),
                                                    CallFunc::create([this] { showLetterOptions(); }),
                                                    DelayTime::create(answerTime_), CallFunc::create([this] {
                                                        letterAnswered_ = true;
                                                        countOmissions(false);
                                                    })}));
        trial->setTag(kLetterActionTag);
    }
    // Adds the trial that has just ended, without its flash, during which nothing could be
    // answered. The first call has no trial behind it. The feedback waits are still included here
    // and come off in generateResults().
    if (currentIteration > 0) effectiveTime += playTime - level_->display;
    GenericTest::onNextIteration();
}

// Builds a trial from a clean state: old boxes and focus go first, then the target letter and
// colour are drawn, and each row is filled, shuffled and laid out. Layout must come last, because
// it places the boxes by their shuffled index.
void Atention13Test::initElements()
{
    letterNode_->removeAllChildren();
    colourNode_->removeAllChildren();
    letters_.clear();
    colours_.clear();
    letterAnswered_ = colourAnswered_ = false;
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);

    const int L = static_cast<int>(alphabet_.size());
    targetLetter_ = randomIndex(L);
    bigLetter_->setString(std::string(1, alphabet_[static_cast<size_t>(targetLetter_)]));
    targetColour_ = randomIndex(kColourCount);
    // The flashed letter carries both answers: its shape for the first question and its colour for
    // the second.
    bigLetter_->setColor(kRecallColours[targetColour_]);

    const std::vector<int> letters = drawOptions(targetLetter_, L, level_->letterOptions);
    for (size_t i = 0; i < letters.size(); ++i) {
        auto option = Atention13Letter::create(letters[i], alphabet_[static_cast<size_t>(letters[i])]);
        // drawOptions() puts the target first, so index 0 is the right one; the flag must be set
        // before the shuffle loses that order.
        option->setRigthTarget(i == 0);
        option->setTouchedCallback([this](Atention13Option* o) { onLetterChecked(static_cast<Atention13Letter*>(o)); });
        letterNode_->addChild(option);
        letters_.push_back(option);
    }
    swapShuffle(letters_);

    const std::vector<int> colours = drawOptions(targetColour_, kColourCount, level_->colourOptions);
    for (size_t i = 0; i < colours.size(); ++i) {
        auto option = Atention13Color::create(colours[i], kRecallColours[colours[i]]);
        option->setRigthTarget(i == 0);
        option->setTouchedCallback([this](Atention13Option* o) { onColorChecked(static_cast<Atention13Color*>(o)); });
        colourNode_->addChild(option);
        colours_.push_back(option);
    }
    swapShuffle(colours_);
    posElements();
}

void Atention13Test::posElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    // The rows share the height between the watermark and the title bar.
    const float band = H - titleBackground->getContentSize().height - bandBottom_;

    const int n = static_cast<int>(letters_.size()), R = std::max(1, level_->letterRows);
    // Five letters in two rows give 5 / 2 + 5 % 2 = 3 columns, the last one holding a single
    // letter.
    const int C = std::max(1, n / R + n % R);
    const float letterWidth = kLetterSpan * W;
    if (n > 0) {
        const Size box = letters_[0]->getContentSize();
        // With a visible width of 1000, four columns and a box 100 wide, the scale is 800 / (4 *
        // 140), about 1.43. With two columns it would be 2.86 and is held to 2.5.
        letterScale_ = std::min(kMostOptionScale, letterWidth / (static_cast<float>(C) * (box.width + kLetterMargin)));
        focusFrame_->setContentSize(
            {box.width * letterScale_ + kFocusMargin, box.height * letterScale_ + kFocusMargin});
    }
    for (int i = 0; i < n; ++i) {
        // Letters fill a column from the bottom up before the next one starts. With two rows,
        // indices 0, 2 and 4 lie in the bottom row and 1, 3 and 5 above them; moveLetterFocus()
        // relies on this numbering.
        const int column = i / R, row = i % R;
        Atention13Letter& option = *letters_[static_cast<size_t>(i)];
        option.setPosition((static_cast<float>(column) + 0.5f) * letterWidth / static_cast<float>(C) +
                               (W - letterWidth) / 2,
                           bandBottom_ + (static_cast<float>(row) + 0.5f) * band / static_cast<float>(R));
        option.setScale(letterScale_);
    }

    const int m = static_cast<int>(colours_.size());
    const float cell = kColourSpan * W / static_cast<float>(std::max(1, m));
    for (int j = 0; j < m; ++j) {
        Atention13Color& swatch = *colours_[static_cast<size_t>(j)];
        swatch.setPosition(cell / 2 + (W - kColourSpan * W) / 2 + static_cast<float>(j) * cell, bandBottom_ + band / 2);
        const float width = swatch.getContentSize().width;
        // A swatch takes two thirds of its cell. At a width of 1000, three swatches get cells of
        // 300 centred at 200, 500 and 800, and one 100 wide is scaled to 300 / 1.5 / 100 = 2. A
        // picture without width keeps scale 1 and avoids a division by zero.
        swatch.setRestingScale(width > 0 ? std::min(kMostOptionScale, cell / 1.5f / width) : 1.0f);
    }
}

// ------------------------------------------------------------ the letters

bool Atention13Test::lettersAsked() const
{
    // The single test for whether a letter may be answered now, shared by touches, keys, the skip
    // button and rightAnswer(). It fails during the flash and the feedback, so late or repeated
    // input has no effect.
    return !isFinished() && phase_ == Phase::Letters && letterNode_->isVisible() && !letterAnswered_;
}

bool Atention13Test::coloursAsked() const
{
    return !isFinished() && phase_ == Phase::Colours && colourNode_->isVisible() && !colourAnswered_;
}

void Atention13Test::setSkipShown(bool shown)
{
    // Offered only in a self-administered planning, while a pick is asked.
    const bool on = shown && getSelfAdministratedTime() == 1;
    rBottomButton->setVisible(on);
    rBottomButton->setEnabled(on);
    pLabelNext->setVisible(on);
    if (!on) hideContinueFocus(nullptr);
}

void Atention13Test::showLetterOptions()
{
    phase_ = Phase::Letters;
    pLabelInstructions->setString(StaticMethods::getString("Atention13_Instruction2"));
    runAudio2();
    bigLetter_->setVisible(false);
    colourNode_->setVisible(false);
    letterNode_->setVisible(true);
    // Response timing starts when the options appear, not with the flash; each outcome stops it
    // with its own code.
    startEventTemporizer();
    setSkipShown(true);
}

void Atention13Test::runAudio2()
{
    playVoice("Atention13_audio2");
    schedule([this](float dt) { waitAudio2(dt); }, kVoicePoll, kWaitAudio2Key);
}

// The picks run during the voice: the poll only sees it end.
void Atention13Test::waitAudio2(float)
{
    if (!isVoicePlaying()) unschedule(kWaitAudio2Key);
}

void Atention13Test::onLetterChecked(Atention13Letter* option)
{
    // A second touch during the feedback stops here and cannot score twice.
    if (!option || !lettersAsked()) return;
    // The deadline must go before the feedback wait begins, or it could fire during it and count
    // an omission for a letter already picked.
    stopActionByTag(kLetterActionTag);
    letterAnswered_ = true;
    phase_ = Phase::LetterFeedback;
    setSkipShown(false);
    focusFrame_->setVisible(false);
    // Remembers time that passes without a question, so that generateResults() can take it off. A
    // skipped or timed-out letter adds nothing, since the colours follow at once.
    feedbackWaits_ += kLetterPickWait;
    scorePick(*option, rightOf(letters_));
    Action* wait = runAction(Sequence::create(
        {DelayTime::create(kLetterPickWait), CallFunc::create([this] { showColorOptions(); })}));
    wait->setTag(kFeedbackActionTag);
}

// ------------------------------------------------------------ the colours

void Atention13Test::showColorOptions()
{
    phase_ = Phase::Colours;
    pLabelInstructions->setString(StaticMethods::getString("Atention13_Instruction3"));
    runAudio3();
    bigLetter_->setVisible(false);
    letterNode_->setVisible(false);
    colourNode_->setVisible(true);
    // The letter focus ends with its phase; the swatches start without one.
    focusFrame_->setVisible(false);
    focusIndex_ = -1;
    startEventTemporizer();
    // The colours get a full answerTime_ of their own; time left over from the letter is not
    // carried across.
    Action* timeOut = runAction(Sequence::create({DelayTime::create(answerTime_), CallFunc::create([this] {
                                                      colourAnswered_ = true;
                                                      countOmissions(true);
                                                  })}));
    timeOut->setTag(kColourActionTag);
    setSkipShown(true);
}

void Atention13Test::runAudio3()
{
    playVoice("Atention13_audio3");
    schedule([this](float dt) { waitAudio3(dt); }, kVoicePoll, kWaitAudio3Key);
}

void Atention13Test::waitAudio3(float)
{
    if (!isVoicePlaying()) unschedule(kWaitAudio3Key);
}

void Atention13Test::hideColorOptions() { colourNode_->setVisible(false); }

void Atention13Test::onColorChecked(Atention13Color* option)
{
    if (!option || !coloursAsked()) return;
    stopActionByTag(kColourActionTag);
    colourAnswered_ = true;
    phase_ = Phase::ColourFeedback;
    setSkipShown(false);
    // Sends an enlarged swatch back to rest before scoring. scorePick() comes later because
    // check() stops this animation on the swatches it marks, and focusColour() skips checked ones.
    focusColour(-1);
    feedbackWaits_ += kColourPickWait + kColourHideWait;
    scorePick(*option, rightOf(colours_));
    // The result stays visible for the first wait, then the screen is left without swatches for
    // the second before the next trial.
    Action* wait = runAction(Sequence::create({DelayTime::create(kColourPickWait),
                                               CallFunc::create([this] { hideColorOptions(); }),
                                               DelayTime::create(kColourHideWait), CallFunc::create([this] { nextIteration(); })}));
    wait->setTag(kFeedbackActionTag);
}

void Atention13Test::scorePick(Atention13Option& chosen, Atention13Option* right)
{
    if (chosen.isRigthTarget()) {
        ++hits;
        stopEventTemporizer("H");
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        launchNegativeSound();
        // The right one is shown too.
        if (right) right->check();
    }
    chosen.check();
}

// Moves on at once, without feedback. The caller must already have closed the question by setting
// its answered flag.
void Atention13Test::countOmissions(bool colourPhase)
{
    ++omissionFails;
    stopEventTemporizer("O");
    if (colourPhase) {
        hideColorOptions();
        nextIteration();
    } else {
        showColorOptions();
    }
}

void Atention13Test::menuRightBottomCallback(Node*)
{
    // Skips the pick that is asked; nothing between picks.
    if (lettersAsked()) {
        // Same order as in a pick: cancel the deadline and close the question first, so that one
        // skip counts as one omission.
        stopActionByTag(kLetterActionTag);
        letterAnswered_ = true;
        setSkipShown(false);
        countOmissions(false);
    } else if (coloursAsked()) {
        stopActionByTag(kColourActionTag);
        colourAnswered_ = true;
        setSkipShown(false);
        focusColour(-1);
        countOmissions(true);
    }
}

// ------------------------------------------------------------ keys

void Atention13Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void Atention13Test::activateKeyListener(float) { setInputEnabled(true); }

void Atention13Test::onKeyPressed(KeyCode key, Event*)
{
    const bool letters = lettersAsked(), colours = coloursAsked();
    // Keys pressed between questions are dropped before the lock-out, so they do not delay the
    // first useful one.
    if (!letters && !colours) return;
    if (!framework::KeyFocus::isEnter(key) && !isLeft(key) && !isRight(key) && !isUp(key) && !isDown(key)) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    if (continueFocus->isVisible()) {
        if (framework::KeyFocus::isEnter(key)) {
            menuRightBottomCallback(rBottomButton.get());
            return;
        }
        // Back to the option left for the button.
        hideContinueFocus(nullptr);
        // The first arrow key only brings the focus back from the button; focusIndex_ was kept for
        // this, and the next key moves it.
        if (letters && focusIndex_ >= 0) focusFrame_->setVisible(true);
        if (colours) focusColour(focusIndex_);
        return;
    }
    if (letters)
        moveLetterFocus(key);
    else
        moveColourFocus(key);
}

void Atention13Test::moveLetterFocus(KeyCode key)
{
    const int n = static_cast<int>(letters_.size()), R = std::max(1, level_->letterRows);
    if (n == 0) return;
    int f = focusIndex_;
    if (framework::KeyFocus::isEnter(key)) {
        // Enter without a focused letter picks nothing.
        if (f < 0) return;
        focusFrame_->setVisible(false);
        onLetterChecked(letters_[static_cast<size_t>(f)].get());
        return;
    }
    if (f < 0) {
        // The first arrow only sets the focus: Right or Up start at the first letter, Left or Down
        // at the last.
        f = isRight(key) || isUp(key) ? 0 : n - 1;
    } else if (isLeft(key)) {
        // One column is R indices wide. With six letters in two rows, Right goes from 2 to 4, and
        // from 4 it would reach 6, which is no letter, so the focus passes to the button if that
        // is shown. Left from 1 stays put.
        if (f - R >= 0) f -= R;
    } else if (isRight(key)) {
        if (f + R < n) {
            f += R;
        } else if (rBottomButton->isVisible()) {
            // Past the last column: the bottom-right button.
            showContinueFocus(focusFrame_.get());
            return;
        }
    } else if (isUp(key)) {
        // Up and Down stay inside a column: with two rows, 2 goes up to 3 but 3 goes no higher.
        // The second check covers a last column that is not full.
        if (f % R < R - 1 && f + 1 < n) f += 1;
    } else if (isDown(key)) {
        if (f % R > 0) f -= 1;
    }
    focusIndex_ = f;
    placeFocusFrame();
}

void Atention13Test::placeFocusFrame()
{
    if (focusIndex_ < 0 || focusIndex_ >= static_cast<int>(letters_.size())) return;
    const Node& option = *letters_[static_cast<size_t>(focusIndex_)];
    // The letters' positions are in letterNode_'s space while the frame is a child of the
    // exercise, so the point goes through world space.
    focusFrame_->setPosition(convertToNodeSpace(letterNode_->convertToWorldSpace(option.getPosition())));
    focusFrame_->setVisible(true);
}

void Atention13Test::moveColourFocus(KeyCode key)
{
    const int m = static_cast<int>(colours_.size());
    if (m == 0) return;
    int f = focusIndex_;
    if (framework::KeyFocus::isEnter(key)) {
        if (f >= 0) onColorChecked(colours_[static_cast<size_t>(f)].get());
        return;
    }
    // The swatches form a single row, so Up and Down do nothing here.
    if (!isLeft(key) && !isRight(key)) return;
    if (f < 0) {
        f = isRight(key) ? 0 : m - 1;
    } else if (isLeft(key)) {
        if (f > 0) f -= 1;
    } else if (f < m - 1) {
        f += 1;
    } else if (rBottomButton->isVisible()) {
        // Past the last swatch: the bottom-right button; the swatch rests.
        const int kept = focusIndex_;
        focusColour(-1);
        // focusColour(-1) has cleared the index; putting it back lets onKeyPressed() return to
        // this swatch.
        focusIndex_ = kept;
        showContinueFocus(nullptr);
        return;
    }
    focusColour(f);
}

void Atention13Test::focusColour(int index)
{
    // The focused swatch stands at twice its resting size, in front.
    for (int j = 0; j < static_cast<int>(colours_.size()); ++j) {
        Atention13Color& swatch = *colours_[static_cast<size_t>(j)];
        // A checked swatch is running its own outcome animation, which a focus change must not
        // stop.
        if (swatch.isChecked()) continue;
        const bool focused = j == index;
        // A swatch resting at 1.2 grows to 2.4. Passing -1 as index matches no swatch and sends
        // all unchecked ones back to rest.
        const float to = swatch.getRestingScale() * (focused ? kFocusGrowth : 1.0f);
        if (swatch.getScale() == to) continue;
        swatch.stopAllActions();
        swatch.setLocalZOrder(focused ? kFocusedSwatchZ : 0);
        swatch.runAction(ScaleTo::create(kFocusSeconds, to));
    }
    focusIndex_ = index;
}

std::optional<framework::Answer> Atention13Test::rightAnswer() const
{
    // While input is locked a tap would be lost, so no answer is offered.
    if (!Director::current()->getEventDispatcher().isEnabled()) return {};
    // The time left for the tap, held to at least 0.05: 4 with 1.5 used gives 2.5, and 4 with 3.98
    // used gives 0.05 instead of 0.02.
    const float window = std::max(0.05f, answerTime_ - eventResponseTime);
    const Atention13Option* right = lettersAsked() ? rightOf(letters_) : coloursAsked() ? rightOf(colours_) : nullptr;
    if (!right) return {};
    return framework::Answer::tap(getOptionWorldPosition(right), window);
}

Vec2 Atention13Test::getOptionWorldPosition(const Node* option) const
{
    return option->getParent() ? option->getParent()->convertToWorldSpace(option->getPosition()) : Vec2{};
}

// ---------------------------------------------------------------- the end

void Atention13Test::timer(float dt) { GenericTest::timer(dt); }

void Atention13Test::finishTest() { GenericTest::finishTest(); }

void Atention13Test::generateResults()
{
    numberOfTargets = 2 * iterations;
    // Derived anew from the total, so questions that were not reached count as omissions too: 10
    // trials make 20 targets, and 14 hits with 3 fails leave 3.
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    result = std::max(0, calculateResult(0));
    // Only the feedback waits that ran are no answering time.
    effectiveTime = std::max(0.0f, effectiveTime - feedbackWaits_);
    averageReactionTime = numberOfTargets > 0 ? effectiveTime / static_cast<float>(numberOfTargets) : effectiveTime;
}

} // namespace exercises
