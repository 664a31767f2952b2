#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FaceRecallFixture.h"
#include "engine/KeyCode.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::FaceQuestion;
using exercises::FacesData;
using exercises::Memory19Test;

namespace {

class FaceRecallTest : public FaceRecallFixture {};

std::vector<FacesData::Face> productTable()
{
    return FacesData::load(exercises::kFaceRecallRecords).faces();
}

int ageOf(const std::string& text) { return std::atoi(text.c_str()); }

// Over seeds at every level and kind, from the product's file: distinct
// faces and captions, one candidate that is right, age candidates in range
// and in the target's unit; at level 1 the one face is the target.
TEST_F(FaceRecallTest, TrialsKeepTheirRules)
{
    const auto table = productTable();
    ASSERT_EQ(table.size(), 57u);
    for (int level = 1; level <= 10; ++level) {
        const auto& row = Memory19Test::levelRow(level);
        for (FaceQuestion kind : {FaceQuestion::Name, FaceQuestion::Age, FaceQuestion::Profession}) {
            for (long seed = 1; seed <= 25; ++seed) {
                SCOPED_TRACE("level " + std::to_string(level) + " kind " + std::to_string(static_cast<int>(kind)) +
                             " seed " + std::to_string(seed));
                director->getRand48().seed48(seed);
                const int target = static_cast<int>(seed % row.faces);
                const auto trial = Memory19Test::drawTrial(table, row, kind, target);
                ASSERT_TRUE(trial.has_value());
                EXPECT_EQ(trial->kind, kind) << "the product's file can ask every kind";
                ASSERT_EQ(static_cast<int>(trial->photos.size()), row.faces);
                ASSERT_EQ(static_cast<int>(trial->candidates.size()), row.candidates);
                EXPECT_EQ(std::set<std::string>(trial->photos.begin(), trial->photos.end()).size(), trial->photos.size());
                EXPECT_EQ(std::set<std::string>(trial->captions.begin(), trial->captions.end()).size(),
                          trial->captions.size());
                EXPECT_EQ(std::set<std::string>(trial->candidates.begin(), trial->candidates.end()).size(),
                          trial->candidates.size());
                EXPECT_EQ(trial->correct, trial->captions[static_cast<size_t>(target)]);
                EXPECT_EQ(std::count(trial->candidates.begin(), trial->candidates.end(), trial->correct), 1);
                for (const auto& c : trial->candidates) EXPECT_FALSE(c.empty());
                if (kind == FaceQuestion::Age) {
                    const int age = ageOf(trial->correct);
                    const std::string unit = trial->correct.substr(trial->correct.find_first_not_of("0123456789"));
                    EXPECT_EQ(unit.front(), ' ');
                    for (const auto& c : trial->candidates) {
                        EXPECT_TRUE(c.size() > unit.size() && c.compare(c.size() - unit.size(), unit.size(), unit) == 0) << c;
                        EXPECT_GE(ageOf(c), std::max(1, age - 5)) << c;
                        EXPECT_LE(ageOf(c), age + 4) << c;
                    }
                } else {
                    // The faces' own captions are all offered.
                    for (const auto& c : trial->captions)
                        EXPECT_NE(std::find(trial->candidates.begin(), trial->candidates.end(), c), trial->candidates.end());
                }
            }
        }
    }
}

// Thin or odd tables: every draw ends, among the records read only. A
// question short of its kind asks for the name; a table that cannot fill a
// trial gives nothing.
TEST_F(FaceRecallTest, ThinTablesNeverHang)
{
    host.texts["unit"] = " years";
    for (const char* k : {"a", "b", "c", "d", "e", "f", "g"}) host.texts[k] = std::string("name ") + k;
    host.texts["job"] = "Baker";
    auto face = [](int photo, const char* name, int age) {
        return FacesData::Face{"photo" + std::to_string(photo), name, age, "unit", "", "job", ""};
    };
    struct Case {
        const char* what;
        std::vector<FacesData::Face> table;
        int level;
        FaceQuestion kind;
        bool fills;
        FaceQuestion asked;
    };
    const Case cases[] = {
        {"empty table", {}, 1, FaceQuestion::Name, false, FaceQuestion::Name},
        {"one face, two shown", {face(1, "a", 30)}, 2, FaceQuestion::Name, false, FaceQuestion::Name},
        {"one photo twice", {face(1, "a", 30), face(1, "b", 31), face(1, "c", 32)}, 2, FaceQuestion::Name, false,
         FaceQuestion::Name},
        {"one name twice", {face(1, "a", 30), face(2, "a", 31), face(3, "b", 32)}, 3, FaceQuestion::Name, false,
         FaceQuestion::Name},
        {"just enough", {face(1, "a", 30), face(2, "b", 31), face(3, "c", 32)}, 2, FaceQuestion::Name, true,
         FaceQuestion::Name},
        {"age 1 at level 9",
         {face(1, "a", 1), face(2, "b", 1), face(3, "c", 1), face(4, "d", 1), face(5, "e", 1), face(6, "f", 1)}, 9,
         FaceQuestion::Age, true, FaceQuestion::Name},
        {"age 2 at level 10",
         {face(1, "a", 2), face(2, "b", 3), face(3, "c", 4), face(4, "d", 5), face(5, "e", 6), face(6, "f", 7)}, 10,
         FaceQuestion::Age, true, FaceQuestion::Age},
        {"one job for all",
         {face(1, "a", 30), face(2, "b", 40), face(3, "c", 50), face(4, "d", 60), face(5, "e", 70)}, 7,
         FaceQuestion::Profession, true, FaceQuestion::Name},
        {"missing ages",
         {face(1, "a", 0), face(2, "b", 0), face(3, "c", 0), face(4, "d", 0), face(5, "e", 0)}, 7, FaceQuestion::Age,
         true, FaceQuestion::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (long seed = 1; seed <= 10; ++seed) {
            director->getRand48().seed48(seed);
            const auto trial = Memory19Test::drawTrial(c.table, Memory19Test::levelRow(c.level), c.kind, 0);
            ASSERT_EQ(trial.has_value(), c.fills);
            if (!trial) continue;
            EXPECT_EQ(trial->kind, c.asked);
            for (const auto& p : trial->photos)
                EXPECT_TRUE(std::any_of(c.table.begin(), c.table.end(), [&](const auto& f) { return f.photo == p; }));
        }
    }
}

// On the running exercise: a file too thin for a trial is logged and ends
// the exercise with a report; a longer file is read to 57 records only.
TEST_F(FaceRecallTest, FileTooThinEndsLongFileIsCut)
{
    struct Case {
        const char* what;
        std::string members;
        int level;
    };
    std::string sixty;
    for (int i = 1; i <= 60; ++i) sixty += (i > 1 ? "," : "") + record(i > 57 ? i - 57 : i, "nombre" + std::to_string(i), 30);
    const Case thin[] = {
        {"empty", "", 1},
        {"one face for two", record(1, "a", 30), 2},
        {"not JSON", "\"x\":", 1},
    };
    for (const Case& c : thin) {
        SCOPED_TRACE(c.what);
        host.reports.clear();
        warnings.clear();
        writeFaces(c.members);
        Test* t = launch<Test>(c.level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->isFinished(); }, 120)) << "never ended";
        EXPECT_TRUE(warned("facesData.json"));
        EXPECT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
    }
    writeFaces(sixty);
    Test* t = launch<Test>(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getTable().size(), 57u);
}

