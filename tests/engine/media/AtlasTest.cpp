// Reading sprite-frame atlases: good files, rotated and trimmed frames, and
// files that must be refused whole.
#include "MediaFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace media_test {
namespace {

using namespace engine;

class AtlasTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // Red rises by 4 per column, reaching 252 in the last one, so the value still fits a byte.
        writePng("ui/sheet.png", 64, 32, [](int x, int) { return Color4B{static_cast<uint8_t>(x * 4), 0, 0, 255}; });
    }
    SpriteFrameCache& cache() { return director().service<SpriteFrameCache>(); }

    // One frame for each way of storing a picture: plain, rotated and trimmed. The arguments are
    // name, rectangle, rotated flag, offset and original size. The rectangle of a rotated frame
    // gives its upright size, so the 16 x 8 of "turned.png" covers 8 x 16 pixels in the sheet.
    const std::string goodFrames = frameEntry("box.png", "{{2,2},{20,10}}", false, "{0,0}", "{20,10}") +
                                   frameEntry("turned.png", "{{30,0},{16,8}}", true, "{0,0}", "{16,8}") +
                                   frameEntry("trimmed.png", "{{50,0},{10,10}}", false, "{-2.5,1}", "{16,14}");
};

TEST_F(AtlasTest, ReadsFramesWithTheirRectanglesRotationAndOriginalSize)
{
    // The atlas names its texture "sheet.png" while the picture is at ui/sheet.png, so the name is
    // resolved against the folder of the plist.
    writeFile("ui/sheet.plist", atlasPlist(goodFrames, "sheet.png", "{64,32}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui/sheet.plist"));
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("ui/sheet.plist"));

    auto box = cache().getSpriteFrameByName("box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getRect(), (Rect{2, 2, 20, 10}));
    EXPECT_FALSE(box->isRotated());
    EXPECT_EQ(box->getTexture()->getPixelsWide(), 64);

    auto turned = cache().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOriginalSize(), (Size{16, 8}));
    // Drawn top-left is stored top-right of the 8 x 16 block at (30, 0).
    Vec2 uv = turned->uvAt(0, 0);
    // Multiplying by the sheet's 64 x 32 turns texture coordinates back into pixels. The block
    // starts at x = 30 and is 8 wide as stored, so its right edge is 38.
    EXPECT_FLOAT_EQ(uv.x * 64, 38);
    EXPECT_FLOAT_EQ(uv.y * 32, 0);

    auto trimmed = cache().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The offset's y points up, while trimmedTopLeft counts down from the top edge. Going up by 1
    // from 7 gives a centre at 6, and half the height of 10 less gives a top of 1.
    EXPECT_EQ(trimmed->getOffset(), (Vec2{-2.5f, 1}));
    // A sprite takes the untrimmed 16 x 14 as its size, not the 10 x 10 that is stored, so
    // trimming a picture does not change layout.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->getContentSize(), (Size{16, 14}));
    // Centre 2.5 left of and 1 above the original's centre (8, 7): left 0.5, top 1.
    EXPECT_EQ(trimmed->trimmedTopLeft(), (Vec2{0.5f, 1}));
}

