/*
 * Runs a word search: a picture is shown and the user marks the letters of its name in a grid, by
 * dragging or with the arrows and Enter. init() builds the panels and starts a looping
 * demonstration, then reads the level and picks the words that fit; a touch or Enter leads on to
 * the boards, which onNextIteration() and initElements() build. Touch and keys share startMark(),
 * markTo() and judgeMark(), so both are scored alike. closeBoard() stops input before a board
 * ends, and wordPending_ then tells onNextIteration() whether the word was missed.
 */
#include "exercises/attention/Atention7Test.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/Catalogue.h"
#include "framework/UiConstants.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"
#include "host/Utf16Codec.h"

namespace exercises {

using namespace engine;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr const char* kAtlases[] = {
    "libraryAnimals.plist",    "libraryElectronics.plist", "libraryFood.plist",  "libraryFurniture.plist",
    "libraryMusical.plist",    "libraryProfessions.plist", "libraryTools.plist", "libraryVehicles.plist",
    "libraryAuxiliar.plist",   "libraryBody.plist",        "libraryClothes.plist", "libraryDrinks.plist",
};
constexpr const char* kCatalogue = "ObjectsWithWords1.json";

// The gap is part of a cell's pitch: fittedScale() takes it off before dividing by the box width,
// and cellSize() adds it back.
constexpr float kCellGap = 5;
constexpr float kMargin = 10;
constexpr float kPictureScale = 2.6f, kTutorialPictureScale = 2.0f;
constexpr float kSelfAdministeredFactor = 20;
// The fingertip rests on the lower part of a box, so the letter stays readable.
constexpr float kHandDrop = 0.3f;
// A drag ends this far (in cells) past the centre of the word's last letter:
// a letter counts once the finger has passed its centre.
constexpr float kDragOvershoot = 0.3f;
constexpr int kHandZ = 10;
constexpr unsigned char kDimmedPause = 90;
constexpr int kFocusZ = 5;

// Letters a word may be made of: the Latin letters, accented or not.
bool isLetter(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // The accented range from 0xC0 to 0x24F also holds the multiplication sign (0xD7) and the
    // division sign (0xF7), which are not letters.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return false;
}

} // namespace

// ----------------------------------------------------------- the letters

std::vector<char32_t> Atention7Test::codePoints(const std::string& utf8)
{
    // Words are split into code points, not bytes, so an accented letter takes one cell and counts
    // once in the word's length.
    const std::u16string units = host::Utf16Codec::fromUtf8(utf8);
    std::vector<char32_t> out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. A surrogate without its partner is kept as it is, and isLetter() then turns
            // the word down.
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::string Atention7Test::getUpperChar(char32_t ch)
{
    // The listed accented vowels lose their accent, so the word's letters look like the plain
    // capitals around them and do not give the word away.
    switch (ch) {
    case U'á': case U'À': case U'Á': case U'Ä': ch = U'A'; break;
    case U'é': case U'È': case U'É': case U'Ë': ch = U'E'; break;
    case U'í': case U'Ì': case U'Í': case U'Ï': ch = U'I'; break;
    case U'ó': case U'Ò': case U'Ó': case U'Ö': ch = U'O'; break;
    case U'ú': case U'Ù': case U'Ú': case U'Ü': ch = U'U'; break;
    default:
        if (ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
        break;
    }
    std::u16string units;
    // These values cannot be encoded as a character, so the replacement character stands in for
    // them.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
        units.push_back(0xFFFD);
    } else if (ch >= 0x10000) {
        // The reverse of the joining in codePoints(): 0x1F600 less 0x10000 is 0xF600, whose upper
        // bits give 0xD83D and whose lower ten bits give 0xDE00.
        units.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(ch));
    }
    return host::Utf16Codec::toUtf8(units);
}

// ---------------------------------------------------------------- set-up

