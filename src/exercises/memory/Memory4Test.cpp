/*
 * Runs each trial as a chain of states: the start button, letters shown one by one, spoken
 * instructions, answers, then a pause for feedback. menuPushContinue() draws and lays out the
 * trial, update() steps through the letters and starts the second voices, and the last voice poll
 * opens the answers. A K-th answer or the bottom-right button goes through endTrial(), which
 * schedules nextIteration(). trialLive_ and accepting_ keep late voices, touches and keys from
 * acting on a trial that is over, while answering_ tells update() whether to show letters or count
 * time. The letters to recall are the first of the drawn sequence but are shown last, so indices
 * run against the order the user sees.
 */
#include "exercises/memory/Memory4Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/GridFocus.h"
#include "exercises/memory/StartSequenceButton.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kKeyLockSeconds = 0.1f;
constexpr float kFocusMargin = 20;
// Half a turn: a result box narrows for 0.2 s and widens for 0.2 s, 0.4 s in all.
constexpr float kTurnSeconds = 0.2f;
constexpr uint8_t kEmptyBoxOpacity = 110;
// Each stage of a voice chain polls under its own key, as voiceEnded() unschedules by key and must
// stop its own stage only.
constexpr const char* kVar2Key = "waitVar2AudioInstructions";
constexpr const char* kVarAudio2Key = "waitVarAudio2";
constexpr const char* kVar2Audio2Key = "waitVar2Audio2";

} // namespace

Memory4Test::Memory4Test() = default;
Memory4Test::~Memory4Test() = default;

// ---------------------------------------------------------------- the draw

std::string Memory4Test::letterPool()
{
    // The count is of bytes, and letterText() also takes one byte per letter, so an index into
    // this string is an index of a letter.
    std::string letters = alphabetLetters();
    return static_cast<int>(letters.size()) >= kLongestSequence ? letters : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Draws the sequence first, then takes its first k letters as right buttons, fills up with
// distractors and mixes the places. The result holds indices, not text, so it needs nothing of the
// instance.
Memory4Test::Trial Memory4Test::drawTrial(const LetterLevel& level, int letterCount)
{
    Trial trial;
    const int count = std::max(letterCount, 1);
    // The range includes both ends: 4 to 8 gives randomIndex(5), so 4 + 0..4. The cap by count
    // keeps the draw without replacement below from running out of letters when few are given.
    const int length =
        std::min(level.minLength + randomIndex(level.maxLength - level.minLength + 1), std::min(count, 20));
    // A sequence cut short by a small letter count may hold fewer than K letters; without this
    // bound the loops below would read past its end.
    const int k = std::min(level.k, length);
    // Without replacement: each letter is drawn from those not shown yet.
    std::vector<int> unused;
    for (int i = 0; i < count; ++i) unused.push_back(i);
    for (int i = 0; i < length; ++i) {
        const int at = randomIndex(static_cast<int>(unused.size()));
        trial.sequence.push_back(unused[static_cast<size_t>(at)]);
        unused.erase(unused.begin() + at);
    }
    for (int i = 0; i < k; ++i) trial.buttons.push_back({trial.sequence[static_cast<size_t>(i)], true});

    std::vector<int> others;  // every letter but the ones to recall
    for (int i = 0; i < count; ++i)
        if (std::find(trial.sequence.begin(), trial.sequence.begin() + k, i) == trial.sequence.begin() + k)
            others.push_back(i);
    // Distractors are drawn with replacement, so two buttons may carry the same wrong letter. With
    // K = 4, a sequence of 6 and 6 buttons, lures come from indices 4 and 5 only.
    while (static_cast<int>(trial.buttons.size()) < level.buttons) {
        int letter;
        if (level.lures && length > k)
            // A letter shown before the ones to recall.
            letter = trial.sequence[static_cast<size_t>(k + randomIndex(length - k))];
        else if (!others.empty())
            letter = others[static_cast<size_t>(randomIndex(static_cast<int>(others.size())))];
        else
            break;
        trial.buttons.push_back({letter, false});
    }
    const int n = static_cast<int>(trial.buttons.size());
    // Without this mixing the right buttons would fill the first cells of the grid, in the reverse
    // of the order to answer.
    for (int j = 0; j < n; ++j) std::swap(trial.buttons[static_cast<size_t>(j)], trial.buttons[static_cast<size_t>(randomIndex(n))]);
    return trial;
}

std::string Memory4Test::withTargets(std::string text, int k)
{
    static constexpr const char* kPlaceholder = "$numberOfTargets";
    // The placeholder has 16 characters, so a text this short cannot hold it.
    if (text.size() <= 15) return text;
    const size_t at = text.find(kPlaceholder);
    if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(kPlaceholder), std::to_string(k));
    return text;
}

