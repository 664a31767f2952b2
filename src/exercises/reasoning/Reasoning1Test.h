#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/reasoning/TouchableElement.h"
#include "exercises/reasoning/ReasoningTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Letter series completion: a row of letter tiles follows a rule and ends in
// "?"; two seconds later a row of letter buttons shows, and the user picks the
// letter that replaces the "?". A pick is scored at once and the right letter
// turns up on the "?" tile; a time-out or the bottom-right button counts an
// omission. No tutorial.
class Reasoning1Test : public ReasoningTest {
public:
    static constexpr int kQuestionTag = 1002;
    static constexpr int kPanelTag = 1001;
    static constexpr float kOptionsDelay = 2.0f;
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kOptionScale = 1.5f;

    enum class Rule { RisingFromStart, Rising, RisingByTwo, Falling, FallingByTwo, Interleaved, RepeatedGroup };

    // A series as shown before its "?", and the letter that replaces the "?".
    struct Series {
        std::string shown;
        char answer = 0;
        int groupPrefix = -1;  // q of the repeated group, or -1
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    void initElements();
    void showOptions();
    void menuItemPressedCallback(engine::Node* button);
    void contOmision();
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    // The series of a rule over `letters`, drawn from the director's generator.
    static Series makeSeries(Rule rule, int length, const std::string& letters);
    // The option letters: the answer first, then n − 1 distinct distractors
    // within n letters of it in the alphabet.
    static std::string makeOptions(char answer, int n, const std::string& letters);
    // The letters a rule can be drawn from: the host's usable letters, or A to
    // Z when they are too few for the rule.
    static std::string lettersFor(Rule rule, int length);

    // --- what tests look at -------------------------------------------------
    Rule getRule() const { return rule_; }
    int getOptionCount() const { return options_; }
    int getSeriesLength() const { return length_; }
    const std::string& getLetters() const { return letters_; }
    const Series& getSeries() const { return series_; }
    // Answer first, as drawn.
    const std::string& getOptionLetters() const { return optionLetters_; }
    const std::vector<engine::Ref<TouchableElement>>& getSeriesTiles() const { return seriesTiles_; }
    // In display order, left to right.
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getOptionButtons() const { return optionButtons_; }
    TouchableElement* optionTile(int slot) const;
    engine::Node* getSeriesContainer() const { return container_.get(); }
    framework::Scale9Fake* getSeriesPanel() const { return panel_.get(); }
    engine::Menu* getOptionsMenu() const { return menu_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocusIndex() const { return focusIndex_; }
    bool areOptionsActive() const;
    bool isAnswered() const { return answered_; }
    engine::Vec2 optionWorldPosition(int slot) const;

protected:
    void onNextIteration() override;
    // A tap on the button of the answer while the options are up.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kShowOptionsKey = "showOptions";
    static constexpr const char* kNextKey = "nextIteration";

    void clearBoard();
    void layOutSeries();
    void focusOption(int slot);

    Rule rule_ = Rule::RisingFromStart;
    int options_ = 3;
    int length_ = 5;
    std::string letters_;
    Series series_;
    std::string optionLetters_;
    std::vector<engine::Ref<TouchableElement>> seriesTiles_;
    std::vector<engine::Ref<engine::MenuItemSprite>> optionButtons_;
    engine::Ref<engine::Node> container_;
    engine::Ref<framework::Scale9Fake> panel_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    int focusIndex_ = -1;
    // The iteration has its answer (a pick, a skip or a time-out): nothing
    // more may end it.
    bool answered_ = false;
};

} // namespace exercises