bool Atention7Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    auto& frames = Director::current()->service<SpriteFrameCache>();
    for (const char* atlas : kAtlases) frames.addSpriteFramesWithFile(atlas);
    setPauseText(StaticMethods::getString("Atention7_Description"));
    showPause(false);

    // Draws use the usable letters only; the host's text is what the session keeps.
    alphabet_ = alphabetLetters();
    host::ContextManager::setAlphabet(StaticMethods::getString("alphabet"));
    functionId = 3;
    testId = 23;

    const float titleHeight = titleBackground->getContentSize().height;
    leftPanel_ = Layer::create();
    leftPanel_->setContentSize({0.25f * W, H - titleHeight});
    leftPanel_->setPosition(visibleOrigin);
    addChild(leftPanel_);
    // Right of the picture, under the title bar, left of the bottom-right
    // button's column: the grid never runs under either.
    boardPanel_ = Layer::create();
    boardPanel_->setContentSize({W - leftPanel_->getContentSize().width, H - titleHeight});
    boardPanel_->setPosition(visibleOrigin + Vec2{leftPanel_->getContentSize().width, 0});
    addChild(boardPanel_);

    pLabelInstructions->setString(StaticMethods::getString("Atention7_Instruction1") + " ...");
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);

    auto& dispatcher = Director::current()->getEventDispatcher();
    tutoListener_ = EventListenerTouchOneByOne::create();
    // Neither touch listener swallows touches, so a touch on the board or during the demonstration
    // still reaches other listeners, such as those of buttons.
    tutoListener_->setSwallowTouches(false);
    tutoListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBeganTuto(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(tutoListener_, this);
    boardListener_ = EventListenerTouchOneByOne::create();
    boardListener_->setSwallowTouches(false);
    boardListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    boardListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    boardListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancelled touch drops the mark without judging it, so an interrupted drag costs no chance.
    boardListener_->onTouchCancelled = [this](Touch*, Event*) { uncheckAll(); };
    dispatcher.addEventListenerWithSceneGraphPriority(boardListener_, boardPanel_);
    // The board takes no touches until initElements() has laid out a word; closeBoard() switches
    // it off again.
    boardListener_->setEnabled(false);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    // An outline, so the focused letter stays readable; nine-slice, so its
    // stroke keeps its width at every letter size.
    focusFrame_ = Scale9Sprite::createWithSpriteFrameName("boxBorder.png");
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    addChild(focusFrame_, kFocusZ);

    // The order matters. The demonstration needs the panels, the alphabet and the listeners made
    // above, but not the level, as its grid has a fixed size. chooseCandidates() comes last
    // because it needs both the grid size from loadConfig() and the names from loadTestData().
    runTutorial();
    loadConfig();
    loadTestData();
    chooseCandidates();
    playVoice("Atention7_audio1");
    return true;
}

void Atention7Test::loadConfig()
{
    GenericTest::loadConfig();
    // Levels count from 1 and the table from 0, so level 1 reads row 0. Outside 1 to 10 the
    // members keep the values they had, and the table is not indexed.
    if (testLevel < 1 || testLevel > 10) return;
    const WordSearchLevel& level = kWordSearchLevels[testLevel - 1];
    columns_ = level.columns;
    rows_ = level.rows;
    levelScale_ = level.letterScale;
    reversedWords_ = level.reversedWords;
    iterations = kBoards;
    // In a self-administered planning the limit is twenty times as long: 30 s would become 600 s.
    avaibleTime = level.avaibleTime * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
}

void Atention7Test::loadTestData()
{
    const framework::Catalogue catalogue = framework::Catalogue::load(kCatalogue);
    // A file that is missing or does not parse has been reported by the reader.
    catalogueRead_ = !catalogue.empty();
    objects_ = catalogue.allNames();
    // Names past the first kMaxObjects are dropped here and cannot be drawn.
    if (objects_.size() > static_cast<size_t>(kMaxObjects)) objects_.resize(kMaxObjects);
}

void Atention7Test::chooseCandidates()
{
    // Drawn from these only: a word that cannot fit the board, or holds a
    // blank or a sign, is never drawn, so the draw always ends.
    candidates_.clear();
    // A word may run along a row or down a column, so it has to fit the shorter side: with 8
    // columns and 6 rows, at most 6 letters.
    const size_t longest = static_cast<size_t>(std::min(columns_, rows_));
    for (const std::string& name : objects_) {
        // The length is that of the translated word, not of the catalogue name, so the candidates
        // can differ from one language to another.
        const std::vector<char32_t> word = codePoints(StaticMethods::getString(name));
        if (word.empty() || word.size() > longest) continue;
        if (std::all_of(word.begin(), word.end(), isLetter)) candidates_.push_back(name);
    }
}

