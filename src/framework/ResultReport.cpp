/*
 * Turns a report into one flat JSON object with its keys in a fixed order. Integers go through
 * RapidJSON's own formatting, times through a shorter text made here, and eventsArray and
 * timeArray go out as JSON strings, not as nested arrays.
 */
#include "framework/ResultReport.h"

#include <cstdio>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace framework {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeTime(Writer& w, const char* key, float value)
{
    char text[32];
    // Six significant digits at most: 0.1f comes out as 0.1, where the writer's own double
    // formatting would give 0.10000000149011612.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    // "%g" writes inf and nan as words, which no JSON reader takes.
    if (std::strpbrk(text, "in")) std::snprintf(text, sizeof text, "0");
    w.Key(key);
    // RawValue copies the text unquoted and unchecked, so it must already be a valid JSON number.
    w.RawValue(text, std::strlen(text), rapidjson::kNumberType);
}

void writeInt(Writer& w, const char* key, int value)
{
    w.Key(key);
    w.Int(value);
}

} // namespace

std::string ResultReport::toJson() const
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeInt(w, "exerciseID", exerciseID);
    writeInt(w, "exerciseLevel", exerciseLevel);
    writeInt(w, "selfAdministeredTime", selfAdministeredTime);
    writeInt(w, "result", result);
    writeTime(w, "exercutionTime", effectiveTime);
    writeTime(w, "effectiveTime", effectiveTime);
    writeTime(w, "totalTime", totalTime);
    writeInt(w, "hits", hits);
    writeInt(w, "fails", fails);
    writeInt(w, "omissionFails", omissionFails);
    writeTime(w, "averageReactionTime", averageReactionTime);
    writeInt(w, "expiredTime", expiredTime);
    writeInt(w, "userID", userID);
    writeInt(w, "planningID", planningID);
    writeInt(w, "userDeviceID", userDeviceID);
    writeInt(w, "planningDeviceID", planningDeviceID);
    writeInt(w, "numExercise", numExercise);
    writeInt(w, "rawHits", rawHits);
    writeInt(w, "rawFails", rawFails);
    writeInt(w, "rawOmissionFails", rawOmissionFails);
    w.Key("eventsArray");
    w.String(eventsArray.c_str(), static_cast<rapidjson::SizeType>(eventsArray.size()));
    w.Key("timeArray");
    w.String(timeArray.c_str(), static_cast<rapidjson::SizeType>(timeArray.size()));
    w.EndObject();
    // The writer escapes control characters, so a NUL inside either string can't end this C string
    // early.
    return buffer.GetString();
}

} // namespace framework
