/*
 * Runs a timed round in which the user picks the initial letter of a pictured word, from building
 * the screen to the scores. init sets up the nodes, the level and the word list; after that each
 * nextIteration leads through onNextIteration to initElements, which draws a word and its buttons
 * and hands over to eleccion on the action queue. A round then ends in one of two ways: the tagged
 * time-limit sequence runs out, or a pick or skip calls showWord, which cancels that sequence and
 * runs its own. Both show the word and call nextIteration once. The letter menu's visible and
 * enabled flags are the shared state that decides whether input counts, and isChoosing reads them.
 */
#include "exercises/reading/Reading4Test.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

// Seconds before waitAudio2 first checks the voice.
constexpr float kAudio2Delay = 0.5f;
// Total added to the frame's width and to its height, not a margin per side.
constexpr float kFocusMargin = 20;
// The letters' row keeps this far from the bottom edge on a short screen.
constexpr float kRowClearance = 10;

// Encodes one code point as one to four bytes, six bits per continuation byte. For example 0x141
// takes the second branch: 0xC0 | 5 gives C5 and 0x80 | 1 gives 81. Values above 0x10FFFF are not
// checked here; firstCodePoint has already refused them.
std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The first code point of UTF-8 text, or 0 when it is empty or malformed.
char32_t firstCodePoint(std::string_view s)
{
    if (s.empty()) return 0;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    // The count of leading one bits gives the sequence length. A continuation byte (10xxxxxx) or a
    // lead of F8 and above gets 0 and is refused below.
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || s.size() < static_cast<size_t>(length)) return 0;
    // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For "Ñ" (C3 91), C3 & 1F is 3, and the loop makes (3 << 6) | 0x11 = 0xD1.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((b(static_cast<size_t>(i)) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(static_cast<size_t>(i)) & 0x3F);
    }
    // Overlong forms would pass for other letters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by length, so its first entry is a filler. C1 81 decodes to 0x41 in two
    // bytes, which is below 0x80, and is refused instead of passing for "A".
    if (c < kLeast[length] || c > 0x10FFFF) return 0;
    return c;
}

// Latin-1 letters from À to ÿ, each as the letter it is asked for: the
// accent dropped, the case raised; Ñ stays a letter of its own.
constexpr const char* kLatin1Upper[64] = {
    "A", "A", "A", "A", "A", "A", "Æ", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0..CF
    "Ð", "Ñ", "O", "O", "O", "O", "O", "×", "Ø", "U", "U", "U", "U", "Y", "Þ", "ß",   // D0..DF
    "A", "A", "A", "A", "A", "A", "Æ", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // E0..EF
    "Ð", "Ñ", "O", "O", "O", "O", "O", "÷", "Ø", "U", "U", "U", "U", "Y", "Þ", "Y",   // F0..FF
};

} // namespace

// ---------------------------------------------------------------- set-up

bool Reading4Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : kFirstLetterAtlases) frames.addSpriteFramesWithFile(atlas);
    // This sprite exists just to be measured. rowX, rowY and the focus frame compute from
    // boxSize_, so it has to be set before any layout below.
    boxSize_ = Sprite::createWithSpriteFrameName("box.png")->getContentSize();
    setPauseText(StaticMethods::getString("Reading4_Description"));
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    functionId = 5;
    testId = 63;

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, 4);
    // -1 means that no letter has the key focus yet.
    focusIndex_ = -1;
    omissions_ = 0;
    used_.clear();

    resultLabel_ = Label::createWithTTF("", ui::kFontRegular, 150);
    resultLabel_->setColor(Color3B::black());
    resultLabel_->setVisible(false);
    addChild(resultLabel_, 6);

    // Sets level_, which the row width and loadTestData below depend on.
    loadConfig();
    resultLabel_->setPosition(W / 2, rowY());
    // The widest row of letters would cover the watermark's place.
    {
        // Uses the level's full button count; initElements can show fewer but not more. Without a
        // valid level, 2 stands in so that the rectangle can still be computed.
        const int n = level_ ? level_->buttons : 2;
        const float halfW = boxSize_.width * kButtonScale / 2, halfH = boxSize_.height * kButtonScale / 2;
        const float left = rowX(0, n) - halfW, right = rowX(n - 1, n) + halfW;
        keepWatermarkClearOf(Rect(left, rowY() - halfH, right - left, 2 * halfH));
    }
    pLabelInstructions->setString(StaticMethods::getString("Reading4_Instruction1"));
    loadTestData();
    letterMenu_ = Menu::create();
    letterMenu_->setPosition(0, 0);
    // Hidden and disabled until eleccion, so isChoosing stays false while a round is being
    // prepared.
    letterMenu_->setVisible(false);
    letterMenu_->setEnabled(false);
    addChild(letterMenu_, 5);
    schedule([this](float dt) { timer(dt); }, kTimerKey);

    // An invalid level also ends up here, because loadTestData leaves the list empty when level_
    // is null. Past this point level_ is set, and initElements, eleccion and showWord dereference
    // it without checking.
    if (words_.empty()) {
        Log::warning("Reading4Test: %s has no word to show in list %s; the exercise ends", kWordFile,
                     level_ ? level_->list : "(none)");
        // One word missed, over at once.
        iterations = 1;
        // Deferred so that init returns before the exercise ends.
        scheduleOnce(
            [this](float) {
                // The first call opens the single iteration, with initElements skipped because
                // there are no words; the omission is booked inside it, and the second call moves
                // past the end.
                nextIteration();
                contOmision();
                nextIteration();
            },
            0.0f, kNoContentKey);
        return true;
    }
    runAudio("Reading4_audio1");
    return true;
}