// The title text, with or without its place for the level's part.
TEST_F(FaceRecallTest, InstructionTakesItsPartOrStaysAsItIs)
{
    struct Case {
        const char* text;
        int level;
        const char* shown;
    };
    const Case cases[] = {
        {"Remember $var", 1, "Remember each face and its name"},
        {"Remember $var", 7, "Remember each face and the text under it"},
        {"$var, then $var", 2, "each face and its name, then $var"},
        {"Remember the faces", 1, "Remember the faces"},
        {"", 1, ""},
    };
    host.texts["Memory19_Instruction1a"] = "each face and its name";
    host.texts["Memory19_Instruction1b"] = "each face and the text under it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.texts["Memory19_Instruction1"] = c.text;
        Test* t = launch<Test>(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPLabelInstructions()->getString(), c.shown);
    }
}

// Right, wrong, pass and the window's end: the counts, the events, the
// boxes' tints and the sounds, then the next trial.
TEST_F(FaceRecallTest, EachEndOfAQuestion)
{
    enum class How { Right, Wrong, Pass, Window };
    struct Case {
        const char* what;
        How how;
        int hits, fails, omissions;
        const char* code;
        bool chosenRed;
        bool sound;
    };
    const Case cases[] = {
        {"right", How::Right, 1, 0, 0, "H", false, true},
        {"wrong", How::Wrong, 0, 1, 0, "F", true, true},
        {"pass", How::Pass, 0, 0, 1, "O", false, false},
        {"window", How::Window, 0, 0, 1, "O", false, false},
    };
    using exercises::Memory19Test;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Test* t = launch<Test>(3);
        ASSERT_NE(t, nullptr);
        toAnswers(t);
        ASSERT_TRUE(t->getRBottomButton()->isVisible()) << "the pass shows with the answers";
        auto* right = item(t, true);
        auto* wrong = item(t, false);
        ASSERT_TRUE(right && wrong);
        // The window's end takes the items away: where the right one was.
        const engine::Vec2 rightAt = exercises::Memory9Test::worldCentre(right);
        audio->clearCalls();
        switch (c.how) {
        case How::Right: tapNode(right); break;
        case How::Wrong: tapNode(wrong); break;
        case How::Pass: tapNode(t->getRBottomButton()); break;
        case How::Window: director->advance(t->getConfig().window); break;
        }
        EXPECT_FALSE(t->isAnswerOpen());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        if (c.how != How::Window) {
            director->advance(0.6);  // the tints take 0.5 s
            EXPECT_EQ(Memory19Test::boxOf(right)->piece(4)->getColor(), Memory19Test::kRightColour);
            EXPECT_EQ(Memory19Test::boxOf(wrong)->piece(4)->getColor(),
                      c.chosenRed ? Memory19Test::kWrongColour : Memory19Test::kBoxColour);
        } else {
            EXPECT_TRUE(t->getItems().empty()) << "the window's end clears the column";
        }
        EXPECT_EQ(effects().empty(), !c.sound);
        EXPECT_FALSE(negativeVoicePlayed() || positiveVoicePlayed());
        EXPECT_EQ(t->getHits(), c.hits);
        EXPECT_EQ(t->getFails(), c.fails);
        EXPECT_EQ(t->getOmissionFails(), c.omissions);
        EXPECT_EQ(count(t->getEventsArray(), c.code), 1) << t->getEventsArray();
        // A late tap counts nothing more.
        tap(rightAt);
        EXPECT_EQ(t->getHits() + t->getFails() + t->getOmissionFails(), 1);
        toNextTrial(t, 2);
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_FALSE(t->isAnswerOpen());
    }
}

