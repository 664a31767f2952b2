/*
 * Joins the exercise catalogue (area and number) with the area's launcher (class, and whether it
 * is built) into one record per ID. Text IDs go through parse to of, and demoExercises calls of
 * for the whole ID range.
 */
#include "app/common/ExerciseInfo.h"

#include "app/common/CommandLine.h"

#include "session/AreaLauncher.h"
#include "session/ExerciseCatalogue.h"

namespace app {
namespace {

struct Area {
    int code;
    const char* name;
};

// The row order here is the area order demoExercises returns.
constexpr Area kAreas[] = {
    {1, "calculation"},
    {2, "memory"},
    {3, "attention"},
    {4, "executive functions"},
    {5, "reading"},
    {6, "long-term memory"},
    {7, "reasoning"},
    {8, "processing speed"},
    {9, "perception"},
    {10, "visuomotor coordination"},
};

} // namespace

const char* ExerciseInfo::areaNameOf(int area)
{
    for (const Area& a : kAreas)
        if (a.code == area) return a.name;
    return "";
}

std::optional<ExerciseInfo> ExerciseInfo::parse(const std::string& text)
{
    auto id = CommandLine::parseInteger(text);
    // The range is checked before the cast, since narrowing first could turn a huge value into a
    // valid ID.
    if (!id || *id < kFirstId || *id > kLastId) return std::nullopt;
    return of(static_cast<int>(*id));
}

std::optional<ExerciseInfo> ExerciseInfo::of(int exerciseId)
{
    if (exerciseId < kFirstId || exerciseId > kLastId) return std::nullopt;
    auto entry = session::ExerciseCatalogue::lookup(exerciseId);
    if (!entry) return std::nullopt;
    ExerciseInfo info;
    info.id = exerciseId;
    info.area = entry->area;
    info.areaName = areaNameOf(entry->area);
    info.number = entry->number;
    // Without a case for this number, className stays null and built stays false, but the exercise
    // is still returned.
    if (const session::LaunchCase* c = session::AreaLauncher::forArea(entry->area)->caseFor(entry->number)) {
        info.className = c->className;
        info.built = c->make != nullptr;
    }
    return info;
}

std::vector<int> ExerciseInfo::demoExercises(bool everyBuilt)
{
    std::vector<int> ids;
    for (const Area& a : kAreas)
        for (int id = kFirstId; id <= kLastId; ++id) {
            auto info = of(id);
            if (info && info->area == a.code && info->className && (info->built || everyBuilt)) {
                ids.push_back(id);
                // The first match is the area's lowest ID. An area with no match adds nothing, so
                // the list can be shorter than kAreas.
                break;
            }
        }
    return ids;
}

} // namespace app
