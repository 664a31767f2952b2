/*
 * Turns an atlas property list and its texture into named sprite frames. addSpriteFramesWithFile
 * checks the header, gets the texture from TextureCache and builds the frames in a local list;
 * once every entry has passed, it moves on to fill frames_ and note the file in files_. A refusal
 * before that leaves both members as they were. Lookups read frames_ alone, so frames added by
 * hand and frames from atlases share one set of names, in which the later entry wins.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Numbers between braces and commas, e.g. "{{2,2},{120,130}}" or "{-1.5,0}".
// `shape` is the same text with every number replaced by '#', which keeps
// "{1,2,3}" or "{{1,2}}" from passing for a point or a rectangle.
std::optional<std::vector<double>> parseBraced(const char* text, const std::string& shape)
{
    // The shape grows beside the numbers: "{2, 3}" gives seen "{#,#}" and out {2, 3}. Since seen
    // must equal shape in full, a caller may index the result up to the number of '#' it asked for
    // without checking the size.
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
        // When strtod consumes nothing, end stays at p; without this exit a stray letter would
        // loop forever. strtod also accepts words for infinity and NaN, which would upset the
        // range checks made later.
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        seen += '#';
        p = end;
    }
    if (seen != shape) return std::nullopt;
    return out;
}

bool isWhole(double v) { return v == std::floor(v); }

// The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An empty frame means that the reason concerns the atlas as a whole; refuse chooses its log text
// by that.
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
    std::string error;
    auto plist = PropertyList::load(plistName, error);
    if (!plist) return refuse({"", error});
    const PropertyListValue& root = plist->root();
    if (!root.isDictionary()) return refuse({"", "not a property list"});

    const PropertyListValue& frames = root.get("frames");
    const PropertyListValue& metadata = root.get("metadata");
    if (!frames.isDictionary()) return refuse({"", "no \"frames\" dictionary"});
    if (!metadata.isDictionary()) return refuse({"", "no \"metadata\" dictionary"});
    if (metadata.get("format").asInt() != 2) return refuse({"", "metadata \"format\" is not 2"});

    auto textureName = metadata.get("textureFileName").asString();
    if (!textureName || textureName->empty()) return refuse({"", "no metadata \"textureFileName\""});
    auto sizeText = metadata.get("size").asString();
    auto declared = sizeText ? parseBraced(sizeText->c_str(), "{#,#}") : std::nullopt;
    if (!declared) return refuse({"", "metadata \"size\" is not {W,H}"});

    const std::string texturePath = folderOf(plistName) + *textureName;
    TextureCache& textures = director->service<TextureCache>();
    // Must be asked before addImage, after which the key is present in either case. A texture that
    // was cached earlier may serve others and has to survive a refusal.
    const bool textureWasCached = static_cast<bool>(textures.getTextureForKey(texturePath));
    Ref<Texture2D> texture = textures.addImage(texturePath);
    if (!texture) return refuse({"", "texture \"" + texturePath + "\" cannot be read"});
    // Nothing of a refused atlas stays behind, its texture included.
    auto refuseAndForget = [&](const Refusal& r) {
        if (!textureWasCached) textures.removeTextureForKey(texturePath);
        return refuse(r);
    };
    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    // The declared size is compared as doubles, so a fractional one such as {64.5,64} can't match.
    if ((*declared)[0] != texW || (*declared)[1] != texH)
        return refuseAndForget({"", "metadata \"size\" does not match the texture's " + std::to_string(texW) + "x" +
                               std::to_string(texH)});

    // Frames gather here so that a bad last entry can't leave earlier ones in the cache. Each fail
    // only records the reason; the break after it is what stops the loop.
    std::vector<std::pair<std::string, Ref<SpriteFrame>>> parsed;
    std::optional<Refusal> failure;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string& name = frames.keyAt(i);
        const PropertyListValue& entry = frames.at(i);
        auto fail = [&](const char* why) { failure = Refusal{name, why}; };

        if (!entry.isDictionary()) {
            fail("not a dictionary");
            break;
        }
        auto frameText = entry.get("frame").asString();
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
        // A missing key means not rotated, but a value of another type is refused instead of being
        // read as false.
        const PropertyListValue& rotatedValue = entry.get("rotated");
        if (!rotatedValue.isMissing() && !rotatedValue.isBoolean()) {
            fail("\"rotated\" is not true or false");
            break;
        }
        const bool rotated = rotatedValue.asBool().value_or(false);
        // A rotated frame occupies h x w pixels of the texture.
        const double storedW = rotated ? r[3] : r[2], storedH = rotated ? r[2] : r[3];
        // A rotated {{10,0},{30,50}} covers 50x30 texels, so the texture must be at least 60 wide
        // and 30 high; unrotated it would need 40 by 50.
        if (r[0] < 0 || r[1] < 0 || r[0] + storedW > texW || r[1] + storedH > texH) {
            fail("\"frame\" lies outside the texture");
            break;
        }
        Vec2 offset;
        // The offset is optional and keeps its default when the key is missing. A key that is
        // present without text is refused in the else branch.
        if (auto offsetText = entry.get("offset").asString()) {
            auto o = parseBraced(offsetText->c_str(), "{#,#}");
            if (!o) {
                fail("\"offset\" is not {x,y}");
                break;
            }
            offset = {static_cast<float>((*o)[0]), static_cast<float>((*o)[1])};
        } else if (!entry.get("offset").isMissing()) {
            fail("\"offset\" is not {x,y}");
            break;
        }
        auto sourceText = entry.get("sourceSize").asString();
        auto source = sourceText ? parseBraced(sourceText->c_str(), "{#,#}") : std::nullopt;
        if (!source || !isWhole((*source)[0]) || !isWhole((*source)[1]) || (*source)[0] < r[2] ||
            (*source)[1] < r[3]) {
            fail("\"sourceSize\" is not a whole {W,H} at least the frame's size");
            break;
        }
        // The trimmed pixels must lie inside the original picture.
        const double slackX = ((*source)[0] - r[2]) / 2 + 0.5, slackY = ((*source)[1] - r[3]) / 2 + 0.5;
        // With 41 spare pixels across, the exact limit is 20.5 to either side; the added half
        // makes slackX 21, so an offset rounded to a whole pixel still passes.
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
    if (failure) return refuseAndForget(*failure);

    // Nothing can refuse the atlas from here on. A name already cached gets the new frame, while a
    // sprite that holds the old one keeps showing it until it is given another.
    for (auto& [name, frame] : parsed) frames_[name] = frame;
    files_.insert(plistName);
    return true;
}

// Compares the exact text passed when loading, so another spelling of the same path counts as not
// loaded.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const { return files_.count(plist) > 0; }

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name)
{
    // A null frame is ignored and leaves an existing entry under that name in place.
    if (frame) frames_[name] = std::move(frame);
}

Ref<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// Both go together, or an atlas would still be reported as loaded after its frames were gone. Its
// texture stays in TextureCache.
void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    files_.clear();
}

} // namespace engine
