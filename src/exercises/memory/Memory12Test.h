#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "exercises/attention/ChancesBox.h"
#include "exercises/memory/CellBoard.h"
#include "exercises/memory/Memory12Tables.h"
#include "framework/GenericTest.h"

namespace exercises {

// Lit cells on a 4 × 4 board. Cells light up one after another; then the
// user touches the cells that were lit, in any order, with a limited number
// of chances. A trial ends when every cell is found, the chances run out,
// the bottom-right button gives it up or the time runs out; three trials.
// Memory exercises 11 and 12, reported as exercise 42. The turning board
// (Memory21Test) shares its board, panel and answers through the protected
// hooks.
class Memory12Test : public framework::GenericTest {
public:
    static constexpr float kEndSeconds = 2;
    static constexpr float kAudio2Poll = 0.5f;

    struct Cell {
        int column = 0, row = 0;  // row 0 at the top
        bool operator==(const Cell&) const = default;
    };
    // K distinct cells of the board (every draw from the director's generator).
    static std::vector<Cell> drawCells(int k);
    // Whether the first `count` cells of the list hold this one.
    static bool isPositionOccupied(const std::vector<Cell>& cells, Cell cell, int count);

    Memory12Test();
    ~Memory12Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void menuPauseCallback(engine::Node* sender) override;
    void menuResumeCallback(engine::Node* sender) override;

    void generateCellsPosition();

    virtual void showCells();
    void activateTouching();
    void runAudio2(const char* key);
    void waitAudio2(float dt);
    void showElements();
    void hideElements();
    void manageResponse(bool valid, bool found);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    // The lit cells' own level (a subclass with its own table has none).
    const LitCellsLevel& getLevel() const { return *level_; }
    const std::vector<Cell>& getCells() const { return cells_; }
    int getTrialHits() const { return trialHits_; }
    int getChancesLeft() const { return chancesLeft_; }
    bool isAccepting() const { return accepting_; }
    float getInstructionTime() const { return instructionTime_; }
    float getShowTime() const;
    int getFocusIndex() const { return focus_; }
    CellBoard* getBoard() const { return board_.get(); }
    ChancesBox* getChancesPanel() const { return panel_.get(); }
    engine::Scale9Sprite* getFocusFrame() const { return focusFrame_.get(); }
    // Where cell i of the trial is on the screen.
    engine::Vec2 cellWorldPosition(int i) const;

protected:
    // The exercise's own texts (the turning board shares the rest).
    struct TextKeys {
        const char* instruction1;
        const char* instruction2;
        const char* audio2;
    };

    explicit Memory12Test(TextKeys keys);

    void onNextIteration() override;
    // While touches count: a tap on a lit cell not found yet.
    std::optional<framework::Answer> rightAnswer() const override;

    static constexpr const char* kActivateKey = "activateTouching";
    static constexpr const char* kAudio2Key = "waitAudio2";
    static constexpr const char* kTrialEndKey = "endOfTrial";

    // The trial's cells K and its chances.
    virtual int cellCount() const { return level_->cells; }
    virtual int chancesPerTrial() const { return level_->chances; }
    // What shows the keyboard focus (hidden with the side panel).
    virtual engine::Node* focusMarker() const { return focusFrame_.get(); }
    // The chances ran out: the cells not found may be shown.
    virtual void onChancesUsedUp() {}
    virtual void moveFocus(engine::KeyCode key);
    virtual void openAnswers();
    // The time spent answering, without the shows and voices.
    virtual float answeringTime() const;

    // The set-up's first steps: the common screen, the atlas, the pause
    // text and the exercise's IDs.
    void beginSetUp(const char* descriptionKey, int exerciseId);
    // The keys and the touches (swallowed) to the handlers.
    void listenToInput();
    void find(engine::Sprite* cell);
    void endTrial();
    // Enter or the D-pad centre on a keyboard place: a lit cell not found
    // there is found, anything else is a fail.
    void answerPlace(int column, int rowFromBottom);

    TextKeys keys_;
    const LitCellsLevel* level_ = nullptr;
    std::vector<Cell> cells_;
    int trialHits_ = 0;
    int chancesLeft_ = 0;
    bool accepting_ = false;
    // The trial's end is set: its one advance is scheduled.
    bool trialEnded_ = false;
    float instructionTime_ = 0;
    int focus_ = -1;  // a GridFocus index, column × 4 + row from the bottom

    engine::Ref<CellBoard> board_;
    engine::Ref<engine::Scale9Sprite> focusFrame_;
    engine::Ref<ChancesBox> panel_;
};

} // namespace exercises
