/*
 * Launches one exercise scene on a director that the helpers step by hand, and plays it through
 * queued touches. launch() comes first, because it sets the test pointer that the board helpers
 * read; endTutorial() and waitForBoard() then bring up a board that takes answers. From there
 * resultTargets() reads the expected digits out of the cells' tags, and drag() carries keypad
 * digits to them. Time passes only when a helper steps or advances the director, so each wait is
 * part of the scenario.
 */
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "exercises/calculation/Calculation1Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

// Drives the real exercise on the virtual clock with injected touches.
class Calculation1Fixture : public testing_support::ExerciseFixture {
protected:
    using Calculation1Test = exercises::Calculation1Test;
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        // The factory is set on the class, not on an object, so TearDown() has to clear it again.
        // GoogleTest runs TearDown() even when the line below skips the test.
        framework::SceneFlow::setSessionSceneFactory([] { return engine::Scene::create(); });
        if (!haveAssets()) GTEST_SKIP() << "no generated assets";
    }
    void TearDown() override
    {
        framework::SceneFlow::setSessionSceneFactory(nullptr);
        ExerciseFixture::TearDown();
    }

    Calculation1Test* launch(int level, long seed = 7)
    {
        host::ContextManager::setTestLevel(level);
        // Seeded before the scene is created, so that its draws start from a known state. A seed
        // from seedFor() fits only while the first board's operation is the first draw after this.
        director->getRand48().seed48(seed);
        auto scene = framework::GenericTest::createScene<Calculation1Test>();
        // A raw pointer that owns nothing; the next launch() replaces it, so pointers taken from
        // the earlier exercise should not be kept.
        test = dynamic_cast<Calculation1Test*>(scene->getChildren()[0].get());
        framework::SceneFlow::show(scene);
        director->step(kFrame);
        // Input is off while a cross-fade from the previous exercise runs.
        while (director->isInTransition()) director->step(kFrame);
        return test;
    }

    // The first seed whose first board is an operation the test needs.
    long seedFor(int level, const std::function<bool(const exercises::ColumnOperation&)>& wanted)
    {
        for (long seed = 1; seed < 100000; ++seed) {
            director->getRand48().seed48(seed);
            if (wanted(Calculation1Test::drawOperation(level))) return seed;
        }
        // This failure does not stop the test, so a seed must still be returned.
        ADD_FAILURE() << "no seed gives the operation wanted";
        return 1;
    }

    void endTutorial()
    {
        director->queueTap({100, 300});
        director->step(kFrame);
    }
    void waitForBoard()
    {
        // The guard allows 36000 frames, 600 virtual seconds, so a board that never comes ends in
        // a failure and not in an endless loop.
        for (int guard = 0; guard < 60 * 600 && !test->isPlayListenerEnabled(); ++guard) director->step(kFrame);
        // A failed ASSERT leaves only this helper; the caller runs on.
        ASSERT_TRUE(test->isPlayListenerEnabled()) << "no board came";
    }
    void startPlaying()
    {
        endTutorial();
        waitForBoard();
    }

    engine::Vec2 keyAt(int digit) const
    {
        for (auto& tile : test->getKeypadTiles())
            if (tile->getTag() == digit) return Calculation1Test::worldCentre(tile);
        ADD_FAILURE() << "no key " << digit;
        return {};
    }

    // Picks a digit from the keypad, drags it to a point and lets go; returns
    // once the delayed drop has been evaluated.
    void drag(int digit, engine::Vec2 to)
    {
        director->queueTouch(engine::TouchPhase::Began, keyAt(digit));
        director->step(kFrame);
        director->queueTouch(engine::TouchPhase::Moved, (keyAt(digit) + to) / 2);
        director->queueTouch(engine::TouchPhase::Moved, to);
        director->step(kFrame);
        director->queueTouch(engine::TouchPhase::Ended, to);
        director->advance(0.6);
    }

    struct Target {
        engine::Sprite* cell;
        int digit;
        engine::Vec2 at;
    };
    std::vector<Target> resultTargets() const
    {
        std::vector<Target> out;
        // The tag carries the answer: a cell that expects 7 is tagged kResultCellTag + 7.
        for (auto& c : test->getResultCells())
            out.push_back({c.get(), c->getTag() - Calculation1Test::kResultCellTag, Calculation1Test::worldCentre(c)});
        return out;
    }
    void answerBoard(int wrong = 0)
    {
        // The first `wrong` targets get the next digit up, with 9 wrapping to 0. For digits 5 and
        // 1, answerBoard(1) drops 6 and then 1. The targets are copied out before the first drag.
        for (const Target& t : resultTargets()) drag(wrong-- > 0 ? (t.digit + 1) % 10 : t.digit, t.at);
    }

    // Answers every board right until the exercise has finished.
    void playPerfectly()
    {
        startPlaying();
        for (int board = 0; board < 20 && !test->isFinished(); ++board) {
            answerBoard();
            director->advance(2.1);
            if (!test->isFinished()) waitForBoard();
        }
    }

    static std::string answerOf(engine::Node* cell)
    {
        auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(Calculation1Test::kAnswerLabelTag));
        return label ? label->getString() : "<none>";
    }

    bool haveAssets() const { return director->getAssetFiles().isFileExist("libraryAuxiliar.plist"); }

    Calculation1Test* test = nullptr;
};
