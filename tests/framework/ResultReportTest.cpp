/*
 * Compares the report's JSON text with an exact string, then parses a second report built from
 * awkward values. The exact comparison fixes key names, key order and number format together, so
 * renaming or moving a key fails the first test.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "framework/ResultReport.h"

using framework::ResultReport;

TEST(ResultReport, WritesTheMembersInOrderCompactly)
{
    ResultReport r;
    r.exerciseID = 9;
    r.exerciseLevel = 3;
    r.selfAdministeredTime = 1;
    r.result = 75;
    // Goes out twice, as exercutionTime and as effectiveTime, so the 21 fields set here give 22
    // members.
    r.effectiveTime = 12.3f;
    r.totalTime = 45.0f;
    r.hits = 75;
    r.fails = 20;
    r.omissionFails = 25;
    r.averageReactionTime = 0.0625f;
    r.expiredTime = 1;
    r.userID = -4;
    r.planningID = 7;
    r.userDeviceID = 8;
    r.planningDeviceID = 11;
    r.numExercise = 2;
    r.rawHits = 3;
    r.rawFails = 1;
    r.rawOmissionFails = 1;
    r.eventsArray = "#H#F#O";
    r.timeArray = "#0.73#1.20";
    EXPECT_EQ(r.toJson(),
              "{\"exerciseID\":9,\"exerciseLevel\":3,\"selfAdministeredTime\":1,\"result\":75,"
              "\"exercutionTime\":12.3,\"effectiveTime\":12.3,\"totalTime\":45,\"hits\":75,\"fails\":20,"
              "\"omissionFails\":25,\"averageReactionTime\":0.0625,\"expiredTime\":1,\"userID\":-4,"
              "\"planningID\":7,\"userDeviceID\":8,\"planningDeviceID\":11,\"numExercise\":2,\"rawHits\":3,"
              "\"rawFails\":1,\"rawOmissionFails\":1,\"eventsArray\":\"#H#F#O\",\"timeArray\":\"#0.73#1.20\"}");
}

TEST(ResultReport, LargeTimesUseExponentsAndEveryOutputParses)
{
    // Floats keep six significant digits, so 1234567 becomes 1.23457e+06, which is still a valid
    // JSON number.
    ResultReport r;
    r.effectiveTime = 1234567.0f;
    r.totalTime = 1.0f / 0.0f;        // a time that went wrong upstream
    // JSON has no number form for infinity or NaN, and RapidJSON's default parse rejects both, so
    // either one written raw would fail the parse below.
    r.averageReactionTime = 0.0f / 0.0f;
    r.eventsArray = "quote\" back\\ \n";
    std::string json = r.toJson();
    EXPECT_NE(json.find("\"effectiveTime\":1.23457e+06"), std::string::npos) << json;
    rapidjson::Document d;
    d.Parse(json.c_str());
    ASSERT_FALSE(d.HasParseError()) << json;
    EXPECT_EQ(d.MemberCount(), 22u);
    EXPECT_STREQ(d["eventsArray"].GetString(), "quote\" back\\ \n");
}
