#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Ref.h"
#include "engine/render/DrawNode.h"
#include "exercises/visuomotor/TouchablePoint.h"
#include "framework/GenericTest.h"

namespace exercises {

// Connect the points in order: green labelled points lie scattered over the
// screen and the user drags a line from point to point in the order of their
// labels (numbers, numbers with gaps, letters with gaps, or only the even or
// only the odd numbers, up or down, among points of the other kind). A right
// link stays drawn (green, or red when it came after a wrong attempt, which
// then scores nothing); a drag to a wrong point is a fail and is undone; a
// finger lifted away from the points undoes the line half a second later
// unless it comes back. A board ends with its last link, its time limit or
// the bottom-right button; links left unmade are omissions.
class VisioMotor2Test : public framework::GenericTest {
public:
    static constexpr int kTestId = 17;
    static constexpr float kUndoDelay = 0.5f;
    static constexpr float kBoardDoneDelay = 2.0f;
    static constexpr float kSelfAdministeredFactor = 20;
    // Placing a point gives up looking for a free place after this many
    // draws and takes the least crowded one it saw.
    static constexpr int kPlacementTries = 400;

    struct Level {
        int chain;       // points to connect
        int extra;       // points of the other kind, never to connect
        float seconds;   // per board
        int labelling;   // 0: drawn once per exercise from 5..8
        int trials;
        float scale;     // of a point
        const char* instruction;  // title bar, after the common first part
        const char* voice;        // spoken after the first instruction
    };
    static const Level& levelRow(int level);
    // The title bar text and the voice of a labelling.
    static const char* instructionOf(int labelling);
    static const char* voiceOf(int labelling);

    bool init() override;
    void loadConfig() override;
    void generateResults() override;
    void timer(float dt) override;
    void waitAudioInstructions(float dt) override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void onEnterTransitionDidFinish() override;

    // The labels of points 1..chain + extra: the chain first, in link order,
    // then the extra points. `letters` labels the letter rules.
    static std::vector<std::string> makeLabels(int labelling, int chain, int extra, const std::string& letters);
    // The letters a labelling reads from: the host's alphabet, or A to Z when
    // it holds too few for the longest chain of that rule.
    static std::string lettersFor(int labelling, int chain);

    void initElements();
    void posElements();
    // The undo of a line let go away from the points.
    void touchEndDelay(engine::Vec2 release);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- what tests look at -------------------------------------------------
    const Level& getLevel() const { return level_; }
    int getLabelling() const { return labelling_; }
    const std::string& getSecondVoice() const { return secondVoice_; }
    const std::string& getLetters() const { return letters_; }
    engine::Node* getPlayArea() const { return playArea_.get(); }
    const std::vector<engine::Ref<TouchablePoint>>& getPoints() const { return points_; }
    // The point of a number (1 = the first of the chain), or null.
    TouchablePoint* pointNumbered(int number) const;
    // A point's centre on screen (design units).
    engine::Vec2 onScreen(const TouchablePoint* point) const;
    // The rectangle a point answers to, in the play area.
    engine::Rect touchRect(const TouchablePoint* point) const;
    int getDueIndex() const { return due_; }
    engine::Node* getLineContainer() const { return lineContainer_.get(); }
    engine::DrawNode* getCurrentLine() const { return line_.get(); }
    bool isTouchInProgress() const { return touching_; }
    bool isLineStarted() const { return lineStarted_; }
    bool isUndoPending() const { return !undoDone_; }
    bool wasLastAttemptCorrect() const { return lastCorrect_; }
    bool isBoardEnding() const { return ending_; }
    bool isListenerEnabled() const { return listener_ && listener_->isEnabled(); }
    // Links drawn so far on this board, and how many of them are red.
    int getDrawnLinks() const { return drawnLinks_; }
    int getRedLinks() const { return redLinks_; }

protected:
    void onNextIteration() override;
    // A drag from the due point to the next while a board is open.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    TouchablePoint* pointAt(engine::Vec2 p, bool preferDue) const;
    void drawLink(bool counted);
    void boardComplete();
    void clearBoardState();
    void shrinkAway(engine::Vec2 from, engine::Vec2 to, engine::Color4B colour);

    Level level_{};
    int labelling_ = 0;
    std::string secondVoice_;
    std::string letters_;
    engine::Ref<engine::Node> playArea_;
    std::vector<engine::Ref<TouchablePoint>> points_;
    int due_ = 1;
    engine::Vec2 lineStart_, lineEnd_;
    engine::Ref<engine::Node> lineContainer_;
    engine::Ref<engine::DrawNode> line_;
    engine::Ref<engine::EventListenerTouchOneByOne> listener_;
    bool touching_ = false;
    bool lineStarted_ = false;
    bool startedOnDue_ = false;
    bool endedOnPoint_ = false;
    bool lastCorrect_ = true;
    bool undoDone_ = true;
    bool ending_ = false;
    int drawnLinks_ = 0;
    int redLinks_ = 0;
};

} // namespace exercises