// A level outside 1 to 10 leaves level_ null, which init later turns into an immediate end. Level
// 3 reads entry 2 of the table. The self-administered factor changes the answer time but not how
// long the word is shown.
void Reading4Test::loadConfig()
{
    GenericTest::loadConfig();
    if (testLevel < 1 || testLevel > 10) return;
    level_ = &kFirstLetterLevels[testLevel - 1];
    iterations = level_->iterations;
    answerTime_ = level_->answerTime * (getSelfAdministratedTime() == 1 ? kFirstLetterSelfAdministeredFactor : 1.0f);
}

// Keeps catalogue names, not words: initElements uses a name both for the picture file and to look
// up the text. The filter tests the looked-up text, so answer_ is not empty for a listed name.
void Reading4Test::loadTestData()
{
    words_.clear();
    if (!level_) return;
    const framework::Catalogue file = framework::Catalogue::load(kWordFile);
    const framework::Catalogue::Category* list = file.find(level_->list);
    if (!list) return;
    // A name whose word has no letter to ask for cannot be played.
    for (const std::string& name : list->names)
        if (!getUpperChar(StaticMethods::getString(name)).empty()) words_.push_back(name);
}

// Plain ASCII is upper-cased by arithmetic and U+00C0 to U+00FF goes through the table: "é" is E9,
// index 41, which holds "E". Other characters come back as they are, with no change of case. Empty
// or malformed text gives an empty string, which loadTestData uses to drop a word.
std::string Reading4Test::getUpperChar(std::string_view word)
{
    const char32_t c = firstCodePoint(word);
    if (c == 0) return {};
    if (c < 0x80) return std::string(1, static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    if (c >= 0xC0 && c <= 0xFF) return kLatin1Upper[c - 0xC0];
    return utf8(c);
}

// ------------------------------------------------------------ iterations

void Reading4Test::onNextIteration()
{
    // At the first call no word has been played, so there is no time to add yet.
    if (currentIteration > 0) effectiveTime += playTime;
    // With 3 iterations, the calls at 0, 1 and 2 build a word; a call at 3 just adds the last
    // word's time.
    if (currentIteration < iterations && !words_.empty()) initElements();
    GenericTest::onNextIteration();
}

void Reading4Test::textoInicial() { pLabelInstructions->setString(StaticMethods::getString("Reading4_Instruction1")); }

float Reading4Test::rowX(int i, int n) const
{
    // Buttons 80 apart, the row centred under the picture.
    const float pitch = boxSize_.width * kButtonScale + 80;
    // Offsets are counted from the middle of the row. With a box 100 wide the pitch is 100 * 1.3 +
    // 80 = 210, so three buttons stand at -210, 0 and +210 from the centre.
    return visibleSize.width / 2 + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * pitch;
}

float Reading4Test::rowY() const
{
    const float half = boxSize_.height * kButtonScale / 2;
    // This is the buttons' centre, hence the added half height. On a screen 720 high with a box
    // 100 high, 360 - 380 = -20 loses to 10 + 65 = 75.
    return std::max(visibleSize.height / 2 - 380, kRowClearance + half);
}

void Reading4Test::initElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    // The menu's items and buttons_ are emptied together, since focusIndex_ and
    // getButtonWorldPosition index buttons_ as the row on screen.
    letterMenu_->removeAllChildren();
    buttons_.clear();
    letterMenu_->setEnabled(false);
    focusIndex_ = -1;
    focusFrame_->setVisible(false);
    textoInicial();
    resultLabel_->setString("");

    // Unused words first; all of them again only once every one was shown.
    std::vector<std::string> free;
    for (const std::string& w : words_)
        if (std::find(used_.begin(), used_.end(), w) == used_.end()) free.push_back(w);
    // used_ is not cleared here, so from now on each draw is from the full list.
    if (free.empty()) free = words_;
    name_ = free[static_cast<size_t>(randomIndex(static_cast<int>(free.size())))];
    used_.push_back(name_);

    // hideResults merely hides the last picture; it leaves the scene here.
    if (picture_) picture_->removeFromParent();
    picture_ = TouchableObject::create(name_ + ".png");
    wordText_ = StaticMethods::getString(name_);
    picture_->setName1(wordText_);
    picture_->setPosition(W / 2, H / 2 + 50);
    picture_->setScale(3.0f);
    addChild(picture_, 2);
    answer_ = getUpperChar(wordText_);

    // The other letters: single-byte letters of the alphabet, upper case,
    // none of them the answer.
    std::vector<std::string> candidates;
    for (char c : alphabetLetters()) {
        const std::string letter = getUpperChar(std::string(1, c));
        // Compared after upper-casing, so "a" and "A" in the alphabet give one candidate, and the
        // answer cannot appear on two buttons.
        if (letter != answer_ && std::find(candidates.begin(), candidates.end(), letter) == candidates.end())
            candidates.push_back(letter);
    }
    const int n = level_->buttons;
    std::vector<std::string> places;
    // Leaves one place for the answer. If the candidates run out first, the row is simply shorter.
    while (static_cast<int>(places.size()) < n - 1 && !candidates.empty()) {
        const int k = randomIndex(static_cast<int>(candidates.size()));
        places.push_back(candidates[static_cast<size_t>(k)]);
        candidates.erase(candidates.begin() + k);
    }
    places.push_back(answer_);
    // The answer is tracked by its index in places while order is shuffled by drawing without
    // replacement. With places B, K, A and order 2, 0, 1, the leftmost button shows A and is the
    // correct one.
    const int answerPlace = static_cast<int>(places.size()) - 1;
    std::vector<int> order, untaken;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) untaken.push_back(i);
    while (!untaken.empty()) {
        const int k = randomIndex(static_cast<int>(untaken.size()));
        order.push_back(untaken[static_cast<size_t>(k)]);
        untaken.erase(untaken.begin() + k);
    }

    const int shown = static_cast<int>(order.size());
    for (int i = 0; i < shown; ++i) {
        const int place = order[static_cast<size_t>(i)];
        auto letter = TouchableFirstLetter::create(places[static_cast<size_t>(place)]);
        letter->setIsCorrect(place == answerPlace);
        // The letter serves as both sprites of the item; the press callback finds it again among
        // the item's children by its tag.
        auto item = MenuItemSprite::create(letter, letter, [this](Node* s) { menuItemPressedCallback(s); });
        item->setScale(kButtonScale);
        // Centred on the number actually shown, which may be below the level's count.
        item->setPosition(rowX(i, shown), rowY());
        letterMenu_->addItem(item);
        buttons_.push_back(item);
    }
    focusFrame_->setContentSize(
        {boxSize_.width * kButtonScale + kFocusMargin, boxSize_.height * kButtonScale + kFocusMargin});

    // Next frame, once the iteration is counted: the second instruction
    // knows whether this is the first word.
    runAction(Sequence::create({CallFunc::create([this] { runAudio2(); }), CallFunc::create([this] { eleccion(); })}));
}

