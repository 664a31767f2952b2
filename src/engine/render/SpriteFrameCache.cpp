#include "engine/render/SpriteFrameCache.h"

#include <plist/plist.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The property-list library recurses once per nested array or dict, in its
// parser and in plist_free: an atlas nests three deep, so anything past this
// is refused before it is parsed.
constexpr int kMaxNesting = 32;

bool startsWith(std::string_view text, size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// How deeply <array> and <dict> nest in an XML property list, or -1 once it
// passes kMaxNesting. It errs on the deep side: an opening tag counts
// wherever it stands (a comment included), a closing one only outside
// comments and CDATA, so no text parses deeper than it says.
int xmlNesting(std::string_view text)
{
    int level = 0;
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        if (startsWith(text, i, "<!--") || startsWith(text, i, "<![CDATA[")) {
            const char* end = text[i + 2] == '-' ? "-->" : "]]>";
            const size_t close = text.find(end, i);
            for (size_t j = text.find('<', i + 1); j != std::string_view::npos && j < close;
                 j = text.find('<', j + 1))
                if (startsWith(text, j, "<array") || startsWith(text, j, "<dict"))
                    if (++level > kMaxNesting) return -1;
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        if (startsWith(text, i, "</array>") || startsWith(text, i, "</dict>")) {
            if (level > 0) --level;
            continue;
        }
        const size_t nameLength = startsWith(text, i, "<array") ? 6 : startsWith(text, i, "<dict") ? 5 : 0;
        if (nameLength == 0) continue;
        // "<arrays>" is another tag; "<array/>" is empty.
        const size_t after = i + nameLength;
        if (after < text.size() && (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_' ||
                                    text[after] == '-' || text[after] == '.' || text[after] == ':'))
            continue;
        if (startsWith(text, after, "/>")) continue;
        if (++level > kMaxNesting) return -1;
    }
    return level;
}

struct PlistDeleter {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// Numbers between braces and commas, e.g. "{{2,2},{120,130}}" or "{-1.5,0}".
// `shape` is the same text with every number replaced by '#', which keeps
// "{1,2,3}" or "{{1,2}}" from passing for a point or a rectangle.
std::optional<std::vector<double>> parseBraced(const char* text, const std::string& shape)
{
    std::vector<double> out;
    std::string seen;
    for (const char* p = text; *p;) {
        if (*p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        if (*p == '{' || *p == '}' || *p == ',') {
            seen += *p++;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        seen += '#';
        p = end;
    }
    if (seen != shape) return std::nullopt;
    return out;
}

std::optional<std::string> stringValue(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    // Read with its length: the copying getter aborts the process on a text
    // holding a NUL, which a damaged file can.
    uint64_t length = 0;
    const char* raw = plist_get_string_ptr(node, &length);
    if (!raw) return std::nullopt;
    std::string s(raw, static_cast<size_t>(length));
    if (s.find('\0') != std::string::npos) return std::nullopt;
    return s;
}

bool isWhole(double v) { return v == std::floor(v); }

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Refusal {
    std::string frame;
    std::string reason;
};

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName)
{
    auto refuse = [&](const Refusal& r) {
        if (r.frame.empty())
            Log::error("SpriteFrameCache: atlas \"%s\" refused: %s", plistName.c_str(), r.reason.c_str());
        else
            Log::error("SpriteFrameCache: atlas \"%s\" refused: frame \"%s\": %s", plistName.c_str(),
                       r.frame.c_str(), r.reason.c_str());
        return false;
    };

    Director* director = Director::current();
    if (!director) return refuse({"", "no director"});
    auto data = director->getAssetFiles().getDataFromFile(plistName);
    if (!data) return refuse({"", "file not found"});
    if (data->empty() || data->size() > 0x7fffffffu) return refuse({"", "not a property list"});
    // Atlases are XML; a binary list would reach the library's parser unchecked.
    if (startsWith(*data, 0, "bplist")) return refuse({"", "not an XML property list"});
    if (xmlNesting(*data) < 0)
        return refuse({"", "nested deeper than " + std::to_string(kMaxNesting) + " levels"});

    plist_t rawRoot = nullptr;
    plist_from_memory(data->data(), static_cast<uint32_t>(data->size()), &rawRoot);
    PlistHandle root(rawRoot);
    if (!rawRoot || plist_get_node_type(rawRoot) != PLIST_DICT) return refuse({"", "not a property list"});

    plist_t frames = plist_dict_get_item(rawRoot, "frames");
    plist_t metadata = plist_dict_get_item(rawRoot, "metadata");
    if (!frames || plist_get_node_type(frames) != PLIST_DICT) return refuse({"", "no \"frames\" dictionary"});
    if (!metadata || plist_get_node_type(metadata) != PLIST_DICT) return refuse({"", "no \"metadata\" dictionary"});

    plist_t format = plist_dict_get_item(metadata, "format");
    uint64_t formatValue = 0;
    if (format && plist_get_node_type(format) == PLIST_UINT) plist_get_uint_val(format, &formatValue);
    if (formatValue != 2) return refuse({"", "metadata \"format\" is not 2"});

    auto textureName = stringValue(metadata, "textureFileName");
    if (!textureName || textureName->empty()) return refuse({"", "no metadata \"textureFileName\""});
    auto sizeText = stringValue(metadata, "size");
    auto declared = sizeText ? parseBraced(sizeText->c_str(), "{#,#}") : std::nullopt;
    if (!declared) return refuse({"", "metadata \"size\" is not {W,H}"});

    const std::string texturePath = folderOf(plistName) + *textureName;
    TextureCache& textures = director->service<TextureCache>();
    const bool textureWasCached = static_cast<bool>(textures.getTextureForKey(texturePath));
    Ref<Texture2D> texture = textures.addImage(texturePath);
    if (!texture) return refuse({"", "texture \"" + texturePath + "\" cannot be read"});
    // Nothing of a refused atlas stays behind, its texture included.
    auto refuseAndForget = [&](const Refusal& r) {
        if (!textureWasCached) textures.removeTextureForKey(texturePath);
        return refuse(r);
    };
    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    if ((*declared)[0] != texW || (*declared)[1] != texH)
        return refuseAndForget({"", "metadata \"size\" does not match the texture's " + std::to_string(texW) + "x" +
                               std::to_string(texH)});

    std::vector<std::pair<std::string, Ref<SpriteFrame>>> parsed;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(frames, &it);
    std::optional<Refusal> failure;
    while (it && !failure) {
        char* rawKey = nullptr;
        plist_t entry = nullptr;
        plist_dict_next_item(frames, it, &rawKey, &entry);
        if (!rawKey) break;
        std::string name(rawKey);
        std::free(rawKey);
        auto fail = [&](const char* why) { failure = Refusal{name, why}; };

        if (!entry || plist_get_node_type(entry) != PLIST_DICT) {
            fail("not a dictionary");
            break;
        }
        auto frameText = stringValue(entry, "frame");
        auto rect = frameText ? parseBraced(frameText->c_str(), "{{#,#},{#,#}}") : std::nullopt;
        if (!rect) {
            fail("\"frame\" is not {{x,y},{w,h}}");
            break;
        }
        auto& r = *rect;
        if (!isWhole(r[0]) || !isWhole(r[1]) || !isWhole(r[2]) || !isWhole(r[3]) || r[2] <= 0 || r[3] <= 0) {
            fail("\"frame\" needs whole pixels and a size above zero");
            break;
        }
        bool rotated = false;
        if (plist_t rot = plist_dict_get_item(entry, "rotated")) {
            if (plist_get_node_type(rot) != PLIST_BOOLEAN) {
                fail("\"rotated\" is not true or false");
                break;
            }
            uint8_t b = 0;
            plist_get_bool_val(rot, &b);
            rotated = b != 0;
        }
        // A rotated frame occupies h x w pixels of the texture.
        const double storedW = rotated ? r[3] : r[2], storedH = rotated ? r[2] : r[3];
        if (r[0] < 0 || r[1] < 0 || r[0] + storedW > texW || r[1] + storedH > texH) {
            fail("\"frame\" lies outside the texture");
            break;
        }
        Vec2 offset;
        if (auto offsetText = stringValue(entry, "offset")) {
            auto o = parseBraced(offsetText->c_str(), "{#,#}");
            if (!o) {
                fail("\"offset\" is not {x,y}");
                break;
            }
            offset = {static_cast<float>((*o)[0]), static_cast<float>((*o)[1])};
        } else if (plist_dict_get_item(entry, "offset")) {
            fail("\"offset\" is not {x,y}");
            break;
        }
        auto sourceText = stringValue(entry, "sourceSize");
        auto source = sourceText ? parseBraced(sourceText->c_str(), "{#,#}") : std::nullopt;
        if (!source || !isWhole((*source)[0]) || !isWhole((*source)[1]) || (*source)[0] < r[2] ||
            (*source)[1] < r[3]) {
            fail("\"sourceSize\" is not a whole {W,H} at least the frame's size");
            break;
        }
        // The trimmed pixels must lie inside the original picture.
        const double slackX = ((*source)[0] - r[2]) / 2 + 0.5, slackY = ((*source)[1] - r[3]) / 2 + 0.5;
        if (std::fabs(offset.x) > slackX || std::fabs(offset.y) > slackY) {
            fail("\"offset\" puts the frame outside its sourceSize");
            break;
        }
        parsed.emplace_back(name, SpriteFrame::create(texture,
                                                      Rect{static_cast<float>(r[0]), static_cast<float>(r[1]),
                                                           static_cast<float>(r[2]), static_cast<float>(r[3])},
                                                      rotated, offset,
                                                      Size{static_cast<float>((*source)[0]),
                                                           static_cast<float>((*source)[1])}));
    }
    std::free(it);
    if (failure) return refuseAndForget(*failure);

    for (auto& [name, frame] : parsed) frames_[name] = frame;
    files_.insert(plistName);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const { return files_.count(plist) > 0; }

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name)
{
    if (frame) frames_[name] = std::move(frame);
}

Ref<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    files_.clear();
}

} // namespace engine
