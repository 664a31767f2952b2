#pragma once

#include <cstdio>
#include <string>

namespace app {

// The program's lines for people, on stdout and stderr. They carry text from
// outside (file names, script lines, stored values), so each goes out with
// its control bytes escaped (engine::Log::printable): a script line holding
// an escape sequence cannot drive the terminal it is reported on.
class Console {
public:
    static void out(const std::string& line);
    static void err(const std::string& line);

    // printf-style, for lines built from numbers and texts.
    template <class... Args>
    static std::string format(const char* fmt, Args... args)
    {
        const int n = std::snprintf(nullptr, 0, fmt, args...);
        std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
        if (n > 0) std::snprintf(s.data(), s.size() + 1, fmt, args...);
        return s;
    }
};

} // namespace app
