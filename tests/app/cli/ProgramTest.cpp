// The velkora program as its users run it: the real binary, headless, on
// the virtual clock, each test with a database of its own. Exercises are the
// probe stand-in (VELKORA_TEST_PROBE=1) unless a test says otherwise: one
// iteration, a touch outside the buttons is a hit, the bottom-right button
// gives up.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/common/ExerciseInfo.h"
#include "app/store/ResultStore.h"
#include "support/AssetCopy.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

using app::ResultStore;
using app_testing::ProgramResult;
using app_testing::ProgramRun;

namespace {

// The bottom-right button of the exercise screen, in design units.
constexpr const char* kButton = "1790 48";

// Gives up every exercise the moment its iteration runs: a tap on the button
// every 5 s (it does nothing while the button is hidden).
std::string giveUpEvery5s(int until)
{
    // Taps fall at 5, 10, 15 and so on, up to and including the last multiple of 5 within the
    // limit: 150 gives 30 taps. The script opens with a # line, which the program has to pass
    // over.
    std::string s = "# give up whatever runs\n";
    for (int t = 5; t <= until; t += 5) s += std::to_string(t) + " tap " + kButton + "\n";
    return s;
}

// Each test gets a new folder with its own database. velkora() runs the program with the arguments
// as given, run() puts a headless run on that database in front of them, and stored() and
// signals() read back what the program left there.
class ProgramTest : public ::testing::Test {
protected:
    std::vector<std::string> environment(bool probe) const
    {
        // The empty LC_ALL and LC_MESSAGES leave the language to LANG, so the machine's own locale
        // does not decide it. Without the probe variable the program runs the real exercise
        // classes.
        std::vector<std::string> env = {"LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", "DISPLAY=", "WAYLAND_DISPLAY="};
        if (probe) env.push_back("VELKORA_TEST_PROBE=1");
        return env;
    }

