#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/PropertyListValue.h"

namespace engine {

// The engine's one reader of property lists (XML or binary): atlases and the
// exercises' data files. A file is read whole into plain values; libplist's
// own tree lives only while it is copied. Files nested deeper than kMaxDepth,
// larger than kMaxBytes, or binary files that would unfold into more than
// kMaxBinaryValues values are refused before libplist sees them.
class PropertyList {
public:
    static constexpr size_t kMaxBytes = size_t{16} << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr uint32_t kMaxBinaryValues = uint32_t{1} << 20;

    // An asset of the current director's folder. Empty when refused, and then
    // `error` says why ("file not found", "not a property list", ...).
    static std::optional<PropertyList> load(const std::string& assetName, std::string& error);
    static std::optional<PropertyList> fromBytes(std::string_view bytes, std::string& error);

    const PropertyListValue& root() const { return root_; }

private:
    explicit PropertyList(PropertyListValue root) : root_(std::move(root)) {}
    static std::optional<PropertyList> parse(const std::string& bytes, std::string& error);

    PropertyListValue root_;
};

} // namespace engine
