#pragma once

#include <optional>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"
#include "exercises/memory/Memory12Test.h"
#include "exercises/memory/Memory21Tables.h"

namespace exercises {

// Cells on a board that turns over. Some cells of the 4 × 4 board light at
// once; the board then turns over about its vertical axis, so it is seen
// mirrored, while the cells fade; the user touches where the lit cells are
// now. The board, the chances panel and the answers are the lit cells' ones.
// Memory exercise 21, reported as exercise 70.
class Memory21Test : public Memory12Test {
public:
    Memory21Test();
    ~Memory21Test() override;

    bool init() override;
    void loadConfig() override;

    void showCells() override;
    void gridFlip();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    // --- what tests look at -------------------------------------------------
    const TurnedBoardLevel& getTurnedLevel() const { return *turned_; }
    bool isWaitingForTouch() const { return waiting_; }
    float getPresentationTotal() const { return presentationTotal_; }
    engine::Sprite* getHand() const { return hand_.get(); }
    // Where the board rests before it turns.
    engine::Vec2 getBoardHome() const { return home_; }

protected:
    void onNextIteration() override;
    // Waiting for the start of the turn: Enter; else the lit cells' answer.
    std::optional<framework::Answer> rightAnswer() const override;

    int cellCount() const override { return turned_->cells; }
    int chancesPerTrial() const override { return turned_->chances; }
    engine::Node* focusMarker() const override { return hand_.get(); }
    void onChancesUsedUp() override;
    void moveFocus(engine::KeyCode key) override;
    void openAnswers() override;
    float answeringTime() const override;

private:
    static constexpr const char* kFlipKey = "gridFlip";

    void startTurn();
    void resetBoard();

    const TurnedBoardLevel* turned_ = nullptr;
    engine::Vec2 home_;
    bool waiting_ = false;
    // playTime at each opening of the answers, summed.
    float presentationTotal_ = 0;
    // playTime at the end of each trial, summed.
    float trialsTotal_ = 0;
    engine::Ref<engine::Sprite> hand_;
};

} // namespace exercises
