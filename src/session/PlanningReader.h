#pragma once

#include <string>

namespace session {

// Reads the host's planning (a JSON object text) into the session context.
// Wrong types and missing keys read as 0 / false; a text that does not parse
// reads as an empty object. At most 255 planned exercises are kept; a level
// missing for a planned exercise reads as -1 (the host's automatic level);
// "executedTests" is held to 0..the exercises kept.
class PlanningReader {
public:
    static void read(const std::string& json);

    // True when the last planning read was a free exercise whose ID is
    // outside the catalogue: there is nothing to launch.
    static bool freeExerciseUnknown();
};

} // namespace session
