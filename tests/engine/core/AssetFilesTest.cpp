/*
 * Looks up and reads files below one search folder, using a real temporary folder tree. Before
 * each test the fixture writes one file inside the folder "High" and one beside it, then makes
 * "High" the search path; the whole tree is deleted afterwards. One test asks for names that
 * should resolve, the other for names that must be refused by both the existence check and the
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AssetFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("velkora-assets-" + std::to_string(::getpid()));
        fs::create_directories(root / "High" / "sounds");
        std::ofstream(root / "High" / "sounds" / "a.ogg") << "ogg";
        std::ofstream(root / "secret.txt") << "outside";
        files.setSearchPath((root / "High").string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    AssetFiles files;
};

TEST_F(AssetFilesTest, FindsAndReadsFilesInsideTheFolder)
{
    EXPECT_TRUE(files.isFileExist("sounds/a.ogg"));
    EXPECT_EQ(files.getDataFromFile("sounds/a.ogg").value_or(""), "ogg");
    EXPECT_EQ(files.fullPathForFilename("sounds/a.ogg"), (root / "High" / "sounds" / "a.ogg").string());
    EXPECT_FALSE(files.isFileExist("sounds/missing.ogg"));
    EXPECT_FALSE(files.isFileExist("sounds")) << "a folder is not a file";
}

TEST_F(AssetFilesTest, RefusesNamesThatLeaveTheFolder)
{
    const std::string absolute = (root / "secret.txt").string();
    // "sounds//a.ogg" would open a real file if it reached the system, so its refusal comes from
    // the name alone. The NUL case needs the explicit length 3, or the string would end at "a".
    for (const std::string& name : {std::string("../secret.txt"), std::string("sounds/../../secret.txt"), absolute,
                                    std::string("sounds//a.ogg"), std::string(""), std::string("sounds\\a.ogg"),
                                    std::string("a\0b", 3)}) {
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_FALSE(files.getDataFromFile(name).has_value()) << name;
    }
}

} // namespace
