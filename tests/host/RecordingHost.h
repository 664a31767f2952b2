/*
 * Stands in for a native host in the bridge tests. Each override turns its name and arguments into
 * one line of text, adds it to a shared list and returns a fixed answer, so a test can compare
 * both what reached the host and what came back. The list is not locked and never empties itself,
 * so a test that reuses the object clears it between calls.
 */
#pragma once

#include <string>
#include <vector>

#include "host/HostInterface.h"

namespace host::test {

// A native host that writes down each call as "name(arguments)" and answers
// values no fallback gives.
class RecordingHost : public HostInterface {
public:
    std::vector<std::string> calls;

    void speak(const std::string& text) override { record("speak(" + text + ")"); }
    bool isSpeaking() override { return record("isSpeaking()", true); }
    bool getSharedPreferences(const std::string& key) override
    {
        return record("getSharedPreferences(" + key + ")", true);
    }
    void showMessageTwiceToClose() override { record("showMessageTwiceToClose()"); }
    bool isHidePauseAllowed() override { return record("isHidePauseAllowed()", true); }
    int getAutoLevel(int id) override { return record("getAutoLevel(" + std::to_string(id) + ")", 6); }
    void setAutoLevel(int id, int level) override
    {
        record("setAutoLevel(" + std::to_string(id) + "," + std::to_string(level) + ")");
    }
    // Zero, because the fallback for a trend is 1.
    int getTrend(int id) override { return record("getTrend(" + std::to_string(id) + ")", 0); }
    void setTrend(int id, int trend) override
    {
        record("setTrend(" + std::to_string(id) + "," + std::to_string(trend) + ")");
    }
    void sendResults(const std::string& json) override { record("sendResults(" + json + ")"); }
    void planningEnds() override { record("planningEnds()"); }
    void freeTestEnds() override { record("freeTestEnds()"); }
    void planningPaused() override { record("planningPaused()"); }
    void closeAndExit() override { record("closeAndExit()"); }
    std::string getLocalizedString(const std::string& key) override
    {
        // Echoes the key behind "host:", so the answer also proves which key arrived.
        return record("getLocalizedString(" + key + ")", "host:" + key);
    }
    std::string getPlanification() override
    {
        return record("getPlanification()", std::string("{\"accessType\":1}"));
    }

private:
    // For operations without a result; the template below also hands its second argument back,
    // which lets an override log and answer in one statement.
    void record(std::string call) { calls.push_back(std::move(call)); }
    template <class T>
    T record(std::string call, T answer)
    {
        calls.push_back(std::move(call));
        return answer;
    }
};

} // namespace host::test
