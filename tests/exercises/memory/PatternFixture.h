#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "exercises/memory/PatternTest.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace pattern_tests {

// A pattern exercise on the virtual clock, brought in by a session's
// cross-fade, with the product's texts, and drags injected as a finger
// would make them.
class PatternFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        haveAssets = director->getAssetFiles().isFileExist("Memory13_patterns.plist");
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
        loadTexts("en");
        director->runWithScene(engine::Scene::create());
        director->step(kFrame);
    }

    // The window's shape, before the design resolution is set again.
    void frame(float w, float h)
    {
        director->setFrameSize({w, h});
        director->setDesignResolutionSize({1920, 1080});
    }

    // Puts `text` in the asset folder in place of the shipped `file`.
    void replaceAsset(const std::string& file, const std::string& text)
    {
        std::filesystem::remove(assets / file);
        std::ofstream(assets / file) << text;
    }

    template <class T>
    T* launch(int level, int selfAdministered = 0)
    {
        host::ContextManager::setTestLevel(level);
        host::ContextManager::setSelfAdministratedTime(selfAdministered);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);
        while (director->isInTransition()) director->step(kFrame);
        return running<T>();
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

    // Lets a finished exercise hand over to the next scene.
    void moveOn() { director->advance(2.5); }

    bool haveAssets = false;
};

} // namespace pattern_tests