// The arrows over the column (counted from the bottom), the pass below the
// lowest, Enter answering, one key per 0.1 s, no key before the answers.
TEST_F(FaceRecallTest, KeysWalkTheColumn)
{
    Test* t = launch<Test>(5);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([t] { return t->getCurrentIteration() == 1 && !t->getFaces().empty(); }, 60));
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocus(), -1) << "no key while the faces show";
    toAnswers(t);
    const int m = static_cast<int>(t->getItems().size());
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocus(), 0);
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocus(), 0) << "locked out for 0.1 s";
    for (int k = 0; k < m + 1; ++k) {
        settle();
        press(KeyCode::Up);
    }
    EXPECT_EQ(t->getFocus(), m - 1) << "stays at the top";
    settle();
    director->advance(0.2);
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getItems().back()->getPosition());
    for (int k = 0; k < m - 1; ++k) {
        settle();
        press(KeyCode::Down);
    }
    EXPECT_EQ(t->getFocus(), 0);
    settle();
    press(KeyCode::Down);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    settle();
    press(KeyCode::Up);
    EXPECT_FALSE(t->getContinueFocus()->isVisible()) << "any other key gives the focus back";
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    // Enter answers the focused candidate.
    const bool correct = t->getItems()[0]->getTag() == 1;
    settle();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), correct ? 1 : 0);
    EXPECT_EQ(t->getFails(), correct ? 0 : 1);

    // Next trial: Down first goes to the top; Enter on the pass passes.
    toNextTrial(t, 2);
    toAnswers(t);
    settle();
    press(KeyCode::Down);
    EXPECT_EQ(t->getFocus(), m - 1);
    for (int k = 0; k < m; ++k) {
        settle();
        press(KeyCode::Down);
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    settle();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
}

