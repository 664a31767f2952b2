/*
 * Finds a display in the environment or starts a virtual one, keeping its name and a readable
 * description. A failure leaves the name empty, which is what isValid() tests, and puts the reason
 * in the description.
 */
#include "BenchDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#include "ChildProcess.h"

namespace bench {

BenchDisplay::BenchDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value) {
            name_ = value;
            description_ = name_;
            return;
        }
    int answer[2];
    if (pipe(answer) != 0) {
        description_ = "no display, and no pipe to start Xvfb";
        return;
    }
    // Xvfb picks a free display and writes its number down the pipe once it listens.
    xvfb_ = std::make_unique<ChildProcess>(
        "Xvfb", std::vector<std::string>{"-displayfd", std::to_string(answer[1]), "-screen", "0", "1920x1080x24",
                                         "-nolisten", "tcp"},
        answer[1]);
    // With the parent's write end closed, read() reports end of file if Xvfb exits early, instead
    // of the loop waiting out its ten seconds.
    close(answer[1]);
    std::string number;
    pollfd ready{answer[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(answer[0], &c, 1) == 1 && c != '\n') number += c;
    close(answer[0]);
    if (number.empty()) {
        xvfb_.reset();
        description_ = "no display, and Xvfb did not start (is it installed?)";
        return;
    }
    name_ = ":" + number;
    description_ = name_ + " (Xvfb started by the bench)";
    setenv("DISPLAY", name_.c_str(), 1);
}

BenchDisplay::~BenchDisplay()
{
    // Only a display started here is undone; an inherited one keeps its variable.
    if (!xvfb_) return;
    unsetenv("DISPLAY");
    xvfb_.reset();
}

} // namespace bench
