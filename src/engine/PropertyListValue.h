#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a read property list, plain data that owns its children.
// Lookups never fail: an absent key, an index past the end or a lookup in
// something that is no dictionary or array gives a missing value, so a chain
// like root().get("metadata").get("format").asInt() tells at its end whether
// the value was there and of the asked type (kindName() for the message).
class PropertyListValue {
public:
    // Dates, data and identifiers come out as Other.
    enum class Kind { Missing, Dictionary, Array, String, Integer, Real, Boolean, Other };

    PropertyListValue() = default;
    static PropertyListValue string(std::string text);
    static PropertyListValue integer(int64_t value);
    static PropertyListValue real(double value);
    static PropertyListValue boolean(bool value);
    static PropertyListValue other();
    static PropertyListValue array(std::vector<PropertyListValue> items);
    // Keys and values in file order, one value per key.
    static PropertyListValue dictionary(std::vector<std::string> keys, std::vector<PropertyListValue> values);

    Kind kind() const { return kind_; }
    // "missing", "a dictionary", "an integer", ... for error lines.
    const char* kindName() const;
    bool isMissing() const { return kind_ == Kind::Missing; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool isReal() const { return kind_ == Kind::Real; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }

    // Entries of a dictionary or items of an array; 0 for anything else.
    size_t size() const { return children_.size(); }
    const PropertyListValue& get(std::string_view key) const;
    // The i-th item of an array, or the value of a dictionary's i-th key (file order).
    const PropertyListValue& at(size_t index) const;
    // The i-th key of a dictionary; empty for anything else.
    const std::string& keyAt(size_t index) const;

    // Empty when missing or of another type. A string may hold a NUL when the
    // file does; asReal() also reads an integer.
    std::optional<std::string> asString() const;
    std::optional<int64_t> asInt() const;
    std::optional<double> asReal() const;
    std::optional<bool> asBool() const;

private:
    static const PropertyListValue& missing();

    Kind kind_ = Kind::Missing;
    int64_t integer_ = 0; // also a boolean's 0 or 1
    double real_ = 0;
    std::string text_;
    std::vector<PropertyListValue> children_;
    std::vector<std::string> keys_;
    std::vector<uint32_t> sortedKeys_; // indices into keys_, in key order, for get()
};

} // namespace engine