    // A headless run into this test's database.
    std::vector<std::string> runArgs(std::vector<std::string> args) const
    {
        // The test's own arguments come last. A case that gives a second --db counts on the later
        // one being used.
        std::vector<std::string> all = {"run", "--headless", "--db", db, "--lang", "en"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    ProgramResult velkora(const std::vector<std::string>& args, bool probe = true) const
    {
        // Blocks until the program has exited, so the database and the output files can be read as
        // soon as this returns.
        return ProgramRun(args, environment(probe)).wait();
    }

    ProgramResult run(std::vector<std::string> args, bool probe = true) const
    {
        return velkora(runArgs(std::move(args)), probe);
    }

    // Lists the reports oldest first, so the index follows the order of the exercises. A database
    // that cannot be opened gives an empty list: the kill test can poll before the file exists,
    // but an empty result alone does not show that there is a database.
    std::vector<ResultStore::StoredReport> stored(const std::string& path) const
    {
        std::string error;
        auto store = ResultStore::openForReading(path, error);
        if (!store) return {};
        return store->reports(std::nullopt, false).value_or(std::vector<ResultStore::StoredReport>{});
    }
    std::vector<ResultStore::StoredReport> stored() const { return stored(db); }

    // The signals in stored order. As with stored(), a database that cannot be opened gives an
    // empty list.
    std::vector<std::string> signals() const
    {
        std::string error;
        auto store = ResultStore::openForReading(db, error);
        std::vector<std::string> out;
        if (store)
            for (auto& s : store->signals().value_or(std::vector<ResultStore::StoredSignal>{})) out.push_back(s.signal);
        return out;
    }

    // Has to stay above db, whose initialiser uses it: members are initialised in the order they
    // are declared.
    app_testing::TempFolder folder;
    std::string db = folder / "velkora.db";
};

// A text that does not parse leaves a document that is not an object, so callers check IsObject()
// before they look at members.
rapidjson::Document parsed(const std::string& json)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    return doc;
}

// A newline at the end of the text adds no empty last entry, so the size is the number of lines
// printed.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The report's 22 members, in order, with their JSON types.
void expectReportShape(const std::string& report)
{
    struct Member {
        const char* name;
        bool integer;  // else a number (times) or, for the two lists, a string
    };
    const Member members[] = {
        {"exerciseID", true},       {"exerciseLevel", true},    {"selfAdministeredTime", true},
        {"result", true},           {"exercutionTime", false},  {"effectiveTime", false},
        {"totalTime", false},       {"hits", true},             {"fails", true},
        {"omissionFails", true},    {"averageReactionTime", false}, {"expiredTime", true},
        {"userID", true},           {"planningID", true},       {"userDeviceID", true},
        {"planningDeviceID", true}, {"numExercise", true},      {"rawHits", true},
        {"rawFails", true},         {"rawOmissionFails", true}, {"eventsArray", false},
        {"timeArray", false},
    };
    auto doc = parsed(report);
    ASSERT_TRUE(doc.IsObject()) << report;
    // Has to stop the function on a mismatch: the loop below indexes the table of 22 by the
    // report's own member count.
    ASSERT_EQ(doc.MemberCount(), 22u) << report;
    size_t i = 0;
    for (auto& m : doc.GetObject()) {
        const Member& want = members[i++];
        EXPECT_STREQ(m.name.GetString(), want.name);
        // The two lists, eventsArray and timeArray, travel as strings and are told apart by the
        // word Array in their names.
        const bool list = std::string(want.name).find("Array") != std::string::npos;
        if (want.integer)
            EXPECT_TRUE(m.value.IsInt()) << want.name;
        else if (list)
            EXPECT_TRUE(m.value.IsString()) << want.name;
        else
            EXPECT_TRUE(m.value.IsNumber()) << want.name;
    }
    EXPECT_EQ(report.find(' '), std::string::npos) << "compact: " << report;
}

// Two runs for the same user on one database, where the score of the first decides the level at
// which the second starts.
TEST_F(ProgramTest, AFreeExerciseGivenUpIsReportedAndMovesTheLevelAndTrend)
{
    // First run: two hits, then the bottom-right button. Level -1 reads the
    // stored level (1); a score of 100 at that level moves it up.
    const std::string hitsThenGiveUp = folder.write("hits.txt", "10 tap 500 500\n11 tap 600 600\n16 tap 1790 48\n");
    ProgramResult first = run({"--exercise", "6", "--user", "7", "--input", hitsThenGiveUp, "--seed", "3"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("freeTestEnds"), std::string::npos) << first.out;

    // Second run: given up at once, at the new automatic level.
    const std::string giveUp = folder.write("giveup.txt", std::string("14 tap ") + kButton + "\n");
    // No --level is given, so the program takes the level from the database, which the first run
    // has just changed.
    ProgramResult second = run({"--exercise", "6", "--user", "7", "--input", giveUp, "--seed", "3"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;

    auto reports = stored();
    ASSERT_EQ(reports.size(), 2u);
    for (auto& r : reports) {
        expectReportShape(r.report);
        EXPECT_EQ(r.userId, 7);
    }
    auto a = parsed(reports[0].report), b = parsed(reports[1].report);
    EXPECT_EQ(a["exerciseID"].GetInt(), 6);
    EXPECT_EQ(a["exerciseLevel"].GetInt(), 1);
    EXPECT_EQ(a["result"].GetInt(), 100);
    // The plain counters are percentages and the raw ones are counts: 2 hits of 2 give hits 100
    // and rawHits 2. In the second run 2 omissions of 2 give 100 and 2 in the same way.
    EXPECT_EQ(a["hits"].GetInt(), 100);
    EXPECT_EQ(a["rawHits"].GetInt(), 2);
    EXPECT_EQ(a["omissionFails"].GetInt(), 0);
    EXPECT_EQ(a["userID"].GetInt(), 7);
    EXPECT_EQ(a["numExercise"].GetInt(), 1);
    EXPECT_EQ(a["expiredTime"].GetInt(), 0);
    EXPECT_STREQ(a["eventsArray"].GetString(), "#H#H");
    EXPECT_EQ(a["exercutionTime"].GetDouble(), a["effectiveTime"].GetDouble());
    EXPECT_GT(a["totalTime"].GetDouble(), 5);

    // The stored level was 1 and the first run moved it to 2, so the second report shows 2 without
    // being told.
    EXPECT_EQ(b["exerciseLevel"].GetInt(), 2);
    EXPECT_EQ(b["result"].GetInt(), 0);
    EXPECT_EQ(b["rawOmissionFails"].GetInt(), 2);
    EXPECT_EQ(b["omissionFails"].GetInt(), 100);
    EXPECT_STREQ(b["eventsArray"].GetString(), "#O#O");

    // 100 at the automatic level: up one, trend 1. Then 0 at the automatic
    // level with the trend armed: the level stays, the trend is disarmed.
    std::string error;
    auto store = ResultStore::openForReading(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->autoLevel(7, 6), 2);
    EXPECT_EQ(store->trend(7, 6), 0);
    EXPECT_EQ(store->autoLevel(0, 6), 1);  // another user's untouched
    // Each run adds its own signal, and both stay in the database.
    EXPECT_EQ(signals(), (std::vector<std::string>{"freeTestEnds", "freeTestEnds"}));
}

// Follows one session through each of its outputs: the database, the trace, the CSV and JSON
// listings, and the progress page. All have to tell of the same three reports.
TEST_F(ProgramTest, APlannedSessionOfThreeEndsWithPlanningEndsAndThreeReports)
{
    const std::string planning = folder.write(
        "planning.json", R"({"accessType":1,"executionType":1,"idUser":3,"idPlanning":11,)"
                         R"("planifiedTests":[6,7,9],"planifiedLevels":[1,4,-1]})");
    // Thirty taps up to 150 s. They go on well past the first exercise, as each of the three needs
    // one while its button is shown.
    const std::string script = folder.write("script.txt", giveUpEvery5s(150));
    const std::string trace = folder / "trace.jsonl";
    ProgramResult r = run({"--planning", planning, "--input", script, "--trace", trace});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("planningEnds"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 reports stored"), std::string::npos) << r.out;

    auto reports = stored();
    ASSERT_EQ(reports.size(), 3u);
    // The planned levels are 1, 4 and -1. The last asks for the automatic level, which is 1 for a
    // user with no results for exercise 9 yet.
    const int ids[] = {6, 7, 9}, levels[] = {1, 4, 1};
    for (int i = 0; i < 3; ++i) {
        auto doc = parsed(reports[i].report);
        EXPECT_EQ(doc["exerciseID"].GetInt(), ids[i]);
        EXPECT_EQ(doc["exerciseLevel"].GetInt(), levels[i]);
        // Counts the exercises of the session from 1, so it runs one ahead of the index.
        EXPECT_EQ(doc["numExercise"].GetInt(), i + 1);
        EXPECT_EQ(doc["planningID"].GetInt(), 11);
        EXPECT_EQ(reports[i].planningId, 11);
        EXPECT_EQ(reports[i].userId, 3);
    }
    EXPECT_EQ(signals(), std::vector<std::string>{"planningEnds"});

    // The trace: one JSON line per host call, the reports among them as sent.
    std::ifstream in(trace);
    std::vector<std::string> sent;
    int calls = 0;
    for (std::string line; std::getline(in, line);) {
        auto doc = parsed(line);
        // Stops at a malformed line before the members are read below; the && chain looks at args
        // only once the object is known to hold the other two.
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("t") && doc.HasMember("call") && doc["args"].IsArray()) << line;
        ++calls;
        // The report is the call's first argument and is itself JSON text inside a JSON string, so
        // GetString gives it back with its escapes undone.
        if (std::string(doc["call"].GetString()) == "sendResults") sent.push_back(doc["args"][0].GetString());
    }
    // Only a lower bound, so that a host call added or dropped somewhere does not break the test.
    // The reports among the calls are checked exactly.
    EXPECT_GT(calls, 20);
    ASSERT_EQ(sent.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[i], reports[i].report);

    // results: newest first, as CSV and exactly as sent.
    ProgramResult csv = velkora({"results", "--csv", "--db", db});
    ASSERT_EQ(csv.status, 0) << csv.err;
    auto rows = lines(csv.out);
    // One header and three reports. The rows below are indexed on the strength of this, so it has
    // to be an ASSERT.
    ASSERT_EQ(rows.size(), 4u) << csv.out;
    EXPECT_EQ(rows[0].rfind("storedAt,userId,planningId,runId,exerciseID,exerciseLevel,", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find(",eventsArray,timeArray"), std::string::npos);
    // After the storing time, which varies, the row reads user 3, planning 11, run 1, exercise 9,
    // level 1. The newest report comes first, so exercise 9 is in row 1 and exercise 6 in row 3.
    EXPECT_NE(rows[1].find(",3,11,1,9,1,"), std::string::npos) << rows[1];
    EXPECT_NE(rows[3].find(",3,11,1,6,1,"), std::string::npos) << rows[3];

    ProgramResult json = velkora({"results", "--json", "--db", db});
    ASSERT_EQ(json.status, 0) << json.err;
    // stored() is oldest first and the listing newest first, hence the reversed order. The
    // comparison is of whole lines: --json has to print the stored text and not write it anew.
    EXPECT_EQ(lines(json.out),
              (std::vector<std::string>{reports[2].report, reports[1].report, reports[0].report}));

    // The database holds results of user 3 only. An empty selection is no error: the status is 0
    // and a message takes the place of the table.
    ProgramResult table = velkora({"results", "--db", db, "--user", "4"});
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("no results stored"), std::string::npos) << table.out;

    // The progress page: one chart per exercise.
    const std::string html = folder / "progress.html";
    ProgramResult page = velkora({"progress", "--html", html, "--db", db});
    ASSERT_EQ(page.status, 0) << page.err;
    std::ifstream pageIn(html);
    std::stringstream text;
    text << pageIn.rdbuf();
    size_t charts = 0;
    // Each search starts one past the last find, so the loop moves on and every chart is counted
    // once.
    for (size_t at = text.str().find("<svg"); at != std::string::npos; at = text.str().find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 3u);
}

TEST_F(ProgramTest, PlannedExercisesWithoutAClassAreSkipped)
{
    // Without the probe only built classes run; a planning of IDs whose
    // classes are not built yet runs nothing and still ends properly.
    std::vector<int> unbuilt;
    // Stops at two, the number the planning below names. IDs that have no entry are passed over.
    for (int id = app::ExerciseInfo::kFirstId; id <= app::ExerciseInfo::kLastId && unbuilt.size() < 2; ++id)
        if (auto info = app::ExerciseInfo::of(id); info && !info->built) unbuilt.push_back(id);
    if (unbuilt.size() < 2) GTEST_SKIP() << "every exercise is built";
    const std::string planning = folder.write(
        "planning.json", "{\"accessType\":1,\"executionType\":1,\"planifiedTests\":[" + std::to_string(unbuilt[0]) +
                             "," + std::to_string(unbuilt[1]) + "]}");
    // Runs without the probe, which would stand in for the missing classes and let both exercises
    // run.
    ProgramResult r = run({"--planning", planning}, false);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("planningEnds"), std::string::npos) << r.out;
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(signals(), std::vector<std::string>{"planningEnds"});
}

// Each case is one command line with the status and a part of the message it has to give. Since no
// case may get as far as opening the database, all of them can share one, and its absence at the
// end covers the whole table.
TEST_F(ProgramTest, BadInputIsRefusedWithItsMessageAndStatus)
{
    const std::string notJson = folder.write("broken.json", "{\"accessType\": 1, ");
    const std::string badId = folder.write("badid.json", R"({"accessType":1,"planifiedTests":[6,99]})");
    const std::string script = folder.write("script.txt", "1 tap 10 10\n\n2 tap 10\n");
    const std::string emptyAssets = folder / "no-assets";
    std::filesystem::create_directories(emptyAssets);
    const std::string aFile = folder.write("plain.txt", "x");
    // 4096 bytes that are no SQLite header: the file exists and can be read, but it is not a
    // database.
    const std::string garbageDb = folder.write("garbage.db", std::string(4096, 'g'));
    const std::string deep = folder.write("deep.json", std::string(80000, '['));
    const std::string doneBefore = folder.write(
        "done.json", R"({"accessType":1,"planifiedTests":[6,7],"executedTests":-5})");
    // The member x alone is 2 << 20 = 2,097,152 characters, twice the limit of 1 MiB. The text is
    // otherwise a sound planning, so only its size can be the reason for the refusal.
    const std::string huge = folder.write(
        "huge.json", R"({"accessType":1,"planifiedTests":[6],"x":")" + std::string(2 << 20, 'x') + "\"}");

    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The two cases on the same broken file look for two parts of one message: which file is bad,
    // and why. The number 4294967302 is 2^32 + 6, so cutting it to 32 bits would leave the valid
    // ID 6.
    const Case cases[] = {
        {{"--planning", notJson}, 2, "bad planning file"},
        {{"--planning", notJson}, 2, "not JSON"},
        {{"--planning", badId}, 2, "planifiedTests[1] is 99, not an exercise ID"},
        {{"--planning", folder / "missing.json"}, 2, "cannot read it"},
        {{"--planning", deep}, 2, "nested deeper than 64 levels"},
        {{"--planning", doneBefore}, 2, "\"executedTests\" is -5"},
        {{"--planning", huge}, 2, "larger than 1 MiB"},
        {{"--planning", "/dev/zero"}, 2, "not a regular file"},
        {{"--exercise", "6", "--input", "/dev/zero"}, 2, "not a regular file"},
        {{"--planning", folder.path().string()}, 2, "not a regular file"},
        {{"--exercise", "99"}, 2, "unknown exercise ID \"99\""},
        {{"--exercise", "0"}, 2, "unknown exercise ID"},
        {{"--exercise", "six"}, 2, "unknown exercise ID"},
        {{"--exercise", "4294967302"}, 2, "unknown exercise ID"},  // not 6 once narrowed to an int
        {{"--exercise", "6", "--level", "11"}, 2, "--level takes 1 to 10"},
        {{"--exercise", "6", "--input", script}, 2, "line 3"},
        {{"--exercise", "6", "--input", folder / "none.txt"}, 2, "bad input script"},
        {{"--exercise", "6", "--assets", emptyAssets}, 2, "missing assets"},
        {{"--exercise", "6", "--lang", "fr"}, 2, "--lang takes en or es"},
        {{"--exercise", "6", "--screenshot", "soon"}, 2, "--screenshot takes T:FILE"},
        {{"--exercise", "6", "--planning", badId}, 2, "do not go together"},
        {{"--level", "3"}, 2, "go with --exercise"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--exercise", "6", "--max-seconds"}, 2, "needs a value"},
        {{"--exercise", "6", "--autoplay-skill", "1.5"}, 2, "--autoplay-skill takes a number from 0 to 1"},
        {{"--exercise", "6", "--autoplay-skill", "-0.1"}, 2, "--autoplay-skill takes a number from 0 to 1"},
        {{"--exercise", "6", "--autoplay-skill", "good"}, 2, "--autoplay-skill takes a number from 0 to 1"},
        {{"--exercise", "6", "--speech-rate", "40"}, 2, "--speech-rate takes a whole number from 80 to 260"},
        {{"--exercise", "6", "--speech-rate", "fast"}, 2, "--speech-rate takes a whole number from 80 to 260"},
    };
    // run() puts --headless and the test's database in front, so a case lists only the arguments
    // it is about.
    for (const Case& c : cases) {
        ProgramResult r = run(c.args);
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << "\n" << r.err;
    }
    // Input is checked before the database is touched.
    EXPECT_FALSE(std::filesystem::exists(db));

    // An unusable database: status 4, whatever the reason.
    const std::string databases[] = {aFile + "/sub/velkora.db", garbageDb, folder.path().string()};
    // A path below a plain file, a file that is no database, and a folder. These go through
    // velkora() and not run(), so that the path under test is the only --db on the command line.
    for (const std::string& path : databases) {
        ProgramResult r = velkora({"run", "--headless", "--exercise", "6", "--db", path});
        EXPECT_EQ(r.status, 4) << path << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find("cannot use the database " + path), std::string::npos) << r.err;
    }
    // The listing command reads where a run writes, but it has to give the same status for a file
    // that is no database.
    ProgramResult results = velkora({"results", "--db", garbageDb});
    EXPECT_EQ(results.status, 4) << results.out << results.err;
    ProgramResult unknown = velkora({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
}

TEST_F(ProgramTest, TwoFirstRunsOnANewDatabaseBothSucceed)
{
    // Whether two programs meet while the tables are being made is a matter of timing, so the pair
    // is tried eight times, each on a file that does not exist yet.
    for (int pair = 0; pair < 8; ++pair) {
        const std::string file = folder / ("new-" + std::to_string(pair) + ".db");
        const std::vector<std::string> args = {"run", "--headless", "--db", file, "--exercise", "6", "--max-seconds", "1"};
        // Both programs are started before either is waited for; waiting for the first in between
        // would run them one after the other.
        ProgramRun a(args, environment(true)), b(args, environment(true));
        ProgramResult ra = a.wait(), rb = b.wait();
        // Nothing gives the exercise up, so the limit of 1 s ends the run with status 3. A program
        // that failed to open the database would end with 4 instead.
        EXPECT_EQ(ra.status, 3) << "pair " << pair << ": " << ra.err;
        EXPECT_EQ(rb.status, 3) << "pair " << pair << ": " << rb.err;
    }
}

TEST_F(ProgramTest, AReadOnlyDatabaseIsRefusedAtOpenAndLeftAlone)
{
    const std::string giveUp = folder.write("giveup.txt", std::string("14 tap ") + kButton + "\n");
    // Makes the database and puts one report into it, which the last check expects to find still
    // there.
    ASSERT_EQ(run({"--exercise", "6", "--input", giveUp}).status, 0);
    // The files SQLite keeps beside a database: the write-ahead log, its shared memory and the
    // rollback journal.
    auto logFiles = [&] {
        return std::filesystem::exists(db + "-wal") || std::filesystem::exists(db + "-shm") ||
               std::filesystem::exists(db + "-journal");
    };
    // A listing leaves no log files behind.
    ASSERT_EQ(velkora({"results", "--db", db}).status, 0);
    EXPECT_FALSE(logFiles());

    // Read-only for the one who runs it (root is run as nobody), in a folder it may write.
    std::filesystem::permissions(db, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
    // SQLite makes its log files in the database's folder. With the folder open to all, a refusal
    // can come only from the mode of the file itself.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    // Built directly and not through run(), because only ProgramRun takes the flag for the other
    // user. For root the permission bits would not count and the file would open for writing.
    ProgramResult r = ProgramRun(runArgs({"--exercise", "6", "--max-seconds", "5"}), environment(true), true).wait();
    EXPECT_EQ(r.status, 4) << r.out << r.err;
    EXPECT_NE(r.err.find("cannot use the database " + db + ": the file is read-only"), std::string::npos) << r.err;
    EXPECT_FALSE(logFiles());
    EXPECT_EQ(stored().size(), 1u);
}

// An output path is compared with the databases before anything is opened for writing, as opening
// a file for output would already empty it. The cases name the same file in several ways, then a
// database that the command itself does not use.
TEST_F(ProgramTest, NoOutputIsWrittenOverADatabase)
{
    const std::string giveUp = folder.write("giveup.txt", std::string("14 tap ") + kButton + "\n");
    // Two runs, for the two reports the last line counts.
    ASSERT_EQ(run({"--exercise", "6", "--input", giveUp}).status, 0);
    ASSERT_EQ(run({"--exercise", "7", "--input", giveUp}).status, 0);
    const std::string other = folder / "other.db";
    // A second database, which no command below is told about except as an output. It has to be
    // known by its contents, since its path matches nothing.
    ASSERT_EQ(velkora({"run", "--headless", "--db", other, "--exercise", "6", "--input", giveUp}, true).status, 0);
    const std::string link = folder / "link.db";
    // Another name for the same file, which a plain comparison of paths would miss.
    std::filesystem::create_symlink(db, link);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken whole before the refused commands, so that a single changed byte shows in the
    // comparison after them.
    const std::string before = bytes(db), otherBefore = bytes(other);
    const std::string shots = folder / "shots";

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // --screenshots-every names its last picture end.png, so the case whose database is
    // shots/end.png clashes with a file the user never typed as an output. It gives --db a second
    // time, after the one from runArgs.
    const Case cases[] = {
        {runArgs({"--exercise", "6", "--trace", db}), "will not write the trace"},
        {runArgs({"--exercise", "6", "--trace", link}), "it is the database"},
        {runArgs({"--exercise", "6", "--trace", folder / "./velkora.db"}), "it is the database"},
        {runArgs({"--exercise", "6", "--trace", db + "-wal"}), "it is the database's log file"},
        {runArgs({"--exercise", "6", "--screenshot", "5:" + db}), "will not write the screenshot"},
        {runArgs({"--exercise", "6", "--screenshot", "5:" + other}), "it is an SQLite database"},
        {runArgs({"--exercise", "6", "--screenshots-every", "5", shots, "--db", shots + "/end.png"}),
         "it is the database"},
        {{"progress", "--html", db, "--db", db}, "will not write"},
        {{"progress", "--html", other, "--db", db}, "it is an SQLite database"},
        {{"soak", "--count", "1", "--summary", other}, "it is an SQLite database"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        ProgramResult r = velkora(c.args);
        EXPECT_EQ(r.status, 2) << shown << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << "\n" << r.err;
    }
    EXPECT_EQ(bytes(db), before);
    EXPECT_EQ(bytes(other), otherBefore);
    // Neither the picture folder nor the database inside it may have been made on the way to the
    // refusal.
    EXPECT_FALSE(std::filesystem::exists(shots)) << "refused before anything was made";
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ProgramTest, TheLargestSessionTimeRepeatsTheExercise)
{
    // The probe is given up 5 s into each run: every exercise reports, and
    // the session goes on until the time limit.
    const std::string script = folder.write("script.txt", giveUpEvery5s(300));
    // 2147483647 is the largest value of a 32-bit int. Adding even 1 to it in that type would
    // overflow, and a limit turned negative would end the session after its first exercise.
    ProgramResult r = run({"--exercise", "6", "--session-time", "2147483647", "--input", script, "--max-seconds", "100"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_GE(stored().size(), 3u);
    // The time limit cut the session off, so it never got as far as sending its signal.
    EXPECT_TRUE(signals().empty());
}

// Reads one file of the built asset folder, as bytes. A missing file gives an empty string, so the
// searches in it find nothing.
std::string generatedFile(const std::string& rel)
{
    std::ifstream in(std::filesystem::path(VELKORA_ASSET_DIR) / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What every run needs is checked before it starts: a broken asset folder is
// refused with status 2 naming the file, and nothing is stored.
TEST_F(ProgramTest, MissingOrBrokenAssetsAreRefusedAtStart)
{
    std::string plist = generatedFile("UICommons.plist");
    const size_t title = plist.find("{{2,2},{1920,120}}");
    // replace() throws when it is given a position that find() did not find, so the test stops
    // here with a message that tells what to mend.
    ASSERT_NE(title, std::string::npos) << "the title bar's frame moved: update the fixture";
    std::string absurd = plist;
    // The text stays a well-formed atlas. Only the frame's size is beyond the texture, which a
    // check of the syntax alone would not notice.
    absurd.replace(title, std::string("{{2,2},{1920,120}}").size(), "{{2,2},{99999,99999}}");
    std::string noTitle = plist;
    // Only the name changes; the frame under it remains. The atlas loads, and the fault shows only
    // when the name is looked up.
    noTitle.replace(plist.find("<key>title.png</key>"), std::string("<key>title.png</key>").size(),
                    "<key>titles.png</key>");
    const std::string png = generatedFile("UICommons.png");

    // Each case starts from the whole asset folder, leaves out the files in without and gives
    // those in replaced new contents. The message has to name the file or the frame at fault.
    struct Case {
        const char* what;
        std::set<std::string> without;
        std::map<std::string, std::string> replaced;
        const char* says;
    };
    const Case cases[] = {
        {"a truncated atlas", {}, {{"UICommons.plist", plist.substr(0, plist.size() / 2)}}, "UICommons.plist"},
        {"its texture missing", {"UICommons.png"}, {}, "UICommons.png"},
        {"its texture truncated", {}, {{"UICommons.png", png.substr(0, png.size() / 3)}}, "UICommons.png"},
        {"a frame outside its texture", {}, {{"UICommons.plist", absurd}}, "lies outside the texture"},
        {"a frame the screens draw missing", {}, {{"UICommons.plist", noTitle}}, "no frame \"title.png\""},
        {"the other common atlas missing", {"scale9.plist"}, {}, "scale9.plist"},
        {"a font missing", {"fonts/Aileron-SemiBold.otf"}, {}, "Aileron-SemiBold.otf"},
        {"a font that is no font", {}, {{"fonts/Aileron-Bold.otf", "not a font"}}, "Aileron-Bold.otf"},
        {"the list of what is needed missing", {"required.json"}, {}, "required.json"},
        {"the texts of the language missing", {"texts/en.json"}, {}, "en.json"},
        {"the texts of the language broken", {}, {{"texts/en.json", "{\"continuar\": "}}, "en.json"},
    };
    // Numbers the copies, so that no case finds the files of the one before it.
    int n = 0;
    for (const Case& c : cases) {
        const std::string assets = app_testing::assetCopy(folder.path() / ("assets-" + std::to_string(n++)),
                                                          c.without, c.replaced);
        ProgramResult r = run({"--exercise", "6", "--assets", assets, "--max-seconds", "30"});
        EXPECT_EQ(r.status, 2) << c.what << "\n" << r.out << r.err;
        // The general part of the message and the part of the case are looked for separately,
        // since what stands between them differs.
        EXPECT_NE(r.err.find("missing assets: "), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << "\n" << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(db));
}

// An asset only some exercise loads fails later: the run goes to its end and
// says so in its status.
TEST_F(ProgramTest, AnAssetErrorDuringTheRunFailsItsStatus)
{
    auto info = app::ExerciseInfo::of(6);
    if (!info || !info->built) GTEST_SKIP() << "the letter grid is not built";
    // The cut at 300 bytes leaves the file in place but its XML unfinished, so it is there at the
    // start and fails once it is loaded.
    const std::string plist = generatedFile("libraryAuxiliar.plist");
    const std::string assets =
        app_testing::assetCopy(folder.path() / "assets", {}, {{"libraryAuxiliar.plist", plist.substr(0, 300)}});
    // Needs the real exercise, as the probe would not load this atlas. Autoplay at skill 1 brings
    // it to its end without a script.
    ProgramResult r = run({"--exercise", "6", "--assets", assets, "--autoplay-skill", "1"}, false);
    // Status 1 is for a run that went ahead and met an error, unlike the 2 of a run refused at the
    // start.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("libraryAuxiliar.plist"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("met during the run"), std::string::npos) << r.err;
    EXPECT_EQ(stored().size(), 1u) << "the run still reports";

    // The same run with the built assets. Its status 0 shows that the 1 above came from the cut
    // atlas and not from the exercise or the autoplayer.
    ProgramResult sound = run({"--exercise", "6", "--autoplay-skill", "1"}, false);
    EXPECT_EQ(sound.status, 0) << sound.out << sound.err;
}

TEST_F(ProgramTest, ARunThatDoesNotEndStopsAtTheTimeLimit)
{
    // There is no input script and no autoplay, so nothing touches the probe and only the limit
    // can end the run.
    ProgramResult r = run({"--exercise", "6", "--max-seconds", "5"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("time limit, 5.00 s"), std::string::npos) << r.out;
    // An exercise cut off by the limit sends no report, and the session no signal.
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(signals().empty());
}

// Kills a session between its second and third report, checks what the database kept, then runs
// the whole planning again on the same file.
TEST_F(ProgramTest, EveryAcknowledgedReportSurvivesAKill)
{
    const std::string planning = folder.write(
        "planning.json", R"({"accessType":1,"executionType":1,"idUser":1,"planifiedTests":[6,7,9]})");
    const std::string script = folder.write("script.txt", giveUpEvery5s(150));
    const std::string trace = folder / "trace.jsonl";
    {
        // Paced at 5 clock seconds a second, so the kill lands mid-session.
        ProgramRun running(runArgs({"--planning", planning, "--input", script, "--trace", trace, "--speed", "5"}),
                           environment(true));
        // Measured on the steady clock, which does not jump. It bounds the wait, so a program that
        // stores nothing fails the test after 60 s and does not hang it.
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Reads the database while the program is writing to it. Until the file exists stored()
        // gives an empty list, and the loop simply goes on.
        while (stored().size() < 2 && std::chrono::steady_clock::now() < giveUpAt)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // SIGKILL cannot be caught, so the program has no chance to flush or close anything. What
        // is found afterwards had already been handed over before the kill.
        ASSERT_EQ(kill(running.pid(), SIGKILL), 0);
        ProgramResult killed = running.wait();
        // A run ended by a signal has no exit status of its own; wait() gives -1 for it.
        EXPECT_EQ(killed.status, -1);
    }
    std::string error;
    {
        auto store = ResultStore::openForReading(db, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->integrityCheck(), "ok");
    }
    auto before = stored();
    ASSERT_GE(before.size(), 2u);
    // With the bound above this asks for exactly two reports. A third would mean that the session
    // had finished its work and the kill tested nothing.
    EXPECT_LT(before.size(), 3u) << "the kill came after the session";
    EXPECT_TRUE(signals().empty());
    // What the trace shows as stored (written after the commit) is all there.
    std::ifstream in(trace);
    // The lines are searched as text and not parsed, because the kill may have cut the last one
    // short.
    size_t acknowledged = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"call\":\"sendResults\"") != std::string::npos &&
            line.find("\"stored\":true") != std::string::npos)
            ++acknowledged;
    // Fewer is fine: the kill may fall after a report's commit and before its trace line. More
    // would mean that a report shown as stored has been lost.
    EXPECT_LE(acknowledged, before.size());

    // The next run goes on with the same file.
    ProgramResult again = run({"--planning", planning, "--input", script});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    auto after = stored();
    // The second session starts from the first exercise again, so it adds three reports to the two
    // that are there.
    ASSERT_EQ(after.size(), before.size() + 3);
    // The old reports keep their place at the front, as stored() is oldest first, and their text
    // byte for byte.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].report, before[i].report);
    auto store = ResultStore::openForReading(db, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_EQ(signals(), std::vector<std::string>{"planningEnds"});
}

// Runs the same command twice on the virtual clock and compares the reports as text, times
// included. Anything taken from the real clock or from an unseeded random source would show as a
// difference.
TEST_F(ProgramTest, TheSameSeedAndScriptGiveTheSameReports)
{
    // Touches over a 4 x 4 grid of the screen, then the bottom-right button.
    std::string text;
    // Sixteen taps half a second apart, from 12 s to 19.5 s. That leaves t at 20, so the button is
    // tapped at 21 s.
    double t = 12;
    for (int y : {840, 600, 360, 120})
        for (int x : {210, 630, 1045, 1460}) {
            text += std::to_string(t) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
            t += 0.5;
        }
    text += std::to_string(t + 1) + " tap " + kButton + "\n";
    const std::string script = folder.write("script.txt", text);

    // The probe, and a real exercise whose items are drawn at random (the
    // letter grid when it is built), so the seed matters.
    struct Case {
        bool probe;
        int exercise;
    };
    std::vector<Case> cases = {{true, 6}};
    // Adds only the first of these that is built. When none is, the probe alone is tested.
    for (int id : {6, 7, 9})
        if (auto info = app::ExerciseInfo::of(id); info && info->built) {
            cases.push_back({false, id});
            break;
        }
    for (const Case& c : cases) {
        std::vector<std::string> reports;
        for (int round = 0; round < 2; ++round) {
            // Each round has a new database. In a shared one the first round could move the
            // automatic level, and the second would then start from another level and differ for
            // that reason.
            const std::string file = folder / ("repeat-" + std::to_string(c.exercise) + "-" +
                                               std::to_string(c.probe) + std::to_string(round) + ".db");
            ProgramResult r = velkora({"run", "--headless", "--db", file, "--exercise", std::to_string(c.exercise),
                                       "--seed", "77", "--input", script, "--max-seconds", "300", "--autoplay"},
                                      c.probe);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            auto s = stored(file);
            ASSERT_EQ(s.size(), 1u) << c.exercise;
            // Kept as text, not parsed, so that the order and the spelling of the numbers are
            // compared too.
            reports.push_back(s[0].report);
        }
        EXPECT_EQ(reports[0], reports[1]) << "exercise " << c.exercise << (c.probe ? " (probe)" : "");
    }
}

// The answering autoplayer through the program: a perfect player scores 100,
// none answers nothing, and a seed and a skill repeat a run.
TEST_F(ProgramTest, AutoplayAnswersByItsSkill)
{
    auto info = app::ExerciseInfo::of(6);
    if (!info || !info->built) GTEST_SKIP() << "the letter grid is not built";
    // Plays one run on a database of its own and gives its report, or an empty string unless
    // exactly one was stored. The level is fixed at 4, so the runs differ only in skill.
    auto play = [&](const char* skill, const char* name) {
        const std::string file = folder / name;
        ProgramResult r = velkora({"run", "--headless", "--db", file, "--exercise", "6", "--level", "4", "--seed",
                                   "21", "--autoplay-skill", skill},
                                  false);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        auto s = stored(file);
        return s.size() == 1 ? s[0].report : std::string();
    };
    // Gives -1 when there is no report or no such member. That matters for the checks that expect
    // 0, which a run without a report would otherwise pass.
    auto member = [](const std::string& report, const char* key) {
        rapidjson::Document d;
        d.Parse(report.c_str());
        return d.IsObject() && d.HasMember(key) ? d[key].GetInt() : -1;
    };
    const std::string perfect = play("1", "perfect.db");
    EXPECT_EQ(member(perfect, "result"), 100) << perfect;
    EXPECT_EQ(member(perfect, "rawFails"), 0) << perfect;
    const std::string idle = play("0", "idle.db");
    EXPECT_EQ(member(idle, "rawHits"), 0) << idle;
    // A skill between the ends leaves some answers to chance, so this is where the seed shows; at
    // 0 and 1 each answer is settled.
    EXPECT_EQ(play("0.5", "half-1.db"), play("0.5", "half-2.db"));
}

TEST_F(ProgramTest, ScreenshotsAreTakenAtTheirTimes)
{
    const std::string shots = folder / "shots";
    const std::string one = folder / "at-3.png";
    // The tap at 12 s gives the exercise up and so fixes when the run ends, which the picture
    // times below depend on.
    const std::string script = folder.write("script.txt", std::string("12 tap ") + kButton + "\n");
    ProgramResult r = run({"--exercise", "6", "--input", script, "--screenshot", "3:" + one, "--screenshots-every",
                           "4", shots});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(std::filesystem::exists(one));
    // The run ends at 14 s (the report at 12, 2 s later the signal).
    for (const char* name : {"0001-00004.00s.png", "0002-00008.00s.png", "0003-00012.00s.png", "end.png"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shots) / name)) << name;
    // The next multiple of 4 is 16 s, after the end of the run at 14 s.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(shots) / "0004-00016.00s.png"));
    // One from --screenshot, three at 4, 8 and 12 s, and end.png.
    EXPECT_NE(r.out.find("5 screenshots written"), std::string::npos) << r.out;

    // A picture that cannot be written (its name is a folder) fails the run.
    ProgramResult failed = run({"--exercise", "6", "--input", script, "--screenshot", "3:" + shots});
    EXPECT_EQ(failed.status, 1) << failed.out << failed.err;
    EXPECT_NE(failed.err.find("1 screenshot could not be written"), std::string::npos) << failed.err;
}

TEST_F(ProgramTest, ATraceThatCannotBeWrittenWholeFailsTheRun)
{
    const std::string script = folder.write("script.txt", std::string("12 tap ") + kButton + "\n");
    // /dev/full can be opened like a file, but each write to it fails as on a full disk. The error
    // therefore comes up only once the trace is being written, when the run is already going.
    ProgramResult r = run({"--exercise", "6", "--input", script, "--trace", "/dev/full"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("the trace /dev/full could not be written whole"), std::string::npos) << r.err;
    // Losing the trace must not cost the result: the report is in the database although the status
    // says that the run failed.
    EXPECT_EQ(stored().size(), 1u);
}

// Stored reports are outside text to the commands that read them: a deep,
// a hostile and an absurd one are listed without harm.
TEST_F(ProgramTest, HostileStoredReportsAreListedWithoutHarm)
{
    const std::string giveUp = folder.write("giveup.txt", std::string("14 tap ") + kButton + "\n");
    // A real run comes first, so that the made-up reports stand beside a sound one and have a run
    // to belong to.
    ASSERT_EQ(run({"--exercise", "6", "--input", giveUp}).status, 0);
    {
        std::string error;
        // Writes to the store directly, as the program itself would not send such reports. The
        // block closes it again before the commands open the file.
        auto store = ResultStore::openForWriting(db, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->addReport(1, 0, 0, 1, std::string(80000, '[')));
        ASSERT_TRUE(store->addReport(
            1, 0, 0, 2, R"({"exerciseID":6,"exerciseLevel":"\u001b[2J\u001b]0;x\u0007","result":50,"hits":"\u009b31m"})"));
        // 1e300 is valid JSON and a valid double, but far outside the range of an int; a plain
        // cast of it would be undefined behaviour in C++.
        ASSERT_TRUE(store->addReport(1, 0, 0, 3,
                                     R"({"exerciseID":6,"exerciseLevel":2,"result":40,"hits":1e300,"fails":-1e300})"));
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"results", "--db", db}, {"results", "--csv", "--db", db},
          {"results", "--json", "--db", db}, {"progress", "--html", folder / "p.html", "--db", db}}) {
        ProgramResult r = velkora(args);
        EXPECT_EQ(r.status, 0) << args[1] << "\n" << r.out << r.err;
        // Three arguments are the plain table, the one form meant for a terminal. The CSV and JSON
        // forms have four and the page has five.
        if (args.size() == 3) {
            EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "the listing for people is escaped";
        }
    }
}

// A message quotes what it refuses, escaped.
TEST_F(ProgramTest, ControlBytesInInputAreShownEscaped)
{
    // The words after the time are unknown as an event, so the message has to quote them, control
    // bytes included.
    const std::string script = folder.write("script.txt", "1 tap 10 10\n2 \x1b[2J\x1b]0;pwned\x07 1 1\n");
    ProgramResult r = run({"--exercise", "6", "--input", script});
    EXPECT_EQ(r.status, 2) << r.err;
    // The expected text holds a backslash, an x and two digits for each control byte, and the
    // check after it makes sure that the raw byte is not there as well.
    EXPECT_NE(r.err.find("line 2: unknown event \"\\x1b[2J\\x1b]0;pwned\\x07\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    // Options are quoted through another message than script lines, so they are tried on their
    // own.
    ProgramResult option = run({"--exercise", "6", "--\x1b[31mred"});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err.find('\x1b'), std::string::npos) << option.err;
}

// A headless run and a soak open no sound server and leave nothing in the
// home folder, the runtime folder or the temporary folder.
TEST_F(ProgramTest, HeadlessRunsLeaveNothingBehind)
{
    // Three empty folders stand in for the places where a program or its libraries usually leave
    // files, so that anything left behind can be seen.
    const std::string home = folder / "home", runtime = folder / "runtime", temp = folder / "tmp";
    for (const std::string& d : {home, runtime, temp}) std::filesystem::create_directories(d);
    std::vector<std::string> env = environment(true);
    // Added to the usual environment of a probe run; the test's own database and script stay
    // outside these three folders.
    for (const std::string& e : {"HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + temp, std::string("PULSE_SERVER=")})
        env.push_back(e);
    const std::string script = folder.write("script.txt", std::string("12 tap ") + kButton + "\n");
    ProgramResult r = ProgramRun(runArgs({"--exercise", "6", "--input", script}), env).wait();
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Runs in the same environment, so the check below covers both commands at once.
    ProgramResult soak = ProgramRun({"soak", "--count", "2", "--seed", "1"}, env).wait();
    ASSERT_EQ(soak.status, 0) << soak.out << soak.err;
    // The streamed message is evaluated only when the check fails. The folder then holds at least
    // one entry, so the iterator can be dereferenced.
    for (const std::string& d : {home, runtime, temp})
        EXPECT_TRUE(std::filesystem::is_empty(d)) << d << " holds "
                                                  << std::filesystem::directory_iterator(d)->path().string();
}

TEST_F(ProgramTest, TheExerciseListNamesEveryId)
{
    ProgramResult r = velkora({"exercises"});
    ASSERT_EQ(r.status, 0);
    auto rows = lines(r.out);
    // With the header in row 0 and the IDs starting at 1, the row number is the ID, which the
    // checks below rely on.
    ASSERT_EQ(rows.size(), 86u);  // a header, 84 IDs, a count
    EXPECT_NE(rows[6].find("Atention1Test"), std::string::npos) << rows[6];
    EXPECT_NE(rows[6].find("attention"), std::string::npos) << rows[6];
    EXPECT_NE(rows[71].find("(none)"), std::string::npos) << rows[71];  // 71: the memory launcher has no 22
}

TEST_F(ProgramTest, AWindowRunOnADisplaylessDriver)
{
    // The window loop runs on the real clock: a short look only. SDL's own
    // rasteriser and no message bus: neither the GL driver nor the bus
    // library is loaded (their own allocations read as leaks under the
    // sanitizers).
    const std::string shot = folder / "window.png";
    // Has an environment of its own, since environment() empties DISPLAY and runArgs() adds
    // --headless. Here a display has to be named for the program to open its window, while the
    // offscreen driver draws it without a real one.
    ProgramRun running({"run", "--db", db, "--exercise", "6", "--max-seconds", "2.5", "--screenshot", "2:" + shot},
                       {"VELKORA_TEST_PROBE=1", "DISPLAY=:velkora-test", "SDL_VIDEODRIVER=offscreen",
                        "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent",
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", "LANG=en_US.UTF-8"});
    ProgramResult r = running.wait();
    // Nothing touches the probe, so the run lasts to its limit of 2.5 s.
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("window run"), std::string::npos) << r.out;
    // The picture is due at 2 s, half a second before the limit ends the run.
    EXPECT_TRUE(std::filesystem::exists(shot));
}

} // namespace