void Reading4Test::runAudio2()
{
    // The second instruction is spoken for the first word alone. The letters do not wait for it,
    // as eleccion is the next step of the same sequence.
    if (currentIteration != 1) return;
    playVoice("Reading4_audio2");
    // Interval 0 checks on each frame until waitAudio2 finds the voice silent and unschedules
    // itself.
    schedule([this](float dt) { waitAudio2(dt); }, 0.0f, kRepeatForever, kAudio2Delay, kWaitAudio2Key);
}

void Reading4Test::waitAudio2(float)
{
    if (isVoicePlaying()) return;
    unschedule(kWaitAudio2Key);
}

void Reading4Test::eleccion()
{
    pLabelInstructions->setString(StaticMethods::getString("Reading4_Instruction2"));
    // The time limit and the word display that follows it form one sequence under one tag, so
    // stopping it by tag also removes its nextIteration. On a time-out the letters are hidden
    // first, which makes isChoosing false and blocks picks while the word shows.
    Action* limit = runAction(Sequence::create({DelayTime::create(answerTime_), CallFunc::create([this] {
                                                    ocultarObjetos();
                                                    contOmision();
                                                    showResults();
                                                }),
                                                DelayTime::create(level_->wordShown), CallFunc::create([this] {
                                                    hideResults(true);
                                                    nextIteration();
                                                })}));
    limit->setTag(kAnswerActionTag);
    startEventTemporizer();
    letterMenu_->setEnabled(true);
    letterMenu_->setVisible(true);
    rBottomButton->setVisible(true);
    rBottomButton->setEnabled(true);
    pLabelNext->setVisible(true);
}

