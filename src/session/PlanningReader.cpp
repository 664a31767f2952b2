/*
 * Parses the host's planning text and spreads it over ContextManager, which the launch code reads
 * afterwards. Scalars and the planned lists are stored first, because the branch on the access
 * type uses the stored lists. Access type 0 selects one exercise from the first list entry; the
 * others leave the choice to the planned list and start a session if none is running. One flag
 * stays in this file: whether the last free exercise had an unknown ID.
 */
#include "session/PlanningReader.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "host/ContextManager.h"
#include "session/ExerciseCatalogue.h"

namespace session {
namespace {

using host::ContextManager;

bool g_freeExerciseUnknown = false;

int intMember(const rapidjson::Value& doc, const char* key)
{
    // FindMember may only be called on an object, so another kind of value is answered before it.
    if (!doc.IsObject()) return 0;
    auto it = doc.FindMember(key);
    // IsInt is strict: "5", 5.0 and 2147483648 all read as 0, and only a whole number that fits an
    // int gets through.
    return it != doc.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

bool boolMember(const rapidjson::Value& doc, const char* key)
{
    if (!doc.IsObject()) return false;
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

const rapidjson::Value* arrayMember(const rapidjson::Value& doc, const char* key)
{
    if (!doc.IsObject()) return nullptr;
    auto it = doc.FindMember(key);
    // The pointer leads into the document, so it is good only while that document lives unchanged.
    return it != doc.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

} // namespace

void PlanningReader::read(const std::string& json)
{
    rapidjson::Document doc;
    std::string error;
    if (!framework::JsonReader::parse(json, doc, &error)) {
        // No host sends nothing on purpose, but a text that does not read is
        // worth a line: the session falls back to an empty planning.
        if (!json.empty()) engine::Log::warning("planning: %s: read as empty", error.c_str());
        // An empty object sends the rest down the default path: zeros, no planned exercises and
        // access type 0.
        doc.SetObject();
    }

    ContextManager::setUserID(intMember(doc, "idUser"));
    ContextManager::setPlanningID(intMember(doc, "idPlanning"));
    ContextManager::setUserDeviceID(intMember(doc, "idUserDevice"));
    ContextManager::setPlanningDeviceID(intMember(doc, "idPlanningDevice"));
    ContextManager::setShowProgress(boolMember(doc, "showProgress"));
    ContextManager::setSelfAdministratedTime(intMember(doc, "selfAdministeredTime"));
    ContextManager::setExecutionType(intMember(doc, "executionType"));

    auto& tests = ContextManager::getPlanifiedTests();
    auto& levels = ContextManager::getPlanifiedLevels();
    const rapidjson::Value* plannedTests = arrayMember(doc, "planifiedTests");
    const rapidjson::Value* plannedLevels = arrayMember(doc, "planifiedLevels");
    int total = plannedTests ? static_cast<int>(plannedTests->Size()) : 0;
    if (total > ContextManager::kMaxPlanifiedTests) {
        engine::Log::warning("planning: %d planned exercises, keeping the first %d", total,
                             ContextManager::kMaxPlanifiedTests);
        // The cut comes before the loop and before the total is stored, so both work with the same
        // count.
        total = ContextManager::kMaxPlanifiedTests;
    }
    int levelCount = plannedLevels ? static_cast<int>(plannedLevels->Size()) : 0;
    for (int i = 0; i < total; ++i) {
        const auto& id = (*plannedTests)[static_cast<rapidjson::SizeType>(i)];
        tests[static_cast<size_t>(i)] = id.IsInt() ? id.GetInt() : 0;
        // For three exercises with levels [4, "x"], the stored levels are 4, -1 and -1: the second
        // has the wrong type and the third is missing.
        int level = -1;
        if (i < levelCount) {
            const auto& l = (*plannedLevels)[static_cast<rapidjson::SizeType>(i)];
            if (l.IsInt()) level = l.GetInt();
        }
        levels[static_cast<size_t>(i)] = level;
    }
    ContextManager::setTotalPlanifiedTest(total);

    int accessType = intMember(doc, "accessType");
    int planningTime = intMember(doc, "planningTime");
    if (accessType == 0) {
        // A free exercise: the first planned entry (what the array holds when
        // the list is empty).
        auto entry = ExerciseCatalogue::lookup(tests[0]);
        // An unknown ID is stored below as number 0 of area 0, which forArea would take for the
        // attention launcher. This flag lets launchSelected stop before that.
        g_freeExerciseUnknown = !entry;
        if (!entry) engine::Log::warning("planning: exercise ID %d is not in the catalogue", tests[0]);
        // Without a positive time the session is not marked as running, and if it was not running
        // before, the next TestManager reads the planning again.
        if (planningTime > 0) {
            ContextManager::setSessionTimeRemain(planningTime);
            ContextManager::setSessionInProgress(true);
        }
        ContextManager::setSelectedTest(entry ? entry->number : 0);
        ContextManager::setSelectedArea(entry ? entry->area : 0);
        ContextManager::setTestLevel(levels[0]);
        // TestManager adds 1 right after the read, so a free exercise runs with count 1 and no
        // progress panel comes before it.
        ContextManager::setNumTestExecuted(0);
        return;
    }
    // The flag outlasts each read, so it has to be cleared when the planning is not a free
    // exercise.
    g_freeExerciseUnknown = false;
    if (accessType == 1) ContextManager::setPlanifiedAccess(true);
    // A running session keeps its time and count. For a new one with 3 exercises kept,
    // "executedTests" 2 becomes count 3 in TestManager and resumes at index 2; a value of 9 is
    // held to 3, becomes 4 and wraps to index 0.
    if (!ContextManager::isSessionInProgress()) {
        ContextManager::setSessionTimeRemain(planningTime);
        ContextManager::setSessionInProgress(true);
        // Done exercises of this list: a count outside 0..total would run
        // the list from before its start (or overflow the count).
        ContextManager::setNumTestExecuted(std::clamp(intMember(doc, "executedTests"), 0, total));
    }
}

bool PlanningReader::freeExerciseUnknown() { return g_freeExerciseUnknown; }

} // namespace session
