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
    static std::optional<double> number(const std::string& report, const char* name);
};

} // namespace app
