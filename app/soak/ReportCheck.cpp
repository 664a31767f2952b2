/*
 * Parses a result report and lists its problems as sentences, in two stages: the shape first
 * (member count, order, presence and types), then the values. A problem of shape ends the check,
 * because the second stage reads members by name and type without testing them again. Two small
 * readers scan the event and time strings; they reject a malformed string and count its entries,
 * so that the two lists can be compared.
 */
#include "app/soak/ReportCheck.h"

#include <rapidjson/document.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "app/common/ExerciseInfo.h"
#include "framework/EventLog.h"
#include "framework/JsonReader.h"

namespace app {
namespace {

enum class Type { Integer, Number, Text };

struct Member {
    const char* name;
    Type type;
};

// The order here is the order the report must have, and names are compared byte for byte, so the
// spelling counts as well. A member added to the report needs its row at the same place.
constexpr Member kMembers[] = {
    {"exerciseID", Type::Integer},       {"exerciseLevel", Type::Integer},   {"selfAdministeredTime", Type::Integer},
    {"result", Type::Integer},           {"exercutionTime", Type::Number},   {"effectiveTime", Type::Number},
    {"totalTime", Type::Number},         {"hits", Type::Integer},            {"fails", Type::Integer},
    {"omissionFails", Type::Integer},    {"averageReactionTime", Type::Number}, {"expiredTime", Type::Integer},
    {"userID", Type::Integer},           {"planningID", Type::Integer},      {"userDeviceID", Type::Integer},
    {"planningDeviceID", Type::Integer}, {"numExercise", Type::Integer},     {"rawHits", Type::Integer},
    {"rawFails", Type::Integer},         {"rawOmissionFails", Type::Integer}, {"eventsArray", Type::Text},
    {"timeArray", Type::Text},
};
constexpr size_t kMemberCount = sizeof kMembers / sizeof kMembers[0];

const char* typeName(Type t)
{
    switch (t) {
    case Type::Integer: return "an integer";
    case Type::Number: return "a number";
    case Type::Text: return "a string";
    }
    return "";
}

bool hasType(const rapidjson::Value& v, Type t)
{
    // IsInt() takes only whole numbers that fit 32 bits, so 3.0 is no integer here, while
    // IsNumber() takes both 3 and 3.0.
    switch (t) {
    case Type::Integer: return v.IsInt();
    case Type::Number: return v.IsNumber();
    case Type::Text: return v.IsString();
    }
    return false;
}

std::string quoted(const char* name) { return std::string("\"") + name + "\""; }

// "#H#F#O": codes of capital letters, each after a '#'. Counts the codes that
// carry a time (all but "O" and "OH").
bool readEvents(const std::string& s, int& timed)
{
    // "#H#F#O" gives 2. An empty string is valid and gives 0. After a false return the count
    // covers only the codes before the bad spot.
    timed = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '#') return false;
        size_t j = i + 1;
        while (j < s.size() && s[j] >= 'A' && s[j] <= 'Z') ++j;
        if (j == i + 1) return false;
        const std::string code = s.substr(i + 1, j - i - 1);
        if (code != "O" && code != "OH") ++timed;
        // Here j is at the end or at the first character that is no capital; unless that is a '#',
        // the next turn rejects it.
        i = j;
    }
    return true;
}

// "#0.73#1.20": non-negative seconds with two decimals, each after a '#'.
bool readTimes(const std::string& s, int& count)
{
    // "#0.73#1.20" gives 2, and an empty string 0.
    count = 0;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '#') return false;
        size_t j = i + 1;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // The length is tested before s[j] is read, as the point and two decimals take three
        // characters. A third decimal, as in "#0.735", fails on the next turn because it is not a
        // '#'. The casts are needed since isdigit() is undefined for negative char values.
        if (j == i + 1 || j + 3 > s.size() || s[j] != '.' || !std::isdigit(static_cast<unsigned char>(s[j + 1])) ||
            !std::isdigit(static_cast<unsigned char>(s[j + 2])))
            return false;
        ++count;
        i = j + 3;
    }
    return true;
}

} // namespace

