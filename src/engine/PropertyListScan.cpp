#include "engine/PropertyListScan.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

const char* const kNotAPropertyList = "not a property list";

std::string tooDeep(int maxDepth) { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isQuote(char c) { return c == '"' || c == '\''; }
bool isWordChar(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '-' || c == '.';
}
bool allSpace(std::string_view s) { return std::all_of(s.begin(), s.end(), isSpace); }

size_t letters(std::string_view s)
{
    size_t n = 0;
    while (n < s.size() && isLetter(s[n])) ++n;
    return n;
}

// What may follow a tag's name: words, name="value" pairs and quoted strings
// apart by white space, a value holding no quote. Every quote then pairs with
// the next one, so the tag ends at its first '>' however a parser treats
// quotes; anything looser could hide a tag from us that libplist sees.
bool plainTagBody(std::string_view body)
{
    size_t i = 0;
    while (i < body.size()) {
        if (isSpace(body[i])) {
            ++i;
            continue;
        }
        const size_t word = i;
        while (i < body.size() && isWordChar(body[i])) ++i;
        if (i > word) {
            if (i == body.size() || isSpace(body[i])) continue;
            if (body[i] != '=') return false;
            ++i;
        }
        if (i == body.size() || !isQuote(body[i])) return false;
        const char quote = body[i++];
        while (i < body.size() && body[i] != quote) {
            if (isQuote(body[i]) || body[i] == '<') return false;
            ++i;
        }
        if (i == body.size()) return false;
        ++i;
        if (i < body.size() && !isSpace(body[i])) return false;
    }
    return true;
}

uint64_t bigEndian(std::string_view bytes, uint64_t at, unsigned width)
{
    uint64_t v = 0;
    for (unsigned i = 0; i < width; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

} // namespace

std::string PropertyListScan::refusal(std::string_view bytes, int maxDepth, uint32_t maxBinaryValues)
{
    return isBinary(bytes) ? scanBinary(bytes, maxDepth, maxBinaryValues) : scanXml(bytes, maxDepth);
}

std::string PropertyListScan::scanXml(std::string_view text, int maxDepth)
{
    std::vector<bool> open; // the containers around the current place; true for a dictionary
    // libplist cuts a key or a number at a NUL without a word; in a string
    // the cut shows in its length and is refused with the place.
    bool inString = false;
    auto nulOutsideString = [&](size_t from, size_t to) {
        return !inString && text.substr(from, to - from).find('\0') != std::string_view::npos;
    };
    size_t i = 0, next = 0;
    for (; (next = text.find('<', i)) != std::string_view::npos; i = next) {
        if (nulOutsideString(i, next)) return "a NUL outside a string";
        i = next;
        const std::string_view rest = text.substr(i);
        // Comments and character data may hold '>' and tags: skip them whole,
        // ending where libplist ends them.
        if (startsWith(rest, "<!--") || startsWith(rest, "<![CDATA[")) {
            const bool comment = startsWith(rest, "<!--");
            const size_t end = text.find(comment ? "-->" : "]]>", i + (comment ? 4 : 9));
            if (end == std::string_view::npos) return kNotAPropertyList;
            if (!comment && nulOutsideString(i, end)) return "a NUL outside a string";
            next = end + 3;
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos) return kNotAPropertyList;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        next = close + 1;
        if (tag.empty()) return kNotAPropertyList;

        // The declaration and document type, before the document only.
        if (tag.front() == '?' || tag.front() == '!') {
            const bool declaration = tag.front() == '?';
            if (!open.empty() || (declaration && (tag.size() < 2 || tag.back() != '?')))
                return kNotAPropertyList;
            tag = tag.substr(1, tag.size() - (declaration ? 2 : 1));
            const size_t n = letters(tag);
            if (n == 0 || (!declaration && tag.substr(0, n) != "DOCTYPE") || !plainTagBody(tag.substr(n)))
                return kNotAPropertyList;
            continue;
        }

        const bool closing = tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        const size_t n = letters(tag);
        if (n == 0) return kNotAPropertyList;
        const std::string_view name = tag.substr(0, n);
        std::string_view body = tag.substr(n);
        const bool selfClosing = !closing && !body.empty() && body.back() == '/';
        if (selfClosing) body.remove_suffix(1);
        const bool container = name == "array" || name == "dict";
        if ((closing || container) ? !allSpace(body) : !plainTagBody(body)) return kNotAPropertyList;
        inString = !closing && !selfClosing && name == "string";
        if (!container) continue;

        const bool dictionary = name == "dict";
        if (closing) {
            if (open.empty() || open.back() != dictionary) return kNotAPropertyList;
            open.pop_back();
            continue;
        }
        if (static_cast<int>(open.size()) + 1 > maxDepth) return tooDeep(maxDepth);
        if (!selfClosing) open.push_back(dictionary);
    }
    if (nulOutsideString(i, text.size())) return "a NUL outside a string";
    return {};
}

// Binary lists end in a trailer naming the offset table; each object starts
// with a marker byte, the high half its type. Arrays (0xA), sets (0xC) and
// dictionaries (0xD, keys then values) list their children as object
// numbers, and a child may be shared or, in a damaged file, an ancestor.
std::string PropertyListScan::scanBinary(std::string_view bytes, int maxDepth, uint32_t maxValues)
{
    constexpr size_t kTrailer = 32;
    if (bytes.size() < kBinaryMagic.size() + kTrailer) return kNotAPropertyList;
    const uint64_t tableEnd = bytes.size() - kTrailer;
    const unsigned offsetWidth = static_cast<uint8_t>(bytes[tableEnd + 6]);
    const unsigned refWidth = static_cast<uint8_t>(bytes[tableEnd + 7]);
    const uint64_t count = bigEndian(bytes, tableEnd + 8, 8);
    const uint64_t root = bigEndian(bytes, tableEnd + 16, 8);
    const uint64_t tableAt = bigEndian(bytes, tableEnd + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || refWidth < 1 || refWidth > 8) return kNotAPropertyList;
    if (tableAt < kBinaryMagic.size() || tableAt > tableEnd || count == 0 ||
        count > (tableEnd - tableAt) / offsetWidth || root >= count)
        return kNotAPropertyList;
    if (count > maxValues) return "more than " + std::to_string(maxValues) + " objects";

    struct Container {
        bool container = false;
        uint64_t refsAt = 0, children = 0;
    };
    // Object `index` as a container (anything else is a leaf). Texts are
    // looked into as well: libplist would cut one at a NUL without a word.
    auto inspect = [&](uint64_t index, Container& c) -> const char* {
        uint64_t at = bigEndian(bytes, tableAt + index * offsetWidth, offsetWidth);
        if (at < kBinaryMagic.size() || at >= tableAt) return kNotAPropertyList;
        const unsigned type = static_cast<uint8_t>(bytes[at]) >> 4;
        uint64_t n = static_cast<uint8_t>(bytes[at]) & 0xF;
        ++at;
        c = {};
        const bool container = type == 0xA || type == 0xC || type == 0xD;
        const bool ascii = type == 0x5, utf16 = type == 0x6;
        if (!container && !ascii && !utf16) return nullptr;
        if (n == 0xF) { // the count follows as an integer object of 1, 2, 4 or 8 bytes
            if (at >= tableAt) return kNotAPropertyList;
            const unsigned marker = static_cast<uint8_t>(bytes[at++]);
            if (marker >> 4 != 1 || (marker & 0xF) > 3) return kNotAPropertyList;
            const unsigned width = 1u << (marker & 0xF);
            if (tableAt - at < width) return kNotAPropertyList;
            n = bigEndian(bytes, at, width);
            at += width;
        }
        const unsigned unit = container ? refWidth : utf16 ? 2 : 1;
        const uint64_t room = (tableAt - at) / unit;
        if (n > room || (type == 0xD && n > room / 2)) return kNotAPropertyList;
        if (!container) {
            for (uint64_t i = 0; i < n; ++i)
                if (bigEndian(bytes, at + i * unit, unit) == 0) return "a text holds a NUL";
            return nullptr;
        }
        c = {true, at, type == 0xD ? 2 * n : n};
        return nullptr;
    };

    // Depth-first over the objects, each container walked once: what is
    // known of a finished object is kept, and a child on the current path is
    // a cycle. Depth counts containers, as in XML; values count what libplist
    // will make, a shared child once for each time it is named.
    constexpr uint8_t kUnknown = 0xFE, kOnPath = 0xFF;
    std::vector<uint8_t> depth(count, kUnknown);
    std::vector<uint32_t> values(count, 0);
    struct Step {
        uint64_t object = 0, next = 0;
        Container c;
        uint8_t depth = 1;
        uint64_t values = 1;
    };
    std::vector<Step> path;
    uint64_t pending = root;
    for (;;) {
        // The depth and values of `pending` when known now; otherwise it is entered.
        using Done = std::pair<uint8_t, uint64_t>;
        std::optional<Done> done;
        if (depth[pending] == kOnPath) return kNotAPropertyList;
        if (depth[pending] != kUnknown) {
            done = Done(depth[pending], values[pending]);
        } else {
            Container c;
            if (const char* why = inspect(pending, c)) return why;
            if (c.children == 0) {
                done = Done(c.container ? 1 : 0, 1);
                depth[pending] = done->first;
                values[pending] = 1;
            } else {
                if (static_cast<int>(path.size()) + 1 > maxDepth) return tooDeep(maxDepth);
                depth[pending] = kOnPath;
                path.push_back({pending, 0, c});
            }
        }
        // Fold what is done into the containers above and find the next child.
        for (;;) {
            if (path.empty()) return {};
            Step& step = path.back();
            if (done) {
                step.depth = std::max<uint8_t>(step.depth, static_cast<uint8_t>(done->first + 1));
                step.values = std::min<uint64_t>(step.values + done->second, uint64_t{maxValues} + 1);
                if (static_cast<int>(path.size()) - 1 + step.depth > maxDepth) return tooDeep(maxDepth);
                if (step.values > maxValues) return "more than " + std::to_string(maxValues) + " values";
                done.reset();
            }
            if (step.next < step.c.children) {
                pending = bigEndian(bytes, step.c.refsAt + step.next * refWidth, refWidth);
                ++step.next;
                if (pending >= count) return kNotAPropertyList;
                break;
            }
            depth[step.object] = step.depth;
            values[step.object] = static_cast<uint32_t>(step.values);
            done = Done(step.depth, step.values);
            path.pop_back();
        }
    }
}

} // namespace engine
