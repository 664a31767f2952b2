#pragma once

#include <utility>
#include <vector>

#include "exercises/longterm/MemoryLT1.h"
#include "exercises/longterm/MemoryLT2Test.h"
#include "support/AreaFixture.h"

namespace longterm_tests {

using exercises::Card;
using exercises::MemoryLT1;
using exercises::MemoryLT2Test;
using testing_support::parse;

// The long-term memory exercises on the virtual clock.
class LongTermFixture : public testing_support::AreaFixture {
protected:
    LongTermFixture() : AreaFixture({.assetMarker = "libraryMusical.plist"}) {}

    // The card game at its board: the demonstration ended by a touch, the
    // instruction over and the board faded in.
    MemoryLT1* cardsBoard(int level)
    {
        MemoryLT1* t = launch<MemoryLT1>(level);
        if (!t) return nullptr;
        tap({100, 900});
        director->advance(1.8);
        return t->isBoardShown() ? t : nullptr;
    }

    // Card indices of one pair id.
    static std::pair<int, int> pairOf(const MemoryLT1* t, int id)
    {
        int a = -1, b = -1;
        const auto& layout = t->getLayout();
        for (int k = 0; k < static_cast<int>(layout.size()); ++k)
            if (layout[k] == id) (a < 0 ? a : b) = k;
        return {a, b};
    }
    // Two cards of different pairs, each the first card of its pair.
    static std::pair<int, int> twoOfDifferentPairs(const MemoryLT1* t)
    {
        const auto& layout = t->getLayout();
        for (int k = 1; k < static_cast<int>(layout.size()); ++k)
            if (layout[k] != layout[0]) return {0, k};
        return {-1, -1};
    }
    void tapCard(MemoryLT1* t, int k) { tap(t->getCardWorldPosition(k)); }
    // Every pair in turn, each the moment the last one is in.
    void findAllPairs(MemoryLT1* t)
    {
        for (int id : std::vector<int>(t->getLayout().begin(), t->getLayout().end())) {
            auto [a, b] = pairOf(t, id);
            if (t->getCards()[a]->isFaceUp()) continue;
            tapCard(t, a);
            tapCard(t, b);
        }
    }

    // The instrument game with the grid open for answers.
    MemoryLT2Test* answering(MemoryLT2Test* t, double limit = 120)
    {
        for (double waited = 0; t && !t->isAnswering() && waited < limit && !t->isFinished(); waited += kFrame)
            director->step(kFrame);
        return t && t->isAnswering() ? t : nullptr;
    }
    void answer(MemoryLT2Test* t, int instrument) { tap(t->getItemWorldPosition(instrument)); }
    void answerAllRight(MemoryLT2Test* t)
    {
        const std::vector<int> sequence = t->getSequence();
        for (int s : sequence) answer(t, s);
    }
    // A wrong instrument for a position.
    static int wrongFor(const MemoryLT2Test* t, int position)
    {
        return (t->getSequence()[position] + 1) % t->getLevel().inPlay;
    }
};

} // namespace longterm_tests
