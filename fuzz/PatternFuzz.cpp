// Pattern files come from the asset folder: any bytes must give sets of
// patterns that keep the rules the exercises rely on (dots on the grid,
// positive finite scales, no two figures on one dot, the figure bound), or
// no sets, never a crash.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "exercises/memory/PatternFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (engine::Log::setLevel(engine::LogLevel::Silent), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int grid : {8, 16, 32}) {
        exercises::PatternFile::Rules rules;
        rules.gridSize = grid;
        rules.maxFigures = grid == 16 ? 9 : 0;
        rules.knownFrame = [](const std::string& f) { return f.size() < 40; };
        const auto file = exercises::PatternFile::fromBytes(bytes, rules);
        for (int s = -1; s <= file.setCount(); ++s) {
            for (const auto& pattern : file.set(s)) {
                if (pattern.empty() || (rules.maxFigures && static_cast<int>(pattern.size()) > rules.maxFigures))
                    std::abort();
                std::set<std::pair<int, int>> dots;
                for (const auto& f : pattern) {
                    if (f.column < 0 || f.column >= grid || f.row < 0 || f.row >= grid) std::abort();
                    if (!(f.scale > 0) || !std::isfinite(f.scale) || !std::isfinite(f.rotation)) std::abort();
                    if (f.name.empty() || f.name.size() >= 40) std::abort();
                    if (!dots.insert({f.column, f.row}).second) std::abort();
                }
            }
        }
    }
    return 0;
}
