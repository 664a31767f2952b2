/*
 * Loads what the list names through the engine itself, atlases with their frames first and then
 * fonts, rather than only looking for files. The first failure ends the check and becomes the
 * returned message. While this goes on, the log sink is swapped for one that collects error lines,
 * and the earlier sink is put back before returning. The director keeps the search path and
 * whatever its caches took in.
 */
#include "runner/RequiredAssets.h"

#include <rapidjson/document.h>

#include "runner/TextFile.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/JsonReader.h"

namespace runner {
namespace {

// Any size does: a font that opens at one opens at all.
constexpr int kProbeFontSize = 40;

// Copies by length, so a string with an escaped NUL in it is not cut short.
std::string text(const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

} // namespace

std::optional<std::string> RequiredAssets::check(engine::Director& director, const std::string& folder,
                                                 const std::string& language)
{
    const std::string listPath = folder + "/" + kListFile;
    std::string error;
    auto list = TextFile::read(listPath, TextFile::kAssetTextBytes, error);
    if (!list) return listPath + ": " + error;
    rapidjson::Document doc;
    // Each HasMember must come before the [] on the same name, because rapidjson asserts when the
    // member is absent.
    if (!framework::JsonReader::parse(*list, doc, &error) || !doc.IsObject() || !doc.HasMember("atlases") ||
        !doc["atlases"].IsObject() || !doc.HasMember("fonts") || !doc["fonts"].IsArray() || !doc.HasMember("texts") ||
        !doc["texts"].IsObject())
        return listPath + ": not the list of required assets" + (error.empty() ? "" : " (" + error + ")");

    // A host that gives its own texts (a Java host) names no language here.
    const auto texts = doc["texts"].FindMember(language.c_str());
    if (!language.empty() && (texts == doc["texts"].MemberEnd() || !texts->value.IsString()))
        return listPath + ": no texts for \"" + language + "\"";

    // The engine says why an atlas or a font is refused; its lines are kept
    // for the message rather than printed.
    std::string refused;
    // The sink holds a reference to the local `refused`, so it must not stay installed after this
    // method returns.
    engine::Log::Sink previous = engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Error) refused += (refused.empty() ? "" : "; ") + line;
    });
    std::optional<std::string> fault;
    {
        director.getAssetFiles().setSearchPath(folder);
        auto& frames = director.service<engine::SpriteFrameCache>();
        for (const auto& atlas : doc["atlases"].GetObject()) {
            const std::string name = text(atlas.name);
            if (!frames.addSpriteFramesWithFile(name)) {
                fault = folder + "/" + name + ": " + refused;
                break;
            }
            // An atlas whose value is no array is still loaded, only without a check of its
            // frames.
            if (atlas.value.IsArray())
                for (const auto& frame : atlas.value.GetArray())
                    if (frame.IsString() && !frames.getSpriteFrameByName(text(frame))) {
                        fault = folder + "/" + name + ": no frame \"" + text(frame) + "\"";
                        break;
                    }
            // The break above leaves only the loop over frames; this one ends the loop over
            // atlases.
            if (fault) break;
        }
        for (const auto& font : doc["fonts"].GetArray()) {
            if (fault || !font.IsString()) break;
            if (!director.service<engine::FontCache>().font(text(font), kProbeFontSize))
                fault = folder + "/" + text(font) + ": " + refused;
        }
    }
    engine::Log::setSink(std::move(previous));
    return fault;
}

} // namespace runner