// ------------------------------------------------------------------ set-up

bool Memory4Test::init()
{
    // Comes first: the sizes read next and the title's height are used for the whole layout.
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Memory4_Description"));
    // The alphabet is handed to the host before letterPool() asks for the letters.
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    letters_ = letterPool();
    functionId = 2;
    testId = 34;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Behind the buttons: a filled frame a little larger than a button shows
    // as a border round the focused one.
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, 4);

    sequenceNode_ = Node::create();
    sequenceNode_->setVisible(false);
    addChild(sequenceNode_, 5);

    lettersArea_ = Node::create();
    lettersArea_->setContentSize({0.8f * W, (H - T) * 2 / 3});
    lettersArea_->setPosition(0.1f * W, 0);
    lettersArea_->setVisible(false);
    addChild(lettersArea_, 6);

    resultsArea_ = Node::create();
    resultsArea_->setContentSize({0.8f * W, (H - T) / 3});
    resultsArea_->setPosition(0.1f * W, lettersArea_->getContentSize().height - 20);
    resultsArea_->setVisible(false);
    addChild(resultsArea_, 6);
    backdrop_ = Scale9Fake::create();
    backdrop_->setContentSize(resultsArea_->getContentSize());
    backdrop_->setColor(ui::kWhite);
    // The areas are placed by their lower left corner, the backdrop by its centre, hence the half
    // sizes added.
    backdrop_->setPosition(resultsArea_->getPosition() + Vec2{resultsArea_->getContentSize().width / 2,
                                                               resultsArea_->getContentSize().height / 2});
    backdrop_->setVisible(false);
    addChild(backdrop_, 5);

    // Sets level_, which the watermark, the instructions and the choice of voice below all read.
    loadConfig();

    continueButton_ = StartSequenceButton::create(W / 2, [this](Node* s) { menuPushContinue(s); });
    continueButton_->setPosition(W / 2, (H - T) / 2);
    // Stays hidden during the first instructions; onNextIteration() shows it once they have been
    // said.
    continueButton_->setVisible(false);
    continueMenu_ = Menu::create({continueButton_});
    continueMenu_->setPosition(0, 0);
    addChild(continueMenu_, 20);

    keepWatermarkClearOfButtons();
    pLabelInstructions->setString(instruction("Memory4_Instruction_1", "Memory4_Instruction1"));
    runAudio(level_->k == 1 ? "Memory4_audio_1" : "Memory4_audio1_1");
    return true;
}

void Memory4Test::loadConfig()
{
    GenericTest::loadConfig();
    // testLevel counts from 1 and must lie in 1..10, the rows of the table.
    level_ = &kLetterLevels[testLevel - 1];
    iterations = level_->trials;
    // 30 s, or 900 s when self-administered. initElements() adds the time the drawn letters are on
    // show, as their number is not known yet.
    avaibleTime = kLetterTime * (getSelfAdministratedTime() == 1 ? kLetterSelfAdministeredFactor : 1.0f);
    instructionTime_ = 0;
}

void Memory4Test::keepWatermarkClearOfButtons()
{
    // The grid's place depends on the level only. Where the mark fits left
    // of it, it goes there; a grid as wide as the screen leaves it be, as
    // above the grid lies the answers' panel.
    const Size box = Sprite::createWithSpriteFrameName("box.png")->getContentSize() * level_->buttonScale;
    // The bounds start inside out, so the first button sets all four and the later ones only widen
    // them.
    float left = visibleSize.width, right = 0, bottom = visibleSize.height, top = 0;
    for (int i = 0; i < level_->buttons; ++i) {
        const Vec2 p = lettersArea_->convertToWorldSpace(gridPosition(i));
        left = std::min(left, p.x - box.width / 2);
        right = std::max(right, p.x + box.width / 2);
        bottom = std::min(bottom, p.y - box.height / 2);
        top = std::max(top, p.y + box.height / 2);
    }
    const Rect grid{left, bottom, right - left, top - bottom};
    const float markWidth = spWaterMark->getBoundingBox().size.width;
    if (grid.getMinX() - 10 - markWidth >= visibleOrigin.x) keepWatermarkClearOf(grid);
}

