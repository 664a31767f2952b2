#include "app/store/ProgressPage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "app/common/CommandLine.h"
#include "app/common/ExerciseInfo.h"

namespace app {
namespace {

struct Point {
    std::string date;
    int level;
    int result;
};

// Chart geometry, in SVG user units.
constexpr double kWidth = 760, kHeight = 280;
constexpr double kLeft = 56, kRight = 56, kTop = 20, kBottom = 44;
constexpr const char* kResultColour = "#2196F3";  // the focus blue
constexpr const char* kLevelColour = "#A01127";   // the button red

std::string num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string chart(const std::vector<Point>& points)
{
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    const size_t n = points.size();
    auto x = [&](size_t i) {
        return kLeft + (n == 1 ? plotW / 2 : plotW * static_cast<double>(i) / static_cast<double>(n - 1));
    };
    auto yResult = [&](int r) { return kTop + plotH * (1 - std::clamp(r, 0, 100) / 100.0); };
    auto yLevel = [&](int l) { return kTop + plotH * (1 - (std::clamp(l, 1, 10) - 1) / 9.0); };

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
                    "\" role=\"img\" aria-label=\"result and level over the runs\">\n";
    // Grid and the two scales: result on the left, level on the right.
    for (int r = 0; r <= 100; r += 25) {
        double y = yResult(r);
        s += "<line x1=\"" + num(kLeft) + "\" x2=\"" + num(kWidth - kRight) + "\" y1=\"" + num(y) + "\" y2=\"" +
             num(y) + "\" class=\"grid\"/>\n";
        s += "<text x=\"" + num(kLeft - 8) + "\" y=\"" + num(y + 4) + "\" class=\"axis\" text-anchor=\"end\">" +
             std::to_string(r) + "</text>\n";
    }
    for (int l = 1; l <= 10; l += 3) {
        s += "<text x=\"" + num(kWidth - kRight + 8) + "\" y=\"" + num(yLevel(l) + 4) +
             "\" class=\"axis level\">" + std::to_string(l) + "</text>\n";
    }
    s += "<text x=\"14\" y=\"" + num(kTop + plotH / 2) + "\" class=\"axis\" transform=\"rotate(-90 14 " +
         num(kTop + plotH / 2) + ")\" text-anchor=\"middle\">result (%)</text>\n";
    s += "<text x=\"" + num(kWidth - 12) + "\" y=\"" + num(kTop + plotH / 2) +
         "\" class=\"axis level\" transform=\"rotate(90 " + num(kWidth - 12) + " " + num(kTop + plotH / 2) +
         ")\" text-anchor=\"middle\">level</text>\n";
    // Runs along the bottom: numbered, the first and last dated.
    for (size_t i = 0; i < n; ++i) {
        if (n > 12 && i % ((n + 11) / 12) != 0 && i + 1 != n) continue;
        s += "<text x=\"" + num(x(i)) + "\" y=\"" + num(kHeight - kBottom + 16) +
             "\" class=\"axis\" text-anchor=\"middle\">" + std::to_string(i + 1) + "</text>\n";
    }
    s += "<text x=\"" + num(kLeft) + "\" y=\"" + num(kHeight - 6) + "\" class=\"axis\">" +
         ProgressPage::escape(points.front().date.substr(0, 10)) + "</text>\n";
    if (n > 1)
        s += "<text x=\"" + num(kWidth - kRight) + "\" y=\"" + num(kHeight - 6) +
             "\" class=\"axis\" text-anchor=\"end\">" + ProgressPage::escape(points.back().date.substr(0, 10)) +
             "</text>\n";
    s += "<text x=\"" + num(kLeft + plotW / 2) + "\" y=\"" + num(kHeight - 6) +
         "\" class=\"axis\" text-anchor=\"middle\">run</text>\n";

    // The level played holds from one run to the next: a step line.
    std::string level, result;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) level += num(x(i)) + "," + num(yLevel(points[i - 1].level)) + " ";
        level += num(x(i)) + "," + num(yLevel(points[i].level)) + " ";
        result += num(x(i)) + "," + num(yResult(points[i].result)) + " ";
    }
    s += "<polyline points=\"" + level + "\" fill=\"none\" stroke=\"" + kLevelColour +
         "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>\n";
    s += "<polyline points=\"" + result + "\" fill=\"none\" stroke=\"" + kResultColour + "\" stroke-width=\"3\"/>\n";
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points[i];
        std::string tip = "<title>run " + std::to_string(i + 1) + ", " + ProgressPage::escape(p.date) + ": result " +
                          std::to_string(p.result) + ", level " + std::to_string(p.level) + "</title>";
        s += "<rect x=\"" + num(x(i) - 4) + "\" y=\"" + num(yLevel(p.level) - 4) +
             "\" width=\"8\" height=\"8\" fill=\"" + kLevelColour + "\">" + tip + "</rect>\n";
        s += "<circle cx=\"" + num(x(i)) + "\" cy=\"" + num(yResult(p.result)) + "\" r=\"5\" fill=\"" +
             kResultColour + "\">" + tip + "</circle>\n";
    }
    s += "</svg>\n";
    return s;
}

