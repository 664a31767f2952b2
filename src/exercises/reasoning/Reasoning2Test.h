#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "exercises/reasoning/ReasoningTest.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// Bus timetable: rows of departures of one or two bus lines in time order,
// one hidden as "XX:XX". The user works out the hidden time from the regular
// interval of its line and picks it among a row of time buttons; the pick is
// scored at once and the right time shows green. A time-out or the
// bottom-right button leaves the timetable unanswered. No tutorial.
class Reasoning2Test : public ReasoningTest {
public:
    static constexpr int kLines = 4;
    static constexpr int kSlot = 30;
    static constexpr int kFaceTag = 1001;
    static constexpr float kFeedbackSeconds = 2.0f;
    static constexpr float kFadeSeconds = 2.0f;

    // Each line's departures in minutes after midnight, zero-terminated.
    using Schedules = std::array<std::array<int, kSlot>, kLines>;

    // One row of the timetable: the line (or lines, "1, 2") and the time.
    struct Row {
        std::string line;
        int minutes = 0;
    };

    bool init() override;
    void loadConfig() override;
    void timer(float dt) override;
    void generateResults() override;
    void menuRightBottomCallback(engine::Node* sender) override;

    static Schedules generateSchedules();
    // Every row of a level's timetable: its line, or its two lines merged in
    // time order, with departures at the same time joined into one row.
    static std::vector<Row> timetableRows(const Schedules& schedules, int level);
    // "9:05", "10:30", "17:00".
    static std::string timeText(int minutes);

    void initElements();
    void posElements();
    void selectTimeCallback(engine::Node* button);
    void runAudio2();
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;

    // --- what tests look at -------------------------------------------------
    const Schedules& getSchedules() const { return schedules_; }
    // The rows shown, the hidden one as "XX:XX" (and "???" where its line is hidden).
    const std::vector<Row>& getShownRows() const { return shownRows_; }
    const std::vector<std::string>& getShownTimes() const { return shownTimes_; }
    const std::vector<std::string>& getShownLines() const { return shownLines_; }
    int getHiddenRow() const { return hiddenRow_; }
    int getWindowStart() const { return windowStart_; }
    const std::string& getAnswerText() const { return answerText_; }
    int getAnswerMinutes() const { return answerMinutes_; }
    const std::vector<int>& getOptionMinutes() const { return optionMinutes_; }
    int getRightSlot() const { return rightSlot_; }
    int getStep() const;
    const std::vector<engine::Ref<engine::MenuItemSprite>>& getOptionButtons() const { return optionButtons_; }
    framework::Scale9Fake* optionFace(int slot) const;
    engine::Label* optionLabel(int slot) const;
    const std::vector<engine::Ref<engine::Label>>& getRowLabels() const { return rowLabels_; }
    engine::Menu* getOptionsMenu() const { return menu_.get(); }
    engine::Node* getLeftPanel() const { return leftPanel_.get(); }
    engine::Node* getRightArea() const { return rightArea_.get(); }
    engine::Label* getTipLabel() const { return tipLabel_.get(); }
    engine::Label* getHeadingLabel() const { return headingLabel_.get(); }
    framework::Scale9Fake* getFocusFrame() const { return focusFrame_.get(); }
    int getFocusIndex() const { return focusIndex_; }
    bool isAnswered() const { return answered_; }
    bool isOver() const { return over_; }
    bool isMenuActive() const;
    engine::Vec2 optionWorldPosition(int slot) const;

protected:
    void onNextIteration() override;
    // A tap on the button of the hidden time while the options are up.
    std::optional<framework::Answer> rightAnswer() const override;

private:
    static constexpr const char* kNextKey = "nextIteration";

    void buildLeftPanel();
    void buildRightArea();
    void clearOptions();
    void greenRightOption();
    void focusOption(int slot);
    static void paintFace(framework::Scale9Fake* face, engine::Color3B colour);

    Schedules schedules_{};
    int level_ = 1;
    std::vector<Row> shownRows_;
    std::vector<std::string> shownTimes_, shownLines_;
    int windowStart_ = 0, hiddenRow_ = 0;
    std::string answerText_;
    int answerMinutes_ = 0;
    std::vector<int> optionMinutes_;
    int rightSlot_ = -1;
    std::vector<engine::Ref<engine::MenuItemSprite>> optionButtons_;
    std::vector<engine::Ref<engine::Label>> rowLabels_;
    engine::Ref<engine::Node> leftPanel_;
    engine::Ref<framework::Scale9Fake> panelBackground_;
    engine::Ref<engine::Node> rightArea_;
    engine::Ref<engine::Menu> menu_;
    engine::Ref<engine::Label> headingLabel_;
    engine::Ref<engine::Label> tipLabel_;
    engine::Ref<framework::Scale9Fake> focusFrame_;
    int focusIndex_ = -1;
    // A pick was made (a skip or a time-out leaves it unanswered).
    bool answered_ = false;
    // The iteration has ended in any way and waits for the next.
    bool over_ = false;
};

} // namespace exercises
