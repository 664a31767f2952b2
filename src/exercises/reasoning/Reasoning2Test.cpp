/*
 * Runs a bus-timetable exercise: rows of departures with one time blanked out, and a row of times
 * to choose from. init() builds both panels and the schedules; onNextIteration() then has
 * initElements() cut a window from the timetable, hide a row and make the options, and
 * posElements() lays them out and opens the round. Two flags steer the end of a round: over_ stops
 * further input and the clock, while answered_ records that a time was picked, so a round that
 * ends without it is logged as an omission. The panels must exist before loadConfig(), which may
 * add a label to the right one.
 */
#include "exercises/reasoning/Reasoning2Test.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/reasoning/DirectionalFocus.h"
#include "exercises/reasoning/HandPointer.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;
using Move = DirectionalFocus::Move;

namespace {

// Times are minutes since midnight and departure k is at first + k * interval, so the first line
// runs from 9:00 to 17:00 in nine departures an hour apart.
struct BusLine {
    const char* label;
    int first;
    int interval;
    int departures;
};
constexpr BusLine kBusLines[Reasoning2Test::kLines] = {
    // label first      interval departures
    {"1", 9 * 60, 60, 9},
    {"2", 8 * 60 + 30, 90, 7},
    {"3", 9 * 60 + 15, 80, 7},
    {"4", 8 * 60 + 45, 45, 12},
};

// A line index, or -1 for none.
struct TimetableLevel {
    int iterations;
    int lineA;
    int lineB;
    // Rows shown at once, cut from the longer timetable of the chosen lines.
    int rows;
    int options;
    // Wrong options lie whole multiples of this many minutes from the answer, so a small step
    // makes them harder to tell apart.
    int step;
    // Whether the hidden row loses its line name as well as its time.
    bool hideLine;
};
// Lines are indexes into kBusLines, so 2 and 3 mean the lines labelled 3 and 4. Options must stay
// above 0, as the width of the right area is divided by it.
constexpr TimetableLevel kLevels[10] = {
    // iterations lines  rows options step hide line
    {3, 0, -1, 4, 3, 15, false},
    {3, 0, -1, 4, 3, 30, false},
    {3, 1, -1, 4, 3, 30, false},
    {3, 1, -1, 4, 3, 30, false},
    {3, 0, 1, 6, 4, 30, false},
    {3, 0, 1, 6, 4, 30, false},
    {4, 3, -1, 10, 4, 15, false},
    {4, 3, -1, 10, 4, 15, false},
    {4, 2, 3, 10, 5, 5, true},
    {4, 2, 3, 10, 5, 5, true},
};
constexpr float kSeconds = 45;
// Stretches the limit for a self-administered session from 45 s to 900 s.
constexpr float kSelfAdministeredFactor = 20;
constexpr int kFirstHintLevel = 5;

constexpr Color3B kRight{70, 123, 64};
constexpr Color3B kWrong{174, 48, 71};
constexpr Color4B kLine{0, 0, 0, 255};
constexpr float kTintSeconds = 0.5f;

constexpr float kRowFont = 64;
constexpr float kRowSpacing = 80;
constexpr float kFirstRowBelowTop = 120;
constexpr float kTitleLineBelowTop = 80;
constexpr float kLowestRow = 40;
constexpr float kOptionsY = 300;
constexpr float kFocusHeight = 250;

// Levels out of range use the nearest row: 0 gives the first and 12 the last.
const TimetableLevel& levelRow(int level) { return kLevels[std::clamp(level, 1, 10) - 1]; }

} // namespace

// ---------------------------------------------------------------- set-up

bool Reasoning2Test::init()
{
    initUICommons();
    Director* d = Director::current();
    d->service<SpriteFrameCache>().addSpriteFramesWithFile("libraryAuxiliar.plist");
    setPauseText(StaticMethods::getString("Reasoning2_Description"));
    functionId = 7;
    testId = 56;
    answered_ = false;

    listenToKeys();

    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(focusFrame_, 1);
    focusIndex_ = -1;

    // The left panel comes first, because the right area takes its height and remaining width from
    // it.
    buildLeftPanel();
    buildRightArea();

    // Built once, as the timetable does not change between rounds; the window, the hidden row and
    // the options do.
    schedules_ = generateSchedules();
    loadConfig();
    // Has to follow loadConfig(), which sets iterations; generateResults() derives the omissions
    // from it.
    numberOfTargets = iterations;
    schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
    runAudio("Reasoning2_audio1");
    return true;
}

