// Pictures of the long-term memory screens, for review by eye, in
// build/<preset>/screens/.
#include <gtest/gtest.h>

#include <string>

#include "LongTermFixture.h"

using namespace engine;
using namespace longterm_tests;

namespace {

// Shared steps that bring the card game to a board worth a picture. The assertions in the tests
// below guard that a state was reached before it is shot.
class LongTermScreensTest : public LongTermFixture {
protected:
    // A seed whose card game deals the deck wanted.
    MemoryLT1* boardWithDeck(int level, int deck)
    {
        // Seeds 1 to 39 are tried in turn, each set before a fresh launch so that the deal follows
        // from it. A launch that never reaches its board counts as a miss; null means that no seed
        // gave the deck, so callers must check.
        for (int seed = 1; seed < 40; ++seed) {
            director->getRand48().seed48(seed);
            MemoryLT1* t = cardsBoard(level);
            if (t && t->getDeckKind() == deck) return t;
        }
        return nullptr;
    }
    // A pair found, a remembered miss (the fails bar part full), and a wrong
    // pair left face up.
    void playSome(MemoryLT1* t)
    {
        // In a layout of 4, 7, 4, 7, 9, 9 this gives cards 0 and 1, a sure miss. The wait outlasts
        // the wrong-pair delay, so both are face down again before the pair of card 0, here 0 and
        // 2, is tapped.
        const auto [a, b] = twoOfDifferentPairs(t);
        tapCard(t, a);
        tapCard(t, b);
        director->advance(t->getLevel().wrongPairDelay + 0.4);
        const auto [p, q] = pairOf(t, t->getLayout()[a]);
        tapCard(t, p);
        tapCard(t, q);
        director->advance(0.5);
        tapCard(t, b);
        // The partner of b, card 3 in that layout, must be kept out, or the last two taps would
        // find a pair.
        const int third = pairOf(t, t->getLayout()[b]).first == b ? pairOf(t, t->getLayout()[b]).second
                                                                    : pairOf(t, t->getLayout()[b]).first;
        // The face-up test leaves out b and the pair already found. Without an early exit the loop
        // keeps the last card that qualifies, here card 5.
        int other = -1;
        for (int k = 0; k < static_cast<int>(t->getLayout().size()); ++k)
            if (k != third && !t->getCards()[k]->isFaceUp()) other = k;
        tapCard(t, other);
        director->advance(0.3);
    }
};

TEST_F(LongTermScreensTest, CardPairs)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (const char* lang : {"en", "es"}) {
        const std::string l = lang;
        loadTexts(lang);
        MemoryLT1* t = launch<MemoryLT1>(10);
        ASSERT_NE(t, nullptr);
        director->advance(4.2);
        shoot("memorylt1-demo-" + l + ".png");
        director->advance(4.2);
        shoot("memorylt1-demo-hit-" + l + ".png");

        t = boardWithDeck(10, exercises::kFlagsDeck);
        ASSERT_NE(t, nullptr);
        shoot("memorylt1-level10-start-" + l + ".png");
        playSome(t);
        shoot("memorylt1-level10-flags-" + l + ".png");
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shoot("memorylt1-pause-" + l + ".png");

        t = boardWithDeck(5, exercises::kPortraitsDeck);
        ASSERT_NE(t, nullptr);
        playSome(t);
        shoot("memorylt1-level5-characters-" + l + ".png");

        t = cardsBoard(1);
        ASSERT_NE(t, nullptr);
        playSome(t);
        shoot("memorylt1-level1-" + l + ".png");
    }
    // Comes after the language loop because nothing here undoes it; the texts are still the last
    // ones loaded, Spanish.
    wide();
    MemoryLT1* t = launch<MemoryLT1>(10);
    ASSERT_NE(t, nullptr);
    director->advance(4.2);
    shoot("memorylt1-demo-wide.png");
    t = boardWithDeck(10, exercises::kPortraitsDeck);
    ASSERT_NE(t, nullptr);
    playSome(t);
    shoot("memorylt1-level10-wide.png");
}

TEST_F(LongTermScreensTest, InstrumentSequence)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    for (const char* lang : {"en", "es"}) {
        const std::string l = lang;
        loadTexts(lang);
        MemoryLT2Test* t = launch<MemoryLT2Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shoot("memorylt2-instructions-" + l + ".png");
        // Bounded at 600 frames, after which the shot is taken even without a listening picture.
        for (int f = 0; f < 600 && !t->getListeningPicture(); ++f) director->step(kFrame);
        director->advance(1.2);
        shoot("memorylt2-level1-listening-" + l + ".png");
        ASSERT_NE(answering(t), nullptr);
        shoot("memorylt2-level1-answer-" + l + ".png");
        answer(t, t->getSequence()[0]);
        director->advance(0.3);
        shoot("memorylt2-level1-right-" + l + ".png");

        t = launch<MemoryLT2Test>(9);
        // Two faultless sequences bring the third trial to the length of 7 asserted below.
        for (int trial = 0; trial < 2; ++trial) {
            ASSERT_NE(answering(t), nullptr);
            answerAllRight(t);
        }
        for (int f = 0; f < 60 * 30 && t->getPlayedIndex() < 3; ++f) director->step(kFrame);
        shoot("memorylt2-level9-listening-" + l + ".png");
        ASSERT_NE(answering(t), nullptr);
        ASSERT_EQ(t->getCurrentLength(), 7);
        // One right and one wrong answer share the picture. wrongFor() steps to the next
        // instrument and wraps: with 5 in play, 4 gives 0.
        answer(t, t->getSequence()[0]);
        answer(t, wrongFor(t, 1));
        key(KeyCode::Left);
        director->advance(0.3);
        shoot("memorylt2-level9-answer-" + l + ".png");
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shoot("memorylt2-pause-" + l + ".png");
    }
    wide();
    MemoryLT2Test* t = launch<MemoryLT2Test>(10);
    for (int trial = 0; trial < 2; ++trial) {
        ASSERT_NE(answering(t), nullptr);
        answerAllRight(t);
    }
    ASSERT_NE(answering(t), nullptr);
    answer(t, t->getSequence()[0]);
    director->advance(0.5);
    shoot("memorylt2-level10-wide.png");
}

} // namespace
