/*
 * Runs a small exercise on the GenericTest framework and exposes counters and timestamps for tests
 * to check. init() builds the common interface, loads the configuration, then registers the
 * listeners and the one-second timer. Each iteration that starts adds its targets in
 * onNextIteration(), score() adds hits, and generateResults() turns the totals into omissions and
 * a mean reaction time.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "framework/GenericTest.h"
#include "host/StaticMethods.h"

// A minimal exercise: two targets per iteration, hits given by the test, a
// touch and a key listener of its own that count what reaches them.
class ProbeTest : public framework::GenericTest {
public:
    // Read by loadConfig() during init(), so set both before the exercise is created. Being
    // static, they keep their values from one test to the next.
    static inline int configuredIterations = 1;
    static inline float configuredTime = 0;
    // Holds the instances that currently exist, oldest first; the constructor adds and the
    // destructor removes, so a test can reach an exercise created elsewhere or see that it is
    // gone.
    static inline std::vector<ProbeTest*> live;

    int touches = 0;
    int keys = 0;
    int bottomRightPresses = 0;
    // Stays -1 until generateResults() runs.
    int iterationAtResults = -1;  // currentIteration as generateResults saw it
    std::vector<double> iterationTimes;

    ProbeTest() { live.push_back(this); }
    ~ProbeTest() override { std::erase(live, this); }

    bool init() override
    {
        initUICommons();
        setPauseText(host::StaticMethods::getString("Probe_Description"));
        testId = 9;
        functionId = 3;
        loadConfig();
        pLabelInstructions->setString(host::StaticMethods::getString("Probe_Instruction1"));
        auto touch = engine::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        auto key = engine::EventListenerKeyboard::create();
        key->onKeyPressed = [this](engine::KeyCode, engine::Event*) { ++keys; };
        auto& d = engine::Director::current()->getEventDispatcher();
        d.addEventListenerWithSceneGraphPriority(touch, this);
        d.addEventListenerWithSceneGraphPriority(key, this);
        schedule([this](float dt) { timer(dt); }, 1.0f, kTimerKey);
        runAudio("Probe_audio1");
        return true;
    }

    void loadConfig() override
    {
        // The base loads first, so the two static values override what it set.
        GenericTest::loadConfig();
        iterations = configuredIterations;
        avaibleTime = configuredTime;
    }

    void score(int h) { hits += h; }

    // The pause panel's parts, for tests of its layout.
    engine::MenuItemSprite* pauseExitButton() const { return exitButton.get(); }
    engine::MenuItemSprite* pauseResumeButton() const { return resumeButton.get(); }
    engine::Label* pauseText() const { return pauseTextLabel.get(); }

    void menuRightBottomCallback(engine::Node*) override
    {
        ++bottomRightPresses;
        nextIteration();
    }

    void generateResults() override
    {
        iterationAtResults = currentIteration;
        omissionFails = numberOfTargets - hits;
        result = calculateResult(0);
        // The guard avoids dividing by zero: 12 seconds with 4 hits gives 3, and with no hits the
        // whole 12.
        averageReactionTime = hits ? effectiveTime / static_cast<float>(hits) : effectiveTime;
    }

protected:
    void onNextIteration() override
    {
        // Once currentIteration reaches iterations, no targets or start time are added. With
        // iterations 2, the values 0 and 1 add two targets each, so 4 in all.
        if (currentIteration < iterations) {
            numberOfTargets += 2;
            iterationTimes.push_back(engine::Director::current()->getTotalTime());
            rBottomButton->setVisible(true);
        }
        GenericTest::onNextIteration();
    }
};
