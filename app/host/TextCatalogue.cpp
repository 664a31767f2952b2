#include "app/TextCatalogue.h"

#include <rapidjson/document.h>

#include <cctype>
#include <cstdlib>

#include "app/TextFile.h"

namespace app {

std::string TextCatalogue::languageOf(const std::string& value)
{
    // "es", "es_ES.UTF-8", "es-MX": the two letters before any separator.
    std::string lang = value.substr(0, value.find_first_of("_-.@"));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : kLanguages)
        if (lang == known) return lang;
    return {};
}

std::string TextCatalogue::languageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        // The first variable that is set decides, as for any program.
        std::string lang = languageOf(v);
        return lang.empty() ? "en" : lang;
    }
    return "en";
}

std::optional<TextCatalogue> TextCatalogue::load(const std::string& assetFolder, const std::string& language,
                                                 std::string& error)
{
    const std::string path = assetFolder + "/texts/" + language + ".json";
    auto text = TextFile::read(path);
    if (!text) {
        error = "no texts for \"" + language + "\": cannot read " + path;
        return std::nullopt;
    }
    const std::string& json = *text;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = path + " is not a JSON object of texts";
        return std::nullopt;
    }
    TextCatalogue catalogue;
    catalogue.language_ = language;
    for (auto& m : doc.GetObject())
        if (m.value.IsString())
            catalogue.texts_[std::string(m.name.GetString(), m.name.GetStringLength())] =
                std::string(m.value.GetString(), m.value.GetStringLength());
    return catalogue;
}

std::string TextCatalogue::get(const std::string& key)
{
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    missing_.insert(key);
    return {};
}

} // namespace app
