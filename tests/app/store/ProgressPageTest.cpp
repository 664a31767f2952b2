/*
 * Renders lists of stored reports to a page held in memory and checks it by counting and finding
 * pieces of its markup. No database is opened: report() fills the rows by hand, and the second
 * argument of render() is just a string here. Level, result and date come from the row's fields,
 * while hits, fails and omissions are read from the JSON text in its report member, so a test that
 * needs those counts has to set that text itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/store/ProgressPage.h"

using app::ProgressPage;
using app::ResultStore;

namespace {

// Counts matches that do not overlap, going on after the end of each one. The part must not be
// empty, or the search would find the same place forever.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

ResultStore::StoredReport report(int user, int exercise, int level, int result, std::string date)
{
    ResultStore::StoredReport r;
    r.userId = user;
    r.exerciseId = exercise;
    r.exerciseLevel = level;
    r.result = result;
    r.storedAt = std::move(date);
    return r;
}

TEST(ProgressPageTest, OneChartPerUserAndExerciseWithAPointPerRun)
{
    // Five runs over three pairs of user and exercise (1 and 6, 1 and 1, 2 and 6) give the three
    // charts and five circles expected below.
    std::vector<ResultStore::StoredReport> reports = {
        report(1, 6, 1, 100, "2024-03-01T10:00:00Z"), report(1, 6, 2, 40, "2024-03-02T10:00:00Z"),
        report(1, 6, 2, 70, "2024-03-03T10:00:00Z"),  report(1, 1, 1, 0, "2024-03-01T11:00:00Z"),
        report(2, 6, 5, 90, "2024-03-04T10:00:00Z"),
    };
    ResultStore::StoredReport broken;  // a report that did not parse: not charted
    broken.report = "garbage";
    reports.push_back(broken);

    const std::string page = ProgressPage::render(reports, "/data/velkora.db");
    EXPECT_EQ(count(page, "<svg"), 3u);
    EXPECT_EQ(count(page, "<circle"), 5u);
    EXPECT_EQ(count(page, "<h2>User 1</h2>"), 1u);
    EXPECT_EQ(count(page, "<h2>User 2</h2>"), 1u);
    EXPECT_NE(page.find("Exercise 6: Atention1Test"), std::string::npos);
    EXPECT_NE(page.find("attention, 3 runs; last on 2024-03-03: result 70 at level 2"), std::string::npos);
    // The total counts every row, the five charted runs and the broken one alike.
    EXPECT_NE(page.find("6 stored results"), std::string::npos);
    // Self-contained: nothing fetched, nothing run.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<link"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("url("), std::string::npos);
}

// A run scoring 0 at level 1 keeps both marks in sight, on scales of their
// own; the last runs' hits, fails and omissions stand beside the chart.
TEST(ProgressPageTest, TheLevelHasItsOwnStripAndTheLastRunsTheirCounts)
{
    auto withCounts = [](int level, int result, int hits, int fails, int omissions, const char* date) {
        ResultStore::StoredReport r = report(1, 6, level, result, date);
        r.report = "{\"hits\":" + std::to_string(hits) + ",\"fails\":" + std::to_string(fails) +
                   ",\"omissionFails\":" + std::to_string(omissions) + "}";
        return r;
    };
    // Passed oldest first, so the newest-first order checked at the end has to come from the page.
    const std::string page = ProgressPage::render(
        {withCounts(1, 0, 0, 0, 100, "2024-03-01T10:00:00Z"), withCounts(2, 75, 75, 10, 25, "2024-03-02T10:00:00Z")},
        "db");
    // Reads a number from the first such tag: the 2 skips the equals sign and the opening quote,
    // and the value runs to the closing quote. Tag and attribute must be on the page, as the
    // positions found are used unchecked.
    auto attribute = [&](const std::string& tag, const char* name) {
        const size_t at = page.find(tag);
        const size_t from = page.find(std::string(name) + "=\"", at) + std::string(name).size() + 2;
        return std::stod(page.substr(from, page.find('"', from) - from));
    };
    // In SVG a circle's cy is its centre but a rect's y is its top edge, hence the shift before
    // the two are compared.
    const double circleY = attribute("<circle", "cy"), squareY = attribute("<rect", "y") + 5;
    EXPECT_GT(std::abs(circleY - squareY), 20) << "the first run's result and level marks lie apart";
    const size_t last = page.find("<caption>Last runs</caption>");
    ASSERT_NE(last, std::string::npos);
    // Cut down to this one table, so cells elsewhere on the page cannot match.
    const std::string lastTable = page.substr(last, page.find("</table>", last) - last);
    // The cells are run number, level, result, hits, fails and omissions.
    EXPECT_NE(lastTable.find("<td>2</td><td>2</td><td>75</td><td>75%</td><td>10%</td><td>25%</td>"),
              std::string::npos)
        << lastTable;
    EXPECT_LT(lastTable.find("<td>2</td><td>2</td>"), lastTable.find("<td>1</td><td>1</td>")) << "newest first";
}

// A stored report is outside text: counts that are no int read as missing,
// never as an undefined conversion.
TEST(ProgressPageTest, CountsThatAreNoIntegerShowAsMissing)
{
    // 1e300 and -1e300 lie outside the range of int and 12.5 is no whole number. Level 3 and
    // result 40 still show, as they come from the fields.
    ResultStore::StoredReport r = report(1, 6, 3, 40, "2024-03-01T10:00:00Z");
    r.report = R"({"hits":1e300,"fails":-1e300,"omissionFails":12.5})";
    const std::string page = ProgressPage::render({r}, "db");
    EXPECT_NE(page.find("<td>1</td><td>3</td><td>40</td><td>–</td><td>–</td><td>–</td>"), std::string::npos) << page;
}

TEST(ProgressPageTest, EveryTextOnThePageIsEscaped)
{
    // Goes in both as the run's date and as the second argument, so each way into the page is
    // tried with all five characters that HTML treats specially.
    const std::string hostile = "<script>alert('x')</script>&\"";
    const std::string page = ProgressPage::render({report(1, 6, 1, 50, hostile)}, hostile);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
}

TEST(ProgressPageTest, AnEmptyStoreSaysSo)
{
    // An empty list still makes a page, with a sentence where the charts would be.
    const std::string page = ProgressPage::render({}, "x.db");
    EXPECT_NE(page.find("No results yet."), std::string::npos);
    EXPECT_EQ(count(page, "<svg"), 0u);
}

} // namespace
