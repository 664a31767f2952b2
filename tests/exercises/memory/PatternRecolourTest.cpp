#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory20Test.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using engine::Vec2;
using exercises::kFigureColors;
using exercises::Memory20Test;

namespace {

struct Fig {
    const char* name;
    float scale;
    int column, row;
};

std::string figureXml(const Fig& f)
{
    return std::string("<dict><key>name</key><string>") + f.name + "</string><key>scale</key><real>" +
           std::to_string(f.scale) + "</real><key>rotation</key><real>0</real><key>width</key><integer>" +
           std::to_string(f.column) + "</integer><key>height</key><integer>" + std::to_string(f.row) +
           "</integer></dict>";
}

// A pattern file of these sets, each a list of patterns.
std::string patternFile(const std::vector<std::vector<std::vector<Fig>>>& sets)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>";
    for (const auto& set : sets) {
        xml += "<dict>";
        for (size_t p = 0; p < set.size(); ++p) {
            char key[32];
            std::snprintf(key, sizeof key, "pattern%.2zu", p + 1);
            xml += std::string("<key>") + key + "</key><dict>";
            for (size_t k = 0; k < set[p].size(); ++k)
                xml += "<key>figure" + std::to_string(k + 1) + "</key>" + figureXml(set[p][k]);
            xml += "</dict>";
        }
        xml += "</dict>";
    }
    return xml + "</array></plist>";
}

// Pattern recolouring on the real director: drags and keys injected, the
// product's texts in the fake host.
class PatternRecolourTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets || !director->getAssetFiles().isFileExist("Memory20_patterns.plist"))
            GTEST_SKIP() << "no generated assets";
    }

    // Puts a file of our own in place of the shipped patterns.
    void usePatterns(const std::string& xml)
    {
        const auto file = assets / "Memory20_patterns.plist";
        std::filesystem::remove(file);
        std::ofstream(file) << xml;
    }

    Memory20Test* launchToAnswers(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory20Test>(level, selfAdministered);
        if (!t) return nullptr;
        EXPECT_TRUE(stepUntil([&] { return t->isAnswerPhase() || t->isWaitingForTouch() || t->isFinished(); }, 60));
        return t;
    }

    Vec2 boxOf(Memory20Test* t, int colour) const { return t->getPalette().at(static_cast<size_t>(colour))->getPosition(); }
    Vec2 figureAt(Memory20Test* t, size_t i) const { return t->getFigures().at(i)->getPosition(); }
    // A colour no figure of the pattern has.
    int strayColour(Memory20Test* t) const
    {
        std::set<int> used;
        for (auto& f : t->getFigures()) used.insert(f->getColorNumber());
        for (int c = 0; c < 9; ++c)
            if (!used.count(c)) return c;
        return -1;
    }
    void paint(Memory20Test* t, size_t figure, int colour) { drag(boxOf(t, colour), figureAt(t, figure)); }
    void paintRight(Memory20Test* t, size_t figure) { paint(t, figure, t->getFigures()[figure]->getColorNumber()); }

    std::string events() const { return report()["eventsArray"].GetString(); }
};

// Every figure painted right ends the exercise at once, with 100 and one hit
// per figure.
TEST_F(PatternRecolourTest, PerfectPlayEndsAtOnceWithFullMarks)
{
    for (int level : {1, 4, 7, 10}) {
        SCOPED_TRACE(level);
        host.reports.clear();
        auto* t = launchToAnswers(level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->isAnswerPhase());
        const size_t n = t->getFigures().size();
        ASSERT_EQ(static_cast<int>(n), t->getLevel().figures);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_FALSE(t->isFinished()) << "ended before figure " << i;
            paintRight(t, i);
        }
        EXPECT_TRUE(t->isFinished());
        ASSERT_EQ(host.reports.size(), 1u);
        const auto r = report();
        EXPECT_EQ(r["result"].GetInt(), 100);
        EXPECT_EQ(r["rawHits"].GetInt(), static_cast<int>(n));
        EXPECT_EQ(r["rawFails"].GetInt(), 0);
        EXPECT_EQ(r["rawOmissionFails"].GetInt(), 0);
        std::string all;
        for (size_t i = 0; i < n; ++i) all += "#H";
        EXPECT_EQ(events(), all);
        director->advance(2.5);  // on to the next scene
    }
}

// The figures of a pattern never share a colour: each is drawn among those
// left, so even the fullest pattern takes no more draws than it has figures.
TEST_F(PatternRecolourTest, TheFiguresOfAPatternAllDiffer)
{
    for (long seed = 1; seed <= 12; ++seed) {
        director->getRand48().seed48(seed);
        auto* t = launch<Memory20Test>(10);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return !t->getFigures().empty(); }, 60));
        std::set<int> colours;
        for (auto& f : t->getFigures()) {
            EXPECT_TRUE(f->isPaintedRight()) << "shown in its own colour";
            colours.insert(f->getColorNumber());
        }
        EXPECT_EQ(colours.size(), t->getFigures().size()) << "seed " << seed;
    }
}