// ---------------------------------------------------------- the boards

Rect Atention7Test::boardArea() const
{
    const Size panel = boardPanel_->getContentSize();
    const float button = rBottomButton->getContentSize().width;
    // One margin is kept on the left and three around the button. A panel 960 wide with a button
    // of 100 leaves 960 - 100 - 40 = 820, starting at x = 10. A panel too small for this gives 0,
    // not a negative size.
    return Rect(kMargin, kMargin, std::max(0.0f, panel.width - button - 3 * kMargin - kMargin),
                std::max(0.0f, panel.height - 2 * kMargin));
}

Rect Atention7Test::tutorialArea() const
{
    // Above the blinking strip, which runs along the bottom meanwhile.
    const Rect board = boardArea();
    // The top of the strip plus a margin, moved into the board panel's own coordinates by taking
    // off the panel's height above the origin.
    const float strip = startLayer->getPositionY() + startLayer->getContentSize().height + kMargin -
                        boardPanel_->getPositionY();
    const float bottom = std::max(board.getMinY(), strip);
    return Rect(board.getMinX(), bottom, board.size.width, std::max(0.0f, board.getMaxY() - bottom));
}

float Atention7Test::fittedScale(int columns, int rows, float scale, const Rect& area) const
{
    const Size box = Sprite::createWithSpriteFrameName("box.png")->getContentSize();
    if (box.width <= 0 || columns <= 0 || rows <= 0) return scale;
    // The box shows square, box.width on a side at scale 1.
    const float byWidth = (area.size.width / static_cast<float>(columns) - kCellGap) / box.width;
    const float byHeight = (area.size.height / static_cast<float>(rows) - kCellGap) / box.width;
    // The smallest of the three wins, so a grid shrinks to fit but is not enlarged past the wanted
    // scale. With a box of 100, 10 columns in 820 give (82 - 5) / 100 = 0.77, and 8 rows in 600
    // give (75 - 5) / 100 = 0.70, so 0.70 is used. The floor of 0.1 keeps the scale positive in a
    // tiny area.
    return std::max(0.1f, std::min({scale, byWidth, byHeight}));
}

void Atention7Test::showPause(bool on)
{
    setPauseEnabled(on);
    // Off during the demonstration, and seen to be.
    pauseButton->setOpacity(on ? 255 : kDimmedPause);
}

void Atention7Test::clearPanels()
{
    leftPanel_->removeAllChildren();
    boardPanel_->removeAllChildren();
    // These nodes were children of the panels just emptied, so the members are reset and later
    // checks such as the one on hand_ in endTutorial() do not meet a removed node.
    hand_ = nullptr;
    picture_ = nullptr;
    chancesBox_ = nullptr;
}

void Atention7Test::setBottomButtonVisible(bool visible)
{
    rBottomButton->setVisible(visible);
    pLabelNext->setVisible(visible);
}

void Atention7Test::onNextIteration()
{
    // A board ends once, whichever way comes first.
    unschedule(kNextBoardKey);
    // The flag is still set when the user skipped the board, ran out of time or used up the
    // chances, and also when there was no word to draw. A hit clears it, so a found word is not
    // counted as an omission too.
    if (currentIteration > 0 && wordPending_) {
        ++omissionFails;
        stopEventTemporizer("O");
    }
    if (currentIteration < iterations) {
        letters_.clear();
        initElements();
    }
    // At iteration 0 the demonstration hands over and no board has been played, so there is no
    // answering time to add.
    if (currentIteration > 0) effectiveTime += playTime;
    GenericTest::onNextIteration();
}

