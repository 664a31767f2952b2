// Whole sessions through the library a Java host loads: each test starts a
// JVM under -Xcheck:jni with the desktop Java host (or a variant of it),
// which calls NativeCore.run; the core reaches the host only through the
// class lumo/velkora/utilities/StaticMethods. Any JNI warning, any Java
// exception that escapes, fails the test.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "app/store/ResultStore.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

using app::ResultStore;
using app_testing::ProgramResult;
using app_testing::ProgramRun;

namespace {

namespace fs = std::filesystem;

constexpr const char* kHostClasses = VELKORA_HOST_CLASSES;
constexpr const char* kDesktopJavaHost = "lumo.velkora.DesktopJavaHost";

// Gives the free exercise up with the bottom-right button once its
// instructions have been said.
constexpr const char* kGiveUp = "14 tap 1790 48\n";

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

rapidjson::Document parsed(const std::string& json)
{
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    return doc;
}

// A run of the Java host: what it printed, picked apart.
struct JavaRun {
    ProgramResult result;

    // The reports it printed at the end, one JSON object a line.
    std::vector<std::string> reports() const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines(result.out))
            if (!line.empty() && line[0] == '{') out.push_back(line);
        return out;
    }
    // What it was asked to say, in order.
    std::vector<std::string> said() const
    {
        const std::string prefix = "velkora-java: says: ";
        std::vector<std::string> out;
        for (const std::string& line : lines(result.out))
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }
    bool printed(const std::string& text) const { return result.out.find(text) != std::string::npos; }
};

// The level file's lines "ID LEVEL TREND".
std::map<int, std::pair<int, int>> levelsIn(const std::string& path)
{
    std::map<int, std::pair<int, int>> out;
    for (const std::string& line : lines(readFile(path))) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int id = 0, level = 0, trend = 0;
        words >> id >> level >> trend;
        out[id] = {level, trend};
    }
    return out;
}