// A trial's end stops its question voice's poll and drops the pass's focus:
// a voice outlasting the window opened the next trial's column and button
// under the faces, and the next Enter passed a question not yet asked.
TEST_F(FaceRecallTest, TrialEndStopsItsVoiceAndFocus)
{
    Test* t = launch<Test>(9);
    ASSERT_NE(t, nullptr);
    toAnswers(t);
    settle();
    press(KeyCode::Up);
    settle();
    press(KeyCode::Down);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    // The window runs out with the focus on the pass.
    director->advance(t->getConfig().window);
    toNextTrial(t, 2);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    settle();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getOmissionFails(), 1) << "Enter passed a trial not yet asked";

    // Now the question voice outlasts the window by 4 s: it ends early in
    // the next trial's presentation.
    host.speechSeconds = t->getConfig().window + 4;
    ASSERT_TRUE(stepUntil([t] { return !t->getLabels().empty() && t->getLabels()[0]->isVisible(); }, 60));
    EXPECT_FALSE(t->isAnswerOpen()) << "the column opens when the voice ends";
    ASSERT_TRUE(stepUntil([t] { return t->getCurrentIteration() == 3; }, 30));
    host.speechSeconds = 0;
    EXPECT_EQ(t->getOmissionFails(), 2);
    // Through the next presentation: neither column nor button opens.
    for (int f = 0; f < 60 * 5; ++f) {
        director->step(kFrame);
        ASSERT_FALSE(t->getMenu()->isEnabled()) << "the column opened under the faces";
        ASSERT_FALSE(t->getRBottomButton()->isVisible()) << "the pass showed under the faces";
    }
}

// A self-administered presentation lasts until a touch or Enter, and the
// time it took counts as presentation.
TEST_F(FaceRecallTest, SelfAdministeredPresentationWaitsForTouchOrEnter)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "touch");
        Test* t = launch<Test>(2, 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPresentationTotal(), 0);
        ASSERT_TRUE(stepUntil([t] { return t->isWaitingForTouch(); }, 60));
        director->advance(40);  // far past the level's 15 s
        EXPECT_TRUE(t->isWaitingForTouch());
        settle();
        if (byKey) {
            press(KeyCode::Left);
            EXPECT_TRUE(t->isWaitingForTouch()) << "only Enter ends it";
            settle();
            press(KeyCode::Enter);
        } else {
            tap({100, 300});
        }
        EXPECT_FALSE(t->isWaitingForTouch());
        EXPECT_GE(t->getPresentationTotal(), 40);
        toAnswers(t);
        EXPECT_TRUE(t->isAnswerOpen());
    }
}

// Right answers all through: the best score, the report as it should be.
TEST_F(FaceRecallTest, RightAnswersScoreTheBest)
{
    for (int level : {1, 8}) {
        SCOPED_TRACE(level);
        host.reports.clear();
        Test* t = launch<Test>(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 1; trial <= 4; ++trial) {
            toAnswers(t);
            ASSERT_FALSE(t->isFinished());
            tapNode(item(t, true));
        }
        ASSERT_TRUE(stepUntil([t] { return t->isFinished(); }, 10));
        ASSERT_EQ(host.reports.size(), 1u);
        const auto r = report();
        EXPECT_EQ(r["result"].GetInt(), 100);
        EXPECT_EQ(r["rawHits"].GetInt(), 4);
        EXPECT_EQ(r["rawOmissionFails"].GetInt(), 0);
        EXPECT_GE(r["averageReactionTime"].GetFloat(), 0);
    }
}

} // namespace
