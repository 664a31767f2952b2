/*
 * Turns XML or binary property list bytes into a tree of plain values that no longer depends on
 * libplist. Both entry points, one for an asset name and one for bytes in memory, end in the same
 * parse step, which runs the scan, then libplist, then a recursive copy of libplist's tree. The
 * order matters: the copy recurses once per nesting level and relies on the scan having limited
 * the depth. A refusal at any stage returns an empty optional and puts the reason in the caller's
 * error string.
 */
#include "engine/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/PropertyListScan.h"

namespace engine {
namespace {

struct PlistDeleter {
    // plist_t is itself a void pointer, so the handle is a unique_ptr to void and needs this
    // deleter to free the whole tree from its root.
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// Recursion is bounded: the scan let nothing deeper than kMaxDepth through.
// Empty when a text lost what followed a NUL in it (libplist keeps a text up
// to its first NUL); `where` then says where, as keys and indices.
std::optional<PropertyListValue> copyOf(plist_t node, std::string& where)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return PropertyListValue::boolean(b != 0);
    }
    case PLIST_UINT: {
        // libplist keeps 64 bits: a negative integer in two's complement, so one
        // above 2^63 - 1 reads as negative.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // For example, a stored 0xFFFFFFFFFFFFFFFF becomes -1, and 2^63 becomes the lowest
        // int64_t.
        return PropertyListValue::integer(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return PropertyListValue::real(d);
    }
    case PLIST_STRING: {
        // Not the copying getter: it aborts the process on such a text.
        uint64_t length = 0;
        const char* raw = plist_get_string_ptr(node, &length);
        const size_t kept = raw ? ::strnlen(raw, static_cast<size_t>(length)) : 0;
        // A text of length 5 with a NUL at index 2 gives kept = 2, so the copy fails instead of
        // returning a shortened text.
        if (kept != length) return std::nullopt;
        return PropertyListValue::string(std::string(raw ? raw : "", kept));
    }
    case PLIST_ARRAY: {
        std::vector<PropertyListValue> items;
        items.reserve(plist_array_get_size(node));
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        for (plist_t item = nullptr; it;) {
            plist_array_next_item(node, it, &item);
            if (!item) break;
            auto copy = copyOf(item, where);
            // The place is built from the inside out as the recursion unwinds. items.size() is the
            // failing item's index, since only copied items are counted: the second item of an
            // array under key "a" gives "[1]", then "a/[1]".
            if (!copy) {
                where = "[" + std::to_string(items.size()) + "]" + (where.empty() ? "" : "/" + where);
                // libplist allocates the iterator but leaves freeing it to the caller, on this
                // early return as well as after the loop.
                std::free(it);
                return std::nullopt;
            }
            items.push_back(std::move(*copy));
        }
        std::free(it);
        return PropertyListValue::array(std::move(items));
    }
    case PLIST_DICT: {
        std::vector<std::string> keys;
        std::vector<PropertyListValue> values;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        while (it) {
            char* rawKey = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &rawKey, &value);
            // A null key marks the end of the dictionary.
            if (!rawKey) break;
            std::string key(rawKey);
            std::free(rawKey);
            auto copy = value ? copyOf(value, where) : std::optional(PropertyListValue());
            if (!copy) {
                where = key + (where.empty() ? "" : "/" + where);
                std::free(it);
                return std::nullopt;
            }
            // Key and value are appended together, only once the value has been copied, so equal
            // indices in the two vectors always belong together.
            keys.push_back(std::move(key));
            values.push_back(std::move(*copy));
        }
        std::free(it);
        return PropertyListValue::dictionary(std::move(keys), std::move(values));
    }
    default:
        // Types without a case above, such as dates and raw data, don't fail the load; they become
        // a placeholder value.
        return PropertyListValue::other();
    }
}

std::optional<PropertyList> refused(std::string& error, std::string why)
{
    error = std::move(why);
    return std::nullopt;
}

std::string sizeLimit() { return "larger than " + std::to_string(PropertyList::kMaxBytes >> 20) + " MiB"; }

} // namespace

std::optional<PropertyList> PropertyList::load(const std::string& assetName, std::string& error)
{
    Director* director = Director::current();
    if (!director) return refused(error, "no director");
    const AssetFiles& files = director->getAssetFiles();
    const std::string path = files.fullPathForFilename(assetName);
    if (path.empty()) return refused(error, "file not found");
    // Asked before reading, so an oversized file is never read into memory.
    std::error_code ec;
    // On failure file_size returns the largest uintmax_t, which would look oversized; testing ec
    // leaves such a file to the read below.
    if (std::filesystem::file_size(path, ec) > kMaxBytes && !ec) return refused(error, sizeLimit());
    auto data = files.getDataFromFile(assetName);
    if (!data) return refused(error, "file not found");
    return parse(*data, error);
}

std::optional<PropertyList> PropertyList::fromBytes(std::string_view bytes, std::string& error)
{
    if (bytes.size() > kMaxBytes) return refused(error, sizeLimit());
    // A copy ends in a NUL, which libplist's text parsing may look for.
    return parse(std::string(bytes), error);
}

std::optional<PropertyList> PropertyList::parse(const std::string& bytes, std::string& error)
{
    if (bytes.size() > kMaxBytes) return refused(error, sizeLimit());
    if (bytes.empty()) return refused(error, "not a property list (empty)");
    // An empty reason means the scan accepted the bytes.
    if (auto why = PropertyListScan::refusal(bytes, kMaxDepth, kMaxBinaryValues); !why.empty())
        return refused(error, std::move(why));

    plist_t raw = nullptr;
    // The narrowing loses nothing, as the size is at most kMaxBytes, 16 MiB.
    const auto length = static_cast<uint32_t>(bytes.size());
    if (PropertyListScan::isBinary(bytes))
        plist_from_bin(bytes.data(), length, &raw);
    else
        plist_from_xml(bytes.data(), length, &raw);
    PlistHandle owner(raw);
    if (!raw) return refused(error, "not a property list");
    std::string where;
    auto root = copyOf(raw, where);
    // The place stays empty when the root itself is the failing text.
    if (!root) return refused(error, "a text holds a NUL" + (where.empty() ? "" : " at " + where));
    return PropertyList(std::move(*root));
}

} // namespace engine
