#pragma once

#include <string>
#include <string_view>

namespace host {

class HostInterface;

// The only way out to the host application. Each wrapper goes to the native
// host when one is installed, otherwise to the host class through JNI when
// this thread has a VM environment; with neither, or when the host lacks the
// method or it fails, the wrapper gives its default: empty texts, level and
// trend 1, false, nothing happens.
//
// Texts are UTF-8 and may hold any character, NUL included. The two text
// results are owned strings: a caller may keep them past the next call.
// Rendering thread only.
class StaticMethods {
public:
    static void speak(std::string_view text);
    static bool isSpeaking();
    static bool getSharedPreferences(std::string_view key);
    static void showMessageTwiceToClose();
    static bool isHidePauseAllowed();

    static int getAutoLevel(int exerciseId);
    static void setAutoLevel(int exerciseId, int level);
    static int getTrend(int exerciseId);
    static void setTrend(int exerciseId, int trend);

    static void sendResults(std::string_view json);

    static void sendSignalPlanningEnds();
    static void sendSignalFreeTestEnds();
    static void sendSignalPlanningPaused();
    static void sendSignalCloseAndExit();

    // The host's text for a key.
    static std::string getString(std::string_view key);
    // The planning JSON text of the current session.
    static std::string getPlanningData();

    // Installs a native host, which is not owned and must stay alive until it
    // is replaced; nullptr goes back to JNI. Returns the previous one.
    static HostInterface* setHost(HostInterface* host);
    static HostInterface* host();
};

} // namespace host
