/*
 * Checks option values against the app's own facts. A missing value ends a method quietly; one the
 * app does not know goes to setError.
 */
#include "app/common/CommandLine.h"

#include "app/common/ExerciseInfo.h"
#include "app/common/Language.h"

namespace app {

void CommandLine::language(std::string& into)
{
    auto v = value();
    if (!v) return;
    // A language that is not known still overwrites `into`, leaving it empty.
    into = Language::of(*v);
    if (into.empty()) setError("--lang takes en or es, not \"" + *v + "\"");
}

std::optional<std::vector<int>> CommandLine::exerciseIds()
{
    auto text = value();
    if (!text) return std::nullopt;
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        // For "6,7" the comma is at 1, so the item is "6" and the next start is 2; no further
        // comma means "7" is the last item.
        const size_t comma = text->find(',', start);
        const std::string item = text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto info = ExerciseInfo::parse(item);
        if (!info) {
            setError(current() + " takes exercise IDs separated by commas, not \"" + item + "\"");
            return std::nullopt;
        }
        ids.push_back(info->id);
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

} // namespace app