void Atention7Test::initElements()
{
    // Set before the early return below, so that a board without a word is counted as missed by
    // onNextIteration().
    wordPending_ = true;
    clearPanels();
    createFailInfoBox();
    chancesLeft_ = kChances;
    chancesBox_->setCount(chancesLeft_);
    wordLetters_.clear();
    wordCells_.clear();
    word_.clear();
    objectName_.clear();

    if (candidates_.empty()) {
        // Logged once, not per board, and only if the catalogue was read: otherwise the reader has
        // already reported the cause.
        if (!noWordLogged_ && catalogueRead_) {
            Log::error("Error: %s", (std::string(kCatalogue) + ": no word fits a board").c_str());
            noWordLogged_ = true;
        }
        // Nothing to search: the board counts as missed, at once.
        closeBoard();
        // Scheduled with no delay instead of called directly, because this code runs inside
        // onNextIteration() and the current step has to finish before the next one begins.
        scheduleOnce([this](float) { nextIteration(); }, 0, kNextBoardKey);
        return;
    }

    objectName_ = candidates_[randomIndex(static_cast<int>(candidates_.size()))];
    word_ = codePoints(StaticMethods::getString(objectName_));

    const Size panel = leftPanel_->getContentSize();
    picture_ = Sprite::createWithSpriteFrameName(objectName_ + ".png");
    picture_->setScale(kPictureScale);
    const float half = picture_->getContentSize().height * kPictureScale / 2;
    // The picture's lower edge stays at least a margin above the panel's bottom. In a panel 700
    // high the wanted centre is 350 - 170 = 180; a picture 150 high shows 390 high, so its centre
    // is raised to 10 + 195 = 205.
    picture_->setPosition(30 + panel.width / 2, std::max(panel.height / 2 - 170, kMargin + half));
    leftPanel_->addChild(picture_);

    letterScale_ = fittedScale(columns_, rows_, levelScale_, boardArea());
    fillBoard(columns_, rows_, letterScale_, word_, true, reversedWords_);
    posElements();
    boardListener_->setEnabled(true);
    keyMark_ = -1;
    // The keys' focus stays on its cell from board to board.
    showFocus();
    startEventTemporizer();
    setBottomButtonVisible(true);
}

// Fills letters_ with random letters, then puts the word's own letters over some of them. Cells
// are numbered down the columns, and the drawing, the key focus and wordCells_ all rely on that
// numbering. The word must be no longer than the line it is placed on, which chooseCandidates()
// sees to for the real boards.
void Atention7Test::fillBoard(int columns, int rows, float scale, const std::vector<char32_t>& word,
                              bool randomLine, bool allowReversed)
{
    letters_.clear();
    wordLetters_.clear();
    wordCells_.clear();
    const int cells = columns * rows;
    for (int k = 0; k < cells; ++k) {
        // The alphabet is indexed byte by byte, so it may hold only letters of one byte.
        const char letter = alphabet_[randomIndex(static_cast<int>(alphabet_.size()))];
        letters_.push_back(SoupLetter::create(std::string(1, letter), scale));
    }
    for (char32_t c : word) {
        auto letter = SoupLetter::create(getUpperChar(c), scale);
        letter->setIsRight(true);
        wordLetters_.push_back(letter);
    }

    const int n = static_cast<int>(word.size());
    bool horizontal = true;
    int u, v;
    if (!randomLine) {
        // The demonstration: left to right along a random row.
        u = randomIndex(columns - n);
        v = randomIndex(rows);
    } else if (randomFraction() < 0.5f) {
        // There are columns - n + 1 possible starts: 5 letters in 8 columns may begin at columns 0
        // to 3, the last one ending at column 7.
        u = randomIndex(columns - n + 1);
        v = randomIndex(rows);
    } else {
        horizontal = false;
        u = randomIndex(columns);
        v = randomIndex(rows - n + 1);
    }
    const bool backwards = allowReversed && randomFraction() >= 0.5f;
    for (int j = 0; j < n; ++j) {
        // Backwards changes where a letter lies, not its order in wordLetters_: with 4 letters, j
        // = 0, 1, 2, 3 go to offsets 3, 2, 1, 0. The front of the list is therefore the word's
        // first letter either way, as rightAnswer() expects.
        const int p = backwards ? n - 1 - j : j;
        const int column = horizontal ? u + p : u, row = horizontal ? v : v + p;
        // With 6 rows, column 2 and row 1 make cell 2 * 6 + 1 = 13.
        const int cell = column * rows + row;
        // The random letter of that cell gives way and is gone.
        letters_[cell] = wordLetters_[j];
        wordCells_.push_back(cell);
    }
    for (int k = 0; k < cells; ++k) letters_[k]->setTag(k);
}

