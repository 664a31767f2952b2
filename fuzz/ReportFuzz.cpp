// Whatever an exercise puts in its lists and times, the report it sends must
// be one JSON object of 22 members.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "framework/EventLog.h"
#include "framework/JsonReader.h"
#include "framework/ResultReport.h"

// Takes its first 12 bytes, when there are that many, as three raw floats, so NaN and infinity can
// reach the report too. The rest is cut into events, each logged with the first of those floats as
// its time. The filled report is then written out, parsed back and checked for its shape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    framework::ResultReport r;
    float times[3] = {0, 0, 0};
    if (size >= sizeof times) {
        std::memcpy(times, data, sizeof times);
        data += sizeof times;
        size -= sizeof times;
    }
    r.effectiveTime = times[0];
    r.totalTime = times[1];
    r.averageReactionTime = times[2];
    framework::EventLog log;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The last event may be shorter: 7 bytes give events of 3, 3 and 1.
    for (size_t i = 0; i < text.size(); i += 3) log.record(text.substr(i, 3), times[0]);
    r.eventsArray = log.events();
    r.timeArray = log.times();
    if (r.eventsArray.size() > framework::EventLog::kMaxLength) std::abort();

    std::string json = r.toJson();
    rapidjson::Document d;
    if (!framework::JsonReader::parse(json, d) || !d.IsObject() || d.MemberCount() != 22) std::abort();
    return 0;
}
