/*
 * Plays whole rounds of the letter, digit, colour and shape grids on a simulated clock and checks
 * what is shown, spoken and reported. A typical test launches a member at a level up to its grid,
 * taps items picked by itemsWhere(), then reads the outcome from the exercise's getters or from
 * the report in host.reports. The host and the director live on from one launch to the next within
 * a test, so loops that read the reports or the spoken texts clear them before launching. The
 * announcement test uses launch() instead of launchToGrid(), because it watches what happens
 * before the grid appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "exercises/attention/TouchableText.h"
#include "CancellationFixture.h"

using namespace engine;
using namespace attention_tests;
using host::ContextManager;

namespace {

// Adds nothing to the fixture; a type of its own gives these tests their own suite name.
class CancellationPlayTest : public CancellationFixture {};

// One launch: which grid and at what level. Shared by the perfect play and the cell tests.
struct PerfectCase {
    const Member* member;
    int level;
};

TEST_F(CancellationPlayTest, PerfectPlayEndsAtTheLastTargetWithFullMarks)
{
    const PerfectCase cases[] = {{&kLetters, 1}, {&kLetters, 6},  {&kLetters, 10}, {&kDigits, 3},
                                 {&kDigits, 9},  {&kColours, 1},  {&kColours, 7},  {&kShapes, 4},
                                 {&kShapes, 10}};
    // Each case gets its own fixed seed, 11 for the first up to 19 for the ninth, so the grids
    // differ between cases but repeat from run to run.
    int seed = 11;
    for (const PerfectCase& c : cases) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        // With older reports gone, the size check and index 0 below speak of this round alone.
        host.reports.clear();
        director->getRand48().seed48(seed++);
        CancellationTest* t = launchToGrid(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        const std::vector<int> targets = itemsWhere(t, true);
        // The exercise's own count must agree with the items found, or the loop would stop short
        // of the end or tap past it.
        ASSERT_EQ(static_cast<int>(targets.size()), t->getNumberOfTargets());
        for (size_t i = 0; i < targets.size(); ++i) {
            // Checked before each tap, so a grid that ends one target early fails here and not
            // only in the report.
            EXPECT_FALSE(t->isFinished()) << "before target " << i;
            tapItem(t, targets[i]);
        }
        EXPECT_TRUE(t->isFinished()) << "the last target ends the grid at once";
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["exerciseID"].GetInt(), c.member->testId);
        EXPECT_EQ(d["exerciseLevel"].GetInt(), c.level);
        // The result, "hits" and "fails" are percentages, while the "raw" fields hold plain
        // counts. Finding every target without a fail gives 100, whatever the number of targets.
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["hits"].GetInt(), 100);
        EXPECT_EQ(d["omissionFails"].GetInt(), 0);
        EXPECT_EQ(d["fails"].GetInt(), 0);
        EXPECT_EQ(d["rawHits"].GetInt(), static_cast<int>(targets.size()));
        EXPECT_EQ(d["expiredTime"].GetInt(), 0);
        // The events string holds one mark per event in order of time, so three targets give
        // "#H#H#H".
        std::string events;
        for (size_t i = 0; i < targets.size(); ++i) events += "#H";
        EXPECT_EQ(d["eventsArray"].GetString(), events);
        director->advance(2.5);  // the report's wait and the next scene
    }
}

TEST_F(CancellationPlayTest, UsingUpTheChancesEndsWithTheNegativeVoiceAndOmissions)
{
    for (const Member* m : {&kLetters, &kColours}) {
        SCOPED_TRACE(m->name);
        host.reports.clear();
        CancellationTest* t = launchToGrid(*m, 1);
        ASSERT_NE(t, nullptr);
        const std::vector<int> targets = itemsWhere(t, true), others = itemsWhere(t, false);
        const int chances = t->getChances();
        // An assertion and not an expectation, because the label "4" and the four "#F" marks below
        // are written out for exactly this number.
        ASSERT_EQ(chances, 4);
        // The loop below taps others[0] to others[chances - 1], so there must be at least that
        // many wrong items.
        ASSERT_GE(static_cast<int>(others.size()), chances);
        EXPECT_EQ(t->getChancesLabel()->getString(), "4");

        // One hit first keeps the result above zero, so the score formula is really tested, and
        // leaves n - 1 omissions.
        tapItem(t, targets[0]);
        // Forgets what has played so far, so the voice checks see just the sounds of the fails and
        // of the ending.
        audio->clearCalls();
        for (int i = 0; i < chances; ++i) {
            EXPECT_FALSE(t->isFinished());
            tapItem(t, others[i]);
            // The label shows the chances left: 3, 2, 1 and 0 after the four taps.
            EXPECT_EQ(t->getChancesLabel()->getString(), std::to_string(chances - 1 - i));
        }
        EXPECT_TRUE(t->isFinished());
        EXPECT_TRUE(negativeVoicePlayed()) << "the negative voice";
        EXPECT_FALSE(positiveVoicePlayed());

        // at(0) throws when no report was sent, which fails the test, where plain indexing would
        // read outside the vector.
        auto d = parse(host.reports.at(0));
        // The expected result is cut to a whole number, not rounded: with n = 4 it is 0.25 × 0.5 ×
        // 100 = 12.5, so 12.
        const int n = static_cast<int>(targets.size());
        EXPECT_EQ(d["rawHits"].GetInt(), 1);
        EXPECT_EQ(d["rawFails"].GetInt(), chances);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), n - 1);
        EXPECT_EQ(d["fails"].GetInt(), 100) << "fails are counted against the chances";
        // One of n found, every chance used: 1/n × 0.5 × (2 − 1) × 100.
        EXPECT_EQ(d["result"].GetInt(), static_cast<int>(1.0f / n * 0.5f * 100));
        std::string events = "#H#F#F#F#F";
        // Starts at 1 because target 0 was hit. The omissions come after all the taps, so n = 3
        // gives "#H#F#F#F#F#O#O".
        for (int i = 1; i < n; ++i) events += "#O";
        EXPECT_EQ(d["eventsArray"].GetString(), events);
        director->advance(2.5);
    }
}

TEST_F(CancellationPlayTest, GivingUpOrRunningOutOfTimeLeavesTheRestAsOmissions)
{
    struct Case {
        const char* name;
        bool byButton;
        // The expected "expiredTime" of the report: 1 when the time limit ended the grid, 0 when
        // the button did.
        int expired;
    };
    for (const Case& c : {Case{"button", true, 0}, Case{"time limit", false, 1}}) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        CancellationTest* t = launchToGrid(kDigits, 2);
        ASSERT_NE(t, nullptr);
        const std::vector<int> targets = itemsWhere(t, true);
        // One hit and one fail give the reaction time two answers to average over and the score
        // one used chance.
        tapItem(t, targets[0]);
        tapItem(t, itemsWhere(t, false)[0]);
        director->advance(5);
        if (c.byButton) {
            // The tap below goes to a point on the screen, so it tests the button only if the
            // button is shown.
            ASSERT_TRUE(t->getRBottomButton()->isVisible());
            director->queueTap(t->getRBottomButton()->getPosition());
            director->step(kFrame);
            EXPECT_TRUE(t->isFinished());
        } else {
            // With the 5 s above this makes 55 s, still inside the 60 s limit; the next 6.5 s
            // bring it to 61.5 s, past it.
            director->advance(50);
            EXPECT_FALSE(t->isFinished()) << "60 s at level 2";
            director->advance(6.5);
            EXPECT_TRUE(t->isFinished());
        }
        auto d = parse(host.reports.at(0));
        const int n = static_cast<int>(targets.size());
        EXPECT_EQ(d["expiredTime"].GetInt(), c.expired);
        EXPECT_EQ(d["rawHits"].GetInt(), 1);
        EXPECT_EQ(d["rawFails"].GetInt(), 1);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), n - 1);
        // Same formula as for used-up chances: the share of targets found, times 0.5 × (2 − fails
        // / chances), times 100. One fail in five chances gives the factor 1.8, so n = 4 yields
        // 0.25 × 0.5 × 1.8 × 100 = 22.5, cut to 22.
        EXPECT_EQ(d["result"].GetInt(), static_cast<int>(1.0f / n * 0.5f * (2 - 1.0f / 5) * 100));
        // The search time only: it starts when the grid appears.
        // (The clock counts in whole seconds, the timer's interval.)
        const double search = d["effectiveTime"].GetDouble();
        // The tolerance of just over one second covers a clock that moves in whole seconds.
        EXPECT_NEAR(search, c.byButton ? 5.0 : 61.0, 1.01);
        // The search time is shared among the answers given, here one hit and one fail. The
        // omitted targets do not enter the division.
        EXPECT_NEAR(d["averageReactionTime"].GetDouble(), search / 2, 1e-3);
        director->advance(2.5);
    }
}

TEST_F(CancellationPlayTest, SelfAdministeredPlanningsHaveTenTimesTheTime)
{
    ContextManager::setSelfAdministratedTime(1);
    CancellationTest* t = launchToGrid(kShapes, 3);
    ASSERT_NE(t, nullptr);
    // Ten times the 80 s of level 3.
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 800.0f);
    director->advance(100);
    EXPECT_FALSE(t->isFinished()) << "80 s at level 3 would have ended it";
    // Brings the total to 802 s, just beyond the longer limit.
    director->advance(702);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(t->getTimeExpired(), 1);
}

TEST_F(CancellationPlayTest, LevelTablesOfBothFamilies)
{
    // One row of the expected level settings. "targets" is the number of different targets to look
    // for, not how many target items lie in the grid, and "pool" is how many different items the
    // level can draw from.
    struct Case {
        const Member* member;
        int level, columns, rows, targets, pool, chances;
        float scale, time;
        bool random;
    };
    const Case cases[] = {
        {&kLetters, 1, 4, 4, 1, 26, 4, 1.5f, 60, false},  {&kLetters, 7, 7, 5, 4, 26, 8, 1.1f, 120, true},
        {&kDigits, 10, 9, 6, 5, 10, 10, 1.0f, 150, true}, {&kColours, 4, 6, 5, 2, 6, 7, 1.2f, 90, false},
        {&kColours, 7, 7, 5, 3, 8, 8, 1.1f, 120, true},   {&kShapes, 9, 8, 6, 4, 8, 10, 1.0f, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        CancellationTest* t = launchToGrid(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getColumns(), c.columns);
        EXPECT_EQ(t->getRows(), c.rows);
        EXPECT_EQ(static_cast<int>(t->getTargets().size()), c.targets);
        EXPECT_EQ(t->getPool(), c.pool);
        EXPECT_EQ(t->getChances(), c.chances);
        // The same column serves twice: the exercise reports as many non-targets as it allows
        // chances.
        EXPECT_EQ(t->getNumberOfNonTargers(), c.chances);
        EXPECT_FLOAT_EQ(t->getItemScale(), c.scale);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.time);
        EXPECT_EQ(t->isRandomPlacement(), c.random);
        EXPECT_EQ(static_cast<int>(t->getGridItems().size()), c.columns * c.rows);
        const auto targets = t->getTargets();
        // A set drops duplicates, so equal sizes mean that no target was picked twice.
        EXPECT_EQ(std::set<int>(targets.begin(), targets.end()).size(), targets.size()) << "targets all differ";
        for (auto& item : t->getGridItems()) {
            // Item numbers run from 0 to pool - 1. Colours at level 4 have a pool of 6, so the
            // highest number allowed is 5.
            EXPECT_GE(item->getNumber(), 0);
            EXPECT_LT(item->getNumber(), c.pool) << "items come from the level's pool";
        }
        director->advance(2.0);
    }
}

// Items sit in column-major order, row 0 at the bottom, each inside its own
// cell even when placed at random, so no two overlap.
TEST_F(CancellationPlayTest, ItemsStayInsideTheirCells)
{
    for (const PerfectCase& c : {PerfectCase{&kLetters, 1}, PerfectCase{&kColours, 10}, PerfectCase{&kShapes, 6}}) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        CancellationTest* t = launchToGrid(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        const Size panel = t->getGridPanel()->getContentSize();
        // The cells divide the panel evenly, whatever the size of the items.
        const float cw = panel.width / t->getColumns(), ch = panel.height / t->getRows();
        const auto& items = t->getGridItems();
        bool offCentre = false;
        for (size_t k = 0; k < items.size(); ++k) {
            // The index counts up a column before moving to the next. In the 4 × 4 grid of letters
            // at level 1, item 6 is in column 6 / 4 = 1 and row 6 % 4 = 2.
            const int column = static_cast<int>(k) / t->getRows(), row = static_cast<int>(k) % t->getRows();
            const Rect cell(column * cw, row * ch, cw, ch);
            const Rect r = items[k]->touchRect();
            // The 0.01 leaves room for float rounding where an item touches the edge of its cell.
            EXPECT_GE(r.getMinX(), cell.getMinX() - 0.01f) << k;
            EXPECT_LE(r.getMaxX(), cell.getMaxX() + 0.01f) << k;
            EXPECT_GE(r.getMinY(), cell.getMinY() - 0.01f) << k;
            EXPECT_LE(r.getMaxY(), cell.getMaxY() + 0.01f) << k;
            // Set as soon as one item is more than 1 unit off its cell's centre in either
            // direction.
            offCentre |= std::abs(r.getMidX() - cell.getMidX()) > 1 || std::abs(r.getMidY() - cell.getMidY()) > 1;
        }
        // Works both ways: a random grid needs at least one item off centre, an orderly one must
        // have none.
        EXPECT_EQ(offCentre, t->isRandomPlacement());
        director->advance(2.0);
    }
}

TEST_F(CancellationPlayTest, LettersPlacedAtRandomSitInOneOfNinePlaces)
{
    CancellationTest* t = launchToGrid(kLetters, 8);
    ASSERT_NE(t, nullptr);
    // The place of a letter is its pair of horizontal and vertical alignments, three of each,
    // which gives at most nine pairs.
    std::set<std::pair<int, int>> places;
    for (auto& item : t->getGridItems()) {
        // The cast holds because the letter grid's items are TouchableText; the colour grid, for
        // one, has sprites as its visuals.
        auto* label = static_cast<exercises::TouchableText*>(item.get())->getLabel();
        places.insert({static_cast<int>(label->getHorizontalAlignment()), static_cast<int>(label->getVerticalAlignment())});
    }
    // Asks for six and not nine, since a random draw may leave some places empty.
    EXPECT_GE(places.size(), 6u) << "42 letters spread over the nine places";
}

TEST_F(CancellationPlayTest, MarksOfHitsAndFails)
{
    struct Case {
        const Member* member;
        Color3B hit, fail;  // of the visual; the colour grid marks with pictures
    };
    const Case cases[] = {{&kLetters, {51, 200, 0}, {255, 51, 0}},
                          {&kDigits, {51, 200, 0}, {255, 51, 0}},
                          {&kColours, {255, 255, 255}, {255, 255, 255}},
                          {&kShapes, {70, 123, 64}, {174, 48, 71}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member->name);
        CancellationTest* t = launchToGrid(*c.member, 1);
        ASSERT_NE(t, nullptr);
        // The first target and the first wrong item, kept as indices so that the same two can be
        // tapped again later.
        const int hit = itemsWhere(t, true)[0], fail = itemsWhere(t, false)[0];
        const float scale = t->getItemScale();
        tapItem(t, hit);
        tapItem(t, fail);
        // Colours and scale are read only after the selection animation has had time to end.
        director->advance(0.7);
        auto& items = t->getGridItems();
        EXPECT_EQ(items[hit]->getVisual()->getColor(), c.hit);
        EXPECT_EQ(items[fail]->getVisual()->getColor(), c.fail);
        EXPECT_NEAR(items[fail]->getScaleX(), scale, 1e-3)
            << "the selection animation ends at the grid scale";
        // Comparing addresses is enough, because the cases point at the shared member objects. The
        // casts to Sprite below rely on this branch, as other grids may have another kind of
        // visual.
        if (c.member == &kColours) {
            auto* hitSprite = static_cast<Sprite*>(items[hit]->getVisual());
            auto* failSprite = static_cast<Sprite*>(items[fail]->getVisual());
            auto& frames = director->service<SpriteFrameCache>();
            // The item's number selects its row in the picture tables, so each expected frame
            // belongs to the very colour that was tapped.
            const int h = items[hit]->getNumber(), f = items[fail]->getNumber();
            EXPECT_EQ(hitSprite->getSpriteFrame(),
                      frames.getSpriteFrameByName(exercises::COLORS_SPRITES_CHECKED[h]).get());
            EXPECT_EQ(failSprite->getSpriteFrame(),
                      frames.getSpriteFrameByName(exercises::COLORS_SPRITES_UNCHECKED[f]).get())
                << "a wrong colour keeps its picture";
        }
        if (c.member == &kShapes) {
            EXPECT_FLOAT_EQ(items[hit]->getRotationY(), 180.0f) << "turned over";
            EXPECT_FLOAT_EQ(items[fail]->getRotationY(), 180.0f);
        }
        // A second touch on a selected item counts nothing.
        tapItem(t, hit);
        // Both kinds are tried again: a repeated hit must not add to the hits, nor a repeated fail
        // use up another chance.
        tapItem(t, fail);
        EXPECT_EQ(t->getHits() + t->getFails(), 2);
        director->advance(2.0);
        // Ends the unfinished grid as the button would, so that the next case starts after a
        // closed round.
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

TEST_F(CancellationPlayTest, TheTargetsAreSpokenShownAndListedInTheTitle)
{
    // How one grid names its targets. The separator goes before every target but the first, and
    // "afterEach" follows every target, the last one included.
    struct Case {
        const Member* member;
        int level;
        // The voice key and the title's word of a target.
        std::function<std::string(CancellationTest*, int)> voiceKey, word;
        const char* separator;
        const char* afterEach;
    };
    // A letter target is an index into the exercise's alphabet, not a character.
    auto letter = [](CancellationTest* t, int n) { return std::string(1, t->getAlphabet()[n]); };
    auto text = [this](const std::string& key) { return host.texts[key]; };
    const Case cases[] = {
        {&kLetters, 5, [&](CancellationTest* t, int n) { return "letter" + letter(t, n); }, letter, ",", " "},
        {&kDigits, 4, [](CancellationTest*, int n) { return "number" + std::to_string(n); },
         [](CancellationTest*, int n) { return std::to_string(n); }, ", ", ""},
        {&kColours, 5, [](CancellationTest*, int n) { return std::string(exercises::NUMBER_COLORS[n]); },
         [&](CancellationTest*, int n) { return text(exercises::COLORS_INSTRUCTIONS_KEY[n]); }, ", ", ""},
        {&kShapes, 9, [](CancellationTest*, int n) { return std::string(exercises::NUMBER_FORMS[n]); },
         [&](CancellationTest*, int n) { return text(exercises::FORMS_INSTRUCTIONS_KEY[n]); }, ", ", ""},
    };
    // The expected voices and title are looked up in these texts, so without them there is nothing
    // to compare.
    if (host.texts.empty()) GTEST_SKIP() << "no generated texts";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member->name);
        host.spoken.clear();
        CancellationTest* t = launchToGrid(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        const std::string prefix = t->getMember().keyPrefix;
        // The instruction is spoken first, then the targets in the order of getTargets().
        std::vector<std::string> expected = {text(prefix + "_audio1")};
        std::string title = text(prefix + "_Instruction1") + " ";
        const auto targets = t->getTargets();
        for (size_t i = 0; i < targets.size(); ++i) {
            const std::string voice = text(c.voiceKey(t, targets[i]));
            // Without this check a missing text could match an equally empty spoken one, and the
            // comparison below would still pass.
            EXPECT_FALSE(voice.empty()) << c.voiceKey(t, targets[i]);
            expected.push_back(voice);
            // With targets A and C the letter title ends in "A ,C ", with the comma after the
            // space; digits 3 and 7 give "3, 7".
            if (i > 0) title += c.separator;
            title += c.word(t, targets[i]) + c.afterEach;
        }
        EXPECT_EQ(host.spoken, expected);
        EXPECT_EQ(t->getPLabelInstructions()->getString(), title);
        ASSERT_EQ(t->getSampleItems().size(), targets.size());
        // Lets the samples finish appearing before their full opacity and scale are checked.
        director->advance(0.6);
        for (auto& sample : t->getSampleItems()) {
            EXPECT_EQ(sample->getOpacity(), 255);
            EXPECT_FLOAT_EQ(sample->getScaleX(), 1.0f);
        }
        // Samples stack from the bottom of the panel, target 0 lowest.
        for (size_t i = 1; i < targets.size(); ++i)
            EXPECT_GT(t->getSampleItems()[i]->getPositionY(), t->getSampleItems()[i - 1]->getPositionY());
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// Each target is named only when the one before has been said.
TEST_F(CancellationPlayTest, TheAnnouncementWaitsForEachVoice)
{
    host.speechSeconds = 1.5;
    // Moves the clock to an absolute time by advancing the difference, so the times asked for must
    // rise from call to call.
    auto at = [this](double seconds) { director->advance(seconds - director->getTotalTime()); };
    CancellationTest* t = launch(kShapes, 10);
    ASSERT_NE(t, nullptr);
    // The instruction ends at 1.5 s, seen by the poll at 1.6 s; each target
    // then takes 1.5 s.
    at(1.7);
    ASSERT_EQ(host.spoken.size(), 2u) << "the instruction and the first target";
    // The second target's sample exists already but stays unseen until its turn.
    EXPECT_EQ(t->getSampleItems()[1]->getOpacity(), 0);
    at(2.9);
    EXPECT_EQ(host.spoken.size(), 2u);
    // The targets start at about 1.6, 3.1, 4.6 and 6.1 s, so the second has been named by now but
    // had not been at 2.9 s.
    at(3.3);
    EXPECT_EQ(host.spoken.size(), 3u);
    EXPECT_FALSE(t->isGridShown());
    EXPECT_FALSE(t->getGridPanel()->isVisible());
    at(6.3);
    EXPECT_EQ(host.spoken.size(), 5u) << "four shapes at level 10";
    // All is said to have begun, not ended: the fourth voice runs until about 7.6 s and holds the
    // grid back.
    EXPECT_FALSE(t->isGridShown());
    at(7.8);
    EXPECT_TRUE(t->isGridShown());
    // The grid has been up for about 0.2 s here; the clock counts whole seconds and so still reads
    // zero.
    EXPECT_FLOAT_EQ(t->getPlayTime(), 0.0f) << "the search clock starts with the grid";
    at(9.0);
    EXPECT_EQ(t->getGridPanel()->getOpacity(), 255) << "faded in";
}

} // namespace