std::string table(const std::vector<Point>& points)
{
    std::string s = "<details><summary>The runs</summary><table><tr><th>run</th><th>date (UTC)</th><th>level</th>"
                    "<th>result</th></tr>\n";
    for (size_t i = 0; i < points.size(); ++i)
        s += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + ProgressPage::escape(points[i].date) + "</td><td>" +
             std::to_string(points[i].level) + "</td><td>" + std::to_string(points[i].result) + "</td></tr>\n";
    return s + "</table></details>\n";
}

constexpr const char* kStyle = R"css(
body { font-family: sans-serif; color: #3f3f3f; background: #f0f0f0; margin: 2em auto; max-width: 60em;
       padding: 0 1em; }
h1 { color: #a01127; }
section { background: #fff; border-radius: 8px; padding: 0.5em 1.2em 1em; margin: 1.2em 0; }
h3 { margin-bottom: 0.2em; }
.meta { color: #5f6475; margin-top: 0; }
svg { width: 100%; height: auto; }
.grid { stroke: #d6d9dc; stroke-width: 1; }
.axis { font-size: 12px; fill: #5f6475; }
.axis.level { fill: #a01127; }
.legend span { display: inline-block; margin-right: 1.5em; }
.key { display: inline-block; width: 2em; height: 0; vertical-align: middle; margin-right: 0.4em; }
table { border-collapse: collapse; margin-top: 0.5em; }
td, th { padding: 0.15em 0.8em; text-align: right; border-bottom: 1px solid #e4e4e4; }
)css";

} // namespace

std::string ProgressPage::escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ProgressPage::render(const std::vector<ResultStore::StoredReport>& reports, const std::string& source)
{
    std::map<int, std::map<int, std::vector<Point>>> byUser;
    for (const auto& r : reports)
        if (r.exerciseId && r.exerciseLevel && r.result)
            byUser[r.userId][*r.exerciseId].push_back({r.storedAt, *r.exerciseLevel, *r.result});

    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Velkora: progress</title>\n<style>" +
                       std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>Progress</h1>\n";
    page += "<p class=\"meta\">" + std::to_string(reports.size()) + " stored result" +
            (reports.size() == 1 ? "" : "s") + " from " + escape(source) + ".</p>\n";
    page += std::string("<p class=\"legend\"><span><i class=\"key\" style=\"border-top:3px solid ") + kResultColour +
            "\"></i>result (0 to 100, left scale)</span><span><i class=\"key\" style=\"border-top:2px dashed " +
            kLevelColour + "\"></i>level played (1 to 10, right scale)</span></p>\n";
    if (byUser.empty()) page += "<p>No results yet.</p>\n";
    for (const auto& [user, exercises] : byUser) {
        page += "<h2>User " + std::to_string(user) + "</h2>\n";
        for (const auto& [id, points] : exercises) {
            std::string title = "Exercise " + std::to_string(id);
            std::string meta;
            if (auto info = ExerciseInfo::of(id)) {
                if (info->className) title += ": " + std::string(info->className);
                meta = std::string(info->areaName) + ", ";
            }
            const Point& last = points.back();
            meta += std::to_string(points.size()) + " run" + (points.size() == 1 ? "" : "s") + "; last on " +
                    last.date.substr(0, 10) + ": result " + std::to_string(last.result) + " at level " +
                    std::to_string(last.level);
            page += "<section>\n<h3>" + escape(title) + "</h3>\n<p class=\"meta\">" + escape(meta) + "</p>\n";
            page += chart(points) + table(points) + "</section>\n";
        }
    }
    return page + "</body>\n</html>\n";
}

ExitStatus ProgressPage::run(const std::vector<std::string>& args)
{
    std::string htmlPath, dbPath;
    std::optional<int> user;
    CommandLine cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (opt == "--html") {
            if (auto v = cl.value()) htmlPath = *v;
        } else if (opt == "--user") {
            if (auto v = cl.integer(INT_MIN, INT_MAX)) user = static_cast<int>(*v);
        } else if (opt == "--db") {
            if (auto v = cl.value()) dbPath = *v;
        } else {
            cl.setError("unknown option \"" + opt + "\" for progress");
        }
    }
    if (!cl.failed() && htmlPath.empty()) cl.setError("progress needs --html FILE");
    if (cl.failed()) {
        std::fprintf(stderr, "velkora progress: %s\n", cl.error().c_str());
        return ExitStatus::BadInput;
    }
    if (dbPath.empty()) dbPath = ResultStore::defaultPath();

    auto read = ResultStore::readReports(dbPath, user, false);
    if (read.outcome == ResultStore::ReadReports::Outcome::Failed) {
        std::fprintf(stderr, "velkora progress: %s\n", read.error.c_str());
        return ExitStatus::DatabaseError;
    }
    const std::vector<ResultStore::StoredReport>& reports = read.reports;

    std::ofstream out(htmlPath, std::ios::binary);
    out << render(reports, dbPath);
    out.close();
    if (!out) {
        std::fprintf(stderr, "velkora progress: cannot write %s\n", htmlPath.c_str());
        return ExitStatus::BadInput;
    }
    std::printf("velkora: wrote %s (%zu results)\n", htmlPath.c_str(), reports.size());
    return ExitStatus::Ended;
}

} // namespace app