void Reasoning2Test::buildLeftPanel()
{
    const float pw = 0.25f * visibleSize.width;
    const float ph = visibleSize.height - titleBackground->getContentSize().height;
    leftPanel_ = Node::create();
    leftPanel_->setContentSize({pw, ph});
    leftPanel_->setPosition(visibleOrigin);
    // Lets the fade in posElements() reach the labels, since it changes the opacity of this node
    // alone.
    leftPanel_->setCascadeOpacityEnabled(true);
    addChild(leftPanel_, 2);

    panelBackground_ = Scale9Fake::create();
    panelBackground_->setContentSize({pw, ph});
    panelBackground_->setPosition(pw / 2, ph / 2);
    leftPanel_->addChild(panelBackground_, -1);

    const float titleY = ph - 42;
    auto title = [&](const char* key, float centreX, float width) {
        auto label = Label::createWithTTF(StaticMethods::getString(key), ui::kFontRegular, 64);
        label->setColor(ui::kDarkGrey);
        label->setPosition(centreX, titleY);
        fitLabelIntoRect(label, {width, 70});
        leftPanel_->addChild(label);
    };
    // The columns meet at 0.6 of the width, where the vertical line is drawn, so their centres are
    // at 0.3 and 0.8.
    title("schedules", 0.3f * pw, 0.6f * pw);
    title("linea_bus", 0.8f * pw, 0.4f * pw);

    auto lines = DrawNode::create();
    lines->drawSegment({20, ph - kTitleLineBelowTop}, {pw - 20, ph - kTitleLineBelowTop}, 4, kLine);
    lines->drawSegment({0.6f * pw, ph - 10}, {0.6f * pw, 10}, 4, kLine);
    leftPanel_->addChild(lines);
}

void Reasoning2Test::buildRightArea()
{
    const float pw = leftPanel_->getContentSize().width;
    const float aw = visibleSize.width - pw, ah = leftPanel_->getContentSize().height;
    rightArea_ = Node::create();
    rightArea_->setContentSize({aw, ah});
    rightArea_->setPosition(visibleOrigin.x + pw, visibleOrigin.y);
    addChild(rightArea_, 2);

    const float headingY = ah / 2 + 100;
    headingLabel_ = Label::createWithTTF(StaticMethods::getString("Reasoning2_Instruction2"), ui::kFontRegular, 64,
                                         Size(0.8f * aw, 0), TextHAlignment::Center, TextVAlignment::Center);
    headingLabel_->setColor(ui::kDarkGrey);
    headingLabel_->setPosition(aw / 2, headingY);
    fitLabelIntoRect(headingLabel_, {0.8f * aw, 80});
    rightArea_->addChild(headingLabel_);
    auto underline = DrawNode::create();
    underline->drawSegment({0.1f * aw, headingY - 40}, {0.9f * aw, headingY - 40}, 4, kLine);
    rightArea_->addChild(underline);

    menu_ = Menu::create();
    // Button positions are therefore in right-area coordinates, not in those of this node, which
    // is why focusOption() converts them.
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    menu_->setVisible(false);
    rightArea_->addChild(menu_);
}

void Reasoning2Test::loadConfig()
{
    GenericTest::loadConfig();
    level_ = testLevel;
    iterations = levelRow(testLevel).iterations;
    avaibleTime = kSeconds * (getSelfAdministratedTime() == 1 ? kSelfAdministeredFactor : 1.0f);
    pLabelInstructions->setString(StaticMethods::getString("Reasoning2_Instruction1"));
    // The check on tipLabel_ keeps a repeated load of the settings from stacking a second label on
    // the first.
    if (testLevel >= kFirstHintLevel && !tipLabel_) {
        const float aw = rightArea_->getContentSize().width, ah = rightArea_->getContentSize().height;
        tipLabel_ = Label::createWithTTF(StaticMethods::getString("Reasoning2_Tip1"), ui::kFontRegular, 48,
                                         Size(0.8f * aw, 0), TextHAlignment::Center, TextVAlignment::Center);
        tipLabel_->setColor(Color3B::black());
        // Below the title bar on screens shorter than 16:9 too.
        tipLabel_->setPosition(aw / 2, std::min(ah / 2 + 360, ah - 70));
        fitLabelIntoRect(tipLabel_, {0.8f * aw, 120});
        rightArea_->addChild(tipLabel_);
    }
}

