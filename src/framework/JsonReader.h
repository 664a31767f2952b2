#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace framework {

// The one way the system parses JSON text. RapidJSON's reader and writer
// recurse once per level, so text nested deeper than kMaxDepth is refused
// before it is parsed: a planning or a stored report of 80,000 '[' would
// otherwise overflow the stack.
class JsonReader {
public:
    static constexpr int kMaxDepth = 64;

    // True with `doc` filled when `text` is JSON nested at most kMaxDepth
    // levels; otherwise false, `doc` left null and `error` (when given) saying
    // why: "nested deeper than ..." or "not JSON: ..." with the byte where it
    // went wrong.
    static bool parse(std::string_view text, rapidjson::Document& doc, std::string* error = nullptr);

    // How deeply arrays and objects nest in `text` (strings skipped), or -1
    // as soon as it passes `limit`.
    static int depth(std::string_view text, int limit = kMaxDepth);
};

} // namespace framework
