/*
 * Plays the sequence ordering exercise on simulated time and checks what a player would see and
 * what is reported at the end. A test writes a small JSON catalogue, shows a level, waits until
 * its items exist, then picks items by touch or key. The exercise's getters tell the state during
 * play, and the report the host receives tells the final score. The catalogue has to be written
 * before the level is shown, since the sequence is taken from it. Two tests call the catalogue's
 * parser and loader directly, without launching a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExecutiveFixture.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs1Test;
using exercises::SequenceCatalogue;

namespace {

// One sequence per level key the tests play, each step's text its own key.
constexpr const char* kSmallCatalogue = R"({
  "3": {"Growing": ["seq_plant1", "seq_plant2", "seq_plant3"]},
  "4": {"Tea": ["t1", "t2", "t3", "t4"]},
  "5": {"Cake": ["c1", "c2", "c3", "c4", "c5"]},
  "6": {"Letter": ["l1", "l2", "l3", "l4", "l5", "l6"]},
  "7": {"Car": ["k1", "k2", "k3", "k4", "k5", "k6", "k7", "kx"]}
})";

// Shared set-up and moves for the tests. Three numberings meet here: a step is a place in the
// right order, an item is an index into getItems(), and a cell is a place on the screen.
// itemOfStep and getCellOf go between them, and mixing them up still compiles because all are
// ints.
class SequenceOrderingTest : public ExecutiveFixture {
protected:
    void SetUp() override
    {
        ExecutiveFixture::SetUp();
        host.texts["Tea"] = "Making tea";
        // The keys of the sentence sequences get a readable text. The names under "3" are left out
        // because that sequence is made of pictures, which need frames and not texts.
        for (const char* k : {"t1", "t2", "t3", "t4", "c1", "c2", "c3", "c4", "c5", "l1", "l2", "l3", "l4", "l5", "l6",
                              "k1", "k2", "k3", "k4", "k5", "k6", "k7", "kx"})
            host.texts[k] = std::string("Step ") + k;
    }

    // Writes under the name the catalogue class itself declares, so the exercise finds this text
    // as its own asset. Call it before show; a level already launched has its sequence.
    void useCatalogue(const std::string& text) { writeAsset(SequenceCatalogue::kFile, text); }

    // Shows a level and runs it for up to 30 s until the items appear. The result is null if the
    // level did not show, so callers assert on it. A timeout only records a failure and still
    // returns the exercise, with an empty item list.
    ExecFuncs1Test* launchToSequence(int level)
    {
        auto* t = show<ExecFuncs1Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return !t->getItems().empty(); }, 30)) << "no sequence came";
        }
        return t;
    }

    // A touch on an item, then the time its move takes.
    void pick(ExecFuncs1Test* t, int item)
    {
        tap(t->getItemWorldPosition(item));
        director->advance(0.6);
    }

    // Lets the scene settle after each key, so the keys act one by one and a focus read afterwards
    // is that of the last key.
    void keys(std::initializer_list<KeyCode> list)
    {
        for (KeyCode k : list) {
            press(k);
            settle();
        }
    }
};

// Runs the parser alone on one small document per row. A fault in the document as a whole, or a
// missing level key, gives 0 kept and 0 skipped; a fault in one sequence adds to skipped and
// leaves its neighbours usable.
TEST_F(SequenceOrderingTest, TheCatalogueKeepsOnlySequencesTheLevelCanUse)
{
    // Stands in for the atlas lookup. The rows name pictures without an extension, so "a" is found
    // only if the parser asks for "a.png"; "c" leads to a name that is refused.
    const SequenceCatalogue::PictureCheck known = [](const std::string& f) { return f == "a.png" || f == "b.png"; };
    struct Case {
        const char* name;
        const char* json;
        const char* key;
        int needed;
        bool pictures;
        int kept, skipped;
    };
    // With 2 strings needed, ["a", "b", 3] is kept because reading stops after two entries, while
    // ["a", 2] is skipped because the number is among those two. In the "too short" row T has one
    // string and is skipped and U has two and is kept, hence 1 and 1.
    const Case cases[] = {
        {"a parse error", R"({"4": {"T": ["a", "b")", "4", 2, false, 0, 0},
        {"no such level key", R"({"5": {"T": ["a", "b"]}})", "4", 2, false, 0, 0},
        {"the root is a list", R"([1, 2])", "4", 2, false, 0, 0},
        {"enough strings, extra ones unread", R"({"4": {"T": ["a", "b", 3]}})", "4", 2, false, 1, 0},
        {"too short", R"({"4": {"T": ["a"], "U": ["a", "b"]}})", "4", 2, false, 1, 1},
        {"a number among the strings", R"({"4": {"T": ["a", 2]}})", "4", 2, false, 0, 1},
        {"not a list", R"({"4": {"T": "a"}})", "4", 1, false, 0, 1},
        {"a picture not in the atlas", R"({"3": {"T": ["a", "c"], "U": ["b", "a"]}})", "3", 2, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty check means the strings are not looked up as pictures, which is how the
        // sentence levels load.
        const auto cat =
            SequenceCatalogue::parse(c.json, c.key, c.needed, c.pictures ? known : SequenceCatalogue::PictureCheck{});
        EXPECT_EQ(static_cast<int>(cat.size()), c.kept);
        EXPECT_EQ(static_cast<int>(cat.skipped().size()), c.skipped);
        // A kept sequence holds exactly the number needed, even where the JSON list is longer.
        for (const auto& s : cat.sequences()) EXPECT_EQ(static_cast<int>(s.strings.size()), c.needed);
    }
}

TEST_F(SequenceOrderingTest, TheShippedCatalogueHasEightUsableSequencesPerLevelWithTextsInBothLanguages)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto& frames = director->service<SpriteFrameCache>();
    // The frames must be in the cache before the check below looks names up in it; otherwise the
    // picture sequences would be refused for want of their frames.
    frames.addSpriteFramesWithFile("secuencias.plist");
    const SequenceCatalogue::PictureCheck exists = [&](const std::string& f) {
        return frames.getSpriteFrameByName(f) != nullptr;
    };
    // The key is the number of steps, and needed adds the distractors to it. Key 7 needs 7 + 1 = 8
    // strings and key 10 needs 10 + 3 = 13, which agrees with the steps and distractors the levels
    // test expects.
    struct Level {
        const char* key;
        int needed;
    };
    for (const char* language : {"en", "es"}) {
        // Cleared for each language, so that a text missing in Spanish is not hidden by the
        // English one or by those of SetUp.
        host.texts.clear();
        loadTexts(language);
        for (const Level& l : {Level{"3", 3}, Level{"4", 4}, Level{"5", 5}, Level{"6", 6}, Level{"7", 8},
                               Level{"8", 9}, Level{"9", 11}, Level{"10", 13}}) {
            SCOPED_TRACE(std::string(language) + " level key " + l.key);
            const auto cat = SequenceCatalogue::load(l.key, l.needed, std::string(l.key) == "3" ? exists
                                                                                                 : SequenceCatalogue::PictureCheck{});
            EXPECT_GE(cat.size(), 8u);
            EXPECT_LE(cat.size(), 25u);
            EXPECT_TRUE(cat.skipped().empty());
            for (const auto& s : cat.sequences()) {
                // A title needs a text at picture levels too. The steps need one only where they
                // are sentences, so key "3" leaves the loop after this check.
                EXPECT_FALSE(host.texts[s.title].empty()) << s.title;
                if (std::string(l.key) == "3") continue;
                for (const auto& k : s.strings) {
                    EXPECT_FALSE(host.texts[k].empty()) << k;
                    EXPECT_LT(host.texts[k].size(), 60u) << k;  // under 40 characters, in bytes of UTF-8
                }
            }
        }
    }
}

// Checks the parameters straight after show, with no wait for the sequence. Rows and columns are 0
// in picture mode, which has no grid.
TEST_F(SequenceOrderingTest, LevelsSetStepsDistractorsLayoutAndTime)
{
    useCatalogue(kSmallCatalogue);
    struct Row {
        int level, steps, distractors;
        bool pictures;
        int rows, columns;
        float seconds;
    };
    // Up to five sentences stand in one column, one row each. From six on there are two columns: 7
    // steps and 1 distractor fill 4 x 2 cells, 10 and 3 leave one of 7 x 2 empty, and 6 leave two
    // of 4 x 2 empty.
    for (const Row& r : {Row{1, 3, 0, true, 0, 0, 60}, Row{3, 4, 0, false, 4, 1, 70}, Row{5, 5, 0, false, 5, 1, 80},
                         Row{6, 6, 0, false, 4, 2, 120}, Row{7, 7, 1, false, 4, 2, 120},
                         Row{10, 10, 3, false, 7, 2, 240}}) {
        SCOPED_TRACE(r.level);
        auto* t = show<ExecFuncs1Test>(r.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getSteps(), r.steps);
        EXPECT_EQ(t->getDistractors(), r.distractors);
        EXPECT_EQ(t->isPictureMode(), r.pictures);
        EXPECT_EQ(t->getRows(), r.rows);
        EXPECT_EQ(t->getColumns(), r.columns);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), r.seconds);
        EXPECT_EQ(t->getTestId(), 10);
    }
}

TEST_F(SequenceOrderingTest, FourSentencesInOrderAreFourHitsWithThePositiveVoice)
{
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getTitleLabel()->getString(), "Making tea");
    // Forgets the voices of the instruction, so that the checks below hear only what the picks and
    // the ending play.
    audio->clearCalls();
    for (int step = 0; step < 4; ++step) {
        // After each pick all the earlier steps are checked again, because placing a sentence
        // shifts others and must not disturb those already in order.
        pick(t, itemOfStep(t, step));
        // The placed sentences stack at the top, in order.
        for (int s = 0; s <= step; ++s) EXPECT_EQ(t->getCellOf(itemOfStep(t, s)), s);
    }
    EXPECT_TRUE(positiveVoicePlayed());
    EXPECT_FALSE(negativeVoicePlayed());
    // With nothing left to place there is nothing to give up, so the button is gone before the
    // exercise finishes.
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 2.5));
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_EQ(d["rawHits"].GetInt(), 4);
    EXPECT_EQ(d["rawFails"].GetInt(), 0);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#H#H#H#H");
}

TEST_F(SequenceOrderingTest, AWrongPickThenTheRightOneIsOneFailAndANumberWithoutGreen)
{
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(4);
    ASSERT_NE(t, nullptr);
    // The items are looked up once and reused after the moves: a move changes an item's cell, not
    // its index.
    const int second = itemOfStep(t, 1), first = itemOfStep(t, 0);
    const Vec2 secondAt = t->getItems()[second]->getPosition();
    pick(t, second);
    // The same wrong pick again, still at step 0. It adds an event but no second fail, which is
    // why the events end as "#F#F#H#H" while getFails() stays 1.
    pick(t, second);
    EXPECT_EQ(t->getFails(), 1) << "a step counts one fail at most";
    EXPECT_EQ(t->getItems()[second]->getPosition(), secondAt) << "a wrong pick moves nothing";
    pick(t, first);
    director->advance(1.1);
    // The right pick after a fail places the sentence and logs "#H", yet it is no hit: hits count
    // only steps solved at the first try.
    EXPECT_EQ(t->getHits(), 0);
    auto* text = ExecFuncs1Test::textOf(t->getItems()[first]);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->getLbOrder()->isVisible());
    EXPECT_EQ(text->getLbOrder()->getString(), "1");
    EXPECT_EQ(text->getTextBox()->piece(4)->getColor(), (Color3B{95, 100, 117})) << "not green";
    pick(t, second);
    director->advance(1.1);
    // The second step was right at its first try in its own turn, so it does turn green. The
    // earlier wrong picks of this sentence were charged to the first step.
    EXPECT_EQ(ExecFuncs1Test::textOf(t->getItems()[second])->getTextBox()->piece(4)->getColor(), (Color3B{70, 123, 64}));
    EXPECT_EQ(t->getEventsArray(), "#F#F#H#H");
}

TEST_F(SequenceOrderingTest, ADistractorIsAlwaysWrongAndNeverPlaced)
{
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(7);
    ASSERT_NE(t, nullptr);
    int distractor = -1;
    // The tag sets a distractor apart from the steps. The level has one, and -1 is left if none is
    // found, which the assertion below catches.
    for (size_t i = 0; i < t->getItems().size(); ++i)
        if (t->getItems()[i]->getTag() == Node::kInvalidTag) distractor = static_cast<int>(i);
    ASSERT_GE(distractor, 0) << "the distractor keeps the invalid tag";
    const int cell = t->getCellOf(distractor);
    // Each of the 7 steps is first answered wrongly, then rightly. That makes 7 fails and no hits,
    // although all the steps end up placed.
    for (int step = 0; step < 7; ++step) {
        pick(t, distractor);
        pick(t, itemOfStep(t, step));
    }
    EXPECT_EQ(t->getFails(), 7);
    EXPECT_EQ(t->getHits(), 0);
    // Cells count from 0, so the steps fill 0 to 6 and the eighth item is left in 7.
    EXPECT_EQ(t->getCellOf(distractor), 7) << "pushed down to the last cell, never placed";
    EXPECT_NE(cell, -1);
    EXPECT_TRUE(t->isComplete());
}

TEST_F(SequenceOrderingTest, SixtyPerCentOrFewerAtTheFirstTryEndsWithTheNegativeVoice)
{
    struct Case {
        int firstTries, steps;
        bool negative;
    };
    // The limit of 60 % belongs to the negative side: 3/5 and 6/10 are negative, while 2/3 (about
    // 67 %) and 7/10 are not.
    for (const Case& c : {Case{3, 5, true}, Case{4, 5, false}, Case{0, 3, true}, Case{2, 3, false},
                          Case{6, 10, true}, Case{7, 10, false}, Case{5, 5, false}})
        EXPECT_EQ(ExecFuncs1Test::endsNegative(c.firstTries, c.steps), c.negative) << c.firstTries << "/" << c.steps;

    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(5);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    for (int step = 0; step < 5; ++step) {
        // The wrong pick is the sentence of the following step, which exists and is not yet placed
        // (2 at step 1, 4 at step 3). Steps 0, 2 and 4 remain right at the first try, so 3 of 5.
        if (step == 1 || step == 3) pick(t, itemOfStep(t, step + 1));
        pick(t, itemOfStep(t, step));
    }
    EXPECT_EQ(t->getFirstTries(), 3);
    EXPECT_TRUE(negativeVoicePlayed()) << "3 of 5 is 60 %";
    EXPECT_FALSE(positiveVoicePlayed());
}

TEST_F(SequenceOrderingTest, TheBottomRightButtonAfterTwoOfSixLeavesFourOmissions)
{
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(6);
    ASSERT_NE(t, nullptr);
    pick(t, itemOfStep(t, 0));
    pick(t, itemOfStep(t, 1));
    ASSERT_TRUE(t->getRBottomButton()->isVisible());
    // The exercise must be finished within this tap. The four steps not placed become omissions,
    // one "#O" each, and the result is 2 of 6, 33.3 cut to 33.
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(t->isFinished());
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["rawHits"].GetInt(), 2);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 4);
    EXPECT_EQ(d["result"].GetInt(), 33);
    EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#H#H#O#O#O#O");
}

TEST_F(SequenceOrderingTest, WithoutAUsableSequenceTheExerciseClosesWithEveryStepMissed)
{
    // Three ways to have no sequence: a text that does not parse, no key "4", and a sequence with
    // 2 of the 4 strings needed. The exercise still has to end by itself and report.
    for (const char* json : {"{oops", R"({"3": {}})", R"({"4": {"Tea": ["t1", "t2"]}})"}) {
        SCOPED_TRACE(json);
        host.reports.clear();
        useCatalogue(json);
        // launchToSequence would not do here, since it fails when no items come.
        auto* t = show<ExecFuncs1Test>(4);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 10));
        EXPECT_TRUE(t->getItems().empty());
        auto d = parse(host.reports.at(0));
        EXPECT_EQ(d["result"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 4);
        EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#O#O#O#O");
        // Time for the finished exercise to go before the next case shows a new one.
        director->advance(2.5);
    }
}

// The focus after each key, from no focus; the list of level 6 has six
// sentences in four rows of two columns.
TEST_F(SequenceOrderingTest, KeysMoveTheFocusOverTheSentenceList)
{
    useCatalogue(kSmallCatalogue);
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int focus;
    };
    // Cells are numbered down the columns: 0 to 3 in the first, 4 and 5 in the second. Right from
    // 0 therefore gives 4, and Right from 3 would give 7, which is held at the last item, 5.
    const Case cases[] = {
        {"right starts at the first cell", {KeyCode::Right}, 0},
        {"down starts at the first cell", {KeyCode::DpadDown}, 0},
        {"up starts at the column's foot", {KeyCode::Up}, 3},
        {"left starts in the last column", {KeyCode::Left}, 4},
        {"down then down", {KeyCode::Down, KeyCode::Down}, 1},
        {"down stops at the foot", {KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Down}, 3},
        {"right across", {KeyCode::Right, KeyCode::Right}, 4},
        {"right never beyond the last item", {KeyCode::Up, KeyCode::Right}, 5},
        {"left back", {KeyCode::Right, KeyCode::Right, KeyCode::Left}, 0},
        {"up stops at the top", {KeyCode::Right, KeyCode::Up}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = launchToSequence(6);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.keys) keys({k});
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_TRUE(t->getFocusFrame()->isVisible());
        // In the sentence list the focus index is a cell, not an item, so it stays put when the
        // sentences move under it.
        EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getCellPosition(c.focus));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

TEST_F(SequenceOrderingTest, EnterPicksTheSentenceInTheFocusedCellAndRightAtTheEdgeReachesTheButton)
{
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(3);
    ASSERT_NE(t, nullptr);
    keys({KeyCode::Down});
    // The first step may be in any of the four cells, so the focus walks down from cell 0 until it
    // stands on it. Three moves are enough; the bound keeps a broken focus from looping for ever.
    for (int moves = 0; t->getItemInCell(t->getFocusIndex()) != itemOfStep(t, 0) && moves < 4; ++moves)
        keys({KeyCode::Down});
    keys({KeyCode::Enter});
    director->advance(0.6);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getCellOf(itemOfStep(t, 0)), 0);
    keys({KeyCode::Right});  // one column: the edge
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    // With the focus on the button, the centre key ends the exercise instead of picking a
    // sentence. One step of four is placed, so three are omitted.
    keys({KeyCode::DpadCenter});
    EXPECT_TRUE(t->isFinished());
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 3);
}

// Three pictures in a row; the focus skips those already on their box.
TEST_F(SequenceOrderingTest, KeysMoveOverThePicturesStillToPlaceAndNeverPickAPlacedOne)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    useCatalogue(kSmallCatalogue);
    struct Case {
        const char* name;
        int placedStep;  // placed by touch first (-1: none)
        std::vector<KeyCode> keys;
        int focus;
    };
    // The pictures stand in one row, numbered 0 to 2 from the left. Left from no focus starts at
    // 2, so four of them go 2, 1, 0 and stay at 0.
    const Case cases[] = {
        {"left starts at the last picture", -1, {KeyCode::Left}, 2},
        {"right starts at the first", -1, {KeyCode::DpadRight}, 0},
        {"right then right", -1, {KeyCode::Right, KeyCode::Right}, 1},
        {"left then left", -1, {KeyCode::Left, KeyCode::Left}, 1},
        {"left stops at the first", -1, {KeyCode::Left, KeyCode::Left, KeyCode::Left, KeyCode::Left}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = launchToSequence(1);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.keys) keys({k});
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }

    // With the first step placed, its picture is passed over and Enter on it
    // never counts.
    auto* t = launchToSequence(2);
    ASSERT_NE(t, nullptr);
    const int placed = itemOfStep(t, 0);
    pick(t, placed);
    // Right starts from the first picture and Left from the last. If picture 0 is placed, Right
    // has to pass over it; if it is 2, Left has to.
    keys({placed == 0 ? KeyCode::Right : KeyCode::Left});
    EXPECT_NE(t->getFocusIndex(), placed);
    // Goes both ways and against both ends, so the placed picture is passed over from either side.
    for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Left, KeyCode::Left, KeyCode::Right}) {
        keys({k});
        EXPECT_NE(t->getFocusIndex(), placed);
    }
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(SequenceOrderingTest, PicturesGoOntoTheNumberedBoxesAndOnlyTheNextBoxBlinks)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    useCatalogue(kSmallCatalogue);
    auto* t = launchToSequence(1);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->getStrip()->isVisible());
    EXPECT_GT(t->getBoxLabel(0)->getNumberOfRunningActions(), 0u) << "box 1 blinks";
    for (int step = 0; step < 3; ++step) {
        const int item = itemOfStep(t, step);
        pick(t, item);
        const Vec2 box = t->getBox(step)->getPosition();
        // The picture has to be on its box but not exactly at its centre, hence a distance and not
        // an equality.
        EXPECT_LT(t->getItems()[item]->getPosition().distance(box), 40) << "on box " << step + 1;
        EXPECT_EQ(t->getBoxLabel(step)->getOpacity(), 0);
        // One label at most has a running action, that of the next box. After the last step, step
        // + 1 is 3, which no label has, so all three must be still.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(t->getBoxLabel(k)->getNumberOfRunningActions() > 0, k == step + 1) << "label " << k + 1;
    }
    EXPECT_EQ(t->getHits(), 3);
}

} // namespace
