#pragma once

#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "exercises/calculation/ColumnBoardLayout.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"

namespace exercises {

// Column arithmetic: each board is one operation written out the way it is
// worked on paper, and the user drags digits from a ten-key keypad onto the
// empty result boxes. Each result box is scored once (hit or fail); carry and
// scratch boxes take any digit and are never scored; result boxes left empty
// when a board ends are omissions. A looping tutorial solves 15 + 7 until the
// first touch or key.
//
// Keys, besides the drag: the arrows move a focus over the keypad and Enter
// picks the digit up; then the arrows move it over the empty result boxes and
// the carry and scratch boxes, and Enter drops the digit there, scored as a
// drop there is. While a digit is held the keypad can still be reached (right
// of the board) and Enter on it picks another digit instead.
class Calculation1Test : public framework::GenericTest {
public:
    // Cell, tile and action tags the drop logic and the tutorial rely on.
    static constexpr int kResultCellTag = 6000;  // + the expected digit
    static constexpr int kScratchLabelTag = 5000;
    static constexpr int kAnswerLabelTag = 1001;
    static constexpr int kDropActionTag = 2332;
    static constexpr int kTutoScratchCellTag = 500;  // + column
    static constexpr int kTutoUnitsCellTag = 700, kTutoTensCellTag = 701;
    static constexpr int kTutoUnitsLabelTag = 600, kTutoTensLabelTag = 650;
    static constexpr int kTutoScratchLabelTag = 400;

    static constexpr float kDropDelay = 0.5f;
    static constexpr float kBoardGap = 2.0f;
    static constexpr float kTutorialLoop = 26.0f;
    static constexpr float kBoardPanelWidth = 1300;

    Calculation1Test();
    ~Calculation1Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    // A new operation for the level (every draw goes through the one generator).
    static ColumnOperation drawOperation(int level);
    void generateExercise();
    static int calculateNumDigits(int n);
    // out[p] = (n / 10^p) mod 10 for p = 0..9.
    static void getDigits(int n, int* out);
    void posElements();
    void initElements();
    void generateCalculator();
    void correctDigit(int digit, engine::Node* cell);
    void onTouchEndedDelay(engine::Vec2 point);

