// The library's start entry in the process, under a native host: a session
// runs on the calling thread until it ends, and its end is the status.
#include <gtest/gtest.h>

#include <filesystem>

#include "runner/SessionRunner.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

using runner::SessionRunner;
using Status = SessionRunner::Status;

namespace {

constexpr const char* kFreeLetterGrid =
    R"({"accessType":0,"planifiedTests":[6],"planifiedLevels":[1],"planningTime":0})";

class SessionRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { host.planning = kFreeLetterGrid; }

    Status run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "--headless");
        return SessionRunner::run(args, VELKORA_ASSET_DIR);
    }

    app_testing::TempFolder folder;
    testing_support::FakeHost host;
    // Gives the exercise up with the bottom-right button.
    std::string giveUp = folder.write("giveup.txt", "14 tap 1790 48\n");
};

TEST_F(SessionRunnerTest, AFreeExerciseRunsUntilItsSignal)
{
    EXPECT_EQ(run({"--input", giveUp, "--seed", "3"}), Status::Ended);
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.signals, std::vector<std::string>{"freeTestEnds"});
}

TEST_F(SessionRunnerTest, EachEndHasItsStatus)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Status status;
    };
    const std::string unwritable = folder / "shots";  // a folder where a picture was to be
    std::filesystem::create_directories(unwritable);
    const Case cases[] = {
        {"time limit", {"--max-seconds", "4"}, Status::TimeLimit},
        {"a picture not written", {"--input", giveUp, "--screenshot", "3:" + unwritable}, Status::Failed},
        {"an option of the desktop host", {"--db", folder / "velkora.db"}, Status::BadInput},
        {"no asset folder", {"--assets", folder / "none"}, Status::BadInput},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.args), c.status) << c.name;
}

// A host that starts another session from inside one of its calls.
class CallingBackHost : public testing_support::FakeHost {
public:
    void speak(const std::string& text) override
    {
        FakeHost::speak(text);
        nested.push_back(SessionRunner::run(std::vector<std::string>{"--headless"}, VELKORA_ASSET_DIR));
    }
    std::vector<Status> nested;
};

TEST_F(SessionRunnerTest, ASessionStartedWhileOneRunsIsRefused)
{
    CallingBackHost calling;
    calling.planning = kFreeLetterGrid;
    EXPECT_EQ(run({"--input", giveUp}), Status::Ended);
    ASSERT_FALSE(calling.nested.empty());
    for (Status s : calling.nested) EXPECT_EQ(s, Status::BadInput);
    EXPECT_EQ(calling.signals, std::vector<std::string>{"freeTestEnds"}) << "the first session went on";
}

} // namespace
