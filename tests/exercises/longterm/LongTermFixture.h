#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Scene.h"
#include "exercises/longterm/MemoryLT1.h"
#include "exercises/longterm/MemoryLT2Test.h"
#include "framework/GenericTest.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "support/ExerciseFixture.h"

namespace longterm_tests {

using exercises::Card;
using exercises::MemoryLT1;
using exercises::MemoryLT2Test;

// The long-term memory exercises on the virtual clock, in a planned session
// with exercises to come (a finish hands over to an empty scene), with the
// product's English texts.
class LongTermFixture : public testing_support::ExerciseFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        ExerciseFixture::SetUp();
        continueAfterEachExercise();
        loadTexts("en");
        haveAssets = director->getAssetFiles().isFileExist("libraryMusical.plist");
    }

    template <class T>
    T* running() const
    {
        engine::Scene* s = director->getRunningScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren()[0].get()) : nullptr;
    }

    template <class T>
    T* launch(int level)
    {
        host::ContextManager::setTestLevel(level);
        framework::SceneFlow::show(framework::GenericTest::createScene<T>());
        director->step(kFrame);
        for (int frames = 0; frames < 120 && director->isInTransition(); ++frames) director->step(kFrame);
        return running<T>();
    }

    void tap(engine::Vec2 at)
    {
        director->queueTap(at);
        director->step(kFrame);
    }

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

    void press(engine::KeyCode key)
    {
        ExerciseFixture::press(key);
        director->advance(0.15);  // past the key lock-out
    }

    static rapidjson::Document parse(const std::string& json)
    {
        rapidjson::Document d;
        d.Parse(json.c_str());
        return d;
    }

    bool haveAssets = false;
};

} // namespace longterm_tests