// Shown in colour for 10 s with no input; then white, the palette live and
// the button shown.
TEST_F(PatternRecolourTest, TheShowTurnsWhiteAfterTenSeconds)
{
    auto* t = launch<Memory20Test>(5);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }, 60));
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // A drag during the show carries nothing.
    drag(boxOf(t, 0), figureAt(t, 0));
    EXPECT_EQ(t->getDragToken(), nullptr);
    director->advance(9.0);
    EXPECT_FALSE(t->isAnswerPhase());
    for (auto& f : t->getFigures()) EXPECT_FALSE(f->isWhite());
    director->advance(1.2);
    ASSERT_TRUE(t->isAnswerPhase());
    for (auto& f : t->getFigures()) EXPECT_TRUE(f->isWhite());
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    EXPECT_FLOAT_EQ(t->getPresentationTotal(), 10);
    EXPECT_EQ(t->getEventsArray(), "");
}

// A right drop on a figure already right counts another hit; a wrong one
// then paints it wrong again.
TEST_F(PatternRecolourTest, RightThenWrongDropOnOneFigure)
{
    auto* t = launchToAnswers(5);
    ASSERT_NE(t, nullptr);
    const auto& f = *t->getFigures()[0];
    paintRight(t, 0);
    EXPECT_TRUE(f.isPaintedRight());
    paintRight(t, 0);
    EXPECT_EQ(t->getEventsArray(), "#H#H");
    const int stray = strayColour(t);
    paint(t, 0, stray);
    EXPECT_EQ(t->getEventsArray(), "#H#H#F");
    EXPECT_FALSE(f.isPaintedRight());
    EXPECT_EQ(f.getColor(), kFigureColors[stray]);
    EXPECT_EQ(t->calculateNumPiecesOK(), 0);
    EXPECT_FALSE(t->isFinished());
}

// One drop over two overlapping figures paints both: right for the one whose
// colour it is, wrong for the other.
TEST_F(PatternRecolourTest, ADropOverOverlappingFiguresPaintsBoth)
{
    // 120 and 140 px wide, 50 px apart.
    const Fig a{"box.png", 1.0f, 4, 5}, c{"white-box.png", 1.0f, 5, 5};
    usePatterns(patternFile({{{a}}, {{a, c}}, {{a}}, {{a}}, {{a}}}));
    auto* t = launchToAnswers(3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getFigures().size(), 2u);
    const Vec2 between = (figureAt(t, 0) + figureAt(t, 1)) * 0.5f;
    drag(boxOf(t, t->getFigures()[0]->getColorNumber()), between);
    EXPECT_EQ(t->getEventsArray(), "#H#F");
    EXPECT_TRUE(t->getFigures()[0]->isPaintedRight());
    EXPECT_EQ(t->getFigures()[1]->getColor(), kFigureColors[t->getFigures()[0]->getColorNumber()]);
}

// A drop on no figure records nothing but starts the stopwatch again.
TEST_F(PatternRecolourTest, ADropOutsideOnlyRestartsTheStopwatch)
{
    auto* t = launchToAnswers(7);
    ASSERT_NE(t, nullptr);
    director->advance(3.0);
    EXPECT_GT(t->getEventResponseTime(), 2.5f);
    drag(boxOf(t, 0), {30, 30});
    EXPECT_EQ(t->getEventsArray(), "");
    EXPECT_LT(t->getEventResponseTime(), 0.2f);
    EXPECT_EQ(t->getDragToken(), nullptr);
    for (auto& f : t->getFigures()) EXPECT_TRUE(f->isWhite());
}

// However the exercise ends, a white figure is an omission and a wrongly
// painted one a fail.
TEST_F(PatternRecolourTest, EndingsCountWhiteAsOmissionAndWrongAsFail)
{
    struct Case {
        const char* name;
        bool byButton;  // otherwise the time runs out
    };
    for (const Case& c : {Case{"button", true}, Case{"time limit", false}}) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        auto* t = launchToAnswers(5);  // three figures
        ASSERT_NE(t, nullptr);
        paintRight(t, 0);
        paint(t, 1, strayColour(t));
        if (c.byButton)
            tap(t->getRBottomButton()->getPosition());
        else
            stepUntil([&] { return t->isFinished(); }, 50);
        ASSERT_TRUE(t->isFinished());
        const auto r = report();
        EXPECT_EQ(r["rawHits"].GetInt(), 1);
        EXPECT_EQ(r["rawFails"].GetInt(), 1);
        EXPECT_EQ(r["rawOmissionFails"].GetInt(), 1);
        EXPECT_EQ(r["expiredTime"].GetInt(), c.byButton ? 0 : 1);
        EXPECT_EQ(events(), "#H#F#O");
        EXPECT_EQ(r["result"].GetInt(), 33);
        director->advance(2.5);
    }
}

