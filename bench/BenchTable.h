#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// The one table ./bench.sh prints: a row per figure, grouped by what is
// measured, and the same rows as JSON.
class BenchTable {
public:
    struct Row {
        std::string section;
        std::string figure;
        double value;
        std::string unit;
        std::string detail;
    };

    void add(std::string section, std::string figure, double value, std::string unit, std::string detail = "");
    const std::vector<Row>& rows() const { return rows_; }

    // Rows grouped by section, the sections in the order they first came.
    void print(std::FILE* out) const;
    // {"build": ..., "rows": [{"section", "figure", "value", "unit", "detail"}, ...]}
    std::string json(const std::string& build) const;

private:
    std::vector<std::string> sections() const;
    const Row* firstOf(const std::string& section) const;

    std::vector<Row> rows_;
};

// printf into a string, for the rows' details.
std::string format(const char* fmt, auto... args)
{
    char text[512];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

} // namespace bench
