// The horns the signal-length exercise plays, as the product's texts name
// them: each must outlast the long signal, which the exercise cuts off by
// stopping all effects; a shorter file would end that signal early.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/SoundLength.h"

namespace {

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HornFilesTest, BothHornsLastAtLeastFiveAndAHalfSecondsInBothLanguages)
{
    const std::filesystem::path dir = VELKORA_ASSET_DIR;
    if (!std::filesystem::exists(dir / "texts")) GTEST_SKIP() << "no generated assets";
    std::string lorry, car;
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        rapidjson::Document texts;
        texts.Parse(readFile(dir / "texts" / (std::string(language) + ".json")).c_str());
        ASSERT_TRUE(texts.IsObject());
        for (const char* key : {"horn", "car"}) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(texts.HasMember(key) && texts[key].IsString());
            const std::string path = texts[key].GetString();
            ASSERT_TRUE(std::filesystem::exists(dir / path)) << path;
            const auto seconds = engine::SoundLength::ofFile(readFile(dir / path));
            ASSERT_TRUE(seconds.has_value()) << path << " does not decode";
            EXPECT_GE(*seconds, 5.5) << path;
            (std::string(key) == "horn" ? lorry : car) = path;
        }
    }
    EXPECT_NE(lorry, car) << "the lorry and the car horn differently";
}

} // namespace
