// The text files are read whole at start: any bytes must be refused with a
// message or read into a catalogue that gives each key its text and
// remembers only the keys it lacks, never crash. Read from memory, so a run
// leaves no file behind.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "app/common/Language.h"
#include "app/host/TextCatalogue.h"
#include "framework/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same bytes as a --lang value or a locale.
    const std::string lang = app::Language::of(text);
    if (!lang.empty() && lang != "en" && lang != "es") std::abort();

    std::string error;
    auto texts = app::TextCatalogue::parse(text, "en", "texts/en.json", error);
    if (!texts) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (texts->language() != "en") std::abort();

    // Every text of the file is there under its key, whatever the key holds
    // (a NUL, any bytes), the last one when a key comes twice; a key that is
    // not is remembered, and only it.
    rapidjson::Document doc;
    if (!framework::JsonReader::parse(text, doc) || !doc.IsObject()) std::abort();
    std::map<std::string, std::string> expected;
    for (auto& m : doc.GetObject())
        if (m.value.IsString())
            expected[std::string(m.name.GetString(), m.name.GetStringLength())] =
                std::string(m.value.GetString(), m.value.GetStringLength());
    for (const auto& [key, value] : expected)
        if (texts->get(key) != value) std::abort();
    if (!texts->missingKeys().empty()) std::abort();
    const std::string absent = "\x01velkora-fuzz-absent";
    if (!expected.count(absent) && (!texts->get(absent).empty() || texts->missingKeys().count(absent) != 1))
        std::abort();
    return 0;
}
