/*
 * Turns the text of an input script into a sorted list of events. parse cuts the text into lines,
 * drops comments, splits the rest into words and checks them in order: time, verb, number of
 * arguments, then the arguments themselves. The first bad line ends the parse with an error and no
 * script, so a caller never gets part of one. load reads the file and hands its text to the same
 * parse.
 */
#include "runner/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runner/TextFile.h"

namespace runner {
namespace {

struct Verb {
    const char* name;
    InputScript::Kind kind;
    int arguments;
};

// The last column counts the words after the verb. parse reads two coordinates for every kind but
// Key, so a row with another count needs a branch of its own there.
constexpr Verb kVerbs[] = {
    {"tap", InputScript::Kind::Tap, 2},
    {"down", InputScript::Kind::Down, 2},
    {"move", InputScript::Kind::Move, 2},
    {"up", InputScript::Kind::Up, 2},
    {"key", InputScript::Kind::Key, 1},
};

// The words are views into the line, so they are valid only while the script's text is. "\r"
// counts as a blank, which lets files with CRLF line ends through.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view word)
{
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5s" is refused; "inf" and "nan" parse but are not
    // finite.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> integer(std::string_view word)
{
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string quoted(std::string_view w) { return "\"" + std::string(w) + "\""; }

// Points become floats: far past the screen, but never past what a float holds.
constexpr double kFarthest = 1e6;

std::optional<float> coordinate(std::string_view word)
{
    auto v = number(word);
    if (!v || std::fabs(*v) > kFarthest) return std::nullopt;
    return static_cast<float>(*v);
}

} // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error)
{
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, a text that ends in a newline gets one more pass over an empty line, which is
    // skipped. The loop ends because pos then becomes size + 1.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before the split, so a comment may also follow an event on its line.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        auto time = number(w[0]);
        if (!time || *time < 0) return fail("the time " + quoted(w[0]) + " is not a number of seconds >= 0");
        if (w.size() < 2) return fail("a time without an event (tap, down, move, up or key)");
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs)
            if (w[1] == v.name) verb = &v;
        if (!verb) return fail("unknown event " + quoted(w[1]) + " (tap, down, move, up or key)");
        // "2.5 tap 100 200" has four words, and 4 - 2 matches the 2 of tap. This check is also
        // what makes reading w[2] and w[3] below valid.
        if (static_cast<int>(w.size()) - 2 != verb->arguments)
            return fail(std::string(verb->name) + (verb->arguments == 2 ? " takes X Y" : " takes one key code"));

        Event e{*time, verb->kind, {}, 0, lineNumber};
        if (verb->kind == Kind::Key) {
            auto code = integer(w[2]);
            // Zero is refused too; it is what Event::key holds for the other kinds.
            if (!code || *code <= 0) return fail("the key code " + quoted(w[2]) + " is not a positive integer");
            e.key = *code;
        } else {
            auto x = coordinate(w[2]), y = coordinate(w[3]);
            if (!x || !y)
                return fail("the point " + quoted(w[2]) + " " + quoted(w[3]) +
                            " is not two numbers from -1000000 to 1000000");
            e.point = {*x, *y};
        }
        script.events_.push_back(e);
    }
    // Lines may be written in any order of time. The sort has to be stable, or an up could land
    // ahead of its down when both carry the same time.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error)
{
    auto text = TextFile::read(path, TextFile::kScriptBytes, error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

} // namespace runner
