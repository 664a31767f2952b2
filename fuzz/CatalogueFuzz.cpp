// Content files ship with the app, but a broken or hostile copy must still
// read without a crash: every name kept is a string of its category.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "framework/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        engine::Log::setLevel(engine::LogLevel::Silent);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const framework::Catalogue all = framework::Catalogue::parse(text);
    const framework::Catalogue some = framework::Catalogue::parse(text, {"Paises", "Animales"});
    if (some.size() > all.size()) std::abort();
    size_t names = 0;
    for (const auto& c : all.categories()) {
        if (all.find(c.key) == nullptr) std::abort();
        names += c.names.size();
    }
    if (all.allNames().size() != names) std::abort();
    return 0;
}
