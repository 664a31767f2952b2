/*
 * Checks the word search's letters, board layout, level table, demonstration and word catalogue.
 * Letters are tested through static functions; the rest launches the exercise and reads its board
 * back. Layout is checked over 24 seeds for each of 10 levels on two screens, 480 boards, with
 * what no single board can show gathered per level. The catalogue tests write their own asset
 * before launching, so that the launch finds it, and then compare the words kept and drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WordSearchFixture.h"
#include "engine/Log.h"
#include "host/Utf16Codec.h"

using namespace engine;
using namespace attention_tests;

namespace {

class WordSearchTest : public WordSearchFixture {};

TEST(WordSearchLetters, EachLetterShowsAsThePlainCapitalOrAsItIsInValidUtf8)
{
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"á", "A"}, {"Á", "A"}, {"À", "A"}, {"Ä", "A"}, {"é", "E"}, {"Ë", "E"}, {"í", "I"}, {"Ì", "I"},
        {"ó", "O"}, {"Ö", "O"}, {"ú", "U"}, {"Ü", "U"}, {"z", "Z"}, {"a", "A"}, {"Q", "Q"},
        // Grave accents and the diaeresis in lower case, ñ, ç, digits and signs stay as they are.
        {"à", "à"}, {"ü", "ü"}, {"ä", "ä"}, {"ñ", "ñ"}, {"ç", "ç"}, {"7", "7"}, {"€", "€"}, {"😀", "😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const std::vector<char32_t> cp = Atention7Test::codePoints(c.in);
        // The sign á takes two bytes and 😀 four, but each must come out as one code point; cp[0]
        // below relies on it.
        ASSERT_EQ(cp.size(), 1u) << "one letter, however many bytes";
        const std::string shown = Atention7Test::getUpperChar(cp[0]);
        EXPECT_EQ(shown, c.shown);
        // Broken bytes would not survive the trip to UTF-16 and back, so equality shows that no
        // letter was cut or changed byte by byte.
        EXPECT_EQ(host::Utf16Codec::toUtf8(host::Utf16Codec::fromUtf8(shown)), shown) << "valid UTF-8";
    }
    // Nine bytes and eight letters, then five bytes and four: ü and ó take two bytes each.
    EXPECT_EQ(Atention7Test::codePoints("pingüino").size(), 8u);
    EXPECT_EQ(Atention7Test::codePoints("león").size(), 4u);
}

// Over many boards of every level: the board is columns × rows letters, all
// of them shown and nothing else; the word fits the level and lies on one
// straight line of neighbouring cells, backwards only where the level allows;
// the grid stays clear of the title bar, the picture and the bottom-right
// button, on a 16:9 screen and a wider one.
TEST_F(WordSearchTest, EveryBoardHidesAWordThatFitsOnOneStraightLine)
{
    for (Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
        director->setFrameSize(frame);
        director->setDesignResolutionSize({1920, 1080});
        for (int level = 1; level <= 10; ++level) {
            // A board has one word and so one direction; the flags collect over the 24 seeds what
            // the level as a whole can do.
            bool backwardsSeen = false, verticalSeen = false, horizontalSeen = false;
            for (int seed = 1; seed <= 24; ++seed) {
                SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed) + " frame " +
                             std::to_string(static_cast<int>(frame.width)));
                director->getRand48().seed48(seed);
                Atention7Test* t = launchToBoard(level);
                ASSERT_NE(t, nullptr);
                const int cols = t->getColumns(), rows = t->getRows();
                ASSERT_EQ(t->getLetters().size(), static_cast<size_t>(cols * rows));
                int shown = 0;
                // Letters left from the demonstration or an earlier board would raise this count
                // above columns × rows.
                for (auto& child : t->getBoardPanel()->getChildren()) shown += dynamic_cast<SoupLetter*>(child.get()) ? 1 : 0;
                EXPECT_EQ(shown, cols * rows) << "only the board's letters are in the panel";

                const auto& cells = t->getWordCells();
                const size_t n = t->getWord().size();
                ASSERT_GE(n, 1u);
                // The limit is the shorter side, so a word fits both across and down: on 7 × 5 it
                // has at most 5 letters.
                EXPECT_LE(n, static_cast<size_t>(std::min(cols, rows)));
                ASSERT_EQ(cells.size(), n);
                for (size_t j = 0; j < n; ++j) {
                    const SoupLetter& l = *t->getLetters().at(cells[j]);
                    EXPECT_TRUE(l.getIsRight());
                    // Cells follow the word's spelling order, so in a backwards word the indices
                    // fall while the letters still read forwards.
                    EXPECT_EQ(l.getText(), Atention7Test::getUpperChar(t->getWord()[j]));
                }
                // The n cells were just found right; the same total over the board shows that no
                // other letter is.
                int rightOnBoard = 0;
                for (auto& l : t->getLetters()) rightOnBoard += l->getIsRight() ? 1 : 0;
                EXPECT_EQ(rightOnBoard, static_cast<int>(n));
                if (n >= 2) {
                    const int step = cells[1] - cells[0];
                    // Cells are numbered down the columns. With 7 rows, 3, 10, 17 run across and
                    // 3, 4, 5 run down; a negative step is a backwards word.
                    const bool across = std::abs(step) == rows;
                    ASSERT_TRUE(across || std::abs(step) == 1) << "neighbours";
                    for (size_t j = 1; j < n; ++j) {
                        EXPECT_EQ(cells[j] - cells[j - 1], step) << "one straight line";
                        // A step of 1 alone could slip round a column's end, with 4 rows from cell
                        // 3 to cell 4, so the column is compared too.
                        if (!across) {
                            EXPECT_EQ(cells[j] / rows, cells[0] / rows) << "one column";
                        }
                    }
                    (across ? horizontalSeen : verticalSeen) = true;
                    if (step < 0) backwardsSeen = true;
                }

                const Rect title = t->getTitleBackground()->getBoundingBox();
                const Rect button = t->getRBottomButton()->getBoundingBox();
                const Rect picture = t->getPicture()->getBoundingBox();
                const Size vis = director->getVisibleSize();
                for (auto& l : t->getLetters()) {
                    const Rect box = l->shownBox();
                    // Only the origin is converted; the size is taken over as it is, which holds
                    // while the panel itself is not scaled.
                    const Vec2 lo = t->getBoardPanel()->convertToWorldSpace(box.origin);
                    const Rect world(lo, box.size);
                    EXPECT_GE(world.getMinX(), picture.getMaxX());
                    EXPECT_GE(world.getMinY(), 0);
                    EXPECT_LE(world.getMaxX(), vis.width);
                    EXPECT_LE(world.getMaxY(), title.getMinY());
                    EXPECT_FALSE(world.intersectsRect(button)) << "clear of the button";
                }
                EXPECT_GE(picture.getMinY(), 0) << "the picture is whole";
            }
            EXPECT_TRUE(horizontalSeen && verticalSeen) << "level " << level;
            // This cuts both ways: below level 8 one backwards word fails it, and from 8 on 24
            // seeds without one do.
            EXPECT_EQ(backwardsSeen, level >= 8) << "level " << level;
        }
    }
}

TEST_F(WordSearchTest, TheLevelTableSetsBoardsChancesAndTime)
{
    struct Case {
        int level;
        int columns, rows;
        float scale;
        float seconds;
    };
    for (const Case& c : {Case{1, 4, 4, 1.8f, 60}, Case{5, 7, 5, 1.4f, 40}, Case{8, 8, 7, 1.0f, 35},
                          Case{10, 10, 7, 1.0f, 30}}) {
        SCOPED_TRACE(c.level);
        Atention7Test* t = launch(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getColumns(), c.columns);
        EXPECT_EQ(t->getRows(), c.rows);
        EXPECT_EQ(t->getIterations(), 3);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.seconds);
        EXPECT_EQ(t->getTestId(), 23);
        EXPECT_EQ(t->getFunctionId(), 3);
        tap({100, 900});
        EXPECT_EQ(t->getChancesLeft(), 4);
        EXPECT_EQ(t->getChancesLabel()->getString(), "4");
        // An upper bound: the letters may be shown smaller than the level's scale.
        EXPECT_LE(t->getLetterScale(), c.scale);
    }
    // Set after the loop, because it multiplies the time: level 1 goes from 60 s to 60 × 20 = 1200
    // s.
    host::ContextManager::setSelfAdministratedTime(1);
    EXPECT_FLOAT_EQ(launch(1)->getAvaibleTime(), 60 * 20) << "self-administered";
}

// Until the first touch a demonstration loops every 8 s: the hand goes along
// PIANO while its letters turn green. Each run starts anew, so however many
// runs there were, the screen holds one board and one hand.
TEST_F(WordSearchTest, TheDemonstrationLoopsUntilTheFirstTouch)
{
    Atention7Test* t = launch(1);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTutorialRunning());
    EXPECT_EQ(t->getCurrentIteration(), 0);
    EXPECT_FALSE(t->isBoardListening());
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to give up yet";
    auto shownWord = [&] {
        std::string s;
        for (auto& l : t->getWordLetters()) s += l->getText();
        return s;
    };
    EXPECT_EQ(shownWord(), "PIANO");
    ASSERT_EQ(t->getLetters().size(), 36u);

    director->advance(5.2);
    ASSERT_NE(t->getHand(), nullptr);
    const Vec2 lastLetter = t->getWordLetters().back()->getPosition();
    EXPECT_NEAR(t->getHand()->getPositionX(), lastLetter.x, 1) << "the hand reached the last letter";
    EXPECT_LT(t->getHand()->getPositionY(), lastLetter.y) << "pointing at it from below";
    EXPECT_EQ(t->getWordLetters().front()->getDisplayedColor(), (Color3B{0, 200, 100}));

    // Three whole runs more: 5.2 + 24 = 29.2 s is again 5.2 s into a run, so the hand is there to
    // be counted.
    director->advance(8.0 * 3);
    EXPECT_TRUE(t->isTutorialRunning());
    int letters = 0, hands = 0;
    for (auto& child : t->getBoardPanel()->getChildren()) {
        letters += dynamic_cast<SoupLetter*>(child.get()) ? 1 : 0;
        hands += child.get() == t->getHand() ? 1 : 0;
    }
    EXPECT_EQ(letters, 36);
    EXPECT_EQ(hands, 1);
    // 36 letters and one hand; anything a run left behind would show here.
    EXPECT_EQ(t->getBoardPanel()->getChildrenCount(), 37u);
    EXPECT_EQ(t->getLeftPanel()->getChildrenCount(), 1u) << "the piano only";
    EXPECT_EQ(t->getCurrentIteration(), 0);

    tap({1500, 600});
    EXPECT_FALSE(t->isTutorialRunning());
    EXPECT_EQ(t->getHand(), nullptr);
    EXPECT_EQ(t->getCurrentIteration(), 1) << "the first board";
    EXPECT_TRUE(t->isBoardListening());
    EXPECT_EQ(t->getLetters().size(), 16u);
    EXPECT_EQ(checkedCount(t), 0) << "the first touch only ends the demonstration";
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    // Longer than the 8 s loop, so a restart still pending would have come by now.
    director->advance(9);
    EXPECT_FALSE(t->isTutorialRunning()) << "no demonstration comes back";
    EXPECT_EQ(t->getLetters().size(), 16u);
}

// The catalogue as it may come: not parsed, no word short enough, or with
// members and entries of the wrong kind. Only usable names are kept, and a
// board without a word ends at once as an omission, with one log line.
TEST_F(WordSearchTest, ACatalogueWithoutAUsableWordGivesOmissionsAtOnce)
{
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> objects;
    };
    const Case cases[] = {
        {"not parsed", "{\"Animales\": [\"perro\"", {}},
        {"no short word", "{\"Animales\": [\"ardilla\", \"escarabajo\"], \"Herramientas\": [\"lupa\"]}",
         {"ardilla", "escarabajo", "lupa"}},  // squirrel, beetle, magnifying glass
        {"wrong kinds", "{\"Animales\": 7, \"Cosas\": {\"perro\": 1}, \"Comida\": [3, null, \"escarabajo\", [\"gato\"]]}",
         {"escarabajo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAsset("ObjectsWithWords1.json", c.json);
        int lines = 0;
        // The sink counts the log lines that name the catalogue; it refers to the local counter,
        // which is why the previous sink is put back within the same pass.
        auto previous = Log::setSink([&](LogLevel, const std::string& line) {
            if (line.find("ObjectsWithWords1.json") != std::string::npos) ++lines;
        });
        host.reports.clear();
        Atention7Test* t = launchToBoard(1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getObjects(), c.objects);
        EXPECT_TRUE(t->getCandidates().empty());
        // Three boards without a word must follow one another within ten frames; the bound turns a
        // hang into a failure below.
        for (int frames = 0; frames < 10 && !t->isFinished(); ++frames) director->step(kFrame);
        Log::setSink(previous);
        ASSERT_TRUE(t->isFinished()) << "three omissions, not a hang";
        EXPECT_EQ(lines, 1);
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 3);
        EXPECT_EQ(d["rawHits"].GetInt(), 0);
        EXPECT_EQ(d["result"].GetInt(), 0);
        director->advance(2.5);
    }
}

TEST_F(WordSearchTest, OnlyWordsOfLettersThatFitTheLevelAreDrawn)
{
    writeAsset("ObjectsWithWords1.json",
               "{\"A\": [\"perro\", \"gato\", \"oso\", \"lupa\", \"cangrejo\", \"pez\", \"bata\"]}");
    Atention7Test* t = launchToBoard(1);
    ASSERT_NE(t, nullptr);
    // English words: dog, cat, bear, magnifying glass, crab, fish, lab coat.
    EXPECT_EQ(t->getCandidates(), (std::vector<std::string>{"perro", "gato", "oso", "cangrejo", "pez"}));
    // The length that counts is that of the shown word, not the key: in Spanish perro has 5
    // letters and cangrejo 8, too many for the 4 × 4 board, while lupa and bata now fit.
    loadTexts("es");
    t = launchToBoard(1);
    // perro, gato, oso, lupa, cangrejo, pez, bata.
    EXPECT_EQ(t->getCandidates(), (std::vector<std::string>{"gato", "oso", "lupa", "pez", "bata"}));
}

} // namespace
