// velkora catalogue, as a therapist would make the page: real runs of real
// exercises, the pictures on disk, the texts escaped.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/common/ExerciseInfo.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

using app_testing::ProgramResult;
using app_testing::ProgramRun;

namespace {

namespace fs = std::filesystem;

// Reads in binary, so picture bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which pngSize turns into (0, 0), so a missing picture fails its size check.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height from a PNG's header, or (0, 0) when it is no PNG.
std::pair<int, int> pngSize(const fs::path& p)
{
    const std::string bytes = slurp(p);
    // 24 bytes are the 8 of the signature, 8 of the first chunk's length and type, then width at
    // 16 and height at 20. Checking the size first keeps the indexing below in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // Big-endian. Each byte is made unsigned before the shift, since a negative char would spread
    // its sign over the higher bytes: 1920 is 00 00 07 80, so 7 * 256 + 128, and 80 is negative as
    // a signed char.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Gives nothing when each known exercise is built; callers then leave out their unbuilt part.
std::optional<int> firstUnbuilt()
{
    for (int id = app::ExerciseInfo::kFirstId; id <= app::ExerciseInfo::kLastId; ++id)
        if (auto info = app::ExerciseInfo::of(id); info && !info->built) return id;
    return std::nullopt;
}

class CatalogueTest : public ::testing::Test {
protected:
    ProgramResult velkora(const std::vector<std::string>& args) const
    {
        // An empty LC_ALL leaves the language to LANG, and the empty display variables keep the
        // run off a desktop that happens to be there.
        return ProgramRun(args, {"LC_ALL=", "LANG=en_US.UTF-8", "DISPLAY=", "WAYLAND_DISPLAY="}).wait();
    }

    // The built asset folder with its English description of the letter grid
    // replaced by a text full of markup characters.
    std::string assetsWithHostileText() const
    {
        const fs::path copy = folder.path() / "High";
        fs::create_directories(copy / "texts");
        // Only texts is copied for real. Were it linked like the rest, rewriting en.json below
        // would change the built asset folder that other tests read.
        for (const auto& entry : fs::directory_iterator(VELKORA_ASSET_DIR))
            if (entry.path().filename() != "texts") fs::create_symlink(entry.path(), copy / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(VELKORA_ASSET_DIR) / "texts"))
            fs::copy_file(entry.path(), copy / "texts" / entry.path().filename());
        rapidjson::Document texts;
        texts.Parse(slurp(copy / "texts" / "en.json").c_str());
        // The allocator overload copies the string into the document. The key has to exist
        // already, because operator[] does not add a member in RapidJSON.
        texts["Atention1_Description"].SetString(kHostile, texts.GetAllocator());
        rapidjson::StringBuffer b;
        rapidjson::Writer<rapidjson::StringBuffer> w(b);
        texts.Accept(w);
        std::ofstream(copy / "texts" / "en.json", std::ios::binary | std::ios::trunc) << b.GetString();
        return copy.string();
    }

    // Holds all five characters the page has to escape: the two angle brackets, the ampersand and
    // both kinds of quote.
    static constexpr const char* kHostile = "Touch <b>every</b> letter & \"press\" 'Continue'";
    app_testing::TempFolder folder;
};

TEST_F(CatalogueTest, APageOfTheListedExercisesWithTheirPicturesAndEscapedTexts)
{
    auto grid = app::ExerciseInfo::of(6);
    if (!grid || !grid->built) GTEST_SKIP() << "the letter grid is not built";
    const std::optional<int> unbuilt = firstUnbuilt();
    std::string ids = "6";
    // With an unbuilt exercise 12, for example, the list is "6,12", and the page has to hold a
    // section of each kind.
    if (unbuilt) ids += "," + std::to_string(*unbuilt);
    const std::string out = folder / "catalogue";
    ProgramResult r = velkora({"catalogue", "--html", out, "--ids", ids, "--assets", assetsWithHostileText(), "--jobs", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ID 6 Atention1Test: levels 1, 5, 10 in"), std::string::npos) << r.out;

    const std::string page = slurp(fs::path(out) / "index.html");
    EXPECT_NE(page.find("<h2 id=\"area-3\">3. attention</h2>"), std::string::npos);
    EXPECT_NE(page.find("<h3>ID 6: Atention1Test</h3>"), std::string::npos);
    if (unbuilt) {
        const size_t at = page.find("<section class=\"unbuilt\" id=\"id-" + std::to_string(*unbuilt) + "\">");
        ASSERT_NE(at, std::string::npos);
        // The search starts at that exercise's own section, so the words standing earlier on the
        // page do not count.
        EXPECT_NE(page.find("not built", at), std::string::npos);
    }
    EXPECT_NE(page.find("Touch &lt;b&gt;every&lt;/b&gt; letter &amp; &quot;press&quot; &#39;Continue&#39;"),
              std::string::npos);
    EXPECT_EQ(page.find("<b>every"), std::string::npos);
    // Nothing fetched, nothing run.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);

    // Every picture the page names is there, a PNG of its size: thumbnails as
    // the page says, the full pictures behind them the screen's.
    const std::regex figure("<a href=\"([^\"]+)\"><img src=\"([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\"");
    int figures = 0;
    // Group 1 is the full picture behind the link, group 2 the thumbnail, groups 3 and 4 the width
    // and height the page gives for it.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), figure); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++figures;
        EXPECT_EQ(pngSize(fs::path(out) / m[2].str()), std::make_pair(std::stoi(m[3]), std::stoi(m[4]))) << m[2];
        EXPECT_EQ(pngSize(fs::path(out) / m[1].str()), std::make_pair(1920, 1080)) << m[1];
    }
    // Without this bound a page whose markup no longer matches the pattern would pass, since the
    // loop would check nothing.
    EXPECT_GE(figures, 3 * 4) << "levels 1, 5 and 10, each with its instructions, play, feedback and end";
    EXPECT_FALSE(fs::exists(fs::path(out) / "work")) << "the runs' own files are cleaned up";
}

TEST_F(CatalogueTest, BadUsageIsRefused)
{
    // A folder cannot be made below a plain file, whoever runs the test, so this path gives a
    // dependable write failure.
    const std::string aFile = folder.write("plain.txt", "x");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"catalogue"}, "catalogue needs --html DIR"},
        {{"catalogue", "--html", folder / "c", "--ids", "99"}, "--ids takes exercise IDs separated by commas, not \"99\""},
        {{"catalogue", "--html", folder / "c", "--ids", "6,x"}, "not \"x\""},
        {{"catalogue", "--html", folder / "c", "--lang", "fr"}, "--lang takes en or es"},
        {{"catalogue", "--html", aFile + "/sub"}, "cannot write into"},
        {{"catalogue", "--html", folder / "c", "--frobnicate"}, "unknown option"},
    };
    for (const Case& c : cases) {
        ProgramResult r = velkora(c.args);
        // The last argument tells the cases apart in a failure message.
        EXPECT_EQ(r.status, 2) << c.args.back() << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

} // namespace
