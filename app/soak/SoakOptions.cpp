/*
 * Turns the arguments of the soak command into a SoakOptions, or into an error text. One loop
 * takes option after option from a CommandLine, which also holds the first thing that went wrong
 * and so ends the loop. Defaults that depend on the built exercises are filled in only after the
 * loop.
 */
#include "app/soak/SoakOptions.h"

#include <climits>

#include "app/common/CommandLine.h"
#include "app/common/ExerciseInfo.h"

namespace app {

// Walks the ID range with both ends included and skips IDs without an entry, so the list comes out
// ascending and without duplicates.
std::vector<int> SoakOptions::builtExercises()
{
    std::vector<int> ids;
    for (int id = ExerciseInfo::kFirstId; id <= ExerciseInfo::kLastId; ++id)
        if (auto info = ExerciseInfo::of(id); info && info->built) ids.push_back(id);
    return ids;
}

std::optional<SoakOptions> SoakOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    SoakOptions o;
    CommandLine cl(args);
    while (!cl.done() && !cl.failed()) {
        const std::string opt = cl.take();
        if (opt == "--count") {
            if (auto v = cl.integer(1, 1000000)) o.count = static_cast<int>(*v);
        } else if (opt == "--seed") {
            if (auto v = cl.integer(0, LONG_MAX)) o.seed = static_cast<long>(*v);
        } else if (opt == "--budget") {
            if (auto v = cl.number(1, 1e6)) o.budget = *v;
        } else if (opt == "--exercises") {
            auto v = cl.value();
            if (!v) break;
            // A later --exercises replaces the list of an earlier one. Within one list, duplicates
            // are kept.
            o.exercises.clear();
            size_t start = 0;
            // With "3,12" the first pass takes "3" and moves start to 2, and the second finds no
            // comma and takes "12". The <= lets the empty item after a trailing comma reach
            // ExerciseInfo::parse instead of being dropped.
            while (start <= v->size() && !cl.failed()) {
                size_t comma = v->find(',', start);
                const std::string item = v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                auto info = ExerciseInfo::parse(item);
                if (!info)
                    cl.setError("--exercises takes exercise IDs separated by commas, not \"" + item + "\"");
                else if (!info->built)
                    cl.setError("exercise " + item + " is not built yet (velkora exercises lists what is)");
                else
                    o.exercises.push_back(info->id);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (opt == "--assets") {
            cl.text(o.assets);
        } else if (opt == "--summary") {
            cl.text(o.summaryFile);
        } else if (opt == "--lang") {
            cl.language(o.language);
        } else {
            cl.setError("unknown option \"" + opt + "\"");
        }
    }
    // Skipped after a failure, so the error already set is not replaced by this one.
    if (!cl.failed() && o.exercises.empty()) {
        o.exercises = builtExercises();
        if (o.exercises.empty()) cl.setError("no exercise is built yet: there is nothing to soak");
    }
    if (cl.failed()) {
        error = cl.error();
        return std::nullopt;
    }
    return o;
}

} // namespace app
