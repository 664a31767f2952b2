/*
 * Produces the planning text a run starts from, either read from a file and checked or written
 * here from a few numbers. fromFile() reads the text and passes it to check(), which parses it,
 * tests it rule by rule and stops at the first breach with a message. freeExercise() and demo()
 * write their JSON directly and do not go through check(). The order inside check() matters: types
 * are settled first, because the later steps read the values without asking again.
 */
#include "app/run/PlanningSource.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>

#include "app/common/ExerciseInfo.h"
#include "framework/JsonReader.h"
#include "runner/TextFile.h"

namespace app {
namespace {

enum class Type { Integer, Boolean, IntegerArray };

struct Key {
    const char* name;
    Type type;
};

// Every key a planning may carry, with its JSON type.
constexpr Key kKeys[] = {
    {"accessType", Type::Integer},
    {"idUser", Type::Integer},
    {"idPlanning", Type::Integer},
    {"idUserDevice", Type::Integer},
    {"idPlanningDevice", Type::Integer},
    {"showProgress", Type::Boolean},
    {"selfAdministeredTime", Type::Integer},
    {"executionType", Type::Integer},
    {"planifiedTests", Type::IntegerArray},
    {"planifiedLevels", Type::IntegerArray},
    {"planningTime", Type::Integer},
    {"executedTests", Type::Integer},
};

bool hasType(const rapidjson::Value& v, Type t)
{
    switch (t) {
    // IsInt holds only for whole numbers that fit an int: 3000000000 and 1.5 are both refused.
    case Type::Integer: return v.IsInt();
    case Type::Boolean: return v.IsBool();
    case Type::IntegerArray:
        if (!v.IsArray()) return false;
        // An empty array passes here; check() refuses an empty planifiedTests later.
        for (auto& e : v.GetArray())
            if (!e.IsInt()) return false;
        return true;
    }
    return false;
}

const char* typeName(Type t)
{
    switch (t) {
    case Type::Integer: return "an integer";
    case Type::Boolean: return "true or false";
    case Type::IntegerArray: return "an array of integers";
    }
    return "";
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void intArray(Writer& w, const char* key, const std::vector<int>& values)
{
    w.Key(key);
    w.StartArray();
    for (int v : values) w.Int(v);
    w.EndArray();
}

} // namespace

std::optional<std::string> PlanningSource::fromFile(const std::string& path, std::string& error)
{
    auto text = runner::TextFile::read(path, runner::TextFile::kPlanningBytes, error);
    if (!text) return std::nullopt;
    return check(*text, error);
}

std::optional<std::string> PlanningSource::check(const std::string& text, std::string& error)
{
    rapidjson::Document doc;
    if (!framework::JsonReader::parse(text, doc, &error)) return std::nullopt;
    if (!doc.IsObject()) {
        error = "a planning is a JSON object";
        return std::nullopt;
    }
    // The core reads the first of two; a person meant one of them.
    std::set<std::string> seen;
    // Only the top level is compared. Names are built with their length, so one holding a NUL
    // character is compared whole.
    for (const auto& m : doc.GetObject())
        if (!seen.insert(std::string(m.name.GetString(), m.name.GetStringLength())).second) {
            error = "\"" + std::string(m.name.GetString(), m.name.GetStringLength()) + "\" is given twice";
            return std::nullopt;
        }
    // Absent keys pass and so do names outside the table, but a null value does not count as
    // absent and fails its type. RapidJSON asserts when GetInt() or Size() meets another type, so
    // the code below depends on this loop.
    for (const Key& k : kKeys) {
        auto m = doc.FindMember(k.name);
        if (m != doc.MemberEnd() && !hasType(m->value, k.type)) {
            error = std::string("\"") + k.name + "\" must be " + typeName(k.type);
            return std::nullopt;
        }
    }
    // Without the key the planning counts as a free exercise.
    const int access = doc.HasMember("accessType") ? doc["accessType"].GetInt() : 0;
    // Other access types take their exercise from a session already under
    // way, which a program that starts afresh never has.
    if (access != 0 && access != 1) {
        error = "\"accessType\" is " + std::to_string(access) + ": 0 (a free exercise) or 1 (a planned session)";
        return std::nullopt;
    }
    // Stays 0 when the key is absent, so an absent and an empty list meet the same refusal further
    // down.
    rapidjson::SizeType planned = 0;
    if (auto m = doc.FindMember("planifiedTests"); m != doc.MemberEnd()) {
        planned = m->value.Size();
        for (rapidjson::SizeType i = 0; i < planned; ++i)
            if (int id = m->value[i].GetInt(); !ExerciseInfo::of(id)) {
                error = "planifiedTests[" + std::to_string(i) + "] is " + std::to_string(id) +
                        ", not an exercise ID (" + std::to_string(ExerciseInfo::kFirstId) + " to " +
                        std::to_string(ExerciseInfo::kLastId) + ")";
                return std::nullopt;
            }
    }
    if (planned > kMostPlanned) {
        error = "plans " + std::to_string(planned) + " exercises; at most " + std::to_string(kMostPlanned) + " run";
        return std::nullopt;
    }
    // Levels pair with exercises by index, so too few are refused: 3 exercises with 2 levels fail.
    // Extra levels are let through, yet their values are checked like the rest. Without the key
    // nothing is checked here.
    if (auto m = doc.FindMember("planifiedLevels"); m != doc.MemberEnd()) {
        if (m->value.Size() < planned) {
            error = "\"planifiedLevels\" has " + std::to_string(m->value.Size()) +
                    (m->value.Size() == 1 ? " level" : " levels") + " for " + std::to_string(planned) +
                    " planned exercises";
            return std::nullopt;
        }
        for (rapidjson::SizeType i = 0; i < m->value.Size(); ++i)
            if (int l = m->value[i].GetInt(); l != kAutomaticLevel && (l < 1 || l > 10)) {
                error = "planifiedLevels[" + std::to_string(i) + "] is " + std::to_string(l) +
                        ", not a level (1 to 10, or -1 for the automatic level)";
                return std::nullopt;
            }
    }
    // A free exercise or a planned session needs something to run.
    if (planned == 0) {
        error = "\"planifiedTests\" names no exercise";
        return std::nullopt;
    }
    // The count must leave at least one exercise to run: with 3 planned, 0 to 2 pass and 3 is
    // refused. planned is 1 to 255 by now, so planned - 1 cannot wrap below zero.
    if (auto m = doc.FindMember("executedTests"); m != doc.MemberEnd())
        if (const int done = m->value.GetInt(); done < 0 || done >= static_cast<int>(planned)) {
            error = "\"executedTests\" is " + std::to_string(done) + ": the exercises done, 0 to " +
                    std::to_string(planned - 1) + " of the " + std::to_string(planned) + " planned";
            return std::nullopt;
        }
    return text;
}

// The values are written as given. freeExercise(12, -1, 600, 7) yields accessType 0, idUser 7,
// idPlanning 0, planifiedTests [12], planifiedLevels [-1] and planningTime 600.
std::string PlanningSource::freeExercise(int exerciseId, int level, int sessionSeconds, int userId)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("accessType");
    w.Int(0);
    w.Key("idUser");
    w.Int(userId);
    w.Key("idPlanning");
    w.Int(0);
    intArray(w, "planifiedTests", {exerciseId});
    intArray(w, "planifiedLevels", {level});
    w.Key("planningTime");
    w.Int(sessionSeconds);
    w.EndObject();
    return buffer.GetString();
}

// An empty list of IDs gives two empty arrays, which check() would refuse but which are handed out
// here as they are.
std::string PlanningSource::demo(const std::vector<int>& exerciseIds, int userId)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("accessType");
    w.Int(1);
    w.Key("executionType");
    w.Int(1);
    w.Key("showProgress");
    w.Bool(true);
    w.Key("idUser");
    w.Int(userId);
    w.Key("idPlanning");
    w.Int(0);
    intArray(w, "planifiedTests", exerciseIds);
    // One automatic level per exercise keeps the two arrays equally long: 3 IDs give [-1, -1, -1].
    intArray(w, "planifiedLevels", std::vector<int>(exerciseIds.size(), kAutomaticLevel));
    w.Key("planningTime");
    w.Int(0);
    w.EndObject();
    return buffer.GetString();
}

} // namespace app