std::vector<std::string> ReportCheck::problems(const std::string& report, const Expected& e)
{
    std::vector<std::string> out;
    rapidjson::Document doc;
    // Nothing can be looked up in such a report, so its whole text becomes the one problem.
    if (!framework::JsonReader::parse(report, doc) || !doc.IsObject()) return {"not a JSON object: " + report};

    // Catches extra and repeated members, which the search by name below would pass over.
    if (doc.MemberCount() != kMemberCount)
        out.push_back(std::to_string(doc.MemberCount()) + " members, not " + std::to_string(kMemberCount));
    size_t i = 0;
    for (auto& m : doc.GetObject()) {
        // Compared by position, so a member missing near the front also puts those after it out of
        // place.
        if (i < kMemberCount && std::strcmp(m.name.GetString(), kMembers[i].name) != 0)
            out.push_back("member " + std::to_string(i + 1) + " is " + quoted(m.name.GetString()) + ", not " +
                          quoted(kMembers[i].name));
        ++i;
    }
    for (const Member& m : kMembers) {
        auto found = doc.FindMember(m.name);
        if (found == doc.MemberEnd())
            out.push_back(quoted(m.name) + " is missing");
        else if (!hasType(found->value, m.type))
            out.push_back(quoted(m.name) + " is not " + typeName(m.type));
    }
    // From here on each member of the table exists with its type, which operator[], GetInt() and
    // GetDouble() take for granted.
    if (!out.empty()) return out;

    auto integer = [&](const char* name) { return doc[name].GetInt(); };
    // Both ends are allowed. Hits of 101 give: "hits" is 101, not a percentage (0 to 100).
    auto within = [&](const char* name, int least, int most, const char* what) {
        const int v = integer(name);
        if (v < least || v > most)
            out.push_back(quoted(name) + " is " + std::to_string(v) + ", not " + what + " (" + std::to_string(least) +
                          " to " + std::to_string(most) + ")");
    };
    auto equals = [&](const char* name, int expected) {
        if (integer(name) != expected)
            out.push_back(quoted(name) + " is " + std::to_string(integer(name)) + ", not " + std::to_string(expected));
    };

    for (const char* name : {"result", "hits", "fails", "omissionFails"}) within(name, 0, 100, "a percentage");
    within("expiredTime", 0, 1, "a flag");
    for (const char* name : {"rawHits", "rawFails", "rawOmissionFails"}) within(name, 0, INT32_MAX, "a count");
    for (const char* name : {"exercutionTime", "effectiveTime", "totalTime", "averageReactionTime"})
        if (doc[name].GetDouble() < 0) out.push_back(quoted(name) + " is negative");
    // With the automatic level the report names the level really played, so only its range can be
    // checked.
    if (e.level == -1)
        within("exerciseLevel", 1, 10, "a level");
    else
        equals("exerciseLevel", e.level);
    equals("selfAdministeredTime", e.selfAdministered);
    equals("numExercise", e.position);
    equals("userID", e.userId);
    equals("planningID", e.planningId);

    // IDs are compared through their class names, so an exercise may report another ID of the
    // class it was launched as. An unknown launched ID becomes an empty name, and the message then
    // says "the launched class".
    const auto launched = ExerciseInfo::of(e.exerciseId);
    const auto reported = ExerciseInfo::of(integer("exerciseID"));
    const char* launchedClass = launched && launched->className ? launched->className : "";
    if (!reported || !reported->className || std::strcmp(reported->className, launchedClass) != 0)
        out.push_back("\"exerciseID\" is " + std::to_string(integer("exerciseID")) + ", not an ID that " +
                      (*launchedClass ? launchedClass : "the launched class") + " serves");

    const std::string events = doc["eventsArray"].GetString(), times = doc["timeArray"].GetString();
    int timed = 0, count = 0;
    // Both strings are read before either is judged, so one bad list does not hide a problem in
    // the other.
    const bool eventsOk = readEvents(events, timed), timesOk = readTimes(times, count);
    if (events.size() > framework::EventLog::kMaxLength || !eventsOk)
        out.push_back("\"eventsArray\" is not a list of codes: \"" + events + "\"");
    if (times.size() > framework::EventLog::kMaxLength || !timesOk)
        out.push_back("\"timeArray\" is not a list of times: \"" + times + "\"");
    // A list that reached its limit stops taking entries; only lists with
    // room to spare must agree.
    const bool roomLeft = events.size() + 8 < framework::EventLog::kMaxLength &&
                          times.size() + 8 < framework::EventLog::kMaxLength;
    // Counts are compared only for well-formed lists, as a reader that gave up leaves a partial
    // count. "#H#F#O" agrees with two times, such as "#0.73#1.20".
    if (eventsOk && timesOk && roomLeft && timed != count)
        out.push_back("\"eventsArray\" has " + std::to_string(timed) + " timed events but \"timeArray\" " +
                      std::to_string(count) + " times");
    return out;
}

} // namespace app
