// `velkora soak` as CI runs it: the real binary, headless, the monkey at the
// controls, on the generated assets (or a broken copy of them).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/common/ExerciseInfo.h"
#include "app/soak/SoakOptions.h"
#include "support/AssetCopy.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

using app_testing::ProgramResult;
using app_testing::ProgramRun;

namespace {

namespace fs = std::filesystem;

class SoakTest : public ::testing::Test {
protected:
    ProgramResult soak(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "soak");
        return ProgramRun(args, {"LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", "DISPLAY=", "WAYLAND_DISPLAY="}).wait();
    }

    rapidjson::Document summary(const std::string& path) const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document d;
        d.Parse(text.str().c_str());
        return d;
    }

    // What each exercise was and how it went (memory figures left out: they
    // are the machine's).
    std::string played(const std::string& path) const
    {
        rapidjson::Document d = summary(path);
        if (!d.IsObject() || !d.HasMember("played")) return "";
        std::string out;
        for (const auto& p : d["played"].GetArray())
            out += std::to_string(p["exerciseID"].GetInt()) + " " + std::to_string(p["level"].GetInt()) + " " +
                   std::to_string(p["virtualSeconds"].GetDouble()) + " " +
                   (p["result"].IsInt() ? std::to_string(p["result"].GetInt()) : "-") + "\n";
        return out;
    }

    static bool hasLine(const std::string& text, const std::string& start, const std::string& part)
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find(start) != std::string::npos && line.find(part) != std::string::npos) return true;
        return false;
    }

    // The generated asset folder as links, one of them taken out; a text
    // file of our own when given.
    std::string brokenAssets(const std::string& without, const std::string& texts = "") const
    {
        std::map<std::string, std::string> replaced;
        if (!texts.empty()) replaced["texts/en.json"] = texts;
        return app_testing::assetCopy(folder.path() / "High", {without}, replaced);
    }

    app_testing::TempFolder folder;
};

