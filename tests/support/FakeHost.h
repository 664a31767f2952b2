/*
 * Answers a host's calls from plain public maps and lists that a test fills beforehand and reads
 * afterwards. Constructing the object installs it through StaticMethods::setHost, and destroying
 * it puts back the host it displaced, so nested instances must end in reverse order. Speech is
 * only simulated: speak() sets an end time on the current director's clock, and isSpeaking()
 * compares that clock with it, so speech ends only as the director's time moves on.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "host/HostInterface.h"
#include "host/StaticMethods.h"

namespace testing_support {

// A host that keeps everything in memory and records what it was told.
// Speech lasts `speechSeconds` of the director's clock from each speak().
class FakeHost : public host::HostInterface {
public:
    FakeHost() { previous_ = host::StaticMethods::setHost(this); }
    ~FakeHost() override { host::StaticMethods::setHost(previous_); }

    std::map<std::string, std::string> texts;
    std::string planning;
    std::map<int, int> levels, trends;
    std::vector<std::string> reports, signals, spoken;
    // The level and trend calls in the order they came, e.g. "getTrend 9".
    std::vector<std::string> levelCalls;
    bool hidePauseAllowed = true;
    double speechSeconds = 0;

    void speak(const std::string& text) override
    {
        spoken.push_back(text);
        // A new text replaces the end time instead of queueing: with speechSeconds 2, speaking at
        // 10 and again at 11 ends at 13. With speechSeconds 0, isSpeaking() is false at once.
        speakingUntil_ = now() + speechSeconds;
    }
    bool isSpeaking() override { return now() < speakingUntil_; }
    bool getSharedPreferences(const std::string&) override { return false; }
    void showMessageTwiceToClose() override {}
    bool isHidePauseAllowed() override { return hidePauseAllowed; }
    int getAutoLevel(int id) override
    {
        levelCalls.push_back("getAutoLevel " + std::to_string(id));
        // The count() check keeps a read from inserting an entry. With levels {9: 3}, id 9 gives
        // 3, while id 4 gives 1 and stays absent.
        return levels.count(id) ? levels[id] : 1;
    }
    void setAutoLevel(int id, int level) override
    {
        levelCalls.push_back("setAutoLevel " + std::to_string(id));
        levels[id] = level;
    }
    int getTrend(int id) override
    {
        levelCalls.push_back("getTrend " + std::to_string(id));
        return trends.count(id) ? trends[id] : 1;
    }
    void setTrend(int id, int trend) override
    {
        levelCalls.push_back("setTrend " + std::to_string(id));
        trends[id] = trend;
    }
    void sendResults(const std::string& json) override { reports.push_back(json); }
    void planningEnds() override { signals.push_back("planningEnds"); }
    void freeTestEnds() override { signals.push_back("freeTestEnds"); }
    void planningPaused() override { signals.push_back("planningPaused"); }
    void closeAndExit() override { signals.push_back("closeAndExit"); }
    std::string getLocalizedString(const std::string& key) override
    {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    }
    std::string getPlanification() override { return planning; }

private:
    static double now()
    {
        auto* d = engine::Director::current();
        // Without a current director the clock reads 0, so the host can be used before one exists.
        return d ? d->getTotalTime() : 0;
    }
    double speakingUntil_ = 0;
    host::HostInterface* previous_ = nullptr;
};

} // namespace testing_support