// Every case goes through the same checks: the load fails, the log names both the file and the
// culprit, and neither a frame nor the loaded mark stays behind. Several cases put the valid
// box.png ahead of the bad entry, so a reader that stored frames as it went would be caught.
TEST_F(AtlasTest, MalformedFilesAreRefusedWholeWithAClearError)
{
    const std::string box = frameEntry("box.png", "{{2,2},{20,10}}", false, "{0,0}", "{20,10}");
    // Opening and closing tags balance here, so depth is the only thing wrong with this text.
    std::string deep = "<plist>";
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    for (int i = 0; i < 200000; ++i) deep += "</array>";
    deep += "</plist>";
    // Writes `open` n times and then `close` n times inside one plist element. With 33 dicts the
    // text goes one level past the bound of 32. An empty `close` leaves the tags open, and the
    // error must still be about depth, not about broken XML.
    auto nested = [](const std::string& open, const std::string& close, int n) {
        std::string s = "<plist version=\"1.0\">";
        for (int i = 0; i < n; ++i) s += open;
        for (int i = 0; i < n; ++i) s += close;
        return s + "</plist>";
    };
    struct Case {
        const char* what;
        // A std::string because one case carries a NUL in the middle, where a plain C string would
        // end.
        std::string text;
        const char* mention; // the error names this besides the file
    };
    // The geometry cases each break one limit of the 64 x 32 sheet. "wide.png" ends at 60 + 10 =
    // 70, past 64. "tall.png" would fit across the sheet, but rotated it needs 40 rows of 32.
    // "off.png" may shift by at most 1 in its 12 x 12 original, as it is 10 wide, and asks for 30.
    // The cases with line breaks and comments check that depth is counted from real tags only,
    // however they are written.
    const Case cases[] = {
        {"not a property list", "this is { not xml", "not a property list"},
        {"truncated xml", atlasPlist(box, "sheet.png", "{64,32}").substr(0, 200), "not a property list"},
        {"no frames",
         "<plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
         "</dict></plist>",
         "frames"},
        {"no metadata", "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>", "metadata"},
        {"rectangle with three numbers",
         atlasPlist(box + frameEntry("bad.png", "{{1,2},{3}}", false, "{0,0}", "{3,3}"), "sheet.png", "{64,32}"),
         "bad.png"},
        {"rectangle outside the texture",
         atlasPlist(box + frameEntry("wide.png", "{{60,0},{10,10}}", false, "{0,0}", "{10,10}"), "sheet.png",
                    "{64,32}"),
         "wide.png"},
        {"rotated frame outside the texture",
         atlasPlist(box + frameEntry("tall.png", "{{0,0},{40,20}}", true, "{0,0}", "{40,20}"), "sheet.png",
                    "{64,32}"),
         "tall.png"},
        {"negative size", atlasPlist(frameEntry("neg.png", "{{0,0},{-4,4}}", false, "{0,0}", "{4,4}"), "sheet.png",
                                     "{64,32}"),
         "neg.png"},
        {"offset outside the original",
         atlasPlist(frameEntry("off.png", "{{0,0},{10,10}}", false, "{30,0}", "{12,12}"), "sheet.png", "{64,32}"),
         "off.png"},
        {"declared size differs from the picture", atlasPlist(box, "sheet.png", "{128,32}"), "size"},
        {"missing texture", atlasPlist(box, "nothere.png", "{64,32}"), "nothere.png"},
        {"texture name climbing out", atlasPlist(box, "../../etc/passwd", "{64,32}"), "passwd"},
        // A raw NUL inside a text: the reader used to abort the whole process on it.
        {"text holding a NUL",
         atlasPlist(frameEntry("nul.png", std::string("{{0,0},{4,4}}") + '\0' + "x", false, "{0,0}", "{4,4}"),
                    "sheet.png", "{64,32}"),
         "nul.png"},
        // Nesting this deep crashed the process inside libplist after the refusal.
        {"200,000 nested arrays", deep, "nested deeper than 32 levels"},
        // The property-list library recurses per level: these overflowed the stack.
        {"dicts nested past the bound", nested("<dict><key>a</key>", "</dict>", 33), "nested deeper"},
        {"tags with a line break in them", nested("<array\n>", "", 200000), "nested deeper"},
        {"closing tags hidden in comments", nested("<array><!--</array>-->", "", 200000), "nested deeper"},
        {"a binary property list", "bplist00\xd0\x08", "not a property list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an error left by the previous case could satisfy the check below, as all
        // cases share one file name.
        errors_.clear();
        writeFile("ui/bad.plist", c.text);
        EXPECT_FALSE(cache().addSpriteFramesWithFile("ui/bad.plist"));
        EXPECT_TRUE(loggedErrorContaining("ui/bad.plist", c.mention))
            << (errors_.empty() ? std::string("no error") : errors_.back());
        EXPECT_EQ(cache().size(), 0u) << "a good frame of the refused file was kept";
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("ui/bad.plist"));
    }
    // Checked once after the loop, so a texture left by any of the cases shows up here.
    EXPECT_EQ(director().service<TextureCache>().size(), 0u) << "a refused atlas left its texture";
    EXPECT_FALSE(cache().addSpriteFramesWithFile("ui/absent.plist"));
    EXPECT_TRUE(loggedErrorContaining("ui/absent.plist", "not found"));
}