void Reading4Test::ocultarObjetos()
{
    letterMenu_->setVisible(false);
    letterMenu_->setEnabled(false);
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
}

// Closes the event that eleccion opened, so it must run once per missed word.
void Reading4Test::contOmision()
{
    ++omissions_;
    stopEventTemporizer("O");
}

void Reading4Test::showResults()
{
    resultLabel_->setString(wordText_);
    // The label is reused, so the scale is reset before measuring; otherwise a long word's
    // shrinking would affect the next one.
    resultLabel_->setScale(1.0f);
    // Keeps a button's width plus 20 free on each side: a 1280 screen and a 200 button leave 840.
    // The label's own height is passed, so width is the limit that matters.
    fitLabelIntoRect(resultLabel_.get(), {visibleSize.width - 2 * rBottomButton->getContentSize().width - 40,
                                          resultLabel_->getContentSize().height});
    resultLabel_->setVisible(true);
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
}

void Reading4Test::hideResults(bool hidePicture)
{
    resultLabel_->setVisible(false);
    if (hidePicture && picture_) picture_->setVisible(false);
}

void Reading4Test::showWord(bool omission)
{
    // The word display is not answering time: a letter or a skip takes it
    // off now (a time-out leaves it in).
    playTime -= level_->wordShown;
    totalSpentTime += level_->wordShown;
    // Without this the pending limit would still fire, booking an omission and calling
    // nextIteration a second time.
    stopActionByTag(kAnswerActionTag);
    ocultarObjetos();
    if (omission) contOmision();
    showResults();
    runAction(Sequence::create({DelayTime::create(level_->wordShown), CallFunc::create([this] {
                                    hideResults(true);
                                    nextIteration();
                                })}));
}

// ------------------------------------------------------------- answering

bool Reading4Test::isChoosing() const
{
    // The common gate for taps, skips, keys and rightAnswer. The null check matters because init
    // registers the key listener before it creates the menu.
    return !isFinished() && letterMenu_ && letterMenu_->isVisible() && letterMenu_->isEnabled();
}

void Reading4Test::menuItemPressedCallback(Node* sender)
{
    if (!isChoosing() || !sender) return;
    // Makes isChoosing false at once, so a second press on the same word is not counted.
    letterMenu_->setEnabled(false);
    auto* letter = dynamic_cast<TouchableFirstLetter*>(sender->getChildByTag(TouchableFirstLetter::kTag));
    // An item without a letter child counts as a wrong pick.
    const bool right = letter && letter->getIsCorrect();
    if (right) {
        Log::debug("ACIERTO");
        launchPositiveSound();
        ++hits;
    } else {
        Log::debug("ERROR");
        launchNegativeSound();
        ++fails;
    }
    // The answer's event is closed with its outcome before a new one is opened for the word
    // display.
    stopEventTemporizer(right ? "H" : "F");
    startEventTemporizer();
    showWord(false);
}

void Reading4Test::menuRightBottomCallback(Node*)
{
    if (!isChoosing()) return;
    showWord(true);
}

std::vector<std::string> Reading4Test::getOfferedLetters() const
{
    std::vector<std::string> letters;
    for (const auto& b : buttons_)
        if (auto* l = dynamic_cast<TouchableFirstLetter*>(b->getChildByTag(TouchableFirstLetter::kTag)))
            letters.push_back(l->getLetter());
    return letters;
}