void Atention7Test::posElements() { layoutLetters(columns_, rows_, boardArea()); }

Vec2 Atention7Test::cellSize() const
{
    if (letters_.empty()) return {};
    // The letters of a board are created at one scale, so the first one gives the pitch of them
    // all.
    const SoupLetter& first = *letters_.front();
    const Size s = first.getContentSize();
    return {s.width * std::fabs(first.getScaleX()) + kCellGap, s.height * std::fabs(first.getScaleY()) + kCellGap};
}

void Atention7Test::layoutLetters(int columns, int rows, const Rect& area)
{
    const Vec2 cell = cellSize();
    const float cw = cell.x, ch = cell.y;
    for (size_t k = 0; k < letters_.size(); ++k) {
        const int c = static_cast<int>(k) / rows, r = static_cast<int>(k) % rows;
        // The grid is centred in the area, with row 0 at the top because y grows upwards. With 6
        // columns of 50, the column centres run from 125 left of the middle to 125 right of it.
        // Letters of one row get exactly the same y, and those of one column the same x, which
        // markTo() relies on when it compares them.
        letters_[k]->setPosition(area.getMidX() - cw * static_cast<float>(columns) / 2 + (static_cast<float>(c) + 0.5f) * cw,
                                 area.getMidY() + ch * static_cast<float>(rows) / 2 - (static_cast<float>(r) + 0.5f) * ch);
        boardPanel_->addChild(letters_[k]);
    }
}

void Atention7Test::createFailInfoBox()
{
    const Size panel = leftPanel_->getContentSize();
    chancesBox_ = ChancesBox::create({visibleSize.width / 8, visibleSize.height / 5}, 120);
    chancesBox_->setPosition(25 + panel.width / 2, 250 + panel.height / 2);
    leftPanel_->addChild(chancesBox_);
}

// ------------------------------------------------------ the demonstration

void Atention7Test::runTutorial()
{
    // This method calls itself again through the loop action, so what is left of the last round is
    // stopped before a new one is set up.
    stopAllActions();
    letters_.clear();
    showStartLabel();
    clearPanels();
    tutorialRunning_ = true;

    const std::vector<char32_t> word = codePoints(kTutorialWord);
    const Size panel = leftPanel_->getContentSize();
    picture_ = Sprite::createWithSpriteFrameName(std::string(kTutorialWord) + ".png");
    picture_->setScale(kTutorialPictureScale);
    picture_->setPosition(panel.width / 2, panel.height / 2);
    leftPanel_->addChild(picture_);

    constexpr int kSide = 6;
    const Rect area = tutorialArea();
    fillBoard(kSide, kSide, fittedScale(kSide, kSide, 1.0f, area), word, false, false);
    layoutLetters(kSide, kSide, area);

    const float drop = cellSize().y * kHandDrop;
    const Vec2 first = wordLetters_.front()->getPosition() - Vec2{0, drop};
    const Vec2 last = wordLetters_.back()->getPosition() - Vec2{0, drop};
    hand_ = Sprite::createWithSpriteFrameName("hand.png");
    hand_->setAnchorPoint({0.5f, 1.0f});  // the fingertip
    hand_->setPosition(first);
    boardPanel_->addChild(hand_, kHandZ);
    // The hand shrinks for 1 s, rests for 1 s and slides for 3 s, so it sets off at 2 s.
    hand_->runAction(Sequence::create({ScaleTo::create(1.0f, 0.7f), DelayTime::create(1.0f), MoveTo::create(3.0f, last)}));
    const float n = static_cast<float>(wordLetters_.size());
    for (size_t l = 0; l < wordLetters_.size(); ++l) {
        SoupLetter* letter = wordLetters_[l].get();
        // Timed to the hand's slide: in a word of 4 letters they stand out at 2, 2.75, 3.5 and
        // 4.25 s, about when the fingertip gets there.
        letter->runAction(Sequence::create(
            {DelayTime::create(2.0f + 3.0f * static_cast<float>(l) / n), CallFunc::create([letter] { letter->standOut(); })}));
    }
    auto loop = Sequence::create({DelayTime::create(kTutorialLoop), CallFunc::create([this] { runTutorial(); })});
    loop->setTag(kTutorialLoopTag);
    runAction(loop);
}

