#pragma once

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ExecutiveFixture.h"
#include "engine/Scene.h"
#include "exercises/executive/ExecFuncs8Test.h"
#include "framework/SceneFlow.h"

namespace executive_tests {

// The new-photo exercise on the virtual clock, with every log line kept and
// helpers to reach its study and rounds and to read its table.
class NewPhotosFixture : public ExecutiveFixture {
protected:
    using Test = exercises::ExecFuncs8Test;
    using Photo = exercises::TouchablePhoto;

    NewPhotosFixture() : ExecutiveFixture({.assetMarker = "secuencias.plist", .keepLog = true}) {}

    // A face file of our own in place of the product's: `count` records
    // naming the first photos, or the text as it is.
    void writeFaces(int count)
    {
        std::string json = "{";
        for (int i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "photo%02d.png", i);
            json += std::string(i > 1 ? "," : "") + "\"" + name + "\":{\"nombre\":\"n" + std::to_string(i) + "\",\"edad\":30}";
        }
        writeAsset("facesData.json", json + "}");
    }
    void removeFaces() { std::filesystem::remove(assets / "facesData.json"); }

    static bool settled(const Test* t)
    {
        for (const auto& p : t->getTable())
            if (p->getNumberOfRunningActions() > 0) return false;
        return true;
    }

    // Through the instruction to the study table, dealt and face-up.
    Test* study(int level)
    {
        auto* t = show<Test>(level);
        if (!t) return nullptr;
        EXPECT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1 && t->getRBottomButton()->isVisible(); }, 30))
            << "no study table";
        return t;
    }

    // The current round to its end by the button, and the next round to
    // where it can be answered (or the exercise's end).
    void nextRoundByButton(Test* t)
    {
        const int round = t->getCurrentIteration();
        ASSERT_TRUE(waitFor([t] { return t->getRBottomButton()->isVisible(); }, 30)) << "no button in round " << round;
        tap(t->getRBottomButton()->getPosition());
        untilAnswerable(t, round + 1);
    }

    // Round `round` dealt, face-up and open to touches (or the end).
    void untilAnswerable(Test* t, int round)
    {
        ASSERT_TRUE(waitFor([t, round] {
            return t->isFinished() || (t->getCurrentIteration() == round && t->areTouchesOn() && settled(t));
        }, 30)) << "round " << round << " never opened";
    }

    static std::vector<Photo*> photos(const Test* t, bool correct)
    {
        std::vector<Photo*> out;
        for (const auto& p : t->getTable())
            if (p->getIsCorrect() == correct) out.push_back(p.get());
        return out;
    }
    static std::set<const Photo*> tableSet(const Test* t)
    {
        std::set<const Photo*> out;
        for (const auto& p : t->getTable()) out.insert(p.get());
        return out;
    }

    // Off to an empty scene: the next case starts afresh.
    void leave()
    {
        framework::SceneFlow::show(engine::Scene::create());
        director->step(kFrame);
    }

    void touch(Test* t, const Photo* p) { tap(t->screenPointOf(*p)); }

    // Every new photo of the round touched.
    void findAll(Test* t)
    {
        for (Photo* p : photos(t, true)) touch(t, p);
    }

    static int count(const std::string& events, const std::string& code)
    {
        int n = 0;
        for (size_t at = events.find("#" + code); at != std::string::npos; at = events.find("#" + code, at + 1))
            if (at + code.size() + 1 == events.size() || events[at + code.size() + 1] == '#') ++n;
        return n;
    }
};

} // namespace executive_tests
