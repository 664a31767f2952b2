/*
 * Follows the looping tutorial on a clock counted from the start of a run and checks what it shows
 * at given moments. One run takes 26 s and solves 15 + 7, with a hand carrying tiles to the cells;
 * the next starts from a fresh board. Cells and labels are found by tag in the node tree, and have
 * to be looked up again after a rerun. The first touch ends the loop, after which the spoken
 * instruction and then the first board follow.
 */
#include "Calculation1Fixture.h"

#include <functional>

#include "framework/UiConstants.h"

using namespace engine;
namespace ui = framework::ui;

namespace {

class Calculation1TutorialTest : public Calculation1Fixture {
protected:
    // Seconds since the tutorial run that started at `runStart`.
    void advanceTo(double runStart, double t) { director->advance(runStart + t - director->getTotalTime()); }

    // Searches the whole exercise layer, while cellTagged looks only below the tutorial board.
    // Both give null when the tag is missing or belongs to another type of node.
    Label* labelTagged(int tag) const { return dynamic_cast<Label*>(find(test, tag)); }
    Sprite* cellTagged(int tag) const { return dynamic_cast<Sprite*>(find(test->getTutorialBoard(), tag)); }

    // Searches depth first and returns the first match below the root, not the root itself. A null
    // root gives null, so a tutorial board that is gone needs no check by the caller. Duplicates
    // stay unseen here, which is what countTagged is for.
    static Node* find(Node* root, int tag)
    {
        if (!root) return nullptr;
        for (auto& c : root->getChildren()) {
            if (c->getTag() == tag) return c.get();
            if (Node* n = find(c.get(), tag)) return n;
        }
        return nullptr;
    }
    static int countTagged(const Node* root, int tag)
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; the root's own tag is not counted.
        for (auto& c : root->getChildren()) n += (c->getTag() == tag) + countTagged(c.get(), tag);
        return n;
    }
    // Counts all nodes below the root at any depth, so a leftover that carries no known tag shows
    // up too.
    static int countNodes(const Node* root)
    {
        int n = 0;
        for (auto& c : root->getChildren()) n += 1 + countNodes(c.get());
        return n;
    }

    // Where the hand's fingertip should be over a node.
    static Vec2 over(const Node* n) { return Calculation1Test::worldCentre(n) + Vec2{0, -40}; }
    // The hand's position is relative to its parent and is converted so that it can be compared
    // with the world centre of a tile.
    Vec2 fingertip() const { return test->getHand()->getParent()->convertToWorldSpace(test->getHand()->getPosition()); }
};

// Mend: a rerun starts from a clean example board, so nothing piles up.
TEST_F(Calculation1TutorialTest, LoopsEvery26SecondsFromACleanBoard)
{
    launch(1);
    const double start = director->getTotalTime();
    EXPECT_TRUE(test->isTutorialRunning());
    EXPECT_FALSE(test->isPlayListenerEnabled()) << "a tile cannot be dragged during the tutorial";
    EXPECT_FALSE(test->getRBottomButton()->isVisible());
    advanceTo(start, 1);
    // The reference is taken 1 s into the first run. Later runs are counted at the same moment, at
    // 27, 53 and 79 s, because the number of nodes could vary within a run.
    const int layerNodes = countNodes(test);
    EXPECT_EQ(test->getTutorialRuns(), 0);
    for (int run = 1; run <= 3; ++run) {
        advanceTo(start, 26.0 * run + 1);
        EXPECT_EQ(test->getTutorialRuns(), run);
        EXPECT_EQ(countNodes(test), layerNodes) << "run " << run;
        // Exactly one of each: two would mean that the old board was left behind, none that the
        // new one is incomplete.
        for (int tag : {Calculation1Test::kTutoUnitsCellTag, Calculation1Test::kTutoTensCellTag,
                        Calculation1Test::kTutoScratchCellTag, Calculation1Test::kTutoScratchCellTag + 1,
                        Calculation1Test::kTutoUnitsLabelTag, Calculation1Test::kTutoTensLabelTag,
                        Calculation1Test::kTutoScratchLabelTag})
            EXPECT_EQ(countTagged(test, tag), 1) << "tag " << tag << ", run " << run;
        EXPECT_FALSE(labelTagged(Calculation1Test::kTutoUnitsLabelTag)->isVisible()) << "a fresh board";
        // A digit left from the previous run would show here, as the carry is written into this
        // label.
        EXPECT_EQ(labelTagged(Calculation1Test::kTutoScratchLabelTag)->getString(), "");
        EXPECT_EQ(cellTagged(Calculation1Test::kTutoUnitsCellTag)->getColor(), ui::kSlate);
    }
    EXPECT_EQ(test->getCurrentIteration(), 0);
    EXPECT_FLOAT_EQ(test->getPlayTime(), 0) << "no clock during the tutorial";
}