std::string Memory4Test::letterText(int letter) const
{
    return letter >= 0 && letter < static_cast<int>(letters_.size()) ? std::string(1, letters_[static_cast<size_t>(letter)])
                                                                      : std::string();
}

std::string Memory4Test::instruction(const char* single, const char* many) const
{
    return level_->k == 1 ? StaticMethods::getString(single) : withTargets(StaticMethods::getString(many), level_->k);
}

// ------------------------------------------------------------------ voices

bool Memory4Test::voiceEnded(const char* pollKey)
{
    // Until the voice ends the poll goes on. Unscheduling before returning true makes the caller's
    // next step happen once rather than at every later tick.
    if (isVoicePlaying()) return false;
    unschedule(pollKey);
    return true;
}

void Memory4Test::sayNext(const char* textKey, const char* pollKey, void (Memory4Test::*poll)(float))
{
    // The voice is started before its poll, so the first check, half a second later, finds it
    // playing or already over.
    playVoice(textKey);
    schedule([this, poll](float dt) { (this->*poll)(dt); }, kAudio2Poll, pollKey);
}

// The first instructions: one voice for K = 1, else the first piece, the
// number and the second piece.
void Memory4Test::waitAudioInstructions(float)
{
    if (!voiceEnded(kVoicePollKey)) return;
    if (level_->k == 1)
        nextIteration();
    else
        sayNext(kNumberKeys[level_->k], kVoiceChainKey, &Memory4Test::waitVarAudioInstructions);
}

void Memory4Test::waitVarAudioInstructions(float)
{
    if (voiceEnded(kVoiceChainKey)) sayNext("Memory4_audio1_2", kVar2Key, &Memory4Test::waitVar2AudioInstructions);
}

void Memory4Test::waitVar2AudioInstructions(float)
{
    if (voiceEnded(kVar2Key)) nextIteration();
}

// The second instructions, after each sequence, the same way; their time is
// not answering time.
void Memory4Test::runAudio2()
{
    // Runs while answering_ is set, so update() counts these voices into effectiveTime. The three
    // polls that follow sum the same seconds in instructionTime_, and generateResults() takes them
    // off again.
    sayNext(level_->k == 1 ? "Memory4_audio_2" : "Memory4_audio2_1", kAudio2Key, &Memory4Test::waitAudio2);
}

void Memory4Test::waitAudio2(float dt)
{
    instructionTime_ += dt;
    if (!voiceEnded(kAudio2Key)) return;
    // For K = 3 the chain is Memory4_audio2_1, number3, Memory4_audio2_2; for K = 1 a single voice
    // leads straight to the answers.
    if (level_->k == 1)
        openAnswers();
    else
        sayNext(kNumberKeys[level_->k], kVarAudio2Key, &Memory4Test::waitVarAudio2);
}

void Memory4Test::waitVarAudio2(float dt)
{
    instructionTime_ += dt;
    if (voiceEnded(kVarAudio2Key)) sayNext("Memory4_audio2_2", kVar2Audio2Key, &Memory4Test::waitVar2Audio2);
}

void Memory4Test::waitVar2Audio2(float dt)
{
    instructionTime_ += dt;
    if (voiceEnded(kVar2Audio2Key)) openAnswers();
}