TEST_F(AtlasTest, RefusedFileLeavesEarlierAtlasesAlone)
{
    writeFile("ui/sheet.plist", atlasPlist(goodFrames, "sheet.png", "{64,32}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui/sheet.plist"));
    // Reuses the name box.png with a 99 x 99 rectangle that cannot fit the sheet, so a reader that
    // replaced the entry before checking it would damage the good frame.
    writeFile("ui/bad.plist", atlasPlist(frameEntry("box.png", "{{0,0},{99,99}}", false, "{0,0}", "{99,99}"),
                                         "sheet.png", "{64,32}"));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("ui/bad.plist"));
    EXPECT_EQ(cache().size(), 3u);
    EXPECT_EQ(cache().getSpriteFrameByName("box.png")->getRect(), (Rect{2, 2, 20, 10}));
    // Both atlases name the same picture, and refusing the second must not drop the texture that
    // the first still uses.
    EXPECT_EQ(director().service<TextureCache>().size(), 1u);
}

TEST_F(AtlasTest, LaterAtlasReplacesARepeatedNameAndRemovalDropsEverything)
{
    writeFile("ui/sheet.plist", atlasPlist(goodFrames, "sheet.png", "{64,32}"));
    writeFile("ui/other.plist", atlasPlist(frameEntry("box.png", "{{0,20},{8,8}}", false, "{0,0}", "{8,8}"),
                                           "sheet.png", "{64,32}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui/sheet.plist"));
    // The second atlas repeats only box.png. The last file loaded wins, and no error is expected
    // for the clash.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui/other.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("box.png")->getRect(), (Rect{0, 20, 8, 8}));

    // Made before the removal on purpose, to show that a sprite keeps hold of its frame after the
    // cache lets go.
    auto sprite = Sprite::createWithSpriteFrameName("turned.png");
    cache().removeSpriteFrames();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(cache().getSpriteFrameByName("turned.png"), nullptr);
    // The loaded mark has to go together with the frames, or the file would count as loaded with
    // nothing in the cache.
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("ui/sheet.plist"));
    // A sprite made before keeps its picture.
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);
    // And the atlas loads again.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("ui/sheet.plist"));
}

TEST_F(AtlasTest, UnknownFrameNamesGiveEmptyNodesAndAnError)
{
    // An unknown name still yields a sprite, of size zero, so callers can add it to a scene
    // without a null check.
    auto sprite = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(loggedErrorContaining("nothing.png"));
    Scene* scene = runScene();
    scene->addChild(sprite);
    render(); // draws nothing, and does not fall over

    writeFile("ui/sheet.plist", atlasPlist(goodFrames, "sheet.png", "{64,32}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui/sheet.plist"));
    auto box = Sprite::createWithSpriteFrameName("box.png");
    // A failed change returns false and touches nothing, unlike creation, which gives an empty
    // sprite.
    EXPECT_FALSE(box->setSpriteFrame("missing.png"));
    EXPECT_EQ(box->getContentSize(), (Size{20, 10})) << "the old frame stays";
    EXPECT_TRUE(box->setSpriteFrame("turned.png"));
    EXPECT_EQ(box->getContentSize(), (Size{16, 8}));
}

// The asset build writes the atlases this reader reads; when the generated
// folder is there, every atlas in it must load.
TEST(GeneratedAtlasTest, EveryAtlasOfTheAssetFolderLoads)
{
    const fs::path folder(VELKORA_ASSET_DIR);
    std::error_code ec;
    // With an error code, a missing folder gives false instead of an exception, and the test is
    // skipped.
    if (!fs::is_directory(folder, ec)) GTEST_SKIP() << "the asset folder has not been built";
    Director director;
    director.getAssetFiles().setSearchPath(folder.string());
    int atlases = 0;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".plist") continue;
        // Names are made relative because the folder itself is the search path.
        const std::string name = fs::relative(entry.path(), folder).string();
        auto data = director.getAssetFiles().getDataFromFile(name);
        // Pattern lists and other property lists are not atlases.
        if (!data || data->find("<key>frames</key>") == std::string::npos) continue;
        // Counted before loading, so a folder whose only atlas is refused fails instead of being
        // skipped.
        ++atlases;
        auto& cache = director.service<SpriteFrameCache>();
        EXPECT_TRUE(cache.addSpriteFramesWithFile(name)) << name;
        // Emptied after each atlas, so every file is loaded into a cache without frames from the
        // one before.
        cache.removeSpriteFrames();
    }
    // Reports a skip when nothing was checked, which a plain pass would hide.
    if (atlases == 0) GTEST_SKIP() << "no atlas in the asset folder yet";
}

} // namespace
} // namespace media_test
