/*
 * Checks the routing of the static wrappers in a process without Java, first with no host and then
 * with a recording one installed. The shared table of wrapper calls drives both passes: its
 * fallback column is expected without a host, and the recorder's calls and answers with one. The
 * installed host is global state, so a test must leave none behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/RecordingHost.h"
#include "host/StaticMethods.h"
#include "host/WrapperCalls.h"

namespace host {
namespace {

using namespace std::string_literals;
using test::kWrapperCalls;
using test::RecordingHost;

// This program has no Java VM, so without a native host nothing answers.
TEST(StaticMethodsWithoutHost, EveryWrapperGivesItsFallback)
{
    ASSERT_EQ(StaticMethods::host(), nullptr);
    for (const auto& wrapper : kWrapperCalls) EXPECT_EQ(wrapper.call(), wrapper.fallback) << wrapper.javaMethod;
}

class StaticMethodsWithNativeHost : public ::testing::Test {
protected:
    // setHost returns the host it replaces, so null here proves that no earlier test left one
    // installed.
    void SetUp() override { ASSERT_EQ(StaticMethods::setHost(&host_), nullptr); }
    // Must run before host_ is destroyed, since the wrappers hold only its address.
    void TearDown() override { StaticMethods::setHost(nullptr); }

    RecordingHost host_;
};

struct Routed {
    std::string call;
    std::string answer;
};

// What the recording host sees and answers, by the Java method the wrapper
// stands for.
const std::map<std::string, Routed> kRouted = {
    {"speak", {"speak(hola)", ""}},
    {"isSpeaking", {"isSpeaking()", "true"}},
    {"getSharedPreferences", {"getSharedPreferences(pref)", "true"}},
    {"showMessageTwiceToClose", {"showMessageTwiceToClose()", ""}},
    {"isHidePauseAllowed", {"isHidePauseAllowed()", "true"}},
    {"getAutoLevel", {"getAutoLevel(7)", "6"}},
    {"setAutoLevel", {"setAutoLevel(7,4)", ""}},
    {"getTrend", {"getTrend(7)", "0"}},
    {"setTrend", {"setTrend(7,0)", ""}},
    {"sendResults", {"sendResults({\"testId\":7})", ""}},
    {"planningEnds", {"planningEnds()", ""}},
    {"freeTestEnds", {"freeTestEnds()", ""}},
    {"planningPaused", {"planningPaused()", ""}},
    {"closeAndExit", {"closeAndExit()", ""}},
    {"getLocalizedString", {"getLocalizedString(key)", "host:key"}},
    {"getPlanification", {"getPlanification()", "{\"accessType\":1}"}},
};

TEST_F(StaticMethodsWithNativeHost, EachWrapperReachesItsOperationOnce)
{
    for (const auto& wrapper : kWrapperCalls) {
        // at() throws for an unknown name, so a wrapper added to the shared table without a row
        // here fails the test.
        const Routed& expected = kRouted.at(wrapper.javaMethod);
        host_.calls.clear();
        EXPECT_EQ(wrapper.call(), expected.answer) << wrapper.javaMethod;
        EXPECT_EQ(host_.calls, std::vector<std::string>{expected.call}) << wrapper.javaMethod;
    }
}

TEST_F(StaticMethodsWithNativeHost, TextsArriveWhole)
{
    StaticMethods::speak("a\0b \xF0\x9F\x98\x80"s);
    StaticMethods::sendResults(std::string(100000, 'x'));
    ASSERT_EQ(host_.calls.size(), 2u);
    EXPECT_EQ(host_.calls[0], "speak(a\0b \xF0\x9F\x98\x80)"s);
    // 100000 characters plus the 13 of "sendResults()" make 100013, so nothing was cut.
    EXPECT_EQ(host_.calls[1].size(), 100000u + "sendResults()"s.size());
}

TEST_F(StaticMethodsWithNativeHost, UninstallingGoesBackToTheFallbacks)
{
    EXPECT_EQ(StaticMethods::setHost(nullptr), &host_);
    // 1 is the fallback, where the recorder would have said 6; the empty call list confirms it was
    // not asked.
    EXPECT_EQ(StaticMethods::getAutoLevel(3), 1);
    EXPECT_EQ(StaticMethods::getString("key"), "");
    EXPECT_TRUE(host_.calls.empty());
}

} // namespace
} // namespace host