class JavaSessionTest : public ::testing::Test {
protected:
    // `mainClass` from the host's classes, after `firstClasses` when given
    // (a variant of a class there comes first).
    JavaRun java(std::vector<std::string> args, const std::string& mainClass = kDesktopJavaHost,
                 const std::string& firstClasses = "")
    {
        std::vector<std::string> all = {"-Xcheck:jni", std::string("-Djava.library.path=") + VELKORA_JNI_LIBRARY_DIR,
                                        "-cp", firstClasses.empty() ? kHostClasses : firstClasses + ":" + kHostClasses,
                                        mainClass, "--results", results};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string> env = {"DISPLAY=", "WAYLAND_DISPLAY="};
#ifdef VELKORA_JAVA_PRELOAD
        // The VM handles SIGSEGV itself, and its own allocations never get freed.
        env.push_back("LD_PRELOAD=" VELKORA_JAVA_PRELOAD);
        env.push_back("ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
#endif
        JavaRun run{ProgramRun(VELKORA_JAVA, all, env).wait()};
        const ProgramResult& r = run.result;
        EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << "a JNI check warned:\n" << r.out;
        EXPECT_EQ(r.err.find("WARNING"), std::string::npos) << "a JNI check warned:\n" << r.err;
        EXPECT_EQ(r.err.find("Exception"), std::string::npos) << "a Java exception escaped:\n" << r.err;
        return run;
    }

    std::vector<std::string> resultLines() const { return lines(readFile(results)); }

    app_testing::TempFolder folder;
    std::string results = folder / "results.jsonl";
};

TEST_F(JavaSessionTest, APlannedSessionStoresWhatTheDesktopProgramStoresForTheSameSeedAndScript)
{
    const std::string planning = folder.write(
        "planning.json", R"({"accessType":1,"executionType":1,"idUser":3,"idPlanning":11,)"
                         R"("planifiedTests":[1,6],"planifiedLevels":[2,-1]})");
    // Exercise 1: each touch of the bottom-right button skips a sum. Exercise
    // 6: touches over the letter grid once its instructions have been said,
    // answers whose reaction times depend on when speech ended.
    std::string script = "5 tap 1790 48\n10 tap 1790 48\n15 tap 1790 48\n20 tap 1790 48\n25 tap 1790 48\n";
    double t = 40;
    for (int y : {840, 600, 360, 120})
        for (int x : {210, 630, 1045, 1460}) {
            script += std::to_string(t) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
            t += 0.4;
        }
    script += "50 tap 1790 48\n55 tap 1790 48\n60 tap 1790 48\n";
    const std::string input = folder.write("script.txt", script);

    // The desktop program without speech data times each sentence by its
    // length, as the Java host does.
    fs::create_directories(folder.path() / "no-voices" / "espeak-ng-data");
    const std::string db = folder / "velkora.db";
    ProgramResult desktop = ProgramRun({"run", "--headless", "--db", db, "--lang", "en", "--planning", planning,
                                        "--input", input, "--seed", "7"},
                                       {"ESPEAK_DATA_PATH=" + (folder / "no-voices"), "DISPLAY=", "WAYLAND_DISPLAY="})
                                .wait();
    ASSERT_EQ(desktop.status, 0) << desktop.out << desktop.err;
    std::string error;
    auto store = ResultStore::openForReading(db, error);
    ASSERT_TRUE(store) << error;
    std::vector<std::string> stored;
    for (auto& r : store->reports(std::nullopt, false).value_or(std::vector<ResultStore::StoredReport>{}))
        stored.push_back(r.report);
    ASSERT_EQ(stored.size(), 2u) << desktop.out;

    const std::string levels = folder / "levels.txt";
    JavaRun run = java({"--planning", planning, "--headless", "--input", input, "--seed", "7", "--levels", levels});
    ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(run.printed("planningEnds, core status 0")) << run.result.out;
    EXPECT_TRUE(run.printed("all on the thread that started the session")) << run.result.out;

    EXPECT_EQ(run.reports(), stored);
    std::vector<std::string> expected = stored;
    expected.push_back(R"({"signal":"planningEnds"})");
    EXPECT_EQ(resultLines(), expected);

    // The levels and trends it was given are the ones the program stored.
    auto kept = levelsIn(levels);
    ASSERT_EQ(kept.size(), 2u) << readFile(levels);
    for (int id : {1, 6}) {
        EXPECT_EQ(kept[id].first, store->autoLevel(3, id)) << "exercise " << id;
        EXPECT_EQ(kept[id].second, store->trend(3, id)) << "exercise " << id;
    }
}

TEST_F(JavaSessionTest, AFreeExerciseGivenUpWithTheBottomRightButtonEndsWithFreeTestEnds)
{
    const std::string shot = folder / "shot.png";
    JavaRun run = java({"--exercise", "6", "--headless", "--input", folder.write("giveup.txt", kGiveUp),
                        "--screenshot", "5:" + shot});
    ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(run.printed("freeTestEnds, core status 0")) << run.result.out;

    const auto reports = run.reports();
    ASSERT_EQ(reports.size(), 1u) << run.result.out;
    auto report = parsed(reports[0]);
    ASSERT_TRUE(report.IsObject()) << reports[0];
    EXPECT_EQ(report["exerciseID"].GetInt(), 6);
    EXPECT_EQ(report["hits"].GetInt(), 0);
    EXPECT_EQ(report["omissionFails"].GetInt(), 100);
    EXPECT_EQ(report["expiredTime"].GetInt(), 0) << "given up, not timed out";
    EXPECT_EQ(resultLines(), (std::vector<std::string>{reports[0], R"({"signal":"freeTestEnds"})"}));
    EXPECT_EQ(readFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n") << "the screenshot at 5 s";
}

TEST_F(JavaSessionTest, TextsWithAccentsAndEmojiCrossBothWays)
{
    // The build's assets with the Spanish instructions of exercise 6 changed.
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "texts");
    for (const auto& entry : fs::directory_iterator(VELKORA_ASSET_DIR))
        if (entry.path().filename() != "texts") fs::create_symlink(entry.path(), assets / entry.path().filename());
    const std::string sentence = "Ma\xC3\xB1" "ana, \xC2\xBF" "cu\xC3\xA1ntas? \xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA "
                                 "\xC3\x80\xC3\x88 \xC3\xBC\xC3\xA7 \xF0\x9F\x98\x80\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8";
    auto texts = parsed(readFile(std::string(VELKORA_ASSET_DIR) + "/texts/es.json"));
    ASSERT_TRUE(texts.IsObject() && texts.HasMember("Atention1_audio1"));
    texts["Atention1_audio1"].SetString(sentence.c_str(), static_cast<rapidjson::SizeType>(sentence.size()),
                                        texts.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    texts.Accept(writer);
    std::ofstream(assets / "texts" / "es.json", std::ios::binary) << buffer.GetString();

    // Out of the Java host as its text for the key, back into it as what to say.
    JavaRun run = java({"--exercise", "6", "--lang", "es", "--assets", assets.string(), "--headless", "--input",
                        folder.write("giveup.txt", kGiveUp)});
    ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    const auto said = run.said();
    ASSERT_FALSE(said.empty()) << run.result.out;
    EXPECT_EQ(said[0], sentence);
}

TEST_F(JavaSessionTest, AHostMethodThatThrowsGivesItsDefaultAndTheSessionGoesOn)
{
    // Stored at level 5, but getAutoLevel throws: the level is the default 1.
    const std::string levels = folder.write("levels.txt", "6 5 1\n");
    JavaRun run = java({"--exercise", "6", "--headless", "--input", folder.write("giveup.txt", kGiveUp), "--levels",
                        levels},
                       "lumo.velkora.test.ThrowingHost", VELKORA_SESSION_CLASSES);
    ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(run.printed("freeTestEnds, core status 0")) << run.result.out;
    EXPECT_FALSE(run.printed("velkora-java-test: 0 calls threw")) << run.result.out;
    EXPECT_TRUE(run.said().empty()) << "speak threw every time";

    const auto reports = run.reports();
    ASSERT_EQ(reports.size(), 1u) << run.result.out;
    EXPECT_EQ(parsed(reports[0])["exerciseLevel"].GetInt(), 1);
    // The new level was stored; the new trend was not (setTrend threw), so the
    // old one stays although a failed run at the automatic level disarms it.
    auto kept = levelsIn(levels);
    EXPECT_EQ(kept[6].second, 1) << readFile(levels);
}

TEST_F(JavaSessionTest, MissingHostMethodsGiveTheirDefaults)
{
    // A host class with only the planning, the texts, the report and the end
    // signal: no level is asked for or stored, nothing is said.
    const std::string levels = folder.write("levels.txt", "6 5 0\n");
    JavaRun run = java({"--exercise", "6", "--headless", "--input", folder.write("giveup.txt", kGiveUp), "--levels",
                        levels},
                       kDesktopJavaHost, VELKORA_PARTIAL_CLASSES);
    ASSERT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_TRUE(run.printed("freeTestEnds, core status 0")) << run.result.out;
    EXPECT_TRUE(run.said().empty());
    const auto reports = run.reports();
    ASSERT_EQ(reports.size(), 1u) << run.result.out;
    EXPECT_EQ(parsed(reports[0])["exerciseLevel"].GetInt(), 1);
    EXPECT_EQ(readFile(levels), "6 5 0\n");
}

TEST_F(JavaSessionTest, BadInputAndTheTimeLimitGiveTheProgramsStatuses)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* said;  // on stderr
    };
    const std::string giveUp = folder.write("giveup.txt", kGiveUp);
    const Case cases[] = {
        {{"--exercise", "6", "--seed", "soon"}, 2, "--seed takes a whole number"},
        {{"--exercise", "6", "--input", folder / "none.txt"}, 2, "bad input script"},
        {{"--exercise", "6", "--screenshot", "5"}, 2, "--screenshot takes T:FILE"},
        {{"--exercise", "6", "--assets", folder / "none"}, 2, "no texts for \"en\""},
        {{"--exercise", "85"}, 2, "--exercise takes a whole number from 1 to 84"},
        {{"--exercise", "6", "--planning", giveUp}, 2, "name one exercise"},
        {{"--exercise", "6", "--speed", "2"}, 2, "unknown option \"--speed\""},
        {{"--exercise", "6", "--max-seconds", "4"}, 3, "stopped at the time limit"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        JavaRun run = java(args);
        EXPECT_EQ(run.result.status, c.status) << c.said << "\n" << run.result.out << run.result.err;
        EXPECT_NE(run.result.err.find(c.said), std::string::npos) << run.result.err;
    }
}

} // namespace