void Memory4Test::openAnswers()
{
    // The voices of a trial that has ended open nothing.
    if (!trialLive_ || isFinished()) return;
    accepting_ = true;
    lettersArea_->setVisible(true);
    resultsArea_->setVisible(true);
    backdrop_->setVisible(true);
    // Started only now, so that the first answer is timed from the moment the buttons appear.
    startEventTemporizer();
    rBottomButton->setEnabled(true);
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

// ------------------------------------------------------------------ trials

void Memory4Test::onNextIteration()
{
    // Stops effectiveTime too, so waiting at the start button is not counted.
    unscheduleUpdate();
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
    // Whatever ended the trial, it is over: pending voices and ends go.
    for (const char* key : {kAudio2Key, kVarAudio2Key, kVar2Audio2Key, kTrialEndKey}) unschedule(key);
    trialLive_ = false;
    // Reports each position left unanswered: with K = 4, one hit and one fail, two omissions. It
    // must come before the counters are cleared below, and is skipped before the first trial, when
    // there is nothing to report.
    if (currentIteration > 0 && level_)
        for (int c = trialHits_ + trialFails_; c < level_->k; ++c) stopEventTemporizer("O");
    if (currentIteration < iterations) {
        lettersArea_->setVisible(false);
        resultsArea_->setVisible(false);
        backdrop_->setVisible(false);
        accepting_ = false;
        trialHits_ = trialFails_ = 0;
    }
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    if (currentIteration >= iterations) {
        GenericTest::onNextIteration();
        return;
    }
    // The user starts the next trial.
    continueButton_->setVisible(true);
    // Stops the clock until menuPushContinue() schedules it again, so the user may wait at the
    // button without losing time.
    unschedule(kTimerKey);
}

bool Memory4Test::continueShown() const
{
    // The one test for whether a trial may start, shared by the button, the keys and
    // moveOnButton().
    return continueButton_ && continueButton_->isVisible() && currentIteration < iterations && !isFinished();
}

void Memory4Test::menuPushContinue(Node*)
{
    // A second press finds the button hidden and does nothing, so a running trial is not drawn
    // anew.
    if (!continueShown()) return;
    initElements();
    sequenceNode_->setVisible(true);
    // The last index is the first letter shown; update() counts down to 0. For five letters the
    // order is 4, 3, 2, 1, 0.
    shownIndex_ = static_cast<int>(labels_.size()) - 1;
    if (shownIndex_ >= 0) labels_[static_cast<size_t>(shownIndex_)]->setVisible(true);
    lettersArea_->setVisible(false);
    resultsArea_->setVisible(false);
    backdrop_->setVisible(false);
    answering_ = accepting_ = false;
    elapsed_ = 0;
    trialLive_ = true;
    scheduleUpdate();
    pLabelInstructions->setString(instruction("Memory4_Instruction_1", "Memory4_Instruction1"));
    continueButton_->setVisible(false);
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    // Counts the trial and starts its clock; no finish can come from here.
    GenericTest::onNextIteration();
}

void Memory4Test::initElements()
{
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    answerCounter_ = 1;
    for (auto& b : buttons_) b->removeFromParent();
    buttons_.clear();
    labels_.clear();
    sequenceNode_->removeAllChildren();
    // No button has the focus until the first key.
    focusIndex_ = -1;

    trial_ = drawTrial(*level_, static_cast<int>(letters_.size()));
    // Six letters at 2 s each add 12 s, so showing them does not eat into the time for answering.
    avaibleTime += static_cast<float>(trial_.sequence.size()) * level_->showTime;
    const float W = visibleSize.width, H = visibleSize.height;
    for (int letter : trial_.sequence) {
        auto label = Label::createWithTTF(letterText(letter), ui::kFontBold, 350);
        label->setColor(Color3B::black());
        label->setPosition(W / 2, H / 2);
        label->setVisible(false);
        sequenceNode_->addChild(label);
        labels_.push_back(label);
    }
    for (const Button& b : trial_.buttons) {
        auto button = TouchableLetterSprite::create(letterText(b.letter), b.letter);
        button->setRigthTarget(b.rightTarget);
        button->setCheckedCallback([this](TouchableLetterSprite* s) { onLetterChecked(s); });
        // The order of buttons_ is the order of the grid cells; gridPosition(), the focus and the
        // shake all rely on the index.
        buttons_.push_back(button);
    }
    posElements();
    posResults();
}

void Memory4Test::posElements()
{
    lettersArea_->removeAllChildren();
    const int columns = level_->columns, rows = level_->rows;
    const int count = static_cast<int>(buttons_.size());
    for (int i = 1; i <= columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // Columns fill one after the other, so the cells left over are at the end of the last
            // one: 5 buttons in 3 columns of 2 leave index 5 out.
            const int index = (i - 1) * rows + j;
            if (index >= count) continue;
            TouchableLetterSprite* button = buttons_[static_cast<size_t>(index)].get();
            button->setPosition(gridPosition(index));
            button->setButtonScale(level_->buttonScale);
            lettersArea_->addChild(buttons_[static_cast<size_t>(index)]);
        }
    if (!buttons_.empty()) {
        const Size b = buttons_.front()->getContentSize();
        // The margin is for both sides together, so 10 units of the frame show on each side of a
        // button.
        focusFrame_->setContentSize(
            {b.width * level_->buttonScale + kFocusMargin, b.height * level_->buttonScale + kFocusMargin});
    }
    lettersArea_->setVisible(false);
}

void Memory4Test::posResults()
{
    resultsArea_->removeAllChildren();
    const Size area = resultsArea_->getContentSize();
    const int k = level_->k;
    for (int c = 1; c <= k; ++c) {
        auto box = Sprite::createWithSpriteFrameName("box.png");
        box->setColor(ui::kSlate);
        box->setCascadeOpacityEnabled(true);
        box->setOpacity(kEmptyBoxOpacity);
        box->setTag(kResultBoxTag + c);
        // Splits the width into k + 1 equal parts, which centres the row: for K = 3 the boxes
        // stand at a quarter, a half and three quarters.
        box->setPosition(area.width / static_cast<float>(k + 1) * static_cast<float>(c), area.height / 2);
        box->setScale(level_->buttonScale);
        // The answer is in the box from the start but hidden; turnResultBox() reveals it whether
        // the user was right or not.
        auto label = Label::createWithTTF(letterToRecall(c), ui::kFontBold, 100);
        label->setColor(ui::kWhite);
        label->setTag(kResultLabelTag + c);
        label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        label->setVisible(false);
        box->addChild(label);
        resultsArea_->addChild(box);
    }
    resultsArea_->setVisible(false);
    backdrop_->setVisible(false);
}

Vec2 Memory4Test::gridPosition(int index) const
{
    const Size area = lettersArea_->getContentSize();
    const int rows = level_->rows;
    // The inverse of the index made in posElements(): with 2 rows, index 3 is column 2, row 1.
    const int i = index / rows + 1, j = index % rows;
    const float x = area.width / static_cast<float>(level_->columns + 1) * static_cast<float>(i);
    // Pushes the bottom row 50 down and the next one 50 up. With 2 rows and a height of 600 the
    // centres are at 150 and 450, not 200 and 400.
    const float y = j == 0 ? area.height / static_cast<float>(rows + 1) - 50
                           : 50 + area.height / static_cast<float>(rows + 1) * static_cast<float>(j + 1);
    return {x, y};
}

std::string Memory4Test::letterToRecall(int c) const
{
    // Turns the order of answering into a sequence index. With K = 3, answer 1 is index 2, the
    // earliest shown of the three, and answer 3 is index 0, the very last letter.
    const int at = level_->k - c;
    return at >= 0 && at < static_cast<int>(trial_.sequence.size()) ? letterText(trial_.sequence[static_cast<size_t>(at)])
                                                                     : std::string();
}

Sprite* Memory4Test::getResultBox(int c) const
{
    return dynamic_cast<Sprite*>(resultsArea_->getChildByTag(kResultBoxTag + c));
}

void Memory4Test::update(float dt)
{
    // Counts from the end of the sequence until onNextIteration() stops the updates, so voices and
    // feedback are in it as well; generateResults() removes them.
    if (answering_) {
        effectiveTime += dt;
        return;
    }
    elapsed_ += dt;
    if (elapsed_ <= level_->showTime) return;
    // Index 0 is tested only after its show time has passed, so the last letter stays as long as
    // the others. An empty sequence, with index -1, ends here too.
    if (shownIndex_ <= 0) {
        // The sequence is over.
        answering_ = true;
        sequenceNode_->setVisible(false);
        runAudio2();
        pLabelInstructions->setString(instruction("Memory4_Instruction_2", "Memory4_Instruction2"));
        return;
    }
    labels_[static_cast<size_t>(shownIndex_)]->setVisible(false);
    --shownIndex_;
    labels_[static_cast<size_t>(shownIndex_)]->setVisible(true);
    elapsed_ = 0;
}

void Memory4Test::timer(float dt)
{
    if (!trialLive_) {
        // The trial's end is set already: the limit no longer applies.
        playTime += dt;
        return;
    }
    GenericTest::timer(dt);
}

// ---------------------------------------------------------------- answers

void Memory4Test::turnResultBox(int c)
{
    Sprite* box = getResultBox(c);
    if (!box) return;
    // Also drops a tint in progress, so a caller that wants to colour the box must do so after
    // this call.
    box->stopAllActions();
    box->setOpacity(255);
    const float s = level_->buttonScale;
    // Only the width shrinks to nothing, and the letter is switched on at that moment, when the
    // box cannot be seen.
    box->runAction(Sequence::create({ScaleTo::create(kTurnSeconds, 0, s), CallFunc::create([box, c] {
                                         if (Node* label = box->getChildByTag(kResultLabelTag + c))
                                             label->setVisible(true);
                                     }),
                                     ScaleTo::create(kTurnSeconds, s, s)}));
}

void Memory4Test::endTrial()
{
    // Clearing both flags first shuts out further answers and stops the time limit, so the end is
    // scheduled once per trial. The schedule leaves the result on show for two seconds.
    accepting_ = false;
    trialLive_ = false;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    hideContinueFocus(nullptr);
    focusFrame_->setVisible(false);
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kTrialEndKey);
}

