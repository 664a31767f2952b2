#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "exercises/memory/PatternTest.h"
#include "host/ContextManager.h"
#include "support/AreaFixture.h"

namespace pattern_tests {

// A pattern exercise on the virtual clock, brought in by a session's
// cross-fade, with the product's texts, and drags injected as a finger
// would make them.
class PatternFixture : public testing_support::AreaFixture {
protected:
    PatternFixture() : AreaFixture({.assetMarker = "Memory13_patterns.plist", .startOnEmptyScene = true}) {}

    void SetUp() override
    {
        AreaFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // The window's shape, before the design resolution is set again.
    void frame(float w, float h)
    {
        director->setFrameSize({w, h});
        director->setDesignResolutionSize({1920, 1080});
    }

    template <class T>
    T* launch(int level, int selfAdministered = 0)
    {
        host::ContextManager::setSelfAdministratedTime(selfAdministered);
        return AreaFixture::launch<T>(level);
    }

    // Until the pieces can be dragged (false when they never can).
    bool toPieces(exercises::PatternTest* t, double limit = 60)
    {
        return waitFor([&] { return t->isDraggingAllowed() || t->isFinished(); }, limit) && t->isDraggingAllowed();
    }

    engine::Vec2 at(const exercises::PatternTest* t, int piece) const
    {
        return t->convertToWorldSpace(t->getPieces()[static_cast<size_t>(piece)]->getPosition());
    }
    void dragPiece(exercises::PatternTest* t, int piece, engine::Vec2 to) { drag(at(t, piece), to); }
    // A pattern piece onto its place.
    void place(exercises::PatternTest* t, int piece) { dragPiece(t, piece, t->convertToWorldSpace(t->targetOf(piece))); }
    // The first pattern piece that is not the reference.
    static int movable(const exercises::PatternTest* t, int nth = 0)
    {
        for (int i = 0; i < t->getFigureCount(); ++i)
            if (i != t->getReferenceIndex() && nth-- == 0) return i;
        return -1;
    }
    // Every pattern piece to its place, by the answer hook.
    void solve(exercises::PatternTest* t)
    {
        for (int guard = 0; guard < 40 && !t->isFinished(); ++guard) {
            auto a = t->dueAnswer();
            if (!a) break;
            drag(a->at, a->to);
        }
    }
};

} // namespace pattern_tests
