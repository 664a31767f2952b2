/*
 * Reads the usable sequences of one level key out of a JSON text. load fetches the file through
 * the current director and passes it to parse, which checks the document, then the level, then
 * each title. A fault in the first two gives an empty catalogue, while a fault in a title costs
 * that title alone.
 */
#include "exercises/executive/SequenceCatalogue.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"

namespace exercises {

SequenceCatalogue SequenceCatalogue::load(const std::string& levelKey, int needed, const PictureCheck& pictures)
{
    engine::Director* d = engine::Director::current();
    // Without a director there is no text either, so both cases end in the same log line and an
    // empty catalogue.
    auto text = d ? d->getAssetFiles().getDataFromFile(kFile) : std::nullopt;
    if (!text) {
        engine::Log::error("Error: %s: cannot be read", kFile);
        return {};
    }
    return parse(*text, levelKey, needed, pictures, kFile);
}

SequenceCatalogue SequenceCatalogue::parse(std::string_view json, const std::string& levelKey, int needed,
                                           const PictureCheck& pictures, const std::string& file)
{
    SequenceCatalogue out;
    rapidjson::Document doc;
    std::string error;
    // FindMember below needs an object. The test runs after a successful parse only, so a parse
    // error keeps its own message.
    if (framework::JsonReader::parse(json, doc, &error) && !doc.IsObject()) error = "not an object of level keys";
    if (!error.empty()) {
        engine::Log::error("Error: %s: %s", file.c_str(), error.c_str());
        return out;
    }
    auto level = doc.FindMember(levelKey.c_str());
    if (level == doc.MemberEnd() || !level->value.IsObject()) {
        engine::Log::error("Error: %s: no sequences under \"%s\"", file.c_str(), levelKey.c_str());
        return out;
    }
    for (const auto& m : level->value.GetObject()) {
        const std::string title(m.name.GetString(), m.name.GetStringLength());
        // Records and logs the reason but does not leave the loop; each use needs its own
        // continue.
        auto skip = [&](const std::string& why) {
            out.skipped_.push_back(title + ": " + why);
            engine::Log::error("Error: %s: \"%s\" under \"%s\" left out: %s", file.c_str(), title.c_str(),
                               levelKey.c_str(), why.c_str());
        };
        if (!m.value.IsArray()) {
            skip("not a list");
            continue;
        }
        const auto& list = m.value.GetArray();
        // Surplus strings are no fault: with 6 needed, a list of 8 passes and its last two are not
        // read.
        if (static_cast<int>(list.Size()) < needed) {
            skip(std::to_string(list.Size()) + " strings, " + std::to_string(needed) + " needed");
            continue;
        }
        Sequence s{title, {}};
        std::string fault;
        // The first fault ends the loop, so a title is logged once; what s has gathered by then is
        // dropped with it.
        for (int k = 0; k < needed && fault.empty(); ++k) {
            const auto& v = list[static_cast<rapidjson::SizeType>(k)];
            if (!v.IsString()) {
                fault = "entry " + std::to_string(k + 1) + " is not a string";
                break;
            }
            std::string text(v.GetString(), v.GetStringLength());
            if (pictures && !pictures(text + ".png")) fault = "no picture " + text + ".png";
            s.strings.push_back(std::move(text));
        }
        if (!fault.empty()) {
            skip(fault);
            continue;
        }
        out.sequences_.push_back(std::move(s));
    }
    return out;
}

} // namespace exercises