int Reasoning2Test::getStep() const { return levelRow(level_).step; }

// ----------------------------------------------------------- the timetable

Reasoning2Test::Schedules Reasoning2Test::generateSchedules()
{
    Schedules s{};
    for (int line = 0; line < kLines; ++line)
        for (int k = 0; k < kBusLines[line].departures && k < kSlot - 1; ++k)
            s[static_cast<size_t>(line)][static_cast<size_t>(k)] = kBusLines[line].first + k * kBusLines[line].interval;
    return s;
}

std::vector<Reasoning2Test::Row> Reasoning2Test::timetableRows(const Schedules& schedules, int level)
{
    const TimetableLevel& l = levelRow(level);
    auto departures = [&](int line) {
        std::vector<Row> out;
        // No second line gives an empty list, and merging with that leaves the first line as it
        // is.
        if (line < 0) return out;
        for (int m : schedules[static_cast<size_t>(line)]) {
            if (m == 0) break;
            out.push_back({kBusLines[line].label, m});
        }
        return out;
    };
    const std::vector<Row> a = departures(l.lineA), b = departures(l.lineB);
    // Merged in time order, the earlier of the two next departures first.
    std::vector<Row> merged;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Each list is already ascending, so comparing the two heads is enough. On equal times
        // lineA goes first, which fixes the order of the joined names below.
        if (j >= b.size() || (i < a.size() && a[i].minutes <= b[j].minutes))
            merged.push_back(a[i++]);
        else
            merged.push_back(b[j++]);
    }
    std::vector<Row> rows;
    for (const Row& r : merged) {
        if (!rows.empty() && rows.back().minutes == r.minutes)
            rows.back().line += ", " + r.line;
        else
            rows.push_back(r);
    }
    return rows;
}

std::string Reasoning2Test::timeText(int minutes)
{
    char text[16];
    const int h = minutes / 60, m = minutes % 60;
    // Minutes get a leading zero and hours do not: 545 becomes 9:05 and 630 becomes 10:30.
    std::snprintf(text, sizeof text, m < 10 ? "%d:0%d" : "%d:%d", h, m);
    return text;
}

void Reasoning2Test::clearOptions()
{
    for (auto& b : optionButtons_) b->removeFromParent();
    optionButtons_.clear();
}

