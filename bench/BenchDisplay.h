#pragma once

#include <memory>
#include <string>

namespace bench {

class ChildProcess;

// A display for the window figures: the one the bench was started on, or,
// when there is none, an Xvfb of 1920 x 1080 started here (DISPLAY points
// at it while this lives, and it is stopped with this).
class BenchDisplay {
public:
    BenchDisplay();
    ~BenchDisplay();
    BenchDisplay(const BenchDisplay&) = delete;
    BenchDisplay& operator=(const BenchDisplay&) = delete;

    bool isValid() const { return !name_.empty(); }
    // ":99", or ":3 (Xvfb started by the bench)"; why not, when invalid.
    const std::string& description() const { return description_; }

private:
    std::unique_ptr<ChildProcess> xvfb_;
    std::string name_;
    std::string description_;
};

} // namespace bench
