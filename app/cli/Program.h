#pragma once

#include <string>
#include <vector>

namespace app {

// The `velkora` command line: run (the default), results, progress,
// exercises, help. Returns the exit status.
class Program {
public:
    static int main(const std::vector<std::string>& args);
    static const char* usage();
};

} // namespace app
