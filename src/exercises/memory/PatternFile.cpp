/*
 * Turns a property list into the patterns that pass the caller's rules. Both entry points end in
 * readRoot, which walks the sets and has patternFault vet one pattern at a time, figure by figure.
 * Nothing is thrown for bad content: a failed load, a wrong root or a rejected part is recorded
 * through fault, and the caller still gets an object holding whatever was usable. Sets keep their
 * position in the file, so an index means the same before and after the filtering.
 */
#include "exercises/memory/PatternFile.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace exercises {

namespace {

// The precision pads to two digits and does not cut longer numbers: 1 gives "pattern01", 12 gives
// "pattern12" and 100 gives "pattern100".
std::string patternKey(int n)
{
    char key[32];
    std::snprintf(key, sizeof key, "pattern%.2d", n);
    return key;
}

std::string figureKey(int n) { return "figure" + std::to_string(n); }

// Keys of the numbered kind ("pattern..", "figure.."); others are notes a
// file may carry and are passed over.
size_t countPrefixed(const engine::PropertyListValue& dict, std::string_view prefix)
{
    // The callers compare this total with how far the consecutive numbering got; a surplus shows
    // that entries lie beyond a gap.
    size_t n = 0;
    for (size_t i = 0; i < dict.size(); ++i)
        if (std::string_view(dict.keyAt(i)).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

// A real, or an integer written where a whole number was meant.
bool readNumber(const engine::PropertyListValue& v, float& out)
{
    // The magnitude bound also keeps the narrowing to float harmless. On failure the output is
    // left as it was.
    auto d = v.asReal();
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e6) return false;
    out = static_cast<float>(*d);
    return true;
}

bool readIndex(const engine::PropertyListValue& v, int gridSize, int& out)
{
    // The range is tested on the wide integer before the cast, so a huge value cannot wrap into
    // the grid. With a grid of 8, 0 to 7 pass; with a grid of 0, nothing does.
    auto i = v.asInt();
    if (!i || *i < 0 || *i >= gridSize) return false;
    out = static_cast<int>(*i);
    return true;
}

} // namespace

PatternFile PatternFile::read(const std::string& assetName, const Rules& rules)
{
    PatternFile out;
    std::string error;
    auto plist = engine::PropertyList::load(assetName, error);
    if (!plist) {
        out.fault(assetName, error);
        return out;
    }
    out.readRoot(plist->root(), rules, assetName);
    return out;
}

PatternFile PatternFile::fromBytes(std::string_view bytes, const Rules& rules, const std::string& file)
{
    PatternFile out;
    std::string error;
    auto plist = engine::PropertyList::fromBytes(bytes, error);
    if (!plist) {
        out.fault(file, error);
        return out;
    }
    out.readRoot(plist->root(), rules, file);
    return out;
}

const std::vector<PatternFile::Pattern>& PatternFile::set(int s) const
{
    // One shared empty list lets the function return a reference even for an index out of range.
    static const std::vector<Pattern> kNone;
    return s >= 0 && s < setCount() ? sets_[static_cast<size_t>(s)] : kNone;
}

void PatternFile::fault(const std::string& file, const std::string& why)
{
    // The stored reason has no file name; only the log line gets it as a prefix, when there is
    // one.
    faults_.push_back(why);
    engine::Log::error("Error: %s", (file.empty() ? why : file + ": " + why).c_str());
}

void PatternFile::readRoot(const engine::PropertyListValue& root, const Rules& rules, const std::string& file)
{
    if (!root.isArray()) {
        fault(file, std::string("the root is ") + root.kindName() + ", not an array of pattern sets");
        return;
    }
    for (size_t s = 0; s < root.size(); ++s) {
        const auto& set = root.at(s);
        // The set is added before its type is checked, so a malformed one stays as an empty set
        // and those after it keep their index. The reference holds only until the next set is
        // added.
        auto& patterns = sets_.emplace_back();
        const std::string where = "set " + std::to_string(s);
        if (!set.isDictionary()) {
            fault(file, where + " is " + set.kindName() + ", not a dictionary of patterns");
            continue;
        }
        size_t numbered = 0;
        for (int n = 1;; ++n) {
            const auto& pattern = set.get(patternKey(n));
            if (pattern.isMissing()) break;
            ++numbered;
            Pattern figures;
            // A copy, so that one set's own grid size does not leak into the next. Sets beyond the
            // end of the list use the general size.
            Rules ofSet = rules;
            if (s < rules.setGridSizes.size()) ofSet.gridSize = rules.setGridSizes[s];
            std::string why = patternFault(pattern, ofSet, figures);
            if (why.empty())
                patterns.push_back(std::move(figures));
            else
                fault(file, where + ", " + patternKey(n) + " left out: " + why);
        }
        // With pattern01, pattern02 and pattern04, two are reached and three counted, so one entry
        // is reported as left out. The two before the gap stay usable.
        if (size_t all = countPrefixed(set, "pattern"); numbered < all)
            fault(file, where + ": " + std::to_string(all - numbered) +
                            " entries after a gap in the numbering left out");
    }
}

// Returns an empty string for a usable pattern, otherwise the first reason found. On a fault the
// output may already hold some figures, so the caller must drop it, as readRoot does.
std::string PatternFile::patternFault(const engine::PropertyListValue& pattern, const Rules& rules,
                                      Pattern& out) const
{
    if (!pattern.isDictionary()) return std::string("it is ") + pattern.kindName() + ", not a dictionary";
    std::set<std::pair<int, int>> dots;
    std::set<std::string> frames;
    for (int k = 1;; ++k) {
        const auto& f = pattern.get(figureKey(k));
        if (f.isMissing()) break;
        const std::string where = figureKey(k);
        if (!f.isDictionary()) return where + " is " + f.kindName() + ", not a dictionary";
        PatternFigure figure;
        auto name = f.get("name").asString();
        if (!name || name->empty() || name->find('\0') != std::string::npos)
            return where + ": \"name\" is not a frame name";
        figure.name = *name;
        if (!readNumber(f.get("scale"), figure.scale) || figure.scale <= 0)
            return where + ": \"scale\" is not a positive number";
        if (!readNumber(f.get("rotation"), figure.rotation)) return where + ": \"rotation\" is not a number";
        if (!readIndex(f.get("width"), rules.gridSize, figure.column))
            return where + ": \"width\" is not a column of the " + std::to_string(rules.gridSize) + "-dot grid";
        if (!readIndex(f.get("height"), rules.gridSize, figure.row))
            return where + ": \"height\" is not a row of the " + std::to_string(rules.gridSize) + "-dot grid";
        // The frame is checked before the fit, so a fit rule that needs the picture is asked only
        // about frames already known to exist.
        if (rules.knownFrame && !rules.knownFrame(figure.name)) return where + ": unknown frame \"" + figure.name + "\"";
        // Two pieces on one dot, or two alike, could be placed swapped and
        // read as wrong though the board looks right.
        if (!dots.insert({figure.column, figure.row}).second) return where + ": a second figure on one dot";
        if (!frames.insert(figure.name).second) return where + ": a second figure of \"" + figure.name + "\"";
        if (rules.fits && !rules.fits(figure)) return where + ": \"" + figure.name + "\" does not fit its place";
        if (rules.maxFigures > 0 && k > rules.maxFigures)
            return "more than " + std::to_string(rules.maxFigures) + " figures";
        out.push_back(std::move(figure));
    }
    if (out.empty()) return "no figure";
    // A gap here rejects the whole pattern, unlike a gap between patterns: figure1 and figure3
    // alone give one figure read against two counted, and a pattern lacking a piece would be a
    // different puzzle.
    if (out.size() < countPrefixed(pattern, "figure")) return "a gap in the figure numbering";
    return {};
}

} // namespace exercises
