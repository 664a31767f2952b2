/*
 * Checks the parser of timed input scripts: what it reads, the order it keeps and what it refuses.
 * A parse gives either a script with its events or nothing plus an error text, so each test looks
 * at the result before it uses the events.
 */
#include <gtest/gtest.h>

#include "runner/InputScript.h"

using runner::InputScript;

namespace {

TEST(InputScriptTest, ReadsEveryEventKindAndKeepsTimeOrderStably)
{
    std::string error;
    auto script = InputScript::parse("# a comment line\n"
                                     "\n"
                                     "2.5 tap 100 200   # trailing comment\n"
                                     "1 down 10.5 20\n"
                                     "1 move 11 21\n"
                                     "1 up 12 22\r\n"
                                     "0.25 key 164\n"
                                     "2.5 key 6\n",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Eight lines are written, but the comment and the blank one give no event.
    ASSERT_EQ(e.size(), 6u);
    using K = InputScript::Kind;
    EXPECT_EQ(e[0].kind, K::Key);
    EXPECT_EQ(e[0].key, 164);
    // Same time: the order written.
    EXPECT_EQ(e[1].kind, K::Down);
    EXPECT_EQ(e[2].kind, K::Move);
    EXPECT_EQ(e[3].kind, K::Up);
    EXPECT_FLOAT_EQ(e[3].point.x, 12);
    EXPECT_EQ(e[4].kind, K::Tap);
    EXPECT_FLOAT_EQ(e[4].point.y, 200);
    // The line number is that of the source text, with the comment and blank lines counted, and it
    // stays with the event after sorting.
    EXPECT_EQ(e[4].line, 3);
    EXPECT_EQ(e[5].kind, K::Key);
    // Shares the time 2.5 with the tap and was written later, so it comes after it.
    EXPECT_EQ(e[5].key, 6);
}

TEST(InputScriptTest, AMalformedLineIsRefusedByItsNumber)
{
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"tap 1 2", "time"},
        {"-1 tap 1 2", "time"},
        {"1s tap 1 2", "time"},
        {"nan tap 1 2", "time"},
        {"3", "without an event"},
        {"3 click 1 2", "unknown event"},
        {"3 tap 1", "takes X Y"},
        {"3 tap 1 2 3", "takes X Y"},
        {"3 move x 2", "two numbers"},
        // Past what a float holds: the conversion would be undefined.
        {"3 tap 1e300 2", "two numbers from -1000000 to 1000000"},
        {"3 down 5 -1e39", "two numbers from -1000000 to 1000000"},
        {"3 key 99999999999", "key code"},
        {"3 key", "one key code"},
        {"3 key enter", "key code"},
        {"3 key -4", "key code"},
        {"3 key 1.5", "key code"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = InputScript::parse(std::string("1 tap 5 5\n# fine\n") + c.line + "\n4 tap 1 1\n", error);
        EXPECT_FALSE(script) << c.line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << c.line << " -> " << error;
        // Checks a part of the message too, so a line refused for the wrong reason fails.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(InputScriptTest, AnEmptyScriptHasNoEvents)
{
    std::string error;
    auto script = InputScript::parse("", error);
    // Empty text is a valid script and not an error.
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->events().empty());
}

} // namespace
