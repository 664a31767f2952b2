#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"

namespace engine {
class Director;
}
namespace framework {
class GenericTest;
}
namespace app {
class ResultStore;
}

namespace bench {

class BenchHost;

// One free exercise under the desktop host (its texts, its speech lengths,
// a store in memory), headless on the virtual clock at a chosen frame rate,
// the way `velkora run --headless` plays it. Frames are stepped one by one
// so each can be timed.
class BenchSession {
public:
    BenchSession(const std::string& assets, int exerciseId, int level, long seed, double frameSeconds = 1.0 / 60);
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    bool isValid() const { return director_ != nullptr; }
    engine::Director& director() { return *director_; }
    double frameSeconds() const { return frame_; }
    // The running exercise, or null (the session scene, a cross-fade, the end).
    framework::GenericTest* test() const;

    // One frame of dt (the session's frame by default); its real cost in ms.
    double step(double dt = 0);
    // Steps until the exercise takes answers (its grid faded in, its board
    // up; a tutorial is ended with a touch on the way). False if that has not
    // happened within maxSeconds of virtual time.
    bool reachAnswering(double maxSeconds = 120);
    // The real cost of the frame in which the exercise was set up, atlases
    // and all (0 until then).
    double launchMs() const { return launchMs_; }

    const std::vector<std::string>& reports() const;

private:
    double frame_;
    double launchMs_ = 0;
    std::optional<app::TextCatalogue> texts_;
    app::SpeechSynth synth_;
    std::unique_ptr<app::ResultStore> store_;
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<BenchHost> host_;
};

} // namespace bench
