#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace app {

// The host's texts in one language: the asset folder's texts/<lang>.json, a
// flat object of key -> text. A key without a text gives the empty text and
// is remembered, so a run can list what its exercises asked for in vain.
class TextCatalogue {
public:
    // Empty, with `error` set, when the file is missing or not a JSON object
    // of texts.
    static std::optional<TextCatalogue> load(const std::string& assetFolder, const std::string& language,
                                             std::string& error);
    // The same from the file's text; `source` names it in the error.
    static std::optional<TextCatalogue> parse(std::string_view json, const std::string& language,
                                              const std::string& source, std::string& error);

    const std::string& language() const { return language_; }
    std::string get(const std::string& key);
    const std::set<std::string>& missingKeys() const { return missing_; }

private:
    std::string language_;
    std::map<std::string, std::string> texts_;
    std::set<std::string> missing_;
};

} // namespace app
