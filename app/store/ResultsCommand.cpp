/*
 * Runs the results command: reads the options, fetches the stored reports newest first and prints
 * them as a table, as CSV or as the stored JSON. The options are read to the end before the
 * database is touched, and bad input, a failed read and success each have their own exit status.
 * Both the table and the CSV get report values from ReportFields, which gives them by position in
 * its list of names.
 */
#include "app/store/ResultsCommand.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "app/common/CommandLine.h"
#include "app/common/Console.h"
#include "app/common/ExerciseInfo.h"
#include "app/store/ReportFields.h"
#include "app/store/ResultStore.h"

namespace app {
namespace {

enum class Format { Table, Csv, Json };

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a,"b" becomes "a,""b""". Other values pass unchanged.
std::string csvField(const std::string& v)
{
    if (v.find_first_of(",\"\n\r") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void printCsv(const std::vector<ResultStore::StoredReport>& reports)
{
    // The first four columns come from the database row and the rest from the report text, in
    // names() order for both header and rows. A report that does not parse still gives a full row,
    // with empty cells.
    std::string header = "storedAt,userId,planningId,runId";
    for (const char* n : ReportFields::names()) header += std::string(",") + n;
    std::printf("%s\n", header.c_str());
    for (const auto& r : reports) {
        std::string row = csvField(r.storedAt) + "," + std::to_string(r.userId) + "," + std::to_string(r.planningId) +
                          "," + std::to_string(r.runId);
        for (const std::string& v : ReportFields::values(r.report)) row += "," + csvField(v);
        std::printf("%s\n", row.c_str());
    }
}

void printTable(const std::vector<ResultStore::StoredReport>& reports)
{
    const auto& names = ReportFields::names();
    auto index = [&](const char* name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (std::string(names[i]) == name) return i;
        return size_t{0};
    };
    // Looked up by name once, before the loop, so the table follows a change in the order of
    // names().
    const size_t level = index("exerciseLevel"), result = index("result"), hits = index("hits"),
                 fails = index("fails"), omissions = index("omissionFails"), time = index("effectiveTime");
    std::printf("%-20s %5s %8s  %-26s %5s %6s %5s %5s %9s %8s\n", "stored (UTC)", "user", "planning", "exercise",
                "level", "result", "hits", "fails", "omissions", "time (s)");
    for (const auto& r : reports) {
        auto v = ReportFields::values(r.report);
        std::string exercise = "?";
        // The database column is NULL when the report had no integer exercise ID; the cell then
        // stays a question mark.
        if (r.exerciseId) {
            exercise = std::to_string(*r.exerciseId);
            if (auto info = ExerciseInfo::of(*r.exerciseId); info && info->className)
                exercise += std::string(" ") + info->className;
        }
        // A stored report is outside text: a listing for people shows it escaped.
        Console::out(Console::format("%-20s %5d %8d  %-26s %5s %6s %4s%% %4s%% %8s%% %8s", r.storedAt.c_str(), r.userId,
                                     r.planningId, exercise.c_str(), v[level].c_str(), v[result].c_str(),
                                     v[hits].c_str(), v[fails].c_str(), v[omissions].c_str(), v[time].c_str()));
    }
    if (reports.empty()) std::printf("(no results stored)\n");
}

} // namespace

ExitStatus ResultsCommand::run(const std::vector<std::string>& args)
{
    Format format = Format::Table;
    std::optional<int> user;
    std::string path;
    CommandLine cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (opt == "--csv" || opt == "--json") {
            Format f = opt == "--csv" ? Format::Csv : Format::Json;
            // Repeating the same option is accepted; only mixing the two is refused.
            if (format != Format::Table && format != f) cl.setError("--csv and --json do not go together");
            format = f;
        } else if (opt == "--user") {
            if (auto v = cl.integer(INT_MIN, INT_MAX)) user = static_cast<int>(*v);
        } else if (opt == "--db") {
            if (auto v = cl.value()) path = *v;
        } else {
            cl.setError("unknown option \"" + opt + "\" for results");
        }
    }
    if (cl.failed()) {
        Console::err("velkora results: " + cl.error());
        return ExitStatus::BadInput;
    }
    if (path.empty()) path = ResultStore::defaultPath();

    auto read = ResultStore::readReports(path, user, true);
    if (read.outcome == ResultStore::ReadReports::Outcome::Failed) {
        Console::err("velkora results: " + read.error);
        return ExitStatus::DatabaseError;
    }
    // A missing database is not an error: the message is followed by an empty listing (for CSV the
    // header alone) and the normal exit status.
    if (read.outcome == ResultStore::ReadReports::Outcome::NoDatabase)
        Console::err("velkora results: no database at " + path + " yet");
    const std::vector<ResultStore::StoredReport>& reports = read.reports;

    switch (format) {
    case Format::Json:
        for (const auto& r : reports) std::printf("%s\n", r.report.c_str());
        break;
    case Format::Csv: printCsv(reports); break;
    case Format::Table: printTable(reports); break;
    }
    return ExitStatus::Ended;
}

} // namespace app
