#pragma once

#include <optional>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/reasoning/HandPointer.h"
#include "exercises/reasoning/NumberSeriesTables.h"
#include "exercises/reasoning/ReasoningTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Shape series: coloured shapes pop in one by one along a snake of rows of
// twelve; their forms repeat with one period and their colours with another.
// Six candidate shapes then show below, and the user picks the one that comes
// next (by touch, or with the hand by the left and right arrows and Enter).
// The right one then jumps into its place at the end of the series. A pick,
// the bottom-right button or the time-out ends the iteration, once.
class Reasoning12Test : public ReasoningTest {
public:
    static constexpr int kRightTag = 1000;
    static constexpr int kForms = 6;
    static constexpr int kColours = 5;
    static constexpr int kCandidates = 6;
    static constexpr int kPerRow = 12;
    static constexpr float kPopStep = 0.3f;
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kSelfAdministeredFactor = 30;

    struct Piece {
        int form = 0;
        int colour = 0;
        bool operator==(const Piece&) const = default;
    };
    // A series: its form and colour patterns, its length, the shape that
    // continues it and five distractors.
    struct Series {
        std::vector<int> forms;
        std::vector<int> colours;
        int length = 0;
        Piece answer;
        std::vector<Piece> distractors;
        // Shape j of the series (j = length: the answer).
        Piece at(int j) const
        {
            return {forms[static_cast<size_t>(j) % forms.size()], colours[static_cast<size_t>(j) % colours.size()]};
        }
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    void initElements();
    void showCards();
    void showMenu();
    void manageResponse(bool correct);
    void showRightAnswer();
    int nextElementLeft() const;
    int nextElementRight() const;

    // A series of `length` shapes, the form period drawn from `period`, the
    // colour period the same or (when `colourDiffers`) drawn from the same
    // range until it differs.
    static Series drawSeries(Span period, bool colourDiffers, int length);
    // Where shape j of the snake goes, cells of `cell`, the first row at y.
    static engine::Vec2 snakePosition(int j, engine::Size cell, float firstRowY);

    // --- what tests look at -------------------------------------------------
    const Series& getSeries() const { return series_; }
    const std::vector<engine::Ref<engine::Sprite>>& getSeriesShapes() const { return seriesShapes_; }
    // In display order, left to right.
    const std::vector<engine::Ref<engine::Sprite>>& getCandidates() const { return candidates_; }
    engine::Sprite* getRightCandidate() const;
    engine::Vec2 getAnswerPlace() const { return answerPlace_; }
    float getShapeScale() const { return shapeScale_; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isAnswered() const { return answered_; }
    bool isTimedOut() const { return timedOut_; }
    int getFocusIndex() const { return focusIndex_; }
    HandPointer* getPointer() const { return pointer_.get(); }
    engine::Node* getCandidateNode() const { return candidateNode_.get(); }
    framework::Scale9Fake* getPanel() const { return panel_.get(); }
    engine::Vec2 candidateWorldPosition(int index) const;

protected:
    void onNextIteration() override;
    // A tap on the right candidate while the candidates take a pick.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kShowMenuKey = "showMenu";
    static constexpr const char* kNextKey = "nextIteration";

    void layOut();
    // Rows of the snake a series and its answer's place take, turns included.
    static int rowsOf(int length);
    engine::Ref<engine::Sprite> makeShape(Piece p) const;
    bool onCandidatesTouched(engine::Touch* touch);
    void pick(int index);
    void jumpIntoPlace();
    std::vector<engine::Vec2> positions() const;
    int nearest(DirectionalFocus::Move move) const;
    void focusCandidate(int index);

    Span period_{2, 3};
    bool colourDiffers_ = false;
    int length_ = 6;
    Series series_;
    std::vector<engine::Ref<engine::Sprite>> seriesShapes_;
    std::vector<engine::Ref<engine::Sprite>> candidates_;
    float shapeScale_ = 1;
    engine::Size cell_;
    float firstRowY_ = 0;
    float candidateY_ = 0;
    engine::Vec2 snakeOffset_;
    engine::Vec2 answerPlace_;
    bool timedOut_ = false;
    bool touchEnabled_ = false;
    // The iteration has had its end (a pick, "next" or the time-out).
    bool answered_ = false;
    int focusIndex_ = -1;
    engine::Ref<engine::Node> seriesNode_;
    engine::Ref<engine::Node> candidateNode_;
    engine::Ref<HandPointer> pointer_;
    engine::Ref<framework::Scale9Fake> panel_;
    engine::Ref<engine::EventListenerTouchOneByOne> touch_;
};

} // namespace exercises