TEST_F(Calculation1TutorialTest, SolvesFifteenPlusSevenWithTheHandOnTheTiles)
{
    launch(1);
    const double start = director->getTotalTime();
    // These pointers belong to the first run only and are fetched again for the second.
    Sprite* two = test->getTutorialTile(2);
    Sprite* one = test->getTutorialTile(1);
    Sprite* units = cellTagged(Calculation1Test::kTutoUnitsCellTag);
    Sprite* tens = cellTagged(Calculation1Test::kTutoTensCellTag);
    ASSERT_TRUE(two && one && units && tens);
    Label* carried = labelTagged(Calculation1Test::kTutoScratchLabelTag);
    Label* unitsAnswer = labelTagged(Calculation1Test::kTutoUnitsLabelTag);
    Label* tensAnswer = labelTagged(Calculation1Test::kTutoTensLabelTag);

    // While a tile travels the hand holds it, pressed.
    struct Carry {
        Sprite* tile;
        // Start and end of the carry, in seconds from the start of the run.
        double from, to;
    };
    // Each carry is sampled four times away from its ends, for the first at 3.25, 3.75, 4.25 and
    // 4.75 s, so the moments of gripping and letting go are left out.
    for (Carry c : {Carry{two, 3, 5}, Carry{two, 9, 11}, Carry{one, 15, 17}, Carry{two, 21, 23}})
        for (double t = c.from + 0.25; t < c.to; t += 0.5) {
            advanceTo(start, t);
            EXPECT_NEAR(fingertip().distance(over(c.tile)), 0, 1.0f) << "at " << t << " s";
            EXPECT_NEAR(test->getHand()->getScale(), 0.7f, 1e-3) << "at " << t << " s";
        }

    struct Step {
        double at;
        // Whether each answer is visible at that moment; the cell colour is expected to follow it,
        // moss when answered and slate before.
        bool unitsShown, tensShown;
        const char* carry;
    };
    // The units give 5 + 7 = 12, so 2 is answered. The carry cell first takes a 2, which the 1
    // then replaces, and 1 + 1 = 2 answers the tens. The last step, at 25.9 s, shows that the
    // solved board stays until just before the rerun.
    const Step steps[] = {{4.9, false, false, ""}, {5.6, true, false, ""},  {11.1, true, false, "2"},
                          {17.1, true, false, "1"}, {23.6, true, true, "1"}, {25.9, true, true, "1"}};
    // The same again in the second run, which starts on the dot of 26 s.
    const double again = start + 26;
    advanceTo(again, 0.5);
    // The rerun has put up a new board, so the nodes found in the first run no longer stand for
    // what is on screen.
    two = test->getTutorialTile(2);
    units = cellTagged(Calculation1Test::kTutoUnitsCellTag);
    tens = cellTagged(Calculation1Test::kTutoTensCellTag);
    carried = labelTagged(Calculation1Test::kTutoScratchLabelTag);
    unitsAnswer = labelTagged(Calculation1Test::kTutoUnitsLabelTag);
    tensAnswer = labelTagged(Calculation1Test::kTutoTensLabelTag);
    // Noted before the first carry starts at 3 s, while the tile is still on its key.
    const Vec2 key2 = Calculation1Test::worldCentre(two);
    for (const Step& s : steps) {
        advanceTo(again, s.at);
        SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
        EXPECT_EQ(unitsAnswer->isVisible(), s.unitsShown);
        EXPECT_EQ(tensAnswer->isVisible(), s.tensShown);
        EXPECT_EQ(carried->getString(), s.carry);
        EXPECT_EQ(units->getColor(), s.unitsShown ? ui::kMoss : ui::kSlate);
        EXPECT_EQ(tens->getColor(), s.tensShown ? ui::kMoss : ui::kSlate);
    }
    EXPECT_NEAR(Calculation1Test::worldCentre(two).distance(key2), 0, 1e-3) << "the tile is back on its key";
    EXPECT_EQ(unitsAnswer->getString(), "2");
    EXPECT_EQ(tensAnswer->getString(), "2");
}

TEST_F(Calculation1TutorialTest, TheFirstTouchEndsItAndTheInstructionFollows)
{
    host.texts["Calc1_audio1"] = "Solve the operation";
    // Sets the length of the voice, on which the times further down depend: the first iteration
    // starts after 3 s and the board appears 2 s later.
    host.speechSeconds = 3.0;
    launch(4);
    director->advance(8.0);
    // A touch on a keypad tile: it ends the tutorial and drags nothing.
    director->queueTouch(TouchPhase::Began, keyAt(7));
    director->step(kFrame);
    director->queueTouch(TouchPhase::Moved, {600, 600});
    director->queueTouch(TouchPhase::Ended, {600, 600});
    director->step(kFrame);
    EXPECT_FALSE(test->isTutorialRunning());
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    EXPECT_FALSE(test->isDragging());
    EXPECT_EQ(host.spoken, (std::vector<std::string>{"Solve the operation"}));
    EXPECT_EQ(test->getHand(), nullptr);
    EXPECT_EQ(test->getTutorialTile(1), nullptr);
    EXPECT_EQ(test->getTutorialTile(2), nullptr);
    // The tutorial's nodes must be gone from the layer, not just hidden.
    EXPECT_EQ(countTagged(test, Calculation1Test::kTutoScratchLabelTag), 0);
    EXPECT_TRUE(test->isPauseEnabled());

    EXPECT_FALSE(test->isPlayListenerEnabled());
    // Just past the 3 s of speech. With the 2.1 s below the total is 5.4 s, past the 5 s at which
    // the board is due.
    director->advance(3.3);
    EXPECT_EQ(test->getCurrentIteration(), 1) << "the voice has ended";
    EXPECT_FALSE(test->isPlayListenerEnabled()) << "the board comes 2 s later";
    EXPECT_EQ(test->getTutorialBoard(), nullptr);
    director->advance(2.1);
    EXPECT_TRUE(test->isPlayListenerEnabled());
    EXPECT_GT(test->getResultDigitCount(), 0);
    // More than two full runs of 26 s, so a rerun that was still scheduled would have come up by
    // now.
    director->advance(60);
    EXPECT_EQ(test->getTutorialRuns(), 0) << "no rerun after the first touch";
}

// The tutorial half-way, as a person sees it: the units answered, the carry
// written, the hand on its way to the "1" key.
TEST_F(Calculation1TutorialTest, ScreenshotMidWay)
{
    loadTexts();
    launch(1);
    // Between two carries: the second ends at 11 s and the third starts at 15 s.
    director->advance(13.0);
    shoot("calculation1-tutorial.png");
}

} // namespace
