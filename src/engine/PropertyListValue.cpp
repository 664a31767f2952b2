/*
 * Builds property list values and reads them back. Each factory sets the kind and fills just the
 * fields that kind uses. Arrays and dictionaries share children_, so at() serves both, while get()
 * searches an index that only dictionary() builds. A failed lookup yields one shared missing value
 * rather than an error, and the typed readers check the kind before they hand out a field.
 */
#include "engine/PropertyListValue.h"

#include <algorithm>

namespace engine {

PropertyListValue PropertyListValue::string(std::string text)
{
    PropertyListValue v;
    v.kind_ = Kind::String;
    v.text_ = std::move(text);
    return v;
}

PropertyListValue PropertyListValue::integer(int64_t value)
{
    PropertyListValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = value;
    return v;
}

PropertyListValue PropertyListValue::real(double value)
{
    PropertyListValue v;
    v.kind_ = Kind::Real;
    v.real_ = value;
    return v;
}

PropertyListValue PropertyListValue::boolean(bool value)
{
    PropertyListValue v;
    v.kind_ = Kind::Boolean;
    v.integer_ = value ? 1 : 0;
    return v;
}

PropertyListValue PropertyListValue::other()
{
    PropertyListValue v;
    v.kind_ = Kind::Other;
    return v;
}

PropertyListValue PropertyListValue::array(std::vector<PropertyListValue> items)
{
    PropertyListValue v;
    v.kind_ = Kind::Array;
    v.children_ = std::move(items);
    return v;
}

PropertyListValue PropertyListValue::dictionary(std::vector<std::string> keys, std::vector<PropertyListValue> values)
{
    PropertyListValue v;
    v.kind_ = Kind::Dictionary;
    // Forces one key per value: surplus keys are dropped and absent ones become empty strings, so
    // an index into keys_ is also valid in children_.
    keys.resize(values.size());
    v.keys_ = std::move(keys);
    v.children_ = std::move(values);
    v.sortedKeys_.resize(v.keys_.size());
    // Only the indices get sorted, which leaves keys_ and children_ in file order. Keys b, a, b
    // give 1, 0, 2, so get("b") lands on index 0.
    for (size_t i = 0; i < v.sortedKeys_.size(); ++i) v.sortedKeys_[i] = static_cast<uint32_t>(i);
    // Stable, so of two equal keys the first in the file is found.
    std::stable_sort(v.sortedKeys_.begin(), v.sortedKeys_.end(),
                     [&keys = v.keys_](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    return v;
}

const char* PropertyListValue::kindName() const
{
    switch (kind_) {
    case Kind::Missing: return "missing";
    case Kind::Dictionary: return "a dictionary";
    case Kind::Array: return "an array";
    case Kind::String: return "a string";
    case Kind::Integer: return "an integer";
    case Kind::Real: return "a real";
    case Kind::Boolean: return "a boolean";
    case Kind::Other: return "a date or data";
    }
    return "missing";
}

const PropertyListValue& PropertyListValue::missing()
{
    // Default-constructed, so its containers are empty and a further get() or at() on it comes
    // back here. Being static, it outlives the references handed out.
    static const PropertyListValue none;
    return none;
}

const PropertyListValue& PropertyListValue::get(std::string_view key) const
{
    auto it = std::lower_bound(sortedKeys_.begin(), sortedKeys_.end(), key,
                               [this](uint32_t i, std::string_view k) { return keys_[i] < k; });
    // lower_bound stops at the first key not less than the wanted one, which may be a different
    // key, hence the equality test.
    if (it == sortedKeys_.end() || keys_[*it] != key) return missing();
    return children_[*it];
}

const PropertyListValue& PropertyListValue::at(size_t index) const
{
    return index < children_.size() ? children_[index] : missing();
}

const std::string& PropertyListValue::keyAt(size_t index) const
{
    // Arrays have no keys, so every index ends at the missing value's empty text.
    return index < keys_.size() ? keys_[index] : missing().text_;
}

std::optional<std::string> PropertyListValue::asString() const
{
    if (kind_ != Kind::String) return std::nullopt;
    return text_;
}

std::optional<int64_t> PropertyListValue::asInt() const
{
    if (kind_ != Kind::Integer) return std::nullopt;
    return integer_;
}

std::optional<double> PropertyListValue::asReal() const
{
    // Integers beyond 2^53 in magnitude may be rounded here.
    if (kind_ == Kind::Integer) return static_cast<double>(integer_);
    if (kind_ != Kind::Real) return std::nullopt;
    return real_;
}

std::optional<bool> PropertyListValue::asBool() const
{
    if (kind_ != Kind::Boolean) return std::nullopt;
    return integer_ != 0;
}

} // namespace engine