// A drag whose end never came (lost to the pause panel) holds nothing up:
// the next touch on the palette takes its own colour.
TEST_F(PatternRecolourTest, ADragWithoutItsEndGivesWayToTheNext)
{
    auto* t = launchToAnswers(3);
    ASSERT_NE(t, nullptr);
    director->queueTouch(engine::TouchPhase::Began, boxOf(t, strayColour(t)));
    director->step(kFrame);
    ASSERT_NE(t->getDragToken(), nullptr);
    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    paintRight(t, 0);
    EXPECT_EQ(t->getEventsArray(), "#H");
    EXPECT_TRUE(t->getFigures()[0]->isPaintedRight());
    EXPECT_EQ(t->getDragToken(), nullptr);
}

// A drag under way when the time runs out drops nothing: the token goes and
// the late touches reach no one.
TEST_F(PatternRecolourTest, ADragCutByTheTimeLimitPaintsNothing)
{
    auto* t = launchToAnswers(3);
    ASSERT_NE(t, nullptr);
    director->queueTouch(engine::TouchPhase::Began, boxOf(t, t->getFigures()[0]->getColorNumber()));
    director->step(kFrame);
    ASSERT_NE(t->getDragToken(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->isFinished(); }, 50));
    EXPECT_EQ(t->getDragToken(), nullptr);
    director->queueTouch(engine::TouchPhase::Moved, figureAt(t, 0));
    director->queueTouch(engine::TouchPhase::Ended, figureAt(t, 0));
    director->step(kFrame);
    EXPECT_TRUE(t->getFigures()[0]->isWhite());
    EXPECT_EQ(events(), "#O#O");
}

// Self-administered: the show waits for a touch, which carries no colour
// however it moves and ends; the time it showed is left out of the time used.
TEST_F(PatternRecolourTest, TheTouchEndingASelfAdministeredShowCarriesNoColour)
{
    auto* t = launchToAnswers(5, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isWaitingForTouch());
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 1000);
    director->advance(25);
    EXPECT_FALSE(t->isAnswerPhase()) << "the show waits for the touch";
    EXPECT_TRUE(t->getStartLayer()->isVisible());
    // Down on a palette box, moved onto a figure and let go there.
    director->queueTouch(engine::TouchPhase::Began, boxOf(t, t->getFigures()[0]->getColorNumber()));
    director->step(kFrame);
    EXPECT_TRUE(t->isAnswerPhase());
    EXPECT_FALSE(t->isWaitingForTouch());
    EXPECT_EQ(t->getDragToken(), nullptr);
    director->queueTouch(engine::TouchPhase::Moved, figureAt(t, 0));
    director->step(kFrame);
    director->queueTouch(engine::TouchPhase::Ended, figureAt(t, 0));
    director->step(kFrame);
    EXPECT_EQ(t->getEventsArray(), "");
    EXPECT_TRUE(t->getFigures()[0]->isWhite());
    const float shown = t->getPresentationTotal();
    EXPECT_NEAR(shown, 25, 1.1);
    director->advance(3);
    for (size_t i = 0; i < t->getFigures().size(); ++i) paintRight(t, i);
    ASSERT_TRUE(t->isFinished());
    EXPECT_LE(report()["effectiveTime"].GetDouble(), 5);
}

// Enter ends the self-administered show as a touch would; the palette,
// faded while it could do nothing, comes up with the answers.
TEST_F(PatternRecolourTest, EnterEndsASelfAdministeredShow)
{
    auto* t = launchToAnswers(3, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isWaitingForTouch());
    for (auto& box : t->getPalette()) EXPECT_LT(box->getOpacity(), 255);
    press(KeyCode::Left);
    settle();
    EXPECT_TRUE(t->isWaitingForTouch()) << "only Enter moves on";
    press(KeyCode::Enter);
    settle();
    EXPECT_TRUE(t->isAnswerPhase());
    director->advance(0.5);
    for (auto& box : t->getPalette()) EXPECT_EQ(box->getOpacity(), 255);
    for (auto& f : t->getFigures()) EXPECT_TRUE(f->isWhite());
}

