#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/memory/PatternFigure.h"

namespace engine {
class PropertyListValue;
}

namespace exercises {

// A pattern file ("Memory13_patterns.plist" and its kin): an array of sets,
// each a dictionary "pattern01", "pattern02", ... of patterns, each a
// dictionary "figure1", "figure2", ... of figures with "name", "scale",
// "rotation", "width" and "height". Numbering is read up to the first gap.
// Only patterns an exercise can play are kept: a figure with a missing or
// mistyped key, a dot off the grid, an unknown frame, two figures on one dot
// or of one frame, or more figures than allowed makes its pattern unusable,
// left out with one "Error: %s" line. A missing set is empty.
class PatternFile {
public:
    struct Rules {
        int gridSize = 8;                                   // dots per side
        int maxFigures = 0;                                 // 0: no bound
        std::function<bool(const std::string&)> knownFrame; // empty: any frame
        // Whether the figure's picture fits where the exercise must show it;
        // empty: every figure fits.
        std::function<bool(const PatternFigure&)> fits;
        // Per set where given, instead of gridSize.
        std::vector<int> setGridSizes;
    };

    using Pattern = std::vector<PatternFigure>;

    // An asset of the current director's folder.
    static PatternFile read(const std::string& assetName, const Rules& rules);
    // The same from bytes; `file` only names it in the log lines.
    static PatternFile fromBytes(std::string_view bytes, const Rules& rules, const std::string& file = "");

    int setCount() const { return static_cast<int>(sets_.size()); }
    // The usable patterns of set s, in file order; empty for a set that is
    // not there.
    const std::vector<Pattern>& set(int s) const;
    // Why each left-out part was left out, as logged.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void readRoot(const engine::PropertyListValue& root, const Rules& rules, const std::string& file);
    std::string patternFault(const engine::PropertyListValue& pattern, const Rules& rules, Pattern& out) const;
    void fault(const std::string& file, const std::string& why);

    std::vector<std::vector<Pattern>> sets_;
    std::vector<std::string> faults_;
};

} // namespace exercises