void Reasoning2Test::initElements()
{
    clearOptions();
    focusFrame_->setVisible(false);
    continueFocus->setVisible(false);
    focusIndex_ = -1;

    const TimetableLevel& l = levelRow(level_);
    const std::vector<Row> rows = timetableRows(schedules_, level_);
    const int shown = std::min(l.rows, static_cast<int>(rows.size()));
    // The window is a run of neighbouring rows. At level 5, six of 13 rows are shown, so the start
    // is drawn with randomIndex(7).
    windowStart_ = randomIndex(static_cast<int>(rows.size()) - shown);
    shownRows_.assign(rows.begin() + windowStart_, rows.begin() + windowStart_ + shown);
    // Counted within the window, not within the whole timetable.
    hiddenRow_ = randomIndex(shown);
    answerMinutes_ = shownRows_[static_cast<size_t>(hiddenRow_)].minutes;
    answerText_ = timeText(answerMinutes_);
    shownTimes_.clear();
    shownLines_.clear();
    for (int i = 0; i < shown; ++i) {
        const Row& r = shownRows_[static_cast<size_t>(i)];
        const bool hidden = i == hiddenRow_;
        // The placeholder takes the time's place, while the neighbouring rows keep theirs for
        // working out the interval.
        shownTimes_.push_back(hidden ? "XX:XX" : timeText(r.minutes));
        shownLines_.push_back(hidden && l.hideLine ? "???" : r.line);
    }

    // The answer in a random slot; every other option steps away from it.
    rightSlot_ = randomIndex(l.options);
    optionMinutes_.assign(static_cast<size_t>(l.options), 0);
    optionMinutes_[static_cast<size_t>(rightSlot_)] = answerMinutes_;
    for (int slot = 0; slot < l.options; ++slot) {
        if (slot == rightSlot_) continue;
        int m;
        bool taken;
        do {
            const int sign = randomIndex(2) == 0 ? 1 : -1;
            const int k = 1 + randomIndex(l.options);
            // k runs from 1 to the number of options, so the answer itself cannot come up. For
            // 10:00 with step 15 and three options, the candidates are 9:15, 9:30, 9:45, 10:15,
            // 10:30 and 10:45. That is twice as many as there are options, so a free one is always
            // left.
            m = answerMinutes_ + sign * l.step * k;
            taken = false;
            // Lower slots are enough to check: higher ones are still 0 or hold the answer, which m
            // cannot equal.
            for (int other = 0; other < slot; ++other)
                if (optionMinutes_[static_cast<size_t>(other)] == m) taken = true;
        } while (taken);
        optionMinutes_[static_cast<size_t>(slot)] = m;
    }

    const float w = rightArea_->getContentSize().width / static_cast<float>(l.options);
    for (int slot = 0; slot < l.options; ++slot) {
        // Built at the size it is shown (the slot's width over the label's
        // 180), so the text stays sharp.
        const float s = w / 180;
        const std::string text = timeText(optionMinutes_[static_cast<size_t>(slot)]);
        // The time keeps a margin inside its face at any number of options.
        float font = 50 * s;
        // Measured on a throwaway label without a fixed box, as the box of the real one would hide
        // how wide the text is.
        const float textWidth = Label::createWithTTF(text, ui::kFontBold, font)->getContentSize().width;
        // Shrinks the font in proportion: at s = 2 the text may take 270 of the face's 300.
        if (textWidth > 150 * s - 30 && textWidth > 0) font *= (150 * s - 30) / textWidth;
        auto label = Label::createWithTTF(text, ui::kFontBold, font, Size(180 * s, 80 * s), TextHAlignment::Center,
                                          TextVAlignment::Center);
        label->setColor(ui::kWhite);
        auto face = Scale9Fake::create();
        face->setContentSize({150 * s, 90 * s});
        // The middle of the label's box of 180 by 80, in the label's own coordinates, since the
        // face is its child.
        face->setPosition(90 * s, 40 * s);
        face->setTag(kFaceTag);
        label->addChild(face, -1);
        auto button = MenuItemSprite::create(label, label, [this](Node* b) { selectTimeCallback(b); });
        menu_->addChild(button);
        optionButtons_.push_back(button);
    }
    posElements();
}

void Reasoning2Test::posElements()
{
    // Row labels are built anew for each round; the old ones must leave the panel first or they
    // would show through.
    for (auto& l : rowLabels_) l->removeFromParent();
    rowLabels_.clear();
    const float pw = leftPanel_->getContentSize().width, ph = leftPanel_->getContentSize().height;
    const int n = static_cast<int>(shownTimes_.size());
    // Ten rows 80 apart fit a 16:9 screen; a shorter one packs them closer.
    const float spacing =
        n > 1 ? std::min(kRowSpacing, (ph - kFirstRowBelowTop - kLowestRow) / static_cast<float>(n - 1)) : kRowSpacing;
    // The font shrinks with the spacing so that rows do not run into each other: a spacing of 60
    // gives 48 instead of 64.
    const float font = kRowFont * std::min(1.0f, spacing / kRowSpacing);
    for (int i = 0; i < n; ++i) {
        const float y = ph - kFirstRowBelowTop - spacing * static_cast<float>(i);
        auto time = Label::createWithTTF(shownTimes_[static_cast<size_t>(i)], ui::kFontRegular, font);
        time->setColor(ui::kDarkGrey);
        // Positions are centres, so half the width is taken off to align the right ends 30 before
        // the dividing line; the line names end 30 before the panel's edge.
        time->setPosition(0.6f * pw - time->getContentSize().width / 2 - 30, y);
        auto line = Label::createWithTTF(shownLines_[static_cast<size_t>(i)], ui::kFontRegular, font);
        line->setColor(ui::kDarkGrey);
        line->setPosition(pw - 30 - line->getContentSize().width / 2, y);
        for (auto& label : {time, line}) {
            leftPanel_->addChild(label);
            rowLabels_.push_back(label);
        }
    }

    // The same slot width as in initElements(), so the faces built there fit their places here.
    const float w = rightArea_->getContentSize().width / static_cast<float>(optionButtons_.size());
    for (size_t j = 0; j < optionButtons_.size(); ++j) {
        optionButtons_[j]->setPosition(static_cast<float>(j) * w + w / 2, kOptionsY);
        paintFace(optionFace(static_cast<int>(j)), ui::kSlate);
    }
    focusFrame_->setContentSize({w, kFocusHeight});
    menu_->setVisible(true);
    // Both start transparent and fade in together, so the new rows and times appear as one.
    for (Node* n : {static_cast<Node*>(leftPanel_.get()), static_cast<Node*>(menu_.get())}) {
        n->setOpacity(0);
        n->runAction(FadeIn::create(kFadeSeconds));
    }
    answered_ = false;
    // Reopens the round to the clock and, once the menu is enabled, to input, so it comes after
    // the layout.
    over_ = false;
    startEventTemporizer();
    rBottomButton->setVisible(true);
    pLabelNext->setVisible(true);
}

