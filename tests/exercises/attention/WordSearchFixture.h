#pragma once

#include <algorithm>
#include <vector>

#include "SearchFixture.h"
#include "exercises/attention/Atention7Test.h"

namespace attention_tests {

using exercises::Atention7Test;
using exercises::SoupLetter;

class WordSearchFixture : public SearchFixture<Atention7Test> {
protected:
    // The word search drags in finer steps than the fixture's default.
    static constexpr int kDragMoves = 6;

    // The demonstration ends at the first touch, anywhere; the first board follows.
    Atention7Test* launchToBoard(int level)
    {
        Atention7Test* t = launch(level);
        if (!t) return nullptr;
        tap({100, 900});
        return t;
    }

    engine::Vec2 at(Atention7Test* t, int cell) const { return t->letterWorldPosition(t->getLetters().at(cell).get()); }
    engine::Vec2 cellStep(Atention7Test* t) const
    {
        const SoupLetter& l = *t->getLetters().front();
        return {l.getContentSize().width * l.getScaleX() + 5, l.getContentSize().height * l.getScaleY() + 5};
    }

    // A drag over the cells from `first` to `last` (one row or column), ending
    // a third of a cell past the last centre, as a finger would.
    void dragCells(Atention7Test* t, int first, int last)
    {
        const engine::Vec2 a = at(t, first), b = at(t, last);
        engine::Vec2 dir = b - a;
        if (first == last) dir = {1, 0};
        drag(a, b + dir * (0.33f * cellStep(t).x / dir.length()), kDragMoves);
    }

    // The step between neighbouring cells along the word's line.
    int lineStep(Atention7Test* t) const
    {
        const auto& c = t->getWordCells();
        if (c.size() < 2) return t->getRows();
        return std::abs(c[1] - c[0]);
    }
    bool horizontal(Atention7Test* t) const { return lineStep(t) == t->getRows(); }

    // Whether a cell index lies on the same row or column line as the word.
    bool sameLine(Atention7Test* t, int a, int b) const
    {
        const int rows = t->getRows();
        return horizontal(t) ? a % rows == b % rows : a / rows == b / rows;
    }

    int checkedCount(Atention7Test* t) const
    {
        int n = 0;
        for (auto& l : t->getLetters()) n += l->getChecked() ? 1 : 0;
        return n;
    }
};

} // namespace attention_tests