bool Atention7Test::onTouchBeganTuto(Touch*, Event*)
{
    endTutorial();
    return true;
}

void Atention7Test::endTutorial()
{
    letters_.clear();
    wordLetters_.clear();
    // Switched off before the first board, so later touches do not end the demonstration a second
    // time.
    tutoListener_->setEnabled(false);
    // This also cancels the pending loop, which would otherwise put the demonstration back over a
    // running board.
    stopAllActions();
    if (hand_) hand_->removeFromParent();
    hand_ = nullptr;
    tutorialRunning_ = false;
    hideStartLabel();
    nextIteration();
    showPause(true);
}

// ------------------------------------------------------------- marking

void Atention7Test::uncheckAll()
{
    // check() works as a toggle, so it is called on checked letters only; on the others it would
    // set the mark.
    for (auto& l : letters_)
        if (l->getChecked()) l->check();
}

bool Atention7Test::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 p = boardPanel_->convertToNodeSpace(touch->getLocation());
    for (auto& l : letters_) {
        if (!l->shownBox().containsPoint(p)) continue;
        startMark(l.get());
        return true;
    }
    // A touch that begins between or outside the letters is not claimed, so its moves and its end
    // are not judged.
    return false;
}

void Atention7Test::startMark(SoupLetter* letter)
{
    uncheckAll();
    letter->check();
    // The drag is measured from the letter's centre, not from the finger, so that the row and
    // column comparisons in markTo() can be exact.
    dragStart_ = letter->getPosition();
}

void Atention7Test::onTouchMoved(Touch* touch, Event*) { markTo(boardPanel_->convertToNodeSpace(touch->getLocation())); }

// Works out the whole mark anew from the start letter to p, so drawing the finger back unmarks
// letters. The longer of the two distances picks the row or the column, and a tie goes to the
// column. From (100, 300) to (260, 310) the row wins: letters at x = 100 and 180 are marked, and
// the one at 260 only once the finger is past it.
void Atention7Test::markTo(Vec2 p)
{
    uncheckAll();
    const Vec2 d = p - dragStart_;
    const Vec2 s = dragStart_;
    for (auto& l : letters_) {
        const Vec2 at = l->getPosition();
        bool on;
        if (std::fabs(d.x) > std::fabs(d.y))
            on = at.y == s.y && (d.x > 0 ? at.x >= s.x && at.x < p.x : at.x <= s.x && at.x > p.x);
        else
            on = at.x == s.x && (d.y > 0 ? at.y >= s.y && at.y < p.y : at.y <= s.y && at.y > p.y);
        if (on) l->check();
    }
}

void Atention7Test::onTouchEnded(Touch*, Event*) { judgeMark(); }

void Atention7Test::judgeMark()
{
    int marked = 0, right = 0;
    for (auto& l : letters_) {
        if (!l->getChecked()) continue;
        ++marked;
        if (l->getIsRight()) ++right;
    }
    // The counts are taken first, because this wipes the marks they come from.
    uncheckAll();
    if (marked == 0) return;
    const int n = static_cast<int>(word_.size());
    // For a word of 5 letters, 5 marked and 5 right is a hit; 7 marked and 5 right is the whole
    // word with extra letters, which costs nothing; 5 marked and 4 right is a fail and takes a
    // chance.
    if (right == n && right == marked) {
        closeBoard();
        launchPositiveVoice();
        launchPositiveSound();
        ++hits;
        wordPending_ = false;
        for (auto& l : wordLetters_) l->standOut();
        endBoard();
        stopEventTemporizer("H");
    } else if (right == n) {
        // The whole word and more: a nudge, not a mistake.
        launchNegativeVoice();
    } else {
        launchNegativeSound();
        ++fails;
        --chancesLeft_;
        chancesBox_->setCount(chancesLeft_);
        // Each wrong try closes its own timed event and opens a new one, so the next answer is
        // timed from this fail.
        stopEventTemporizer("F");
        startEventTemporizer();
        // With no chances left the word is shown, but wordPending_ stays set, so onNextIteration()
        // also counts an omission.
        if (chancesLeft_ <= 0) {
            closeBoard();
            endBoard();
            for (auto& l : wordLetters_) l->standOut();
        }
    }
}

