/*
 * Loads one language's texts from a JSON asset into a map and answers lookups by key. load() reads
 * the file and hands its text to parse(), which builds the catalogue; both report a failure
 * through the error string and an empty optional. Lookups that miss are collected, so get()
 * changes the object.
 */
#include "app/host/TextCatalogue.h"

#include <rapidjson/document.h>

#include "framework/JsonReader.h"
#include "runner/TextFile.h"

namespace app {

std::optional<TextCatalogue> TextCatalogue::load(const std::string& assetFolder, const std::string& language,
                                                 std::string& error)
{
    const std::string path = assetFolder + "/texts/" + language + ".json";
    std::string why;
    auto text = runner::TextFile::read(path, runner::TextFile::kAssetTextBytes, why);
    if (!text) {
        error = "no texts for \"" + language + "\": " + path + ": " + why;
        return std::nullopt;
    }
    return parse(*text, language, path, error);
}

std::optional<TextCatalogue> TextCatalogue::parse(std::string_view json, const std::string& language,
                                                  const std::string& source, std::string& error)
{
    rapidjson::Document doc;
    std::string why;
    if (!framework::JsonReader::parse(json, doc, &why) || !doc.IsObject()) {
        error = source + " is not a JSON object of texts" + (why.empty() ? "" : " (" + why + ")");
        return std::nullopt;
    }
    TextCatalogue catalogue;
    catalogue.language_ = language;
    // Members whose value is not a string are passed over, so asking for one later counts as a
    // missing key. Should a name come twice, the later text replaces the earlier.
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