void Reasoning2Test::paintFace(Scale9Fake* face, Color3B colour)
{
    // optionFace() gives null for a slot without a button, and there is nothing to paint then.
    if (!face) return;
    // The node's own colour too, so a tint starts from what is shown.
    face->Node::setColor(colour);
    face->setColor(colour);
}

Scale9Fake* Reasoning2Test::optionFace(int slot) const
{
    Label* label = optionLabel(slot);
    // initElements() hangs the face under the label with this tag, which is what makes the cast
    // hold.
    return label ? static_cast<Scale9Fake*>(label->getChildByTag(kFaceTag)) : nullptr;
}

Label* Reasoning2Test::optionLabel(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(optionButtons_.size())) return nullptr;
    return static_cast<Label*>(optionButtons_[static_cast<size_t>(slot)]->getNormalImage());
}

bool Reasoning2Test::isMenuActive() const { return menu_ && menu_->isVisible() && menu_->isEnabled(); }

Vec2 Reasoning2Test::optionWorldPosition(int slot) const
{
    return menu_->convertToWorldSpace(optionButtons_.at(static_cast<size_t>(slot))->getPosition());
}

// ------------------------------------------------------------- answering

void Reasoning2Test::greenRightOption()
{
    for (size_t j = 0; j < optionButtons_.size(); ++j)
        if (optionLabel(static_cast<int>(j))->getString() == answerText_)
            optionFace(static_cast<int>(j))->runAction(TintTo::create(kTintSeconds, kRight));
}

void Reasoning2Test::selectTimeCallback(Node* button)
{
    if (over_ || !isMenuActive()) return;
    auto* label = static_cast<Label*>(static_cast<MenuItemSprite*>(button)->getNormalImage());
    auto* face = static_cast<Scale9Fake*>(label->getChildByTag(kFaceTag));
    if (label->getString() == answerText_) {
        ++hits;
        stopEventTemporizer("H");
        face->runAction(TintTo::create(kTintSeconds, kRight));
        launchPositiveSound();
    } else {
        ++fails;
        stopEventTemporizer("F");
        face->runAction(TintTo::create(kTintSeconds, kWrong));
        launchNegativeSound();
        // After a wrong pick the right time is shown as well, so two faces are tinted during the
        // pause.
        greenRightOption();
    }
    // The feedback pause is taken off here and timer() adds it back while over_ is set, so
    // effectiveTime gets about the time at which the pick was made.
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    menu_->setEnabled(false);
    // Tells onNextIteration() that a hit or a fail is already logged, so that it does not log an
    // omission too.
    answered_ = true;
    over_ = true;
    startEventTemporizer();
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    focusFrame_->setVisible(false);
    continueFocus->setVisible(false);
}

