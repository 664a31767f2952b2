// Screens of the reading exercises for review by eye, in English and Spanish
// (build/<preset>/screens/reading*.png), with the layout rules a person would
// see broken: nothing off screen, nothing overlapping.
#include <gtest/gtest.h>

#include <string>

#include "ReadingFixture.h"
#include "engine/render/Label.h"
#include "exercises/reading/Reading1Test.h"
#include "exercises/reading/Reading3Test.h"
#include "exercises/reading/Reading4Test.h"

using namespace reading_tests;
using exercises::Reading1Test;
using exercises::Reading3Test;
using exercises::Reading4Test;

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: for x from 0 to 100
// against x from 100 to 200, 0 < 200 holds but 100 > 100 fails. Both axes must cross for a true
// result.
bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.getMinX() < b.getMaxX() && a.getMaxX() > b.getMinX() && a.getMinY() < b.getMaxY() &&
           a.getMaxY() > b.getMinY();
}

// Edges may coincide here, so a node flush with the border of the screen still counts as inside.
// There is no tolerance: a box that sticks out by a fraction of a unit fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Both languages on either screen.
constexpr testing_support::ScreenCase kReadingScreens[] = {{"en", 1920}, {"en", 2400}, {"es", 1920}, {"es", 2400}};

class ReadingScreensTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because haveAssets is read right after it. A skip raised in
        // SetUp keeps the test body from running at all, so the tests below need no check of their
        // own.
        ReadingFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Runs `body` with the texts of each language on each screen, naming its
    // shots "<prefix>-<lang>[-wide]".
    template <class Body>
    void inEachLanguageAndScreen(const std::string& prefix, Body body)
    {
        // The tag handed to the body is complete up to the shot's own ending: "reading1" with the
        // suffix "en-wide" gives "reading1-en-wide". An ASSERT_ that fails inside the body returns
        // from that one call of the lambda only.
        forEachScreen(kReadingScreens, [&](const std::string& suffix) { body(prefix + "-" + suffix); });
    }

    // Asked for again at each check instead of being kept, because the visible size changes with
    // the screen case being run.
    engine::Rect screen() const
    {
        const engine::Size v = director->getVisibleSize();
        return {0, 0, v.width, v.height};
    }

    // Where a node is drawn, in the layer's (the screen's) space; for a
    // label in a box, its text.
    static engine::Rect boxOf(const engine::Node* n)
    {
        engine::Rect local = n->getBoundingBox();
        // The bounding box of a label with set dimensions covers the whole box, blank margins
        // included, and would report overlaps nobody sees. The text size replaces it, centred on
        // the position, which fits centred text with a middle anchor: text 200 wide at scale 0.5
        // and x 300 runs from 250 to 350.
        if (auto* label = dynamic_cast<const engine::Label*>(n); label && label->getDimensions().width > 0) {
            const engine::Size text = label->getTextSize();
            local = {n->getPositionX() - text.width * n->getScaleX() / 2, n->getPositionY() - text.height * n->getScaleY() / 2,
                     text.width * n->getScaleX(), text.height * n->getScaleY()};
        }
        // The local box is in the parent's space, so the node must have a parent. Converting two
        // opposite corners and subtracting them carries the scale of the ancestors into the width
        // and height; this holds as long as none of them is rotated.
        const engine::Vec2 a = n->getParent()->convertToWorldSpace({local.getMinX(), local.getMinY()});
        const engine::Vec2 b = n->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

// Plays level 1 for the looks of the instruction, feedback and pause, then measures level 10
// twice: with the words spread over the grid and with all of them on the answer line.
TEST_F(ReadingScreensTest, PhraseBuilding)
{
    inEachLanguageAndScreen("reading1", [&](const std::string& tag) {

            // Level 1: one row of four words.
            auto* t = show<Reading1Test>(1);
            ASSERT_NE(t, nullptr);
            director->advance(0.5);
            shoot(tag + "-instructions.png");
            ASSERT_TRUE(waitFor([&] { return t->isPicking(); }));
            director->advance(0.3);
            shoot(tag + "-level1.png");
            // One right, one wrong, seen a little later.
            const int first = static_cast<int>(std::find(t->getOrder().begin(), t->getOrder().end(), 0) -
                                               t->getOrder().begin());
            // The search above finds the place of the word whose order is 0, the one due first.
            // With an order of {2, 0, 3, 1} first is 1 and other is 0; only when the due word
            // stands at 0 does other become 1.
            const int other = first == 0 ? 1 : 0;
            tap(t->getItemWorldPosition(first));
            tap(t->getItemWorldPosition(other));
            director->advance(1.2);
            shoot(tag + "-level1-feedback.png");
            t->menuPauseCallback(nullptr);
            director->advance(0.8);
            shoot(tag + "-pause.png");
            t->menuResumeCallback(nullptr);
            director->advance(0.8);

            // Level 10, the longest phrase: the grid, then the whole phrase on
            // the answer line.
            writeAsset("phrasses.json", R"({"12": ["Reading1_phrase12_2"]})");
            // The phrase list is cut down to a single entry before the exercise is shown, so the
            // shot and the measurements do not depend on which phrase is drawn.
            t = show<Reading1Test>(10);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(waitFor([&] { return t->isPicking(); }));
            director->advance(0.3);
            shoot(tag + "-level10.png");
            for (size_t k = 0; k < t->getItems().size(); ++k) {
                const engine::Rect cell = boxOf(t->getItems()[k].get());
                EXPECT_TRUE(inside(cell, screen())) << "word " << k << " off screen";
                EXPECT_FALSE(overlaps(cell, boxOf(t->getRBottomButton()))) << "word " << k << " under the button";
                EXPECT_FALSE(overlaps(cell, boxOf(t->getAnswerPanel()))) << "word " << k << " on the answer panel";
                // Starting at k + 1 compares each pair once and never a word with itself, which
                // would count as an overlap.
                for (size_t j = k + 1; j < t->getItems().size(); ++j)
                    EXPECT_FALSE(overlaps(cell, boxOf(t->getItems()[j].get()))) << "words " << k << " and " << j;
            }
            for (int step = 0; step < 12; ++step) {
                // The due word is asked for again before each tap, since an accepted tap makes the
                // next word due. The assertion stops the body before an empty answer is
                // dereferenced.
                auto due = t->dueAnswer();
                ASSERT_TRUE(due);
                tap(due->at);
            }
            // The words get a second to reach the answer line; measured sooner, they could still
            // be on their way and outside the panel.
            director->advance(1.0);
            shoot(tag + "-level10-built.png");
            for (size_t k = 0; k < t->getItems().size(); ++k)
                EXPECT_TRUE(inside(boxOf(t->getItems()[k].get()), boxOf(t->getAnswerPanel())))
                    << "word " << k << " outside the answer panel";
            // Through the closing pause and the report, to the next scene.
            director->advance(5);
            // The written file has to go first, because create_symlink throws when the name is
            // taken. The link puts the shared phrase list back for level 1 of the next language or
            // screen.
            std::filesystem::remove(assets / "phrasses.json");
            std::filesystem::create_symlink(std::filesystem::path(VELKORA_ASSET_DIR) / "phrasses.json",
                                            assets / "phrasses.json");
    });
}

TEST_F(ReadingScreensTest, CategoryJudgement)
{
    inEachLanguageAndScreen("reading3", [&](const std::string& tag) {
            for (int level : {1, 10}) {
                auto* t = show<Reading3Test>(level);
                ASSERT_NE(t, nullptr);
                if (level == 1) {
                    director->advance(0.5);
                    shoot(tag + "-instructions.png");
                }
                ASSERT_TRUE(waitFor([&] { return t->isWaitingForStart(); }));
                director->advance(1.5);
                shoot(tag + "-level" + std::to_string(level) + "-categories.png");
                EXPECT_TRUE(inside(boxOf(t->getCategoryPanel()), screen()));
                EXPECT_FALSE(overlaps(boxOf(t->getCategoryPanel()), boxOf(t->getTitleBackground())));
                EXPECT_FALSE(overlaps(boxOf(t->getCategoryPanel()), boxOf(t->getStartLayer())));
                EXPECT_FALSE(overlaps(boxOf(t->getCategoryPanel()), boxOf(t->getSpWaterMark())));
                // Pictures at level 1; at level 10 one shot per kind.
                bool shotPicture = false, shotWord = false;
                // The exercise holds on the categories until it is tapped, so their layout is
                // measured before this and the items come after.
                tap({100, 500});
                // At most ten items are played, and the loop ends once both kinds have been shot:
                // a picture followed by a word ends it after two. Level 1 leaves after its second
                // item in any case.
                for (int item = 0; item < 10 && !(shotPicture && shotWord); ++item) {
                    // There are moments with no item shown, when the pointer is null, so each
                    // round waits before it reads the item.
                    ASSERT_TRUE(waitFor([&] { return t->getShownItem() != nullptr; }, 10));
                    director->advance(0.3);
                    const bool picture = t->getShownItem()->getKind() == exercises::CategorizedElement::Picture;
                    if (picture && !shotPicture) shoot(tag + "-level" + std::to_string(level) + "-picture.png");
                    if (!picture && !shotWord) shoot(tag + "-level" + std::to_string(level) + "-word.png");
                    (picture ? shotPicture : shotWord) = true;
                    EXPECT_TRUE(inside(boxOf(t->getYesButton()), screen()));
                    EXPECT_FALSE(overlaps(boxOf(t->getShownItem()->getShown()), boxOf(t->getYesButton())));
                    EXPECT_FALSE(overlaps(boxOf(t->getShownItem()->getShown()), boxOf(t->getTitleBackground())));
                    // A right answer first, a wrong one after.
                    const bool right = item == 0;
                    // The comparison turns the wanted outcome into a button. For an item that is
                    // not right, the first round gives false == true, so false, the correct
                    // judgement; a later round gives false == false, so true, the wrong one.
                    tap(t->getButtonWorldPosition(t->getShownItem()->isRight() == right));
                    director->advance(0.15);
                    // Items after the second are answered wrongly too, and without this limit they
                    // would write over the first "-wrong" shot.
                    if (item < 2) shoot(tag + "-level" + std::to_string(level) + (right ? "-right.png" : "-wrong.png"));
                    if (level == 1 && item == 1) break;
                }
                if (level == 1) {
                    t->menuPauseCallback(nullptr);
                    director->advance(0.8);
                    shoot(tag + "-pause.png");
                    t->menuResumeCallback(nullptr);
                    director->advance(0.8);
                }
            }
    });
}

TEST_F(ReadingScreensTest, FirstLetterChoice)
{
    inEachLanguageAndScreen("reading4", [&](const std::string& tag) {
            for (int level : {1, 10}) {
                auto* t = show<Reading4Test>(level);
                ASSERT_NE(t, nullptr);
                if (level == 1) {
                    director->advance(0.5);
                    shoot(tag + "-instructions.png");
                }
                // Buttons and picture are measured only once the exercise accepts a choice, with a
                // short wait for them to settle.
                ASSERT_TRUE(waitFor([&] { return t->isChoosing(); }));
                director->advance(0.3);
                shoot(tag + "-level" + std::to_string(level) + ".png");
                for (const auto& b : t->getButtons()) {
                    EXPECT_TRUE(inside(boxOf(b.get()), screen()));
                    EXPECT_FALSE(overlaps(boxOf(b.get()), boxOf(t->getPicture())));
                    EXPECT_FALSE(overlaps(boxOf(b.get()), boxOf(t->getRBottomButton())));
                    EXPECT_FALSE(overlaps(boxOf(b.get()), boxOf(t->getSpWaterMark())));
                }
                EXPECT_FALSE(overlaps(boxOf(t->getPicture()), boxOf(t->getTitleBackground())));
                // A right letter, then a wrong one on the next word.
                tap(t->dueAnswer()->at);
                director->advance(0.3);
                shoot(tag + "-level" + std::to_string(level) + "-right.png");
                // Measured while the feedback is still up, before the wait below moves on to the
                // next word.
                EXPECT_TRUE(inside(boxOf(t->getResultLabel()), screen()));
                ASSERT_TRUE(waitFor([&] { return t->isChoosing(); }));
                // Counts the correct letters that stand before the first wrong one, which is also
                // that button's index: correct, wrong, wrong gives 1, and a wrong letter in front
                // gives 0. It relies on the word offering at least one wrong letter.
                int wrong = 0;
                for (const auto& b : t->getButtons())
                    if (!static_cast<exercises::TouchableFirstLetter*>(
                             b->getChildByTag(exercises::TouchableFirstLetter::kTag))
                             ->getIsCorrect())
                        break;
                    else
                        ++wrong;
                tap(t->getButtonWorldPosition(wrong));
                director->advance(0.3);
                shoot(tag + "-level" + std::to_string(level) + "-wrong.png");
                if (level == 1) {
                    t->menuPauseCallback(nullptr);
                    director->advance(0.8);
                    shoot(tag + "-pause.png");
                    t->menuResumeCallback(nullptr);
                    director->advance(0.8);
                }
            }
    });
}

} // namespace
