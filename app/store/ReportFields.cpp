/*
 * Turns the JSON text of a stored report into values a listing can print. One fixed list of member
 * names sets the order, and the text conversion walks that list, so the position of a name is also
 * the position of its value. Each call parses the report afresh and keeps nothing of it for the
 * next.
 */
#include "app/store/ReportFields.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "framework/JsonReader.h"

namespace app {

const std::vector<const char*>& ReportFields::names()
{
    static const std::vector<const char*> kNames = {
        "exerciseID", "exerciseLevel", "selfAdministeredTime", "result", "exercutionTime", "effectiveTime",
        "totalTime", "hits", "fails", "omissionFails", "averageReactionTime", "expiredTime", "userID",
        "planningID", "userDeviceID", "planningDeviceID", "numExercise", "rawHits", "rawFails",
        "rawOmissionFails", "eventsArray", "timeArray",
    };
    return kNames;
}

std::vector<std::string> ReportFields::values(const std::string& report)
{
    rapidjson::Document doc;
    const bool read = framework::JsonReader::parse(report, doc) && doc.IsObject();
    std::vector<std::string> out;
    for (const char* name : names()) {
        std::string v;
        if (read)
            if (auto m = doc.FindMember(name); m != doc.MemberEnd()) {
                // Integers go first because IsNumber() is true for them too, and %g keeps six
                // significant digits: 1234567 would come out as 1.23457e+06.
                if (m->value.IsInt64()) {
                    v = std::to_string(m->value.GetInt64());
                } else if (m->value.IsNumber()) {
                    char text[32];
                    // As the core writes its times.
                    std::snprintf(text, sizeof text, "%g", m->value.GetDouble());
                    v = text;
                } else if (m->value.IsString()) {
                    v.assign(m->value.GetString(), m->value.GetStringLength());
                } else if (m->value.IsBool()) {
                    v = m->value.GetBool() ? "true" : "false";
                }
            }
        // Pushed even when empty, so that the output keeps one entry per name; an array, object or
        // null member also ends up empty here.
        out.push_back(std::move(v));
    }
    return out;
}

std::optional<int> ReportFields::integer(const std::string& report, const char* name)
{
    rapidjson::Document doc;
    if (!framework::JsonReader::parse(report, doc) || !doc.IsObject()) return std::nullopt;
    auto m = doc.FindMember(name);
    if (m == doc.MemberEnd() || !m->value.IsInt()) return std::nullopt;
    return m->value.GetInt();
}

} // namespace app