// Every accepted touch uses up one answer position, right or wrong, so a trial takes at most K
// answers and a mistake cannot be made good.
void Memory4Test::onLetterChecked(TouchableLetterSprite* button)
{
    if (!accepting_ || !trialLive_ || !button || isFinished()) return;
    const int c = answerCounter_;
    turnResultBox(c);
    // The order counts: a letter that is to be recalled, but at another position, is a fail. If A
    // then B were shown, touching B first is wrong.
    const bool correct = button->isRigthTarget() && button->getLetter() == letterToRecall(c);
    if (correct) {
        ++hits;
        ++trialHits_;
        stopEventTemporizer("H");
        // Follows turnResultBox(), whose stopAllActions() would otherwise cancel the tint.
        if (Sprite* box = getResultBox(c)) box->runAction(TintTo::create(0.5f, kLetterHit));
        launchPositiveSound();
    } else {
        ++fails;
        ++trialFails_;
        // A button chosen again while it shakes starts from its place.
        const auto at = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == button; });
        button->stopAllActions();
        if (at != buttons_.end()) button->setPosition(gridPosition(static_cast<int>(at - buttons_.begin())));
        // The moves add up to zero (-15 + 30 - 15), so each of the four shakes ends where it
        // began.
        auto shake = Sequence::create(
            {MoveBy::create(0.05f, {-15, 0}), MoveBy::create(0.1f, {30, 0}), MoveBy::create(0.05f, {-15, 0})});
        button->runAction(Repeat::create(shake, 4));
        stopEventTemporizer("F");
        launchNegativeSound();
    }
    // Each answer moves two seconds from playTime to totalSpentTime; as the time left is
    // avaibleTime - playTime, it grows by as much.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    // K hits take K answers, so the hits are what tells the two voices apart.
    if (trialHits_ == level_->k || c >= level_->k) {
        endTrial();
        if (trialHits_ == level_->k)
            launchPositiveVoice();
        else
            launchNegativeVoice();
    }
    startEventTemporizer();
    ++answerCounter_;
}

