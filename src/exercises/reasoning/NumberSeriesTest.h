#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "exercises/reasoning/HandPointer.h"
#include "exercises/reasoning/NumberSeriesTables.h"
#include "exercises/reasoning/SeriesElement.h"
#include "exercises/reasoning/ReasoningTest.h"

namespace exercises {

// The two number-series exercises: a long series of numbers laid out as a
// snake across the screen, its first element green as the example of a start;
// the user touches every element where a pattern starts again (one pattern
// repeated) or where a new pattern starts (blocks of repeated patterns). Each
// touch is scored at once. A series ends when every start is found, its time
// runs out or the bottom-right button gives it up; starts not found are
// omissions. A looping tutorial comes first and ends at the first touch or
// Enter.
class NumberSeriesTest : public ReasoningTest {
public:
    static constexpr int kTutorialHandTag = 1011;
    static constexpr float kMostScale = 1.5f;
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kNextSeriesDelay = 2.0f;
    static constexpr float kRevealStagger = 0.2f;
    static constexpr float kRevealSeconds = 0.3f;

    // A series as numbers, and which of them are the starts to find.
    struct Deal {
        struct Block {
            int start;
            int length;
            int repetitions;
        };
        std::vector<std::string> values;
        std::vector<int> targets;
        // How the series was drawn: one block for a repeated pattern.
        std::vector<Block> blocks;
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    void showCards();
    void manageTouch(SeriesElement* element);
    void contOmision();
    void runTutorial();
    void finishTuto();
    bool onTouchBeganTuto(engine::Touch* touch, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
    int nextElementLeft() const;
    int nextElementRight() const;
    int nextElementUp() const;
    int nextElementDown() const;

    // --- the series, drawn from the director's generator --------------------
    // A pattern that is all one value, or a repetition of a shorter block,
    // would show starts that are not there: rejected.
    static bool isUnivocalSerie(const std::vector<std::string>& pattern);
    static Deal dealRepeated(const RepeatedLevel& level);
    static Deal dealBlocks(const BlockLevel& level);
    // Whether a block (all its values) reads as the previous block's pattern
    // going on, so that no one could see where it starts.
    static bool blockContinues(const std::vector<std::string>& previousPattern,
                               const std::vector<std::string>& block);
    // The most elements a series of the level can have.
    static int longestSeries(SeriesKind kind, int level);

    // --- the snake ------------------------------------------------------------
    // Centres of `count` elements of size `element` laid as a snake across a
    // screen `width` wide, the first row at `firstRowY`.
    static std::vector<engine::Vec2> snakePositions(int count, engine::Size element, float width, float firstRowY);
    // The largest scale, kMostScale at most, at which `count` elements of
    // `image` fit between `top` (the title bar's lower edge) and `floor`.
    static float fittingScale(int count, engine::Size image, float width, float top, float floor);

    // --- what tests look at -------------------------------------------------
    const NumberSeriesMember& getMember() const { return member_; }
    const std::vector<engine::Ref<SeriesElement>>& getElements() const { return elements_; }
    const std::vector<engine::Ref<SeriesElement>>& getTutorialElements() const { return tutorialElements_; }
    const std::vector<std::string>& getPattern() const { return pattern_; }
    int getSeriesTargets() const { return seriesTargets_; }
    int getFound() const { return found_; }
    int getErrors() const { return errors_; }
    int getFocusIndex() const { return focusIndex_; }
    HandPointer* getPointer() const { return pointer_.get(); }
    HandPointer* getTutorialHand() const { return tutorialHand_.get(); }
    bool isTutorialRunning() const { return tutorialListener_ && tutorialListener_->isEnabled(); }
    bool isPlayListenerEnabled() const { return playListener_ && playListener_->isEnabled(); }
    bool isSeriesOver() const { return seriesOver_; }
    // True once every element of the series has grown to its size.
    bool isSeriesShown() const;
    float getElementScale() const { return elementScale_; }
    float getTutorialScale() const { return tutorialScale_; }
    engine::Vec2 elementWorldPosition(int index) const;
    // The lowest point elements may reach and the title bar's lower edge.
    float getFloor() const;
    float getTop() const;

protected:
    explicit NumberSeriesTest(const NumberSeriesMember& member) : member_(member) {}
    void onNextIteration() override;
    // A tap on the first start not yet found, once the series is shown.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kShowCardsKey = "showCards";
    static constexpr const char* kNextKey = "nextIteration";

    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    engine::Ref<SeriesElement> makeElement(const std::string& number) const;
    std::vector<engine::Ref<SeriesElement>> placeSeries(const Deal& deal, float scale);
    void revealElements(const std::vector<engine::Ref<SeriesElement>>& elements, float scale);
    void endSeries();
    void omitMissing();
    void removeElements();
    void focusElement(int index);
    int nearest(int move) const;
    static std::vector<std::string> drawBlockValues(bool run, int length);
    // `count` values of a block of a new pattern of `length` (kept in
    // `pattern`), drawn again while it would read as `previous` going on.
    static std::vector<std::string> drawBlock(const std::vector<std::string>& previous, bool runs, int length,
                                              int count, std::vector<std::string>& pattern);
    void placeTutorial(const Deal& deal, engine::Vec2 home);
    engine::Vec2 tutorialSpot(int index) const;
    static std::vector<std::string> drawPattern(int length, int range);
    void runRepeatedTutorial();
    void runBlocksTutorial();

    const NumberSeriesMember& member_;
    const RepeatedLevel* repeated_ = nullptr;
    const BlockLevel* blocks_ = nullptr;
    std::vector<std::string> pattern_;
    std::vector<engine::Ref<SeriesElement>> elements_;
    std::vector<engine::Ref<SeriesElement>> tutorialElements_;
    int seriesTargets_ = 0, found_ = 0, errors_ = 0;
    int focusIndex_ = -1;
    float elementScale_ = kMostScale;
    float tutorialScale_ = kMostScale;
    bool seriesOver_ = false;
    bool seriesShown_ = false;
    engine::Ref<engine::Node> board_;
    engine::Ref<HandPointer> pointer_;
    engine::Ref<HandPointer> tutorialHand_;
    engine::Ref<engine::EventListenerTouchOneByOne> tutorialListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> playListener_;
};

} // namespace exercises
