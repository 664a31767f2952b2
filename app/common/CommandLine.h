#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runner/Arguments.h"

namespace app {

// The program's arguments: the walk every command shares, with the values
// that need the app's own facts (its languages, its exercise IDs).
class CommandLine : public runner::Arguments {
public:
    using Arguments::Arguments;

    // The value of --lang: a language the texts exist in, stored in `into`.
    void language(std::string& into);
    // A value of exercise IDs separated by commas ("6,7,30"), each one the
    // catalogue knows.
    std::optional<std::vector<int>> exerciseIds();
};

} // namespace app
