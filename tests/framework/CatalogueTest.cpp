/*
 * Checks how JSON text becomes lists of names by category, and how unusable text is refused.
 * Tables of cases go through the parser, the result is flattened to one string for comparison, and
 * a temporary log sink shows whether anything was logged meanwhile. One test reads real files
 * through a director's search path, and the last one calls the JSON reader directly around its
 * nesting bound.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Catalogue.h"
#include "framework/JsonReader.h"

using framework::Catalogue;
using framework::JsonReader;

namespace {

// What the log said while a catalogue was read.
class LogLines {
public:
    // Takes over the log sink until the destructor puts the former one back, so nested instances
    // must end in reverse order. The sink captures this, so the object must stay where it was
    // built.
    LogLines()
    {
        previous_ = engine::Log::setSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { engine::Log::setSink(previous_); }
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

// An empty category still shows as its key, as in "B:;", so it can be told from one that was
// skipped.
std::string describe(const Catalogue& c)
{
    std::string out;
    for (const auto& cat : c.categories()) {
        out += cat.key + ":";
        for (const auto& n : cat.names) out += " " + n;
        out += ";";
    }
    return out;
}

TEST(CatalogueTest, ReadsCategoriesInFileOrderAndPassesOverWhatIsNotAList)
{
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> skip;
        const char* want;  // categories and names, as describe() writes them
        bool logged;
    };
    // Members that are not lists and names that are not strings are dropped without a log line.
    // Text that fails as a whole logs once and gives an empty catalogue. The last case nests 101
    // deep, the outer object included.
    const Case cases[] = {
        {"good", R"({"Zoo":["lion","tiger"],"Animales":["gato"],"B":[]})", {}, "Zoo: lion tiger;Animales: gato;B:;", false},
        {"a skipped category", R"({"Paises":["espana"],"Comida":["pan"],"Caras":["ana"]})", {"Paises", "Caras"},
         "Comida: pan;", false},
        {"a member that is not a list", R"({"A":["a"],"version":3,"B":{"x":["y"]},"C":["c"]})", {}, "A: a;C: c;",
         false},
        {"a number among the names", R"({"A":["a",7,null,"b",["c"]]})", {}, "A: a b;", false},
        {"an empty object", "{}", {}, "", false},
        {"an empty file", "", {}, "", true},
        {"not JSON", "Animales: gato", {}, "", true},
        {"a list at the top", R"(["gato"])", {}, "", true},
        {"nested too deeply", std::string("{\"A\":") + std::string(100, '[') + std::string(100, ']') + "}",
         {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, made before the parse, so lines of one case are not counted
        // in the next.
        LogLines log;
        const Catalogue cat = Catalogue::parse(c.json, c.skip, "fixture.json");
        EXPECT_EQ(describe(cat), c.want);
        ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix.
            EXPECT_EQ(log.lines[0].rfind("Error: fixture.json: ", 0), 0u) << log.lines[0];
        }
    }
}

TEST(CatalogueTest, LoadsThroughTheAssetFolderAndLogsAMissingFile)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("velkora-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Words2.json") << R"({"Animales":["gato","perro"],"Paises":["espana"]})";
    engine::Director director;
    director.getAssetFiles().setSearchPath(folder.string());

    const Catalogue words = Catalogue::load("Words2.json", {"Paises"});
    EXPECT_EQ(describe(words), "Animales: gato perro;");
    ASSERT_NE(words.find("Animales"), nullptr);
    EXPECT_EQ(words.find("Paises"), nullptr);
    // The same file without a skip list gives "espana" again: skipping belongs to one load and is
    // not remembered.
    EXPECT_EQ(Catalogue::load("Words2.json").allNames(), (std::vector<std::string>{"gato", "perro", "espana"}));

    LogLines log;
    EXPECT_TRUE(Catalogue::load("Objects1.json").empty());
    EXPECT_TRUE(Catalogue::load("../Words2.json").empty()) << "names outside the folder are refused";
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Error: Objects1.json: cannot be read");
    std::filesystem::remove_all(folder);
}

TEST(JsonReaderTest, RefusesTextNestedPastTheBoundWhereverItIs)
{
    auto nested = [](int n, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < n; ++i) s += open;
        for (int i = 0; i < n; ++i) s += close;
        return s;
    };
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {nested(JsonReader::kMaxDepth, "[", "]"), true},
        {nested(JsonReader::kMaxDepth + 1, "[", "]"), false},
        {nested(80000, "[", "]"), false},
        {std::string(80000, '['), false},
        {nested(JsonReader::kMaxDepth + 1, "{\"a\":", "}"), false},
        // Brackets inside strings, escaped quotes included, do not nest.
        {"{\"a\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}", true},
        {"[1,2,", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Some texts are 160000 characters long, so the trace shows only the first 40.
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        std::string error;
        EXPECT_EQ(JsonReader::parse(c.text, doc, &error), c.ok) << error;
        // A message must be there exactly when the parse fails, and a failed parse leaves the
        // document null.
        EXPECT_EQ(error.empty(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(doc.IsNull());
        }
    }
}

} // namespace
