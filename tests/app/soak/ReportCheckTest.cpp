// The soak's check of a report: a sound one passes, and each way a report
// can be broken is named.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>

#include "app/soak/ReportCheck.h"
#include "framework/ResultReport.h"

using app::ReportCheck;

namespace {

// A letter grid (ID 6) played at level 3 as the second exercise of planning 5.
std::string soundReport()
{
    // The figures agree with one another: the events hold three H, one F and one O, as the raw
    // counts say. An omission has no time, so five events go with four times. Keep this balance
    // when changing a value, or the sound report stops being sound.
    framework::ResultReport r;
    r.exerciseID = 6;
    r.exerciseLevel = 3;
    r.result = 75;
    r.effectiveTime = 12.5f;
    r.totalTime = 20;
    r.hits = 75;
    r.fails = 25;
    r.omissionFails = 25;
    r.averageReactionTime = 1.25f;
    r.userID = 1;
    r.planningID = 5;
    r.numExercise = 2;
    r.rawHits = 3;
    r.rawFails = 1;
    r.rawOmissionFails = 1;
    r.eventsArray = "#H#H#F#H#O";
    r.timeArray = "#0.73#1.20#0.50#2.00";
    return r.toJson();
}

ReportCheck::Expected expected()
{
    // Mirrors the exercise, level, position, user and planning set in soundReport(); a change to
    // one of them there has to be made here as well.
    ReportCheck::Expected e;
    e.exerciseId = 6;
    e.level = 3;
    e.position = 2;
    e.userId = 1;
    e.planningId = 5;
    return e;
}

// Parses the sound report, lets the callback change the document and writes it out again. Each
// call starts from a new copy, so edits never add up between cases, and members that are not
// touched keep their order, which the check looks at.
std::string edited(const std::function<void(rapidjson::Document&)>& edit)
{
    rapidjson::Document d;
    const std::string json = soundReport();
    d.Parse(json.c_str());
    edit(d);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    d.Accept(w);
    return out.GetString();
}

std::string joined(const std::vector<std::string>& v)
{
    // One problem per line and an empty string for none, so comparing with "" asserts a clean
    // result and a failure prints the whole list.
    std::string s;
    for (const std::string& p : v) s += p + "\n";
    return s;
}

TEST(ReportCheckTest, ASoundReportPasses)
{
    EXPECT_EQ(joined(ReportCheck::problems(soundReport(), expected())), "");

    // A class that serves several IDs reports one of them: the colour grid
    // launched as ID 30 reports under 9.
    std::string colours = edited([](auto& d) { d["exerciseID"].SetInt(9); });
    ReportCheck::Expected e = expected();
    e.exerciseId = 30;
    EXPECT_EQ(joined(ReportCheck::problems(colours, e)), "");

    // The automatic level is whatever the host kept: any level will do.
    e = expected();
    e.level = -1;
    EXPECT_EQ(joined(ReportCheck::problems(soundReport(), e)), "");
}

TEST(ReportCheckTest, EachBrokenReportIsNamed)
{
    using Doc = rapidjson::Document;
    struct Case {
        const char* what;
        // A function rather than a finished text, so raw broken strings and edits of the sound
        // report fit the same table and each is made when the loop reaches it.
        std::function<std::string()> report;
        const char* problem;
    };
    // Both lambdas capture by copy because they run after this call has returned. The name has to
    // be a member of the sound report, since rapidjson's operator[] asserts on one it cannot find.
    auto set = [](const char* name, auto value) {
        return [=] { return edited([=](Doc& d) { d[name] = value; }); };
    };
    // StringRef keeps the pointer without copying the characters, so the value must outlive the
    // document. The string literals used below do.
    auto setText = [](const char* name, const char* value) {
        return [=] { return edited([=](Doc& d) { d[name].SetString(rapidjson::StringRef(value)); }); };
    };
    // Most cases spoil a single thing. Moving "exerciseID" to the end leaves 22 members but puts
    // "exerciseLevel" first, and the message counts members from 1. Times need two decimals, so
    // 0.7 is refused where 0.50 passes. Dropping the last time leaves three against the four timed
    // events H, H, F and H.
    const Case cases[] = {
        {"not JSON", [] { return std::string("{\"exerciseID\":6,"); }, "not a JSON object"},
        {"nested past the parser's bound", [] { return "{\"exerciseID\":" + std::string(80000, '['); },
         "not a JSON object"},
        {"a member missing",
         [] { return edited([](Doc& d) { d.EraseMember("timeArray"); }); }, "21 members, not 22"},
        {"members out of order",
         [] {
             return edited([](Doc& d) {
                 rapidjson::Value v(d["exerciseID"], d.GetAllocator());
                 d.EraseMember("exerciseID");
                 d.AddMember("exerciseID", v, d.GetAllocator());
             });
         },
         "member 1 is \"exerciseLevel\", not \"exerciseID\""},
        {"a count as text", setText("hits", "75"), "\"hits\" is not an integer"},
        {"a time as text", setText("totalTime", "20"), "\"totalTime\" is not a number"},
        {"a list as a number", set("eventsArray", 3), "\"eventsArray\" is not a string"},
        {"a percentage over 100", set("fails", 101), "\"fails\" is 101, not a percentage (0 to 100)"},
        {"a negative score", set("result", -1), "\"result\" is -1, not a percentage (0 to 100)"},
        {"a negative omission share", set("omissionFails", -5), "\"omissionFails\" is -5, not a percentage"},
        {"a flag of 2", set("expiredTime", 2), "\"expiredTime\" is 2, not a flag"},
        {"a negative raw count", set("rawHits", -1), "\"rawHits\" is -1, not a count"},
        {"a negative time", set("effectiveTime", -0.5), "\"effectiveTime\" is negative"},
        {"another level", set("exerciseLevel", 4), "\"exerciseLevel\" is 4, not 3"},
        {"another position", set("numExercise", 1), "\"numExercise\" is 1, not 2"},
        {"another user", set("userID", 0), "\"userID\" is 0, not 1"},
        {"another planning", set("planningID", 4), "\"planningID\" is 4, not 5"},
        {"self-administered", set("selfAdministeredTime", 1), "\"selfAdministeredTime\" is 1, not 0"},
        {"an ID of another class", set("exerciseID", 1), "\"exerciseID\" is 1, not an ID that Atention1Test serves"},
        {"an ID outside the catalogue", set("exerciseID", 85), "\"exerciseID\" is 85"},
        {"an event without a code", setText("eventsArray", "#H##F"), "\"eventsArray\" is not a list of codes"},
        {"a lower-case code", setText("eventsArray", "#H#h"), "\"eventsArray\" is not a list of codes"},
        {"a time with one decimal", setText("timeArray", "#0.7#1.20#0.50#2.00"), "\"timeArray\" is not a list of times"},
        {"a negative time in the list", setText("timeArray", "#-0.70#1.20#0.50#2.00"),
         "\"timeArray\" is not a list of times"},
        {"a time too few", setText("timeArray", "#0.73#1.20#0.50"),
         "\"eventsArray\" has 4 timed events but \"timeArray\" 3 times"},
    };
    for (const Case& c : cases) {
        // One edit may raise more than one problem, so the expected text is looked for anywhere in
        // the joined list instead of being compared with all of it.
        const std::string problems = joined(ReportCheck::problems(c.report(), expected()));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ":\n" << problems;
    }

    // The automatic level still has to be one.
    ReportCheck::Expected automatic = expected();
    // With -1 there is no launched level to compare with, which leaves the range as the reason to
    // refuse 11.
    automatic.level = -1;
    EXPECT_NE(joined(ReportCheck::problems(edited([](Doc& d) { d["exerciseLevel"] = 11; }), automatic))
                  .find("\"exerciseLevel\" is 11, not a level (1 to 10)"),
              std::string::npos);
}

TEST(ReportCheckTest, FullListsNeedNotAgree)
{
    // Once a list is near its 255 characters it takes no more entries, while
    // the other may still: counts then differ without a fault.
    std::string events, times;
    while (events.size() < 250) events += "#H";
    while (times.size() < 100) times += "#0.50";
    // The loops stop at 250 characters, which is 125 events, and at 100 characters, which is 20
    // times. That mismatch passes here, whereas 4 events against 3 times in short lists is
    // reported. The raw count of 3 hits is not held against the 125 either.
    std::string report = edited([&](rapidjson::Document& d) {
        // The allocator makes the document copy the text, unlike StringRef in setText().
        d["eventsArray"].SetString(events.c_str(), static_cast<rapidjson::SizeType>(events.size()), d.GetAllocator());
        d["timeArray"].SetString(times.c_str(), static_cast<rapidjson::SizeType>(times.size()), d.GetAllocator());
    });
    EXPECT_EQ(joined(ReportCheck::problems(report, expected())), "");

    // Past 255 a list is broken whatever it holds.
    events += "#H#H#H";
    // Six more characters make 256, one past the limit. The edit starts from the sound report
    // again, so "timeArray" is back to its four short times and only the events are too long.
    report = edited([&](rapidjson::Document& d) {
        d["eventsArray"].SetString(events.c_str(), static_cast<rapidjson::SizeType>(events.size()), d.GetAllocator());
    });
    EXPECT_NE(joined(ReportCheck::problems(report, expected())).find("\"eventsArray\" is not a list of codes"),
              std::string::npos);
}

} // namespace