void Reasoning2Test::menuRightBottomCallback(Node*)
{
    if (over_ || !isMenuActive()) return;
    over_ = true;
    rBottomButton->setVisible(false);
    pLabelNext->setVisible(false);
    playTime -= kFeedbackSeconds;
    totalSpentTime += kFeedbackSeconds;
    // answered_ stays false on a skip: the right time is shown during the pause, and
    // onNextIteration() logs the omission afterwards.
    greenRightOption();
    scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
    menu_->setEnabled(false);
    focusFrame_->setVisible(false);
}

void Reasoning2Test::timer(float dt)
{
    // An answered or skipped timetable waits for the next; the clock may not
    // end it a second time meanwhile.
    if (over_) {
        playTime += dt;
        return;
    }
    // No omission is logged here. When time runs out without a pick, answered_ is still false, and
    // onNextIteration() goes by that.
    GenericTest::timer(dt);
}

void Reasoning2Test::runAudio2() { playVoice("Reasoning2_audio2"); }

void Reasoning2Test::onNextIteration()
{
    if (currentIteration > 0) {
        // Must come before initElements(), because posElements() clears answered_ for the new
        // round.
        if (!answered_) stopEventTemporizer("O");
        effectiveTime += playTime;
    }
    if (currentIteration < iterations) {
        runAudio2();
        initElements();
        leftPanel_->setVisible(true);
        menu_->setVisible(true);
        // The pick or skip that ended the last round disabled the menu; until this line
        // isMenuActive() stays false and input is ignored.
        menu_->setEnabled(true);
        pLabelInstructions->setString(StaticMethods::getString("Reasoning2_Instruction1"));
    } else {
        // The last timetable stays as it ended while the report goes.
        over_ = true;
        menu_->setEnabled(false);
        rBottomButton->setVisible(false);
        pLabelNext->setVisible(false);
    }
    GenericTest::onNextIteration();
}

void Reasoning2Test::generateResults()
{
    // With 4 targets, 2 hits and 1 fail, one omission is left, whether skipped or timed out.
    omissionFails = numberOfTargets - hits - fails;
    result = calculateResult(0);
    // Divides by all the rounds, so the time spent on omissions counts in the average too.
    averageReactionTime = iterations > 0 ? effectiveTime / static_cast<float>(iterations) : effectiveTime;
}

std::optional<framework::Answer> Reasoning2Test::rightAnswer() const
{
    // rightSlot_ is kept from initElements(), so the options need no search; a negative slot means
    // that there is no answer to give.
    if (over_ || !isMenuActive() || rightSlot_ < 0 || !Director::current()->getEventDispatcher().isEnabled())
        return {};
    return framework::Answer::tap(optionWorldPosition(rightSlot_), std::max(0.0f, avaibleTime - playTime));
}

// ------------------------------------------------------------------ keys

void Reasoning2Test::focusOption(int slot)
{
    focusIndex_ = slot;
    focusFrame_->setVisible(true);
    focusFrame_->stopAllActions();
    // The frame is a child of this node and the buttons sit under the right area, so the position
    // goes through world space.
    focusFrame_->runAction(MoveTo::create(HandPointer::kMoveSeconds, convertToNodeSpace(optionWorldPosition(slot))));
}

void Reasoning2Test::onKeyPressed(KeyCode key, Event*)
{
    if (over_ || !isMenuActive() || optionButtons_.empty()) return;
    const Move move = DirectionalFocus::of(key);
    // Comes before lockKeys() and the focus code, so a key meant for the continue button has no
    // effect on the options.
    if (takeContinueKey(move, focusFrame_.get())) return;
    lockKeys();
    if (move == Move::Press) {
        // Nothing focused: nothing to pick.
        if (focusIndex_ < 0) return;
        focusFrame_->setVisible(false);
        // Uses the tap callback, so a pick by key gets the same scoring, tints and pause.
        selectTimeCallback(optionButtons_[static_cast<size_t>(focusIndex_)].get());
        return;
    }
    const int next = DirectionalFocus::alongRow(static_cast<int>(optionButtons_.size()), focusIndex_, move, true);
    // Moving past the options can lead to the continue button. A negative result, or the slot
    // already in focus, changes nothing.
    if (next == DirectionalFocus::kToContinue)
        showContinueFocus(focusFrame_.get());
    else if (next >= 0 && next != focusIndex_)
        focusOption(next);
}

} // namespace exercises
