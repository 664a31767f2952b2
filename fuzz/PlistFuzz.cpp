// Pattern files and atlases are property lists from the asset folder: any
// bytes must be read whole or refused with a reason, never crash, and what
// is read must keep within the depth bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/PropertyList.h"

namespace {

void walk(const engine::PropertyListValue& v, int depth)
{
    if (v.isArray() || v.isDictionary()) ++depth;
    if (depth > engine::PropertyList::kMaxDepth) std::abort();
    (void)v.asString(), (void)v.asInt(), (void)v.asReal(), (void)v.asBool();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v.isDictionary() && v.get(v.keyAt(i)).isMissing()) std::abort();
        walk(v.at(i), depth);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    auto plist = engine::PropertyList::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!plist) {
        if (error.empty()) std::abort();
        return 0;
    }
    walk(plist->root(), 0);
    return 0;
}
