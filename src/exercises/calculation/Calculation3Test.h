#pragma once

#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "framework/GenericTest.h"
#include "framework/KeyFocus.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Touch the numbers in order: blue squares with numbers lie scattered over
// the board and the user touches them from the smallest to the largest (from
// level 3 on, or from the largest to the smallest, as the instruction says).
// Each square found flies to a stack on the right; the upright bar shows the
// share found without a wrong touch before it. By touch, or with the arrows
// and Enter. Exercises 2 and 3 of the area, reported as exercise 3.
class Calculation3Test : public framework::GenericTest {
public:
    static constexpr int kMaxNumbers = 15;
    static constexpr int kColumns = 6, kRows = 4;
    static constexpr float kSquareSide = 200;

    Calculation3Test();
    ~Calculation3Test() override;

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void waitAudioInstructions(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void loadPBarHits();
    void generateTest();
    void posElements();
    static bool isNumberRepeated(const int* values, int count, int value);
    void bubbleSortUp(int* values) const;
    void bubbleSortDown(int* values) const;
    void setInstruction(const char* suffix);
    void runVarAudio();
    void waitVarAudioInstructions(float dt);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    int getCount() const { return count_; }
    int getLow() const { return low_; }
    int getHigh() const { return high_; }
    bool isAscending() const { return ascending_; }
    // The numbers in the order they were drawn, and in the order to touch.
    std::vector<int> getDrawn() const { return {drawn_, drawn_ + count_}; }
    std::vector<int> getSorted() const { return {sorted_, sorted_ + count_}; }
    const std::vector<engine::Ref<framework::Scale9Fake>>& getSquares() const { return squares_; }
    int getNextIndex() const { return nextIndex_; }
    int getCleanFinds() const { return cleanFinds_; }
    bool hasError() const { return errorFlag_; }
    float getWaitingTime() const { return waitingTime_; }
    bool isBoardShown() const { return boardShown_; }
    bool isTouchEnabled() const { return touchListener_ && touchListener_->isEnabled(); }
    bool isIterationOver() const { return iterationOver_; }
    engine::Node* getBoard() const { return board_.get(); }
    engine::ProgressTimer* getBar() const { return bar_.get(); }
    engine::Sprite* getBarBorder() const { return barBorder_.get(); }
    const char* getVoiceKey() const { return voiceKey_; }
    // Where square i's centre is on the screen.
    engine::Vec2 squareWorldPosition(int i) const;
    // The stack's place, in board coordinates, for a square of this height.
    engine::Vec2 stackPosition(float squareHeight) const;
    // The squares still to find take an answer now.
    bool isAnswerOpen() const;
    // The arrows' focus over the squares still on the board, and the square
    // of each of its places.
    const framework::KeyFocus& getKeyFocus() const { return keyFocus_; }
    int squareOfPlace(int place) const;

protected:
    void onNextIteration() override;
    // A tap on the square of the next number.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kVarVoicePollKey = "waitVarAudioInstructions";
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // A touch, or Enter, on square i (from the next index on).
    void answerSquare(int i);
    void found(framework::Scale9Fake& square);
    void shake(framework::Scale9Fake& square);
    void setBoardInput(bool on);
    void updateKeyPlaces();

    int count_ = 0, low_ = 0, high_ = 0;
    bool bothOrders_ = false;
    bool ascending_ = true;
    int drawn_[kMaxNumbers] = {};
    int sorted_[kMaxNumbers] = {};
    std::vector<engine::Ref<framework::Scale9Fake>> squares_;
    // Where each square stood when the board showed, still or shaking, until
    // it is found.
    std::vector<engine::Vec2> homes_;
    int nextIndex_ = 0;
    int cleanFinds_ = 0;
    bool errorFlag_ = false;
    float waitingTime_ = 0;
    bool boardShown_ = false;
    // Set by the last find: the iteration has ended, its limit no longer applies.
    bool iterationOver_ = false;
    const char* voiceKey_ = "";
    engine::Ref<engine::Node> board_;
    engine::Ref<engine::Sprite> barBorder_;
    engine::Ref<engine::ProgressTimer> bar_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
    framework::KeyFocus keyFocus_;
    std::vector<int> placeSquares_;
};

} // namespace exercises
