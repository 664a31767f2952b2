/*
 * Turns a JSON object of faces into a list of records, where each member's name is the photo and
 * its value holds the person's details. load() fetches the text and hands it to parse(); failures
 * are logged and give an empty list.
 */
#include "exercises/executive/FacesData.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"

namespace exercises {

namespace {

// A missing member or one that isn't a string gives an empty text. The record must be an object.
std::string textOf(const rapidjson::Value& record, const char* member)
{
    auto m = record.FindMember(member);
    if (m == record.MemberEnd() || !m->value.IsString()) return {};
    return {m->value.GetString(), m->value.GetStringLength()};
}

int ageOf(const rapidjson::Value& record)
{
    // Only a JSON integer counts: 34 is kept, while "34" in quotes gives 0.
    auto m = record.FindMember("edad");
    return m != record.MemberEnd() && m->value.IsInt() ? m->value.GetInt() : 0;
}

} // namespace

FacesData FacesData::load(size_t maxRecords)
{
    engine::Director* d = engine::Director::current();
    auto text = d ? d->getAssetFiles().getDataFromFile(kFile) : std::nullopt;
    if (!text) {
        engine::Log::error("Error: %s: cannot be read", kFile);
        return {};
    }
    return parse(*text, maxRecords, kFile);
}

FacesData FacesData::parse(std::string_view json, size_t maxRecords, const std::string& file)
{
    FacesData out;
    rapidjson::Document doc;
    std::string error;
    // A failed parse and a root of the wrong kind both end in the one error check below.
    if (framework::JsonReader::parse(json, doc, &error) && !doc.IsObject()) error = "not an object of faces";
    if (!error.empty()) {
        engine::Log::error("Error: %s: %s", file.c_str(), error.c_str());
        return out;
    }
    for (const auto& m : doc.GetObject()) {
        if (out.faces_.size() >= maxRecords) break;
        Face f;
        f.photo.assign(m.name.GetString(), m.name.GetStringLength());
        // A value that isn't an object still yields a face, with just its photo filled in.
        if (m.value.IsObject()) {
            f.name = textOf(m.value, "nombre");
            f.age = ageOf(m.value);
            f.ageUnit = textOf(m.value, "tipo_edad");
            f.country = textOf(m.value, "pais_origen");
            f.profession = textOf(m.value, "profesion");
            f.hobby = textOf(m.value, "aficion");
        }
        out.faces_.push_back(std::move(f));
    }
    return out;
}

} // namespace exercises
