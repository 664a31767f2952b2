/*
 * Checks how the interface language is chosen, how texts are looked up, how long speech lasts, and
 * how results, levels and signals reach the database and the trace. The host tests call static
 * methods, as an exercise would, and those calls land on the host the fixture has built. Time
 * moves only when a test advances the director, so speech ends at a computed moment without any
 * waiting. To make storage fail, a test opens a second SQLite connection to the same file and
 * changes the schema under the running host.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "app/common/Language.h"
#include "app/host/DesktopHost.h"
#include "app/host/HostTrace.h"
#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "host/StaticMethods.h"
#include "support/TempFolder.h"

using app::Language;
using app::TextCatalogue;

namespace {

TEST(TextCatalogueTest, TheLanguageComesFromAnOptionOrTheLocale)
{
    // Case and whatever follows "_" or "-" are ignored, but the language part must match whole:
    // "english" starts with "en" and still gives "". An empty result means no supported language.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"}, {"es", "es"}, {"ES", "es"}, {"es_ES.UTF-8", "es"}, {"es-MX", "es"}, {"en_GB.UTF-8", "en"},
        {"fr", ""},   {"C", ""},    {"", ""},     {"english", ""},
    };
    for (auto [value, want] : cases) EXPECT_EQ(Language::of(value), want) << value;
}

TEST(TextCatalogueTest, TheFirstLocaleVariableSetDecides)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* want;
    };
    // The search runs LC_ALL, LC_MESSAGES, LANG and ends at the first non-empty value, supported
    // or not. In the fifth row fr_FR ends it, so the answer is the default "en" although LANG asks
    // for Spanish.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, "es_AR", "en_US", "es"},
        {"en_US.UTF-8", "es_ES", "es_ES", "en"},
        {"fr_FR.UTF-8", nullptr, "es_ES", "en"},  // set, but a language we do not have
        {"", nullptr, "es_ES", "es"},             // empty counts as not set
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so it is put back at the end. Values are
    // copied because setenv may invalidate the pointer from getenv, and had keeps an unset
    // variable from coming back as an empty one.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    for (const Case& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        // EXPECT rather than ASSERT: a failing case must not leave the function before the
        // variables are restored.
        EXPECT_EQ(Language::fromEnvironment(), c.want)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    for (int i = 0; i < 3; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

TEST(TextCatalogueTest, AKeyWithoutATextIsEmptyAndRemembered)
{
    app_testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "texts");
    folder.write("texts/es.json", R"({"continuar": "Continuar", "n": 3, "voz": "voices/es/x.ogg"})");
    std::string error;
    auto texts = TextCatalogue::load(folder.path().string(), "es", error);
    ASSERT_TRUE(texts) << error;
    EXPECT_EQ(texts->get("continuar"), "Continuar");
    EXPECT_EQ(texts->get("voz"), "voices/es/x.ogg");
    EXPECT_EQ(texts->get("Atention1_audio1"), "");
    EXPECT_EQ(texts->get("n"), "");  // not a text
    // Both kinds of failed lookup are recorded, the absent key and the one whose value is a
    // number; keys that were found are not.
    EXPECT_EQ(texts->missingKeys(), (std::set<std::string>{"Atention1_audio1", "n"}));

    // Only es.json exists so far, so this is the missing file case. The next one is valid JSON of
    // the wrong shape, and its message has to differ.
    EXPECT_FALSE(TextCatalogue::load(folder.path().string(), "en", error));
    EXPECT_NE(error.find("en.json"), std::string::npos) << error;
    folder.write("texts/en.json", "[\"not\", \"an object\"]");
    EXPECT_FALSE(TextCatalogue::load(folder.path().string(), "en", error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
}

// The host on the virtual clock: speech lasts its synthesised length.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.path() / "texts");
        folder.write("texts/en.json", "{}");
        std::string error;
        texts = TextCatalogue::load(folder.path().string(), "en", error);
        store = app::ResultStore::openForWriting(folder / "v.db", error);
        ASSERT_TRUE(store) << error;
        host = std::make_unique<app::DesktopHost>(app::DesktopHost::Parts{*texts, synth, nullptr, *store, nullptr},
                                                  R"({"idUser":5,"idPlanning":8})", 1, true);
    }

    // Members are destroyed in reverse order: the host goes before the store, synth and texts it
    // was given, and the folder holding the database goes last. The director is not passed to the
    // host, yet it is the clock the host follows.
    app_testing::TempFolder folder;
    engine::Director director;
    std::optional<TextCatalogue> texts;
    app::SpeechSynth synth{false};
    std::unique_ptr<app::ResultStore> store;
    std::unique_ptr<app::DesktopHost> host;
};

// The length is counted from the call, not from clock zero, hence the half second advanced first.
// With a 3.0 s sentence, speech runs from 0.5 to 3.5 and is checked at 3.4 and 3.6; the repeat
// starts at 3.6 and is checked at 6.5, just before its end at 6.6.
TEST_F(DesktopHostTest, SpeechIsOnFromTheCallUntilItsSpokenLengthHasPassed)
{
    const std::string sentence = "Listen carefully to the letters you have to find.";
    const double seconds = synth.synthesise("en", sentence).seconds;
    ASSERT_GT(seconds, 1.0);  // really synthesised, not a blank
    director.advance(0.5);

    host::StaticMethods::speak(sentence);
    // No gap: the next question, in the same frame, already hears it.
    EXPECT_TRUE(host::StaticMethods::isSpeaking());
    director.advance(seconds - 0.1);
    EXPECT_TRUE(host::StaticMethods::isSpeaking());
    director.advance(0.2);
    EXPECT_FALSE(host::StaticMethods::isSpeaking());

    // The same text lasts the same each time.
    host::StaticMethods::speak(sentence);
    director.advance(seconds - 0.1);
    EXPECT_TRUE(host::StaticMethods::isSpeaking());
}

// Speech is calm by default, and the rate chosen is the rate heard: half the
// words a minute, about twice as long, in both languages.
TEST(SpeechSynthTest, TheRateSetsHowLongASentenceLasts)
{
    struct Case {
        const char* language;
        const char* sentence;
    };
    for (const Case& c : {Case{"en", "Listen carefully to the letters you have to find."},
                          Case{"es", "Escuche con atención las letras que tiene que encontrar."}}) {
        SCOPED_TRACE(c.language);
        app::SpeechSynth slow(false, 100), calm(false), quick(false, 200);
        const double s100 = slow.synthesise(c.language, c.sentence).seconds;
        const double s140 = calm.synthesise(c.language, c.sentence).seconds;
        const double s200 = quick.synthesise(c.language, c.sentence).seconds;
        EXPECT_GT(s100, s140);
        EXPECT_GT(s140, s200);
        // The ratio may lie between 1.55 and 2.45: if the slow voice takes 6.0 s, the quick one
        // must take roughly 2.45 to 3.87 s.
        EXPECT_NEAR(s100 / s200, 2.0, 0.45);
    }
}

// The clock is not advanced here, so a false answer means speech never began, not that it has
// already finished.
TEST_F(DesktopHostTest, ABlankTextIsNoSpeech)
{
    for (const char* text : {"", "   "}) {
        host::StaticMethods::speak(text);
        EXPECT_FALSE(host::StaticMethods::isSpeaking()) << "[" << text << "]";
    }
}

TEST_F(DesktopHostTest, LevelsGoToThePlanningsUser)
{
    host::StaticMethods::setAutoLevel(6, 3);
    host::StaticMethods::setTrend(6, 0);
    EXPECT_EQ(host::StaticMethods::getAutoLevel(6), 3);
    EXPECT_EQ(host::StaticMethods::getTrend(6), 0);
    EXPECT_EQ(store->autoLevel(5, 6), 3);
    // The calls name no user; the host takes 5 from its planning JSON. User 0 still reads 1, a
    // level nothing here has written, so the 3 did not leak to another user.
    EXPECT_EQ(store->autoLevel(0, 6), 1);
}

TEST_F(DesktopHostTest, AFailedWriteStopsTheRun)
{
    host::StaticMethods::sendResults(R"({"exerciseID":6})");
    EXPECT_EQ(host->reportCount(), 1);
    EXPECT_FALSE(director.isEnded());

    // The table goes away behind the host's back: the next report cannot be kept.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "v.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE reports", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    host::StaticMethods::sendResults(R"({"exerciseID":6})");
    // The count covers stored reports, so the refused one leaves it at 1.
    EXPECT_EQ(host->reportCount(), 1);
    ASSERT_TRUE(host->storageError());
    EXPECT_NE(host->storageError()->find("reports"), std::string::npos) << *host->storageError();
    EXPECT_TRUE(director.isEnded());
}

// A full disk, as SQLite reports it, from the second write on: the trace
// shows each write as stored or not, as the database has it.
TEST_F(DesktopHostTest, TheTraceTellsStoredFromRefused)
{
    std::string error;
    const std::string tracePath = folder / "trace.jsonl";
    auto trace = app::HostTrace::open(tracePath, error);
    ASSERT_TRUE(trace) << error;
    // Plain assignment would build the new host while the old one still existed; resetting first
    // keeps them from overlapping.
    host.reset();
    host = std::make_unique<app::DesktopHost>(
        app::DesktopHost::Parts{*texts, synth, nullptr, *store, trace.get()}, R"({"idUser":5})", 1, true);

    host::StaticMethods::sendResults(R"({"exerciseID":6})");
    host::StaticMethods::setAutoLevel(6, 2);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "v.db").c_str(), &db), SQLITE_OK);
    // Triggers are part of the database schema, so they also act on the store's own connection.
    // Covering both INSERT and UPDATE refuses a write whichever way it is made, for instance
    // setTrend on the exercise 6 row that may already exist from setAutoLevel.
    for (const char* table : {"reports", "levels", "signals"})
        for (const char* change : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER full_") + table + "_" + change + " BEFORE " + change +
                                    " ON " + table + " BEGIN SELECT RAISE(FAIL, 'database or disk is full'); END";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        }
    sqlite3_close(db);
    host::StaticMethods::sendResults(R"({"exerciseID":7})");
    host::StaticMethods::setTrend(6, 0);
    host::StaticMethods::sendSignalPlanningEnds();
    host::StaticMethods::getAutoLevel(6);

    std::ifstream in(tracePath);
    std::vector<std::string> outcomes;
    for (std::string line; std::getline(in, line);) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        ASSERT_TRUE(d.IsObject()) << line;
        const std::string call = d["call"].GetString();
        // A line without "stored" is a call that writes nothing, such as getAutoLevel, and yields
        // the bare name.
        outcomes.push_back(call + (d.HasMember("stored") ? (d["stored"].GetBool() ? " stored" : " refused") : ""));
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"sendResults stored", "setAutoLevel stored", "sendResults refused",
                                                  "setTrend refused", "planningEnds refused", "getAutoLevel"}));
    EXPECT_EQ(host->reportCount(), 1);
    EXPECT_EQ(store->reports(std::nullopt, true)->size(), 1u);
    // This flag concerns the trace's own file; refused database writes do not set it.
    EXPECT_FALSE(trace->failed());
}

// On Linux /dev/full opens normally and fails on writing with "no space left". The failure must
// therefore show after one short line, which it would not if the line were still waiting in a
// buffer.
TEST(HostTraceTest, AFullDiskIsNoticed)
{
    std::string error;
    auto trace = app::HostTrace::open("/dev/full", error);
    ASSERT_TRUE(trace) << error;
    trace->write(0, "isSpeaking", {}, false);
    EXPECT_TRUE(trace->failed());
}

// Both signals are stored in call order, but a pause does not end the planning, so endSignal()
// stays empty until closeAndExit.
TEST_F(DesktopHostTest, SignalsAreStoredAndTheEndingOnesRemembered)
{
    host::StaticMethods::sendSignalPlanningPaused();
    EXPECT_FALSE(host->endSignal());
    host::StaticMethods::sendSignalCloseAndExit();
    EXPECT_EQ(host->endSignal(), "closeAndExit");
    auto signals = store->signals();
    ASSERT_TRUE(signals);
    ASSERT_EQ(signals->size(), 2u);
    EXPECT_EQ((*signals)[0].signal, "planningPaused");
    EXPECT_EQ((*signals)[1].signal, "closeAndExit");
}

} // namespace
