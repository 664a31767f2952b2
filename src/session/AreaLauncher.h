#pragma once

#include <functional>
#include <memory>
#include <span>

#include "session/LaunchCase.h"

namespace session {

// Turns the number within an area into an exercise scene and shows it with
// the 1 s cross-fade. Each area's launcher is this class with its own table.
class AreaLauncher {
public:
    virtual ~AreaLauncher() = default;

    // The launcher of an area code; 3 and every code outside 1..10 give the
    // attention launcher.
    static std::unique_ptr<AreaLauncher> forArea(int area);

    // The line for a number: its own, the default, or null when the launcher
    // shows nothing for it.
    const LaunchCase* caseFor(int number) const;

    // Shows the class for the context's selectedTest. False when there is no
    // class for the number or the class is not built yet: nothing changes.
    bool launchTest() const;

    // Tests launch a stand-in exercise for every line that names a class.
    using Override = std::function<engine::Ref<engine::Scene>(const LaunchCase&)>;
    static void setFactoryOverride(Override override);

protected:
    AreaLauncher(std::span<const LaunchCase> cases, const LaunchCase* fallback) : cases_(cases), fallback_(fallback) {}

private:
    std::span<const LaunchCase> cases_;
    const LaunchCase* fallback_;
};

} // namespace session