std::optional<framework::Answer> Reading4Test::rightAnswer() const
{
    // Also empty during the key lock-out, when the dispatcher would not deliver a tap.
    if (!isChoosing() || !Director::current()->getEventDispatcher().isEnabled()) return {};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto* l = dynamic_cast<TouchableFirstLetter*>(buttons_[i]->getChildByTag(TouchableFirstLetter::kTag));
        // The second argument is the answer time still left: 10 seconds with 4 gone gives 6, and
        // it does not drop below 0.05.
        if (l && l->getIsCorrect())
            return framework::Answer::tap(getButtonWorldPosition(static_cast<int>(i)),
                                          std::max(0.05f, answerTime_ - eventResponseTime));
    }
    return {};
}

Vec2 Reading4Test::getButtonWorldPosition(int index) const
{
    // Item positions are relative to the menu, so the menu does the conversion. An index out of
    // range throws from at().
    return letterMenu_->convertToWorldSpace(buttons_.at(static_cast<size_t>(index))->getPosition());
}

// ---------------------------------------------------------------- keys

void Reading4Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

// Ends the lock-out that onKeyPressed starts. The switch acts on the whole dispatcher, not just on
// this screen's keys.
void Reading4Test::activateKeyListener(float) { setInputEnabled(true); }

void Reading4Test::moveFocusFrame()
{
    focusFrame_->setVisible(true);
    // Drops a move still under way, which would otherwise pull the frame towards its old target.
    // focusIndex_ must already be a valid index here.
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(0.1f, buttons_[static_cast<size_t>(focusIndex_)]->getPosition()));
}

void Reading4Test::onKeyPressed(KeyCode key, Event*)
{
    if (!isChoosing() || buttons_.empty()) return;
    // While the continue button has the focus, keys go to it first: Enter skips the word, and any
    // other key just returns the focus to the letters without moving it.
    if (continueFocus->isVisible()) {
        if (framework::KeyFocus::isEnter(key)) {
            hideContinueFocus(nullptr);
            menuRightBottomCallback(rBottomButton.get());
        } else {
            hideContinueFocus(focusIndex_ >= 0 ? focusFrame_.get() : nullptr);
        }
        return;
    }
    const bool arrow = key == KeyCode::Left || key == KeyCode::DpadLeft || key == KeyCode::Right ||
                       key == KeyCode::DpadRight;
    // Leaves before the lock, so an unrelated key does not block input.
    if (!arrow && !framework::KeyFocus::isEnter(key)) return;
    // At most one key per lock-out; the finish drops a lock it would leave.
    setInputEnabled(false);
    scheduleOnce([this](float dt) { activateKeyListener(dt); }, kKeyLockSeconds, kKeyLockKey);
    const int last = static_cast<int>(buttons_.size()) - 1;
    switch (key) {
    case KeyCode::Left:
    // With no focus yet, Left starts at the last letter; at the first letter it stays there.
    case KeyCode::DpadLeft: focusIndex_ = focusIndex_ < 0 ? last : std::max(0, focusIndex_ - 1); break;
    case KeyCode::Right:
    case KeyCode::DpadRight:
        // With three buttons, Right goes 0, 1, 2 and then to the continue button. focusIndex_
        // stays at 2, so the frame can come back to the last letter.
        if (focusIndex_ == last) {
            showContinueFocus(focusFrame_.get());
            return;
        }
        focusIndex_ = focusIndex_ < 0 ? 0 : focusIndex_ + 1;
        break;
    case KeyCode::DpadCenter:
    case KeyCode::Enter:
        // Enter does nothing until an arrow has chosen a letter.
        if (focusIndex_ < 0) return;
        focusFrame_->setVisible(false);
        menuItemPressedCallback(buttons_[static_cast<size_t>(focusIndex_)].get());
        return;
    default: return;
    }
    moveFocusFrame();
}

// ---------------------------------------------------------------- the end

void Reading4Test::timer(float dt) { GenericTest::timer(dt); }

void Reading4Test::finishTest()
{
    // Disabling the menu makes isChoosing false, so late taps and keys are ignored once the
    // exercise ends. The check covers a finish before init has created the menu.
    if (letterMenu_) letterMenu_->setEnabled(false);
    GenericTest::finishTest();
}

void Reading4Test::generateResults()
{
    omissionFails = omissions_;
    numberOfTargets = iterations;
    result = std::max(0, calculateResult(0));
    // effectiveTime sums the playTime of the words, missed ones included, so this is a mean over
    // the iterations: 4, 6 and 5 seconds give 15 / 3 = 5. With no targets the sum is kept,
    // avoiding a division by zero.
    averageReactionTime = numberOfTargets > 0 ? effectiveTime / static_cast<float>(numberOfTargets) : effectiveTime;
}

} // namespace exercises
