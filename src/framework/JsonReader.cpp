/*
 * Guards RapidJSON's recursive parser with a flat scan that only counts brackets; text that passes
 * the scan is parsed, and judging the syntax is left to the parser.
 */
#include "framework/JsonReader.h"

#include <rapidjson/error/en.h>

namespace framework {

int JsonReader::depth(std::string_view text, int limit)
{
    int level = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > limit) return -1;
            if (level > deepest) deepest = level;
        } else if ((c == ']' || c == '}') && level > 0) {
            // Stray closers stop at zero: a negative level would let later openers nest past the
            // limit.
            --level;
        }
    }
    return deepest;
}

bool JsonReader::parse(std::string_view text, rapidjson::Document& doc, std::string* error)
{
    // Cleared first because the depth refusal returns before Parse touches `doc`.
    doc.SetNull();
    if (depth(text) < 0) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    doc.Parse(text.data(), text.size());
    if (!doc.HasParseError()) return true;
    if (error)
        *error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " (at byte " +
                 std::to_string(doc.GetErrorOffset()) + ")";
    doc.SetNull();
    return false;
}

} // namespace framework
