/*
 * Runs the result store against real SQLite files in a temporary folder, some written by the store
 * and some prepared or inspected with the plain SQLite API. Most tests open the store through one
 * helper, write levels, trends, reports or signals, and check what comes back, in one case after
 * closing and reopening the file. Further tests cover what happens around opening: schema version,
 * refused files, two threads creating one file, reading before a file exists, and the default
 * path. A failed open gives a null store, with the reason in the error string passed to it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <latch>
#include <thread>

#include "app/store/ResultStore.h"
#include "support/TempFolder.h"

using app::ResultStore;

namespace {

class ResultStoreTest : public ::testing::Test {
protected:
    // A failed open is recorded with its error text but still returns null, because the fatal
    // ASSERT macros cannot be used in a function that returns a value. Callers must therefore
    // check the result before they dereference it.
    std::unique_ptr<ResultStore> openNew()
    {
        std::string error;
        auto store = ResultStore::openForWriting(path, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Runs SQL on the file behind the store's back.
    void sql(const std::string& file, const char* statements)
    {
        // The ASSERTs below leave this helper but not the calling test, which goes on with
        // whatever state the file has by then.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Must stay declared before path, whose initializer uses it: members are initialized in the
    // order of their declaration.
    app_testing::TempFolder folder;
    std::string path = folder / "data/velkora.db";
};

TEST_F(ResultStoreTest, LevelsAndTrendsStartAtOneAndAreKeptPerUserAndExercise)
{
    auto store = openNew();
    ASSERT_TRUE(store);
    // A pair that was never written reads as 1 for both values, with no row having to be made
    // first.
    EXPECT_EQ(store->autoLevel(1, 6), 1);
    EXPECT_EQ(store->trend(1, 6), 1);

    ASSERT_TRUE(store->setAutoLevel(1, 6, 4));
    // Writing the level of a new pair leaves its trend at the start value.
    EXPECT_EQ(store->trend(1, 6), 1);
    ASSERT_TRUE(store->setTrend(1, 6, 0));
    EXPECT_EQ(store->autoLevel(1, 6), 4);
    EXPECT_EQ(store->trend(1, 6), 0);
    // The reverse order for a new pair: the trend is written first, and the level still reads as
    // its start value 1.
    ASSERT_TRUE(store->setTrend(2, 7, 0));
    EXPECT_EQ(store->autoLevel(2, 7), 1);

    // Another user and another exercise are apart.
    EXPECT_EQ(store->autoLevel(2, 6), 1);
    EXPECT_EQ(store->autoLevel(1, 7), 1);
}

TEST_F(ResultStoreTest, ReportsAreKeptAsSentAndListedNewestFirst)
{
    // Holds escaped quotes inside a string value, so a store that unescaped or rebuilt the JSON
    // would fail the exact comparison below.
    const std::string first = R"({"exerciseID":6,"exerciseLevel":3,"result":75,"eventsArray":"#H\"quoted\""})";
    const std::string second = R"({"exerciseID":9,"exerciseLevel":1,"result":0})";
    // Text that is no JSON is stored as well. It comes back unchanged, but without an exercise id.
    const std::string odd = "not a report at all";
    {
        // The store lives in this inner block so that it is destroyed, and the file closed, before
        // the file is opened for reading.
        auto store = openNew();
        ASSERT_TRUE(store);
        auto run = store->beginRun({5, "en", "headless", "{}", 1, 2});
        ASSERT_TRUE(run);
        ASSERT_TRUE(store->addReport(*run, 1, 2, 10.5, first));
        ASSERT_TRUE(store->addReport(*run, 3, 2, 20.0, second));
        ASSERT_TRUE(store->addReport(*run, 1, 2, 30.0, odd));
        ASSERT_TRUE(store->addSignal(*run, 31.0, "planningEnds"));
    }
    // Everything is there after the file was closed and opened again.
    std::string error;
    auto store = ResultStore::openForReading(path, error);
    ASSERT_TRUE(store) << error;
    // Without a user the reports of users 1 and 3 come together. The flag true puts the newest
    // first, so the last one added is at index 0.
    auto all = store->reports(std::nullopt, true);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].report, odd);
    EXPECT_FALSE((*all)[0].exerciseId);
    EXPECT_EQ((*all)[1].report, second);
    EXPECT_EQ((*all)[2].report, first);
    EXPECT_EQ((*all)[2].exerciseId, 6);
    EXPECT_EQ((*all)[2].exerciseLevel, 3);
    EXPECT_EQ((*all)[2].result, 75);
    EXPECT_DOUBLE_EQ((*all)[2].runTime, 10.5);
    EXPECT_EQ((*all)[2].planningId, 2);
    EXPECT_EQ((*all)[2].storedAt.size(), 20u);  // 2024-01-31T12:00:00Z

    // User 1 sent the first and the odd report, hence two rows. With the flag false the oldest
    // comes first.
    auto one = store->reports(1, false);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 2u);
    EXPECT_EQ((*one)[0].report, first);

    auto signals = store->signals();
    ASSERT_TRUE(signals);
    ASSERT_EQ(signals->size(), 1u);
    EXPECT_EQ((*signals)[0].signal, "planningEnds");
    EXPECT_EQ(store->integrityCheck(), "ok");
}

TEST_F(ResultStoreTest, TheFileCarriesItsSchemaVersion)
{
    // The returned store is a temporary that dies within this statement, so the file is closed
    // before plain SQLite opens it.
    ASSERT_TRUE(openNew());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), ResultStore::kSchemaVersion);
    // The statement has to be finalized before the close, since sqlite3_close refuses to close a
    // connection that still has open statements.
    sqlite3_finalize(s);
    sqlite3_close(db);
    // Opening it again leaves it as it is.
    auto again = openNew();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->integrityCheck(), "ok");
}

TEST_F(ResultStoreTest, FilesThatAreNotOursOrCannotBeWrittenAreRefused)
{
    const std::string newer = folder / "newer.db";
    // This file sets an application id, which the foreign one below does not, so the expected
    // refusal is about its version 2 and not about whose file it is.
    sql(newer, "PRAGMA application_id=1447840594; PRAGMA user_version=2; CREATE TABLE t(x);");
    const std::string foreign = folder / "foreign.db";
    sql(foreign, "CREATE TABLE contacts(name TEXT);");
    // 4096 bytes of 'x' have no SQLite header, so the file cannot be read as a database at all.
    const std::string garbage = folder.write("garbage.db", std::string(4096, 'x'));
    // A plain file in the place of a parent folder makes creating the folder fail.
    const std::string file = folder.write("plain", "a file, not a folder");

    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {newer, "newer velkora"},
        {foreign, "not a velkora database"},
        {garbage, "not a database"},
        {file + "/velkora.db", "cannot create the folder"},
        {folder.path().string(), "unable to open"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ResultStore::openForWriting(c.path, error)) << c.path;
        // Looks for a part of the message, so that a refusal for the wrong reason fails too.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << " -> " << error;
    }
}

// Two first runs at once on a file that does not exist yet: one makes the
// schema, the other waits for it and finds it made.
TEST_F(ResultStoreTest, TwoFirstOpensOfANewFileBothSucceed)
{
    // The race exists only while the file is being created, so each round takes a new file name.
    for (int round = 0; round < 20; ++round) {
        const std::string file = folder / ("new-" + std::to_string(round) + ".db");
        // Holds both threads back until the second has arrived, which brings the two opens as
        // close together as possible.
        std::latch start(2);
        std::string errors[2];
        bool opened[2] = {false, false};
        // Each thread writes just its own slot of errors and opened, and the slots are read after
        // both joins, so no lock is needed. Beginning a run shows that the schema is usable and
        // not merely that the file opened.
        auto open = [&](int i) {
            start.arrive_and_wait();
            auto store = ResultStore::openForWriting(file, errors[i]);
            opened[i] = store && store->beginRun({}).has_value();
        };
        std::thread a(open, 0), b(open, 1);
        a.join();
        b.join();
        EXPECT_TRUE(opened[0]) << "round " << round << ": " << errors[0];
        EXPECT_TRUE(opened[1]) << "round " << round << ": " << errors[1];
    }
}

TEST_F(ResultStoreTest, ReadingBeforeAnyRunFindsNothingAndCreatesNothing)
{
    std::string error;
    EXPECT_FALSE(ResultStore::openForReading(path, error));
    // A missing file is not reported as an error: the store is null and the message stays empty,
    // which lets a caller tell it from a real failure.
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ResultStoreTest, TheDefaultPathFollowsXdg)
{
    // The values are copied into strings because setenv may invalidate the pointers getenv
    // returned. After that savedXdg only tells whether the variable was set.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepXdg = savedXdg ? savedXdg : "";
    const std::string keepHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(ResultStore::defaultPath(), "/data/here/velkora/velkora.db");
    // A relative value is not a valid XDG path: the home folder's default.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ResultStore::defaultPath(), "/home/someone/.local/share/velkora/velkora.db");
    // The environment belongs to the whole process, so the changes are undone for the tests that
    // run later.
    setenv("HOME", keepHome.c_str(), 1);
    if (savedXdg)
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
