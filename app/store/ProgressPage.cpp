/*
 * Writes stored exercise results as a single HTML page with inline style and SVG charts. run()
 * reads the arguments, fetches the reports from the database and writes what render() returns.
 * render() groups the reports by user and exercise into lists of Point, and each list becomes a
 * section with a chart, a short table of the last runs and a folded table of them all. These parts
 * number a run by its place in the list, so run 7 is the same run in each of them.
 */
#include "app/store/ProgressPage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "app/common/CommandLine.h"
#include "app/common/Console.h"
#include "app/common/ExerciseInfo.h"
#include "runner/OutputPath.h"
#include "app/store/ReportFields.h"

namespace app {
namespace {

// One run as the page shows it. The order of a vector of these is the left-to-right order of the
// chart.
struct Point {
    std::string date;
    int level;
    int result;
    // The report's percentages; empty when the report does not hold them.
    std::optional<int> hits, fails, omissions;
};

// Chart geometry, in SVG user units: the result on top, the level in a strip
// of its own underneath, so a result of 0 at level 1 leaves both lines in
// sight.
constexpr double kWidth = 760, kHeight = 350;
constexpr double kLeft = 56, kRight = 24, kTop = 26;
constexpr double kResultHeight = 180, kGap = 40, kLevelHeight = 64;
// Comes to 26 + 180 + 40 = 246, so the strip ends at 310. The 40 units left below it hold the run
// numbers at 332 and the dates at 346; a taller panel needs a larger kHeight.
constexpr double kLevelTop = kTop + kResultHeight + kGap;
constexpr const char* kResultColour = "#2196F3";  // the focus blue
constexpr const char* kLevelColour = "#A01127";   // the button red
constexpr size_t kLastRuns = 5;

std::string num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A missing value shows as a dash, which keeps it apart from a real 0%.
std::string percent(const std::optional<int>& v) { return v ? std::to_string(*v) + "%" : "–"; }

std::string line(double x1, double y1, double x2, double y2, const char* cls)
{
    return "<line x1=\"" + num(x1) + "\" x2=\"" + num(x2) + "\" y1=\"" + num(y1) + "\" y2=\"" + num(y2) +
           "\" class=\"" + cls + "\"/>\n";
}

// The text goes in as it is, so a caller with stored text must escape it first, as chart() does
// with the dates.
std::string label(double x, double y, const std::string& text, const char* cls, const char* anchor = "end")
{
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" class=\"" + cls + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>\n";
}

// Needs at least one point, since front() and back() are read without a test. render() meets this
// because a list there comes into being only when a point is added to it.
std::string chart(const std::vector<Point>& points)
{
    const double plotW = kWidth - kLeft - kRight;
    const size_t n = points.size();
    auto x = [&](size_t i) {
        // The plot is 760 - 56 - 24 = 680 wide. Three runs land at 56, 396 and 736; a single run
        // goes to the middle, 396, which also avoids dividing by n - 1 = 0.
        return kLeft + (n == 1 ? plotW / 2 : plotW * static_cast<double>(i) / static_cast<double>(n - 1));
    };
    // SVG y grows downwards, hence the 1 minus: 100 lies at 26, 75 at 71 and 0 at 206. Clamping
    // keeps an odd value inside the panel, while the tooltip still tells the stored number.
    auto yResult = [&](int r) { return kTop + kResultHeight * (1 - std::clamp(r, 0, 100) / 100.0); };
    // Ten levels have nine steps between them, so level 1 lies at 310, level 5 at about 281.6 and
    // level 10 at 246.
    auto yLevel = [&](int l) { return kLevelTop + kLevelHeight * (1 - (std::clamp(l, 1, 10) - 1) / 9.0); };

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
                    "\" role=\"img\" aria-label=\"result and level over the runs\">\n";
    // Each panel with its own scale.
    for (int r = 0; r <= 100; r += 25) {
        s += line(kLeft, yResult(r), kWidth - kRight, yResult(r), "grid");
        // The y of a text is its baseline, so 4 units down bring the number about level with its
        // grid line.
        s += label(kLeft - 8, yResult(r) + 4, std::to_string(r), "axis");
    }
    for (int l : {1, 5, 10}) {
        s += line(kLeft, yLevel(l), kWidth - kRight, yLevel(l), "grid");
        s += label(kLeft - 8, yLevel(l) + 4, std::to_string(l), "axis level");
    }
    s += label(kLeft, kTop - 10, "result (%)", "axis", "start");
    s += label(kLeft, kLevelTop - 12, "level played", "axis level", "start");
    // Runs along the bottom: numbered, the first and last dated.
    const double bottom = kLevelTop + kLevelHeight;
    for (size_t i = 0; i < n; ++i) {
        // Up to 12 runs are all numbered. Beyond that the step is n / 12 rounded up, and the last
        // run is numbered too: 30 runs give a step of 3, so 1, 4, 7 and so on to 28, then 30.
        if (n > 12 && i % ((n + 11) / 12) != 0 && i + 1 != n) continue;
        s += label(x(i), bottom + 22, std::to_string(i + 1), "axis", "middle");
    }
    // Only the first ten characters are shown, the day of a date written as YYYY-MM-DD; a shorter
    // text is used whole.
    s += label(kLeft, kHeight - 4, ProgressPage::escape(points.front().date.substr(0, 10)), "axis", "start");
    if (n > 1) s += label(kWidth - kRight, kHeight - 4, ProgressPage::escape(points.back().date.substr(0, 10)), "axis");
    s += label(kLeft + plotW / 2, kHeight - 4, "run", "axis", "middle");

    // The level played holds from one run to the next: a step line.
    std::string level, result;
    for (size_t i = 0; i < n; ++i) {
        // The extra point carries the old level across to the new x, and the next one makes the
        // vertical jump. Without it the line would slope, as if levels in between had been played.
        if (i > 0) level += num(x(i)) + "," + num(yLevel(points[i - 1].level)) + " ";
        level += num(x(i)) + "," + num(yLevel(points[i].level)) + " ";
        result += num(x(i)) + "," + num(yResult(points[i].result)) + " ";
    }
    s += "<polyline points=\"" + level + "\" fill=\"none\" stroke=\"" + kLevelColour + "\" stroke-width=\"2\"/>\n";
    s += "<polyline points=\"" + result + "\" fill=\"none\" stroke=\"" + kResultColour + "\" stroke-width=\"3\"/>\n";
    // SVG paints in document order, so the markers come after the lines to lie on top of them. The
    // title inside each shape is what a browser shows on hovering.
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points[i];
        std::string tip = "<title>run " + std::to_string(i + 1) + ", " + ProgressPage::escape(p.date) + ": result " +
                          std::to_string(p.result) + ", level " + std::to_string(p.level) + "</title>";
        s += "<rect x=\"" + num(x(i) - 5) + "\" y=\"" + num(yLevel(p.level) - 5) +
             "\" width=\"10\" height=\"10\" fill=\"" + kLevelColour + "\">" + tip + "</rect>\n";
        s += "<circle cx=\"" + num(x(i)) + "\" cy=\"" + num(yResult(p.result)) + "\" r=\"5\" fill=\"" +
             kResultColour + "\">" + tip + "</circle>\n";
    }
    s += "</svg>\n";
    return s;
}

// Gives the rows from the last point back to index `from`, numbered as in the chart.
std::string rows(const std::vector<Point>& points, size_t from)
{
    std::string s;
    // The test comes before the decrement, so the unsigned index stops properly even when `from`
    // is 0. With 7 points and `from` 2 it visits 6, 5, 4, 3 and 2.
    for (size_t i = points.size(); i-- > from;) {
        const Point& p = points[i];
        s += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + std::to_string(p.level) + "</td><td>" +
             std::to_string(p.result) + "</td><td>" + percent(p.hits) + "</td><td>" + percent(p.fails) +
             "</td><td>" + percent(p.omissions) + "</td></tr>\n";
    }
    return s;
}

constexpr const char* kHeaderRow =
    "<tr><th>run</th><th>level</th><th>result</th><th>hits</th><th>fails</th><th>omissions</th></tr>\n";

// The last runs beside the chart, newest first.
std::string lastRuns(const std::vector<Point>& points)
{
    // The comparison comes first because the unsigned subtraction would wrap around with fewer
    // than kLastRuns points. 8 runs start at index 3, which is run 4.
    const size_t from = points.size() > kLastRuns ? points.size() - kLastRuns : 0;
    return "<table class=\"last\"><caption>Last runs</caption>" + std::string(kHeaderRow) + rows(points, from) +
           "</table>\n";
}

// Lists the runs oldest first and with their full stored date, unlike the short table. The details
// element keeps them folded until the reader opens it.
std::string table(const std::vector<Point>& points)
{
    std::string s = "<details><summary>Every run</summary><table><tr><th>run</th><th>date (UTC)</th><th>level</th>"
                    "<th>result</th><th>hits</th><th>fails</th><th>omissions</th></tr>\n";
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        s += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + ProgressPage::escape(p.date) + "</td><td>" +
             std::to_string(p.level) + "</td><td>" + std::to_string(p.result) + "</td><td>" + percent(p.hits) +
             "</td><td>" + percent(p.fails) + "</td><td>" + percent(p.omissions) + "</td></tr>\n";
    }
    return s + "</table></details>\n";
}

