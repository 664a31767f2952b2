/*
 * Turns a JSON object of string lists into ordered categories of names, from an asset file or from
 * text. Reading a file ends in the text parser, so both ways share its checks, and a failure in
 * either is logged and gives an empty catalogue.
 */
#include "framework/Catalogue.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"

namespace framework {

Catalogue Catalogue::load(const std::string& file, const std::vector<std::string>& skip)
{
    engine::Director* d = engine::Director::current();
    auto text = d ? d->getAssetFiles().getDataFromFile(file) : std::nullopt;
    if (!text) {
        engine::Log::error("Error: %s", (file + ": cannot be read").c_str());
        return {};
    }
    return parse(*text, skip, file);
}

Catalogue Catalogue::parse(std::string_view json, const std::vector<std::string>& skip, const std::string& file)
{
    Catalogue out;
    rapidjson::Document doc;
    std::string error;
    // Text that parses but has another root, such as a bare list, sets the same string, so one
    // check handles both failures.
    if (JsonReader::parse(json, doc, &error) && !doc.IsObject()) error = "not an object of lists";
    if (!error.empty()) {
        engine::Log::error("Error: %s", (file.empty() ? error : file + ": " + error).c_str());
        return out;
    }
    for (const auto& m : doc.GetObject()) {
        if (!m.value.IsArray()) continue;
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        Category c{std::move(key), {}};
        for (const auto& v : m.value.GetArray())
            if (v.IsString()) c.names.emplace_back(v.GetString(), v.GetStringLength());
        out.categories_.push_back(std::move(c));
    }
    return out;
}

// With a repeated key the first in file order wins. The pointer refers into this catalogue and
// must not outlive it.
const Catalogue::Category* Catalogue::find(std::string_view key) const
{
    for (const Category& c : categories_)
        if (c.key == key) return &c;
    return nullptr;
}

std::vector<std::string> Catalogue::allNames() const
{
    std::vector<std::string> all;
    for (const Category& c : categories_) all.insert(all.end(), c.names.begin(), c.names.end());
    return all;
}

} // namespace framework
