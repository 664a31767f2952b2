/*
 * Collects benchmark rows in arrival order and writes them as an aligned text table or as JSON.
 * Both outputs loop over the distinct sections and, within each, over all rows, so rows added far
 * apart still come out together. The text table rounds values for reading, while the JSON is
 * written from the unrounded number.
 */
#include "BenchTable.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

// Three significant figures at least, no exponent for what people read.
std::string shown(double v)
{
    // Decimals shrink as the value grows: 0.25 gives 0.2500, 2.5 gives 2.50, 16.667 gives 16.7 and
    // 1234.6 gives 1235. A nonzero value below 0.001 takes the last branch, where 0.00001234 gives
    // 1.23e-05.
    char text[32];
    const double a = std::fabs(v);
    if (a == 0 || (a >= 100 && a < 1e9))
        std::snprintf(text, sizeof text, "%.0f", v);
    else if (a >= 10)
        std::snprintf(text, sizeof text, "%.1f", v);
    else if (a >= 1)
        std::snprintf(text, sizeof text, "%.2f", v);
    else if (a >= 0.001)
        std::snprintf(text, sizeof text, "%.4f", v);
    else
        std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

void text(rapidjson::Writer<rapidjson::StringBuffer>& w, const std::string& s)
{
    w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
}

} // namespace

void BenchTable::add(std::string section, std::string figure, double value, std::string unit, std::string detail)
{
    rows_.push_back({std::move(section), std::move(figure), value, std::move(unit), std::move(detail)});
}

std::vector<std::string> BenchTable::sections() const
{
    std::vector<std::string> out;
    for (const Row& r : rows_)
        if (std::find(out.begin(), out.end(), r.section) == out.end()) out.push_back(r.section);
    return out;
}

// The pointer leads into rows_, so it holds only until the next add(). print() compares it by
// address, which tells even two identical rows apart.
const BenchTable::Row* BenchTable::firstOf(const std::string& section) const
{
    for (const Row& r : rows_)
        if (r.section == section) return &r;
    return nullptr;
}

void BenchTable::print(std::FILE* out) const
{
    // Each width starts at the length of its heading, so a column of short values still fits its
    // title.
    size_t section = 7, figure = 6, value = 5, unit = 4;
    for (const Row& r : rows_) {
        section = std::max(section, r.section.size());
        figure = std::max(figure, r.figure.size());
        value = std::max(value, shown(r.value).size());
        unit = std::max(unit, r.unit.size());
    }
    const int s = static_cast<int>(section), f = static_cast<int>(figure), v = static_cast<int>(value),
              u = static_cast<int>(unit);
    std::fprintf(out, "%-*s  %-*s  %*s  %-*s  %s\n", s, "section", f, "figure", v, "value", u, "unit", "detail");
    // The 8 covers four gaps of two spaces and the 6 the word "detail": at the smallest widths, 7
    // + 6 + 5 + 4 + 8 + 6 = 36 dashes.
    std::fprintf(out, "%s\n", std::string(section + figure + value + unit + 8 + 6, '-').c_str());
    for (const std::string& group : sections())
        for (const Row& r : rows_) {
            if (r.section != group) continue;
            // Each section's name once, at its first row.
            const std::string name = &r == firstOf(group) ? r.section : "";
            std::fprintf(out, "%-*s  %-*s  %*s  %-*s  %s\n", s, name.c_str(), f, r.figure.c_str(), v,
                         shown(r.value).c_str(), u, r.unit.c_str(), r.detail.c_str());
        }
}

std::string BenchTable::json(const std::string& build) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("build");
    text(w, build);
    w.Key("rows");
    w.StartArray();
    for (const std::string& group : sections())
        for (const Row& r : rows_) {
            if (r.section != group) continue;
            w.StartObject();
            w.Key("section");
            text(w, r.section);
            w.Key("figure");
            text(w, r.figure);
            w.Key("value");
            // JSON has no NaN or infinity, and the writer refuses them, which would leave the key
            // without a value; null fills the place.
            if (std::isfinite(r.value))
                w.Double(r.value);
            else
                w.Null();
            w.Key("unit");
            text(w, r.unit);
            w.Key("detail");
            text(w, r.detail);
            w.EndObject();
        }
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

} // namespace bench
