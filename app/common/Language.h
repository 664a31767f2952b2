#pragma once

#include <string>

namespace app {

// The languages the host's texts exist in, and how a --lang value or a
// locale names one.
struct Language {
    static constexpr const char* kKnown[] = {"en", "es"};

    // "en" or "es" from a --lang value or a locale ("es_ES.UTF-8"); empty
    // when it names neither.
    static std::string of(const std::string& value);
    // From LC_ALL, LC_MESSAGES, LANG in that order; English when none names
    // a language we have.
    static std::string fromEnvironment();
};

} // namespace app