// The arrows walk the palette, Enter takes the colour, the arrows walk the
// figures with it and Enter drops it; Enter on the button gives up.
TEST_F(PatternRecolourTest, KeysPickAColourAndDropItOnAFigure)
{
    auto* t = launchToAnswers(3);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Right);
    settle();
    ASSERT_GE(t->getKeyFocus().index(), 0);
    EXPECT_TRUE(t->getKeyFocus().getFrame()->isVisible());
    // On to the first figure's colour, row by row, then along the row.
    const int want = t->getFigures()[0]->getColorNumber();
    for (int guard = 0; guard < 20 && t->getKeyFocus().index() != want; ++guard) {
        const Vec2 at = boxOf(t, t->getKeyFocus().index()), to = boxOf(t, want);
        press(to.y < at.y - 1 ? KeyCode::Down : to.y > at.y + 1 ? KeyCode::Up : to.x < at.x ? KeyCode::Left : KeyCode::Right);
        settle();
    }
    ASSERT_EQ(t->getKeyFocus().index(), want);
    press(KeyCode::Enter);
    settle();
    ASSERT_NE(t->getDragToken(), nullptr);
    EXPECT_EQ(t->getKeyFocus().index(), 0) << "on the first figure";
    // Beside the figure, not over it.
    EXPECT_FALSE(t->getDragToken()->getBoundingBox().intersectsRect(t->getFigures()[0]->getBoundingBox()));
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getEventsArray(), "#H");
    EXPECT_EQ(t->getDragToken(), nullptr);
    EXPECT_EQ(t->getKeyFocus().index(), want) << "back on the colour's box";
    // Down and right past the last box reach the button; Enter ends it there.
    for (int guard = 0; guard < 12 && !t->getContinueFocus()->isVisible(); ++guard) {
        press(guard % 2 ? KeyCode::Right : KeyCode::Down);
        settle();
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(events(), "#H#O");
}

// Patterns the level cannot play are left out: a figure reaching past the
// left half, more figures than the level's. A set without one gives way to
// the nearest lower set with one; with none at all the exercise ends after
// its instruction.
TEST_F(PatternRecolourTest, PatternsTheLevelCannotPlay)
{
    const Fig ok{"box.png", 0.5f, 3, 3}, ok2{"white-box.png", 0.5f, 8, 8}, huge{"white-box.png", 9.0f, 6, 6};
    const Fig more{"hit.png", 0.5f, 12, 2};
    {
        SCOPED_TRACE("a figure too big for the left half");
        usePatterns(patternFile({{{ok}}, {{ok, huge}, {ok, ok2}}, {}, {}, {}}));
        warnings.clear();
        auto* t = launchToAnswers(3);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->getPatterns().set(1).size(), 1u);
        ASSERT_EQ(t->getFigures().size(), 2u);
        EXPECT_EQ(t->getFigures()[1]->getPosition(), t->gridPoint(8, 8));
        EXPECT_FALSE(warnings.empty());
    }
    {
        SCOPED_TRACE("ten figures, one more than there are colours");
        std::vector<Fig> ten;
        static const std::string names[10] = {"patternFigure1.png", "patternFigure2.png", "patternFigure3.png",
                                              "patternFigure4.png", "patternFigure5.png", "patternFigure6.png",
                                              "patternFigure7.png", "patternFigure8.png", "patternFigure9.png",
                                              "patternFigure10.png"};
        for (int k = 0; k < 10; ++k) ten.push_back({names[k].c_str(), 0.4f, (k % 5) * 3, 1 + (k / 5) * 4});
        const std::vector<Fig> five(ten.begin(), ten.begin() + 5);
        usePatterns(patternFile({{{ok}}, {{ok, ok2}}, {}, {}, {ten, five}}));
        warnings.clear();
        auto* t = launchToAnswers(10);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPatterns().set(4).size(), 1u);
        EXPECT_EQ(t->getFigures().size(), 5u);
        EXPECT_FALSE(warnings.empty());
    }
    {
        SCOPED_TRACE("set 4 missing, set 3 holds a pattern of five");
        const Fig f3{"white-circle.png", 0.5f, 2, 9}, f4{"boxBorder.png", 0.5f, 14, 10};
        usePatterns(patternFile({{{ok}}, {{ok, ok2}}, {}, {{ok, ok2, more, f3, f4}, {ok}}}));
        auto* t = launchToAnswers(9);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->isAnswerPhase());
        EXPECT_EQ(t->getFigures().size(), 5u);
    }
    {
        SCOPED_TRACE("no pattern of three anywhere");
        usePatterns(patternFile({{{ok}}, {{ok, ok2}}, {}, {}, {}}));
        host.reports.clear();
        warnings.clear();
        auto* t = launch<Memory20Test>(5);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->isFinished(); }, 30));
        EXPECT_TRUE(t->getFigures().empty());
        EXPECT_FALSE(t->isAnswerPhase());
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(report()["result"].GetInt(), 0);
        EXPECT_EQ(events(), "");
        bool logged = false;
        for (const auto& w : warnings) logged |= w.find("no pattern of 3 figures") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

} // namespace
