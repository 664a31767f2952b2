#pragma once

namespace app {

// What the program's exit status tells a caller. Documented in --help and
// the README; scripts depend on these numbers.
enum class ExitStatus : int {
    Ended = 0,          // the session ended with a signal to the host, or "continue later"
    Failed = 1,         // the session ended but the run failed its own job (a screenshot or the trace
                        // not written, an asset that did not load)
    BadInput = 2,       // bad usage, planning file, exercise ID, input script, output path, missing assets
    TimeLimit = 3,      // --max-seconds reached before the session ended
    DatabaseError = 4,  // the database cannot be opened, read or written
    WindowClosed = 5,   // the window was closed before the session ended
};

inline int code(ExitStatus s) { return static_cast<int>(s); }

} // namespace app
