/*
 * Prints a table with one row per known exercise ID, taken from ExerciseInfo, and a closing count;
 * an argument of any kind is refused before anything is printed.
 */
#include "app/cli/ExercisesCommand.h"

#include <cstdio>

#include "app/common/Console.h"
#include "app/common/ExerciseInfo.h"

namespace app {

ExitStatus ExercisesCommand::run(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        Console::err("velkora exercises: takes no options (\"" + args.front() + "\")");
        return ExitStatus::BadInput;
    }
    int built = 0;
    std::printf("%3s  %-4s %-24s %6s  %-18s %s\n", "ID", "area", "", "number", "class", "built");
    for (int id = ExerciseInfo::kFirstId; id <= ExerciseInfo::kLastId; ++id) {
        auto info = ExerciseInfo::of(id);
        if (!info) continue;
        // A bool adds 1 or 0.
        built += info->built;
        std::printf("%3d  %-4d %-24s %6d  %-18s %s\n", id, info->area, info->areaName, info->number,
                    info->className ? info->className : "(none)", info->built ? "yes" : "no");
    }
    // The range includes both ends, hence the + 1.
    std::printf("%d of %d exercise IDs are built\n", built, ExerciseInfo::kLastId - ExerciseInfo::kFirstId + 1);
    return ExitStatus::Ended;
}

} // namespace app
