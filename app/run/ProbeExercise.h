#pragma once

#include <string>

#include "framework/GenericTest.h"

namespace app {

// A stand-in exercise for testing the program end to end before (or
// without) the real exercise classes: VELKORA_TEST_PROBE=1 makes every
// launcher line show it. It reports under the exercise ID being launched,
// speaks that class's first instruction, and runs one iteration of two
// targets: each touch outside the buttons is a hit, the bottom-right button
// gives up (the targets left are omissions), and 30 s end the iteration.
// Never installed on the normal road.
class ProbeExercise : public framework::GenericTest {
public:
    static constexpr int kTargets = 2;
    static constexpr float kIterationSeconds = 30;
    static constexpr const char* kEnvironmentSwitch = "VELKORA_TEST_PROBE";

    // Installs the probe on every launcher line when the switch is set to 1.
    static bool installIfRequested();

    bool init() override;
    void loadConfig() override;
    void menuRightBottomCallback(engine::Node* sender) override;
    void generateResults() override;

protected:
    void onNextIteration() override;

private:
    bool onTouch(engine::Touch* touch);

    std::string prefix_;
};

} // namespace app