TEST_F(SoakTest, SessionsOfBuiltExercisesAtRandomLevelsAreCheckedReportByReport)
{
    // Past one session's length, so the second session's reports are checked
    // against their own planning and positions too. The exercises are the
    // column arithmetic and the grids, whose time the slow monkey lets run
    // out, so the mix stays the same as other exercises are built (the soak
    // of ./test.sh plays them all).
    const std::string file = folder / "summary.json";
    const std::string grids = "1,6,7,8,9,30,31,32";
    ProgramResult r = soak({"--count", "55", "--seed", "4", "--exercises", grids, "--summary", file});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("55 exercises in 2 sessions: 55 reports ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("), 0 failures"), std::string::npos) << r.out;

    rapidjson::Document d = summary(file);
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["reports"].GetInt(), 55);
    // The slow exercises let their time limits run out.
    EXPECT_GT(d["expired"].GetInt(), 0);
    EXPECT_EQ(d["failures"].Size(), 0u);
    EXPECT_GT(d["pauses"].GetInt(), 0);
    EXPECT_GT(d["drags"].GetInt(), 0);
    const std::vector<int> built = app::SoakOptions::builtExercises();
    std::set<int> ids, levels;
    ASSERT_EQ(d["played"].Size(), 55u);
    for (const auto& p : d["played"].GetArray()) {
        EXPECT_NE(std::find(built.begin(), built.end(), p["exerciseID"].GetInt()), built.end());
        ids.insert(p["exerciseID"].GetInt());
        levels.insert(p["level"].GetInt());
        ASSERT_TRUE(p["result"].IsInt());
        EXPECT_GE(p["result"].GetInt(), 0);
        EXPECT_LE(p["result"].GetInt(), 100);
        EXPECT_GT(p["virtualSeconds"].GetDouble(), 2);  // at least the session scene's wait
    }
    // Drawn, not fixed: several exercises and levels, the automatic one among them.
    EXPECT_GE(ids.size(), std::min<size_t>(3, built.size()));
    EXPECT_GE(levels.size(), 5u);

    // Skills mixed across exercises, each with its mean score; a perfect
    // player scores above the monkey.
    std::map<double, std::pair<int, int>> bySkill;  // skill -> (count, sum of results)
    for (const auto& p : d["played"].GetArray()) {
        auto& [count, sum] = bySkill[p["skill"].GetDouble()];
        ++count;
        sum += p["result"].GetInt();
    }
    ASSERT_EQ(bySkill.size(), 3u);
    EXPECT_GT(bySkill[1.0].second / bySkill[1.0].first, bySkill[0.0].second / bySkill[0.0].first);
    EXPECT_GT(d["rightAnswers"].GetInt(), 0);
    for (const char* line : {"skill 1.0:", "skill 0.5:", "skill 0.0 (the monkey):"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST_F(SoakTest, TheSeedDecidesTheWholeSoak)
{
    std::vector<std::string> runs;
    for (const char* seed : {"5", "5", "6"}) {
        const std::string file = folder / ("summary-" + std::to_string(runs.size()) + ".json");
        ProgramResult r = soak({"--count", "8", "--seed", seed, "--summary", file});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        runs.push_back(played(file));
    }
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST_F(SoakTest, MissingAssetsAndTextsFailItWithTheExercise)
{
    // The texts without the pause panel's exit caption, which every exercise shows.
    std::string texts;
    {
        std::ifstream in(fs::path(VELKORA_ASSET_DIR) / "texts" / "en.json");
        std::stringstream s;
        s << in.rdbuf();
        rapidjson::Document d;
        d.Parse(s.str().c_str());
        ASSERT_TRUE(d.IsObject() && d.HasMember("exit_pause"));
        d.RemoveMember("exit_pause");
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> w(out);
        d.Accept(w);
        texts = out.GetString();
    }
    struct Case {
        const char* what;
        std::string assets;
        const char* failure;
    };
    const Case cases[] = {
        {"an atlas", brokenAssets("libraryAuxiliar.plist"),
         "logged: SpriteFrameCache: atlas \"libraryAuxiliar.plist\" refused"},
        {"a text", "", "no en text for: exit_pause"},
    };
    for (const Case& c : cases) {
        std::string assets = c.assets;
        if (assets.empty()) {
            fs::remove_all(folder.path() / "High");
            assets = brokenAssets("", texts);
        }
        ProgramResult r = soak({"--count", "2", "--seed", "1", "--exercises", "6", "--assets", assets});
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.out << r.err;
        EXPECT_TRUE(hasLine(r.err, "FAILED: exercise 1 (ID 6, level ", c.failure)) << c.what << "\n" << r.err;
        // Both exercises still ran and reported.
        EXPECT_NE(r.out.find("2 exercises in 1 session: 2 reports"), std::string::npos) << c.what << "\n" << r.out;
    }
}

TEST_F(SoakTest, AnExerciseOverItsBudgetFailsAndTheSoakGoesOn)
{
    // A second of virtual time does not even cover the session scene's wait.
    ProgramResult r = soak({"--count", "3", "--seed", "2", "--budget", "1", "--exercises", "7"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(hasLine(r.err, "FAILED: exercise 1 (ID 7, level ",
                        "no report after 1 s of virtual time (on the screen: the session scene)"))
        << r.err;
    EXPECT_NE(r.err.find("FAILED: exercise 3 (ID 7"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("3 exercises in 3 sessions: 0 reports (0 with the time run out), 3 failures"),
              std::string::npos)
        << r.out;
}

TEST_F(SoakTest, BadUsageIsRefused)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An exercise whose class is not built yet, whichever that is now.
    std::string unbuilt = "0";
    for (int id = app::ExerciseInfo::kFirstId; id <= app::ExerciseInfo::kLastId && unbuilt == "0"; ++id)
        if (auto info = app::ExerciseInfo::of(id); info && !info->built) unbuilt = std::to_string(id);
    const std::string notBuilt = "exercise " + unbuilt + " is not built yet";
    const Case cases[] = {
        {{"--exercises", unbuilt}, unbuilt == "0" ? "not \"0\"" : notBuilt.c_str()},
        {{"--exercises", "6,abc"}, "--exercises takes exercise IDs separated by commas, not \"abc\""},
        {{"--exercises", "6,"}, "not \"\""},
        {{"--exercises", "99"}, "not \"99\""},
        {{"--exercises", "4294967302"}, "not \"4294967302\""},
        {{"--count", "0"}, "--count takes a whole number from 1"},
        {{"--budget", "0"}, "--budget takes a number from 1"},
        {{"--lang", "fr"}, "--lang takes en or es"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--assets", folder / "nothing"}, "missing assets"},
        {{"--assets", brokenAssets("UICommons.png")}, "missing assets: "},
    };
    for (const Case& c : cases) {
        ProgramResult r = soak(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[0] << "\n" << r.err;
    }
}

} // namespace
