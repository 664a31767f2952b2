#include "app/common/Language.h"

#include <cctype>
#include <cstdlib>

namespace app {

std::string Language::of(const std::string& value)
{
    // "es", "es_ES.UTF-8", "es-MX": the two letters before any separator.
    std::string lang = value.substr(0, value.find_first_of("_-.@"));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : kKnown)
        if (lang == known) return lang;
    return {};
}

std::string Language::fromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        // The first variable that is set decides, as for any program.
        std::string lang = of(v);
        return lang.empty() ? "en" : lang;
    }
    return "en";
}

} // namespace app