void Memory4Test::menuRightBottomCallback(Node*)
{
    // Only a trial taking answers can be given up.
    if (!accepting_ || !trialLive_) return;
    endTrial();
    // Shows the letters not answered: with K = 5 and two answers given, boxes 3 to 5 turn. They
    // are not fails; onNextIteration() reports them as omissions.
    for (int c = answerCounter_; c <= level_->k; ++c) turnResultBox(c);
}

// -------------------------------------------------------------------- keys

void Memory4Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// Ends the lock-out. The lock is on the director's whole dispatcher, not on this listener, so if
// this did not run the screen would stay dead.
void Memory4Test::activateKeyListener(float) { setInputEnabled(true); }

void Memory4Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished() || key == KeyCode::Back) return;
    // With no answers open, any key but Back presses the start button if it is shown, and is
    // otherwise ignored.
    if (!lettersArea_->isVisible() || !accepting_) {
        if (!continueShown()) return;
        setInputEnabled(false);
        scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
        menuPushContinue(continueButton_.get());
        return;
    }
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft:
    case KeyCode::Right:
    case KeyCode::DpadRight:
    case KeyCode::Up:
    case KeyCode::DpadUp:
    case KeyCode::Down:
    case KeyCode::DpadDown:
    case KeyCode::DpadCenter:
    case KeyCode::Enter: break;
    default: return;
    }
    // At most one key per lock-out; scheduled first, so a key that ends the
    // exercise leaves no lock behind (the finish drops it).
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    // While the focus is on the bottom-right button, Enter gives up the trial and any direction
    // returns to the grid, without moving the focus within it.
    if (continueFocus->isVisible()) {
        if (key == KeyCode::DpadCenter || key == KeyCode::Enter)
            menuRightBottomCallback(rBottomButton.get());
        else
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        return;
    }
    moveFocus(key);
}

