#include "app/host/TextCatalogue.h"

#include <rapidjson/document.h>

#include "app/common/TextFile.h"
#include "framework/JsonReader.h"

namespace app {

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
    std::string why;
    if (!framework::JsonReader::parse(json, doc, &why) || !doc.IsObject()) {
        error = path + " is not a JSON object of texts" + (why.empty() ? "" : " (" + why + ")");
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