// The class names here must match those written by chart(), lastRuns() and render(). The labels of
// the strip carry both "axis" and "level", so they take the font size of .axis and the red of
// .axis.level. With flex-wrap the short table moves below the chart on a narrow window.
constexpr const char* kStyle = R"css(
body { font-family: sans-serif; color: #3f3f3f; background: #f0f0f0; margin: 2em auto; max-width: 60em;
       padding: 0 1em; }
h1 { color: #a01127; }
section { background: #fff; border-radius: 8px; padding: 0.5em 1.2em 1em; margin: 1.2em 0; }
h3 { margin-bottom: 0.2em; }
.meta { color: #5f6475; margin-top: 0; }
.runs { display: flex; gap: 1.5em; align-items: flex-start; flex-wrap: wrap; }
.runs svg { flex: 3 1 30em; width: 100%; height: auto; }
.runs .last { flex: 1 1 14em; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.3em; }
.grid { stroke: #d6d9dc; stroke-width: 1; }
.axis { font-size: 16px; fill: #5f6475; }
.axis.level { fill: #a01127; }
.legend span { display: inline-block; margin-right: 1.5em; }
.key { display: inline-block; width: 2em; height: 0; vertical-align: middle; margin-right: 0.4em; }
table { border-collapse: collapse; margin-top: 0.5em; }
td, th { padding: 0.15em 0.8em; text-align: right; border-bottom: 1px solid #e4e4e4; }
)css";

} // namespace

// Works on one character at a time, so the ampersands it writes itself are not escaped again. The
// bytes of multibyte UTF-8 characters match no case and pass through unchanged.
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

// The nested maps put users and their exercises in ascending order of ID, while the runs of an
// exercise keep the order of `reports`. The caller's order therefore decides the run numbers and
// which run counts as the last.
std::string ProgressPage::render(const std::vector<ResultStore::StoredReport>& reports, const std::string& source)
{
    std::map<int, std::map<int, std::vector<Point>>> byUser;
    for (const auto& r : reports)
        if (r.exerciseId && r.exerciseLevel && r.result) {
            auto field = [&](const char* name) { return ReportFields::integer(r.report, name); };
            byUser[r.userId][*r.exerciseId].push_back(
                {r.storedAt, *r.exerciseLevel, *r.result, field("hits"), field("fails"), field("omissionFails")});
        }

    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Velkora: progress</title>\n<style>" +
                       std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>Progress</h1>\n";
    page += "<p class=\"meta\">" + std::to_string(reports.size()) + " stored result" +
            (reports.size() == 1 ? "" : "s") + " from " + escape(source) + ".</p>\n";
    page += std::string("<p class=\"legend\"><span><i class=\"key\" style=\"border-top:3px solid ") + kResultColour +
            "\"></i>result (0 to 100, upper chart)</span><span><i class=\"key\" style=\"border-top:2px solid " +
            kLevelColour + "\"></i>level played (1 to 10, lower strip)</span></p>\n";
    if (byUser.empty()) page += "<p>No results yet.</p>\n";
    for (const auto& [user, exercises] : byUser) {
        page += "<h2>User " + std::to_string(user) + "</h2>\n";
        for (const auto& [id, points] : exercises) {
            std::string title = "Exercise " + std::to_string(id);
            std::string meta;
            // An ID without an entry still gets its section, headed by the bare number and with no
            // area name.
            if (auto info = ExerciseInfo::of(id)) {
                if (info->className) title += ": " + std::string(info->className);
                meta = std::string(info->areaName) + ", ";
            }
            const Point& last = points.back();
            meta += std::to_string(points.size()) + " run" + (points.size() == 1 ? "" : "s") + "; last on " +
                    last.date.substr(0, 10) + ": result " + std::to_string(last.result) + " at level " +
                    std::to_string(last.level);
            // Title and meta are escaped here as a whole, so their pieces must go in unescaped or
            // they would be escaped twice.
            page += "<section>\n<h3>" + escape(title) + "</h3>\n<p class=\"meta\">" + escape(meta) + "</p>\n";
            page += "<div class=\"runs\">" + chart(points) + lastRuns(points) + "</div>\n" + table(points) +
                    "</section>\n";
        }
    }
    return page + "</body>\n</html>\n";
}

// Checks the arguments and the output path, then reads the database and only then opens the output
// file.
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
            // Stays empty when the option is absent, which readReports is told as such; no number
            // is set aside to mean no choice.
            if (auto v = cl.integer(INT_MIN, INT_MAX)) user = static_cast<int>(*v);
        } else if (opt == "--db") {
            if (auto v = cl.value()) dbPath = *v;
        } else {
            cl.setError("unknown option \"" + opt + "\" for progress");
        }
    }
    if (!cl.failed() && htmlPath.empty()) cl.setError("progress needs --html FILE");
    if (cl.failed()) {
        Console::err("velkora progress: " + cl.error());
        return ExitStatus::BadInput;
    }
    // Filled in before the path check, so that the check gets the database path that will really
    // be read.
    if (dbPath.empty()) dbPath = ResultStore::defaultPath();
    if (auto why = runner::OutputPath::refusal(htmlPath, dbPath)) {
        Console::err("velkora progress: will not write " + htmlPath + ": " + *why);
        return ExitStatus::BadInput;
    }

    // The read comes before the output file is opened, because opening truncates it: a failed read
    // leaves an earlier page as it was.
    auto read = ResultStore::readReports(dbPath, user, false);
    if (read.outcome == ResultStore::ReadReports::Outcome::Failed) {
        Console::err("velkora progress: " + read.error);
        return ExitStatus::DatabaseError;
    }
    const std::vector<ResultStore::StoredReport>& reports = read.reports;

    std::ofstream out(htmlPath, std::ios::binary);
    out << render(reports, dbPath);
    // Closing flushes the buffer and sets the stream's fail state if that goes wrong, so the test
    // below also notices a write that fails only at the end, such as on a full disk.
    out.close();
    if (!out) {
        Console::err("velkora progress: cannot write " + htmlPath);
        return ExitStatus::BadInput;
    }
    Console::out(Console::format("velkora: wrote %s (%zu results)", htmlPath.c_str(), reports.size()));
    return ExitStatus::Ended;
}

} // namespace app