void Memory4Test::moveFocus(KeyCode key)
{
    // The button count is passed besides the grid's size, as the last column may not be full.
    const GridFocus::Step step =
        GridFocus::next(focusIndex_, level_->columns, level_->rows, static_cast<int>(buttons_.size()), key);
    switch (step.move) {
    case GridFocus::Move::None: return;
    case GridFocus::Move::Activate: onLetterChecked(buttons_[static_cast<size_t>(step.focus)].get()); return;
    case GridFocus::Move::BottomRight: showContinueFocus(focusFrame_.get()); return;
    case GridFocus::Move::Focus: break;
    }
    focusIndex_ = step.focus;
    focusFrame_->setVisible(true);
    focusFrame_->stopAllActions();
    // The frame is a child of the test, not of lettersArea_, so it needs the button's place on the
    // screen. A move still running is stopped first, or the two would pull against each other.
    focusFrame_->runAction(MoveTo::create(0.1f, buttonWorldPosition(focusIndex_)));
}

Vec2 Memory4Test::buttonWorldPosition(int index) const
{
    const TouchableLetterSprite* b = buttons_.at(static_cast<size_t>(index)).get();
    return lettersArea_->convertToWorldSpace(b->getPosition());
}

// ------------------------------------------------------------ the players

std::optional<framework::Answer> Memory4Test::rightAnswer() const
{
    // Nothing is offered during a key's lock-out either, as the dispatcher would not deliver the
    // tap.
    if (!accepting_ || !trialLive_ || !lettersArea_->isVisible() ||
        !Director::current()->getEventDispatcher().isEnabled())
        return {};
    const std::string next = letterToRecall(answerCounter_);
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isRigthTarget() && buttons_[i]->getLetter() == next)
            return framework::Answer::tap(buttonWorldPosition(static_cast<int>(i)),
                                          std::max(0.0f, avaibleTime - playTime));
    return {};
}

const Node* Memory4Test::moveOnButton() const { return continueShown() ? continueButton_.get() : nullptr; }

// ----------------------------------------------------------------- the end

void Memory4Test::generateResults()
{
    numberOfTargets = level_->k * iterations;
    // With K = 3 and 4 trials there are 12 targets; 7 hits and 3 fails leave 2 omissions.
    omissionFails = std::max(0, numberOfTargets - hits - fails);
    result = calculateResult(0);
    // The voices after each sequence and the feedback after each trial are
    // not answering time; the rest never goes below nothing.
    effectiveTime = std::max(0.0f, effectiveTime - instructionTime_ - kFeedbackSeconds * static_cast<float>(iterations));
    const int answered = hits + fails;
    // Those 42 s over 10 answers give 4.2 s. With no answers the whole time stands, which avoids a
    // division by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