// Each way of ending a board comes through here first, so that no touch or key is judged while the
// word is shown. focusIndex_ is kept on purpose: showFocus() puts the frame back on the same cell
// of the next board.
void Atention7Test::closeBoard()
{
    boardListener_->setEnabled(false);
    setBottomButtonVisible(false);
    uncheckAll();
    keyMark_ = -1;
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
}

// ---------------------------------------------------------------- keys

void Atention7Test::setInputEnabled(bool on) { Director::current()->getEventDispatcher().setEnabled(on); }

void Atention7Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool enter = framework::KeyFocus::isEnter(key);
    const bool arrow = key == KeyCode::Left || key == KeyCode::Right || key == KeyCode::Up || key == KeyCode::Down ||
                       key == KeyCode::DpadLeft || key == KeyCode::DpadRight || key == KeyCode::DpadUp ||
                       key == KeyCode::DpadDown;
    if (!enter && !arrow) return;
    // The demonstration answers to Enter alone, while a board answers to Enter and the arrows but
    // only as long as it takes input.
    if (tutorialRunning_ ? !enter : !isBoardListening()) return;
    // At most one key per lock-out.
    setInputEnabled(false);
    // The lock-out turns off the whole event dispatcher, touches included. Code that cancels this
    // scheduled call must turn the input back on itself.
    scheduleOnce([](float) { setInputEnabled(true); }, kKeyLockSeconds, kKeyLockKey);
    if (tutorialRunning_) {
        endTutorial();
    } else if (continueFocus->isVisible()) {
        hideContinueFocus(focusFrame_.get());
        if (enter) menuRightBottomCallback(rBottomButton.get());
    } else if (enter) {
        if (focusIndex_ < 0) return;
        // The first Enter begins a mark at the focused letter, the arrows stretch it, and the
        // second Enter has it judged.
        if (keyMark_ < 0) {
            keyMark_ = focusIndex_;
            startMark(letters_[focusIndex_].get());
        } else {
            keyMark_ = -1;
            judgeMark();
        }
    } else {
        moveFocus(key);
    }
}

void Atention7Test::moveFocus(KeyCode key)
{
    const int count = static_cast<int>(letters_.size());
    if (count == 0 || rows_ == 0) return;
    int f = focusIndex_;
    const bool back = key == KeyCode::Left || key == KeyCode::DpadLeft || key == KeyCode::Up || key == KeyCode::DpadUp;
    // The first arrow only brings up the focus: at the last cell for Left or Up, at the first for
    // Right or Down.
    if (f < 0) {
        f = back ? count - 1 : 0;
    } else {
        // A step sideways is a whole column of cells. With 6 rows, cell 13 is column 2, row 1:
        // Right leads to 19 and Down to 14. At the left, top and bottom edges the focus stays
        // where it is.
        const int column = f / rows_, row = f % rows_;
        switch (key) {
        case KeyCode::Left:
        case KeyCode::DpadLeft:
            if (column > 0) f -= rows_;
            break;
        case KeyCode::Right:
        case KeyCode::DpadRight:
            if (column < columns_ - 1) {
                f += rows_;
            } else {
                // Past the last column: the bottom-right button; a mark begun goes.
                uncheckAll();
                keyMark_ = -1;
                showContinueFocus(focusFrame_.get());
                return;
            }
            break;
        case KeyCode::Up:
        case KeyCode::DpadUp:
            if (row > 0) --f;
            break;
        case KeyCode::Down:
        case KeyCode::DpadDown:
            if (row < rows_ - 1) ++f;
            break;
        default: break;
        }
    }
    focusIndex_ = f;
    showFocus();
    if (keyMark_ < 0) return;
    // The mark runs from where it began to the focused letter, as a finger
    // resting a little past it would.
    const Vec2 from = letters_[keyMark_]->getPosition(), to = letters_[f]->getPosition();
    const Vec2 run = to - from;
    // Back on the start letter there is no direction to follow, and markTo() would leave even that
    // letter unmarked, so the mark is begun again.
    if (run.length() == 0) {
        startMark(letters_[keyMark_].get());
        return;
    }
    // markTo() leaves out a letter whose centre has just been reached, so the point is pushed on
    // by 0.3 of a cell, or 24 for a cell 80 wide.
    markTo(to + run * (kDragOvershoot * cellSize().x / run.length()));
}

