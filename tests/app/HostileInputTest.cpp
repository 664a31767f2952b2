// What the desktop program reads from outside, as a hostile or broken copy
// would hand it: every reader refuses or reads it, none crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "runner/TextFile.h"
#include "app/host/DesktopHost.h"
#include "app/host/TextCatalogue.h"
#include "app/run/PlanningSource.h"
#include "app/store/ReportFields.h"
#include "app/store/ResultStore.h"
#include "support/TempFolder.h"

using namespace app;

namespace {

// Runs both texts through each reader in the table. The second is a sound object whose member x
// opens 65 arrays, so it reaches 66 levels and passes the bound of 64 by little, where the first
// passes it by far.
TEST(DeepNestingTest, EveryReaderRefusesTextNestedPastTheBound)
{
    app_testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "texts");
    std::string error;
    auto store = ResultStore::openForWriting(folder / "v.db", error);
    ASSERT_TRUE(store) << error;
    // The case that stores reports files them under this run.
    const int64_t run = *store->beginRun({});

    // Each reader says whether it refused the text (and stayed whole).
    struct Case {
        const char* reader;
        std::function<bool(const std::string&)> refuses;
    };
    const Case cases[] = {
        {"a planning file",
         [](const std::string& text) {
             std::string why;
             // The reason is checked along with the refusal: a text turned down as merely
             // malformed would not show that the depth bound was what stopped it.
             return !PlanningSource::check(text, why) && why.find("nested deeper than 64") != std::string::npos;
         }},
        {"the texts of a language",
         [&](const std::string& text) {
             // The catalogue is loaded from disk, so each text replaces the language file before
             // the load.
             folder.write("texts/en.json", text);
             std::string why;
             return !TextCatalogue::load(folder.path().string(), "en", why) && !why.empty();
         }},
        {"a stored report's members",
         [](const std::string& text) {
             for (const std::string& v : ReportFields::values(text))
                 if (!v.empty()) return false;
             // The second text has "result":50 ahead of its deep member. A reader that kept what
             // it had met before the bound would give 50 here.
             return !ReportFields::integer(text, "result");
         }},
        {"the columns a report is stored under",
         [&](const std::string& text) {
             // Refusing means something else here: the report is stored and comes back byte for
             // byte, but its exercise column stays empty even though the second text says
             // exerciseID 6. The listing is newest first, so front() is the report just added.
             if (!store->addReport(run, 1, 1, 0, text)) return false;
             auto listed = store->reports(std::nullopt, true);
             return listed && !listed->empty() && listed->front().report == text && !listed->front().exerciseId;
         }},
        {"the planning's user and planning", [](const std::string& text) {
             // 0 stands for no value; the second text does carry idUser 4 and idPlanning 2.
             return DesktopHost::userOf(text) == 0 && DesktopHost::planningOf(text) == 0;
         }},
    };
    // 80,000 brackets used to overflow the stack; a sound report with one deep
    // member is refused whole, not read in part.
    const std::string texts[] = {
        std::string(80000, '['),
        R"({"idUser":4,"idPlanning":2,"exerciseID":6,"result":50,"x":)" + std::string(65, '[') +
            std::string(65, ']') + "}",
    };
    for (const std::string& text : texts)
        for (const Case& c : cases) EXPECT_TRUE(c.refuses(text)) << c.reader << ": " << text.substr(0, 60);
}

TEST(FileLimitTest, OnlyRegularFilesWithinTheLimitAreReadWhole)
{
    app_testing::TempFolder folder;
    const size_t limit = 4096;
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* says;  // empty: read whole
    };
    // The first and third files stand on either side of the limit: 4096 bytes are read, 4097 are
    // refused.
    const Case cases[] = {
        {folder.write("fits", std::string(limit, 'x')), ""},
        {folder.write("empty", ""), ""},
        {folder.write("one-over", std::string(limit + 1, 'x')), "cannot read it: larger than 4 KiB"},
        {"/dev/zero", "not a regular file"},
        // Nobody writes to it: a read that waited would hang here.
        {folder / "fifo", "not a regular file"},
        {folder.path().string(), "not a regular file"},
        {folder / "absent", "cannot read it: No such file"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto text = runner::TextFile::read(c.path, limit, error);
        if (!*c.says) {
            ASSERT_TRUE(text) << c.path << ": " << error;
            // For the empty file this asks for a text that is present and has size 0, which
            // differs from no text at all.
            EXPECT_EQ(text->size(), std::filesystem::file_size(c.path));
        } else {
            EXPECT_FALSE(text) << c.path;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
        }
    }
}

} // namespace
