#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// Reading a stored result report back: its members in the order the core
// writes them, as text for listings.
class ReportFields {
public:
    static const std::vector<const char*>& names();

    // The member values as text, in names() order; a member that is missing
    // (or a report that does not parse) gives an empty text.
    static std::vector<std::string> values(const std::string& report);
    // A member that is a JSON integer (a count, a score, a flag); nothing
    // for any other value, so a stored 1e300 never meets a conversion.
    static std::optional<int> integer(const std::string& report, const char* name);
};

} // namespace app