void Atention7Test::showFocus()
{
    if (focusIndex_ < 0 || focusIndex_ >= static_cast<int>(letters_.size())) return;
    const Vec2 cell = cellSize();
    focusFrame_->setContentSize({cell.x + 4, cell.y + 4});
    // The frame is a child of this node and not of the board panel, so clearPanels() does not
    // remove it, but the letter's position has to be converted.
    focusFrame_->setPosition(convertToNodeSpace(letterWorldPosition(letters_[focusIndex_].get())));
    focusFrame_->setVisible(true);
}

void Atention7Test::endBoard()
{
    scheduleOnce([this](float) { nextIteration(); }, kShowWordSeconds, kNextBoardKey);
    // The word shown meanwhile is not answering time.
    playTime -= kShowWordSeconds;
    // Added in one go, because timer() does not pass its ticks on to the base class while the next
    // board is scheduled. Its ticks give playTime back what was taken off above.
    totalSpentTime += kShowWordSeconds;
}

void Atention7Test::timer(float dt)
{
    // While a finished board shows its word the next one is on its way: the
    // time limit must not move on a second time.
    if (isScheduled(kNextBoardKey)) {
        playTime += dt;
        return;
    }
    // Looks one tick ahead, so the board is closed before the base class counts the tick that
    // passes the limit.
    if (currentIteration > 0 && avaibleTime > 0 && playTime + dt > avaibleTime) {
        timeExpired = 1;
        if (isBoardListening()) {
            closeBoard();
            for (auto& l : wordLetters_) l->standOut();
            // Puts playTime back under the limit, which leaves the word on show for that long. The
            // board is closed by now, so this block does not run again for it.
            playTime -= kShowWordSeconds;
            totalSpentTime += kShowWordSeconds;
            launchNegativeVoice();
        }
    }
    GenericTest::timer(dt);
}

void Atention7Test::menuRightBottomCallback(Node*)
{
    if (!isBoardListening() || !wordPending_) return;
    // Skipping moves on at once without showing the word. wordPending_ is still set, so the board
    // is counted as an omission.
    closeBoard();
    nextIteration();
}

std::optional<framework::Answer> Atention7Test::rightAnswer() const
{
    // Nothing while a key lock-out holds input.
    if (!isBoardListening() || !wordPending_ || wordLetters_.empty() ||
        !Director::current()->getEventDispatcher().isEnabled())
        return {};
    const Vec2 from = letterWorldPosition(wordLetters_.front().get());
    const Vec2 last = letterWorldPosition(wordLetters_.back().get());
    // A tap is enough here, since a touch that does not move leaves its start letter marked.
    if (wordLetters_.size() == 1) return framework::Answer::tap(from);
    const Vec2 run = last - from;
    const float length = run.length();
    // Ends the drag past the last letter's centre for the same reason as in moveFocus(). The check
    // on length avoids dividing by zero.
    const Vec2 past = length > 0 ? last + run * (kDragOvershoot * cellSize().x / length) : last;
    return framework::Answer::drag(from, past);
}

Vec2 Atention7Test::letterWorldPosition(const SoupLetter* letter) const
{
    return boardPanel_->convertToWorldSpace(letter->getPosition());
}

// ---------------------------------------------------------------- the end

void Atention7Test::generateResults()
{
    numberOfTargets = iterations;
    // A board allows kChances wrong tries, so this is the largest number of fails the boards can
    // produce.
    numberOfNonTargers = iterations * kChances;
    result = std::max(0, calculateResult(1));
    const int answered = hits + fails;
    // The time is shared among hits and fails, not omissions: 80 s with 3 hits and 1 fail gives 20
    // s. Without an answer the whole time is reported, which avoids dividing by zero.
    averageReactionTime = answered > 0 ? effectiveTime / static_cast<float>(answered) : effectiveTime;
}

} // namespace exercises
