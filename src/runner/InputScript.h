#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"

namespace runner {

// A scripted run's input: one event a line, "T verb args", T in seconds from
// the start of the run, points in design coordinates.
//   T tap X Y | T down X Y | T move X Y | T up X Y | T key CODE
// "#" starts a comment; blank lines are skipped. Events are kept in time
// order, lines with the same time in the order written.
class InputScript {
public:
    enum class Kind { Tap, Down, Move, Up, Key };

    struct Event {
        double time;
        Kind kind;
        engine::Vec2 point;
        int key = 0;
        int line = 0;
    };

    // Empty, with `error` naming the line, when a line is malformed.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

} // namespace runner
