#pragma once

#include <string>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "exercises/attention/ChancesBox.h"
#include "exercises/attention/SoupLetter.h"
#include "framework/GenericTest.h"

namespace exercises {

// One row of the word search's level table.
struct WordSearchLevel {
    int columns;
    int rows;
    float letterScale;
    bool reversedWords;
    float avaibleTime;  // per board, s
};

inline constexpr WordSearchLevel kWordSearchLevels[10] = {
    // cols rows scale reversed time
    {4, 4, 1.8f, false, 60},
    {5, 4, 1.8f, false, 60},
    {6, 5, 1.4f, false, 50},
    {6, 5, 1.4f, false, 50},
    {7, 5, 1.4f, false, 40},
    {7, 6, 1.2f, false, 40},
    {8, 6, 1.2f, false, 35},
    {8, 7, 1.0f, true, 35},
    {9, 7, 1.0f, true, 30},
    {10, 7, 1.0f, true, 30},
};

// The word search: a picture of an everyday object on the left, its word
// hidden in a straight line in a grid of letter boxes, and the user drags a
// finger along the word to mark it. Three boards, each with four chances
// and a time limit; a board ends when the word is found, the chances are
// used up, the time runs out (the word is then shown) or the user gives up
// with the bottom-right button. A looping demonstration with a pointing hand
// runs until the first touch. By touch, or with the arrows and Enter. Serves
// attention numbers 5 to 7 and reports exercise 23.
class Atention7Test : public framework::GenericTest {
public:
    static constexpr int kBoards = 3;
    static constexpr int kChances = 4;
    static constexpr int kMaxObjects = 258;
    static constexpr float kShowWordSeconds = 2.0f;
    static constexpr float kTutorialLoop = 8.0f;
    static constexpr const char* kTutorialWord = "piano";

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void timer(float dt) override;

    void loadTestData();
    void runTutorial();
    bool onTouchBeganTuto(engine::Touch* touch, engine::Event* event);
    void initElements();
    void posElements();
    void createFailInfoBox();
    // One letter as the board shows it: acute vowels and the accented
    // capitals as plain capitals, a to z upper-cased, every other character
    // as it is; always valid UTF-8.
    static std::string getUpperChar(char32_t ch);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The keys: Enter ends the demonstration; on a board the arrows move a
    // focus over the letters (past the last column onto the bottom-right
    // button), Enter begins a mark on the focused letter and, after moves,
    // ends it as a lifted finger would.
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // The characters of a UTF-8 text (ill-formed pieces as U+FFFD).
    static std::vector<char32_t> codePoints(const std::string& utf8);

    // --- what tests look at -------------------------------------------------
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    float getLetterScale() const { return letterScale_; }
    bool hasReversedWords() const { return reversedWords_; }
    const std::vector<std::string>& getObjects() const { return objects_; }
    // The names whose word can hide in this level's boards.
    const std::vector<std::string>& getCandidates() const { return candidates_; }
    const std::string& getObjectName() const { return objectName_; }
    const std::vector<char32_t>& getWord() const { return word_; }
    // The board's letters in cell order (cell = column × rows + row, rows
    // from the top), and the word's letters in reading order.
    const std::vector<engine::Ref<SoupLetter>>& getLetters() const { return letters_; }
    const std::vector<engine::Ref<SoupLetter>>& getWordLetters() const { return wordLetters_; }
    // Where the word's letters stand, in reading order.
    const std::vector<int>& getWordCells() const { return wordCells_; }
    bool isWordPending() const { return wordPending_; }
    int getChancesLeft() const { return chancesLeft_; }
    engine::Label* getChancesLabel() const { return chancesBox_ ? chancesBox_->getCountLabel() : nullptr; }
    bool isBoardListening() const { return boardListener_ && boardListener_->isEnabled(); }
    bool isTutorialRunning() const { return tutorialRunning_; }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Sprite* getPicture() const { return picture_.get(); }
    engine::Layer* getBoardPanel() const { return boardPanel_.get(); }
    engine::Layer* getLeftPanel() const { return leftPanel_.get(); }
    // Where a letter's centre is on the screen.
    engine::Vec2 letterWorldPosition(const SoupLetter* letter) const;
    int getFocusIndex() const { return focusIndex_; }
    engine::Node* getFocusFrame() const { return focusFrame_.get(); }
    // Where a mark begun by Enter started, or -1.
    int getKeyMark() const { return keyMark_; }

protected:
    void onNextIteration() override;
    // A drag along the hidden word, from its first letter to just past its last.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kNextBoardKey = "nextBoard";
    static constexpr int kTutorialLoopTag = 7001;
    static constexpr const char* kKeyLockKey = "activateKeyListener";
    static constexpr float kKeyLockSeconds = 0.1f;

    void chooseCandidates();
    // Random letters for the cells and the word laid over them: on a random
    // line across or down (else left to right along a row, as the
    // demonstration shows it), backwards too when allowed.
    void fillBoard(int columns, int rows, float scale, const std::vector<char32_t>& word, bool randomLine,
                   bool allowReversed);
    void layoutLetters(int columns, int rows, const engine::Rect& area);
    // The letter scale that keeps a columns × rows grid inside `area`.
    float fittedScale(int columns, int rows, float scale, const engine::Rect& area) const;
    engine::Rect boardArea() const;
    engine::Rect tutorialArea() const;
    void endBoard();
    void setBottomButtonVisible(bool visible);
    void showPause(bool on);
    void uncheckAll();
    void endTutorial();
    void startMark(SoupLetter* letter);
    // Marks the straight run from the mark's first letter towards p.
    void markTo(engine::Vec2 p);
    // Judges what is marked, as when the finger lifts.
    void judgeMark();
    // The board takes no more marks: its word is found, shown or given up.
    void closeBoard();
    void moveFocus(engine::KeyCode key);
    void showFocus();
    static void setInputEnabled(bool on);
    void clearPanels();
    engine::Vec2 cellSize() const;

    int columns_ = 0, rows_ = 0;
    float levelScale_ = 1, letterScale_ = 1;
    bool reversedWords_ = false;
    std::vector<std::string> objects_;
    std::vector<std::string> candidates_;
    bool catalogueRead_ = false;
    bool noWordLogged_ = false;
    std::string alphabet_;
    std::string objectName_;
    std::vector<char32_t> word_;
    std::vector<engine::Ref<SoupLetter>> letters_;
    std::vector<engine::Ref<SoupLetter>> wordLetters_;
    std::vector<int> wordCells_;
    engine::Vec2 dragStart_;
    bool wordPending_ = false;
    int chancesLeft_ = 0;
    engine::Ref<ChancesBox> chancesBox_;
    engine::Ref<engine::Layer> leftPanel_;
    engine::Ref<engine::Layer> boardPanel_;
    engine::Ref<engine::EventListenerTouchOneByOne> tutoListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> boardListener_;
    engine::Ref<engine::Sprite> hand_;
    engine::Ref<engine::Sprite> picture_;
    bool tutorialRunning_ = false;
    int focusIndex_ = -1;
    int keyMark_ = -1;
    engine::Ref<engine::Scale9Sprite> focusFrame_;
};

} // namespace exercises
