#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/host/HostTrace.h"
#include "host/HostInterface.h"

namespace app {

class ResultStore;
class SpeechPlayer;
class SpeechSynth;
class TextCatalogue;

// The host of the desktop program: texts from the asset folder's text files,
// speech from espeak-ng, levels, trends, reports and end signals in SQLite,
// and the planning of the run. Speech is timed on the director's clock from
// its synthesised length, so a spoken instruction lasts as long as it would
// aloud in a window and in a headless run alike.
//
// A storage failure cannot be told to the core; the host remembers it and
// asks the engine to stop, so a session never runs on without its records.
class DesktopHost : public host::HostInterface {
public:
    struct Parts {
        TextCatalogue& texts;
        SpeechSynth& synth;
        SpeechPlayer* player;  // null when nothing is to be heard
        ResultStore& store;
        HostTrace* trace;      // null without --trace
    };

    DesktopHost(Parts parts, std::string planning, int64_t runId, bool hidePauseAllowed);
    ~DesktopHost() override;

    void speak(const std::string& text) override;
    bool isSpeaking() override;
    bool getSharedPreferences(const std::string& key) override;
    void showMessageTwiceToClose() override;
    bool isHidePauseAllowed() override;

    int getAutoLevel(int exerciseId) override;
    void setAutoLevel(int exerciseId, int level) override;
    int getTrend(int exerciseId) override;
    void setTrend(int exerciseId, int trend) override;

    void sendResults(const std::string& json) override;

    void planningEnds() override;
    void freeTestEnds() override;
    void planningPaused() override;
    void closeAndExit() override;

    std::string getLocalizedString(const std::string& key) override;
    std::string getPlanification() override;

    // The last end signal, when one came.
    const std::optional<std::string>& endSignal() const { return endSignal_; }
    int reportCount() const { return reports_; }
    // Set once a write failed; the run then stops.
    const std::optional<std::string>& storageError() const { return storageError_; }

    // The user and planning the planning names (0 when it does not).
    static int userOf(const std::string& planning);
    static int planningOf(const std::string& planning);

private:
    static double now();
    void trace(const char* call, std::vector<HostTrace::Value> args, std::optional<HostTrace::Value> result = {},
               std::optional<bool> stored = {});
    void signal(const char* name, bool ends);
    void storageFailed();

    Parts parts_;
    std::string planning_;
    int64_t runId_;
    bool hidePauseAllowed_;
    int userId_;
    int planningId_;
    double speakingUntil_ = 0;
    int reports_ = 0;
    std::optional<std::string> endSignal_;
    std::optional<std::string> storageError_;
    host::HostInterface* previous_;
};

} // namespace app
