/*
 * Checks the two strings an event log builds, one of codes and one of times: pieces start with
 * "#", times have two decimals, omissions add no time, and each string has its own length cap.
 */
#include <gtest/gtest.h>

#include "framework/EventLog.h"

using framework::EventLog;

TEST(EventLog, RecordsCodesAndTimesWithTwoDecimals)
{
    EventLog log;
    log.record("H", 0.734f);
    log.record("F", 1.2f);
    log.record("O", 9.0f);
    EXPECT_EQ(log.events(), "#H#F#O");
    EXPECT_EQ(log.times(), "#0.73#1.20");
}

TEST(EventLog, OmissionCodesCarryNoTime)
{
    EventLog log;
    log.record("O", 1.0f);
    log.record("OH", 1.0f);
    log.record("OX", 1.0f);  // only the exact codes are omissions
    EXPECT_EQ(log.events(), "#O#OH#OX");
    EXPECT_EQ(log.times(), "#1.00");
}

TEST(EventLog, APieceThatWouldPass255IsDroppedWholeAndTheListsAreCappedApart)
{
    EventLog log;
    for (int i = 0; i < 127; ++i) log.record("O", 0);  // 254 characters of events, no times
    ASSERT_EQ(log.events().size(), 254u);
    log.record("H", 12.5f);
    EXPECT_EQ(log.events().size(), 254u) << "254 + \"#H\" would make 256";
    EXPECT_EQ(log.times(), "#12.50") << "the time list is handled independently";

    EventLog full;
    for (int i = 0; i < 200; ++i) full.record("H", 1.0f);
    EXPECT_LE(full.events().size(), EventLog::kMaxLength);
    EXPECT_LE(full.times().size(), EventLog::kMaxLength);
    // A time here is "#1.00", five characters, so a length that five does not divide would mean a
    // cut piece.
    EXPECT_EQ(full.times().size() % 5, 0u) << "no piece is cut";
}