    void runTutorial();
    void showSolution1Tuto();
    void showSolution2Tuto();
    void showAux1Tuto();
    void showAux2Tuto();
    bool onTouchBeganTuto(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- read-only views (tests and the screen) --------------------------------
    const ColumnOperation& getOperation() const { return operation_; }
    const ColumnBoardLayout& getLayout() const { return layout_; }
    const int* getFirstDigits() const { return firstDigits_; }
    const int* getSecondDigits() const { return secondDigits_; }
    const int* getResultDigits() const { return resultDigits_; }
    int getResultDigitCount() const { return resultDigitCount_; }
    int getIterationHits() const { return iterationHits_; }
    int getIterationFails() const { return iterationFails_; }
    float getCellScale() const { return cellScale_; }
    // Result cells not yet answered, answered result cells, carry and scratch cells.
    const std::vector<engine::Ref<engine::Sprite>>& getResultCells() const { return resultCells_; }
    const std::vector<engine::Ref<engine::Sprite>>& getAnsweredCells() const { return answeredCells_; }
    const std::vector<engine::Ref<engine::Sprite>>& getScratchCells() const { return scratchCells_; }
    const std::vector<engine::Ref<engine::Sprite>>& getKeypadTiles() const { return keypadTiles_; }
    engine::Sprite* getDraggedTile() const { return draggedTile_.get(); }
    bool isDragging() const { return dragging_; }
    bool isDropPending() const { return dropPending_; }
    bool isPlayListenerEnabled() const { return playListener_ && playListener_->isEnabled(); }
    bool isPauseEnabled() const { return pauseButton && pauseButton->isEnabled(); }
    bool isTutorialRunning() const { return tutorialRunning_; }
    int getTutorialRuns() const { return tutorialRuns_; }
    engine::Node* getBoardPanel() const { return boardPanel_.get(); }
    engine::Node* getKeypadPanel() const { return keypadPanel_.get(); }
    engine::Node* getTutorialBoard() const { return tutoBoard_.get(); }
    engine::Sprite* getHand() const { return hand_.get(); }
    engine::Sprite* getTutorialTile(int digit) const { return digit == 2 ? tutoTile2_.get() : tutoTile1_.get(); }
    // The keys take an answer now: a board is up and no finger is dragging.
    bool isKeyAnswerOpen() const;
    // A digit picked up by Enter and not yet dropped.
    bool isKeyHolding() const { return keyHolding_; }
    // The arrows' focus, and the tile or box of each of its places.
    const framework::KeyFocus& getKeyFocus() const { return keyFocus_; }
    engine::Node* nodeOfPlace(int place) const;
    // Where a node's centre is on screen.
    static engine::Vec2 worldCentre(const engine::Node* node);

protected:
    void onNextIteration() override;
    // The next empty result box, answered by dragging its digit from the keypad.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void dropDrag();
    // The tile copy that follows a finger, or the keys, from a keypad tile.
    void beginDrag(const engine::Sprite* tile);
    void endTutorial();
    void pickUpByKey(const engine::Sprite* tile);
    void dropByKey(engine::Node* cell);
    // The keypad alone, or, while a digit is held, the boxes it can go to
    // with the keypad beside them.
    void setKeyPlaces(bool holding);
    void placeHeldCopy();
    void resetKeys();
    void answerResultCell(engine::Sprite* cell, int digit);
    void setBottomButtonVisible(bool visible);
    engine::Ref<engine::Sprite> makeCell(const char* frame, engine::Vec2 at, float scale);
    engine::Ref<engine::Sprite> makeTile(int digit, engine::Vec2 at);
    engine::Vec2 keyPosition(int digit) const;
    engine::Vec2 inKeypad(const engine::Node* node) const;
    void clearTutorial();

    ColumnOperation operation_;
    int firstDigits_[10] = {};
    int secondDigits_[10] = {};
    int resultDigits_[10] = {};
    int resultDigitCount_ = 0;
    int iterationHits_ = 0;
    int iterationFails_ = 0;
    float cellScale_ = 1;
    ColumnBoardLayout::Grid tableGrid_;
    ColumnBoardLayout layout_;
    engine::Size cellImage_;

    std::vector<engine::Ref<engine::Sprite>> scratchCells_;
    std::vector<engine::Ref<engine::Sprite>> resultCells_;
    std::vector<engine::Ref<engine::Sprite>> answeredCells_;
    std::vector<engine::Ref<engine::Sprite>> keypadTiles_;

    engine::Ref<engine::Sprite> draggedTile_;
    bool dragging_ = false;
    bool dropPending_ = false;
    engine::Vec2 lastTouch_;

    bool keyHolding_ = false;
    framework::KeyFocus keyFocus_;
    std::vector<engine::Node*> placeNodes_;

    engine::Ref<engine::Node> boardPanel_;
    engine::Ref<engine::Node> keypadPanel_;
    engine::Ref<engine::EventListenerTouchOneByOne> tutorialListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> playListener_;
    bool boardShown_ = false;

    // The tutorial's example board lives in one container, so a rerun and the
    // end can take all of it away at once.
    engine::Ref<engine::Node> tutoBoard_;
    engine::Ref<engine::Sprite> hand_;
    engine::Ref<engine::Sprite> tutoTile2_, tutoTile1_;
    engine::Ref<engine::Label> tutoScratchLabel_, tutoUnitsLabel_, tutoTensLabel_;
    engine::Ref<engine::Sprite> tutoUnitsCell_, tutoTensCell_;
    int tutorialRuns_ = 0;
    bool tutorialRunning_ = false;
};

} // namespace exercises
