#pragma once

#include <string>

namespace host {

// A host that lives in the same process (the desktop host, test fakes): the
// operations of the host application's class, with texts as UTF-8.
// Installed through StaticMethods::setHost; calls come from the rendering
// thread only.
class HostInterface {
public:
    virtual ~HostInterface() = default;

    // Starts saying the text and returns at once.
    virtual void speak(const std::string& text) = 0;
    // True while the speech started last is still playing.
    virtual bool isSpeaking() = 0;
    virtual bool getSharedPreferences(const std::string& key) = 0;
    virtual void showMessageTwiceToClose() = 0;
    virtual bool isHidePauseAllowed() = 0;

    // Automatic level (1..10) and trend (0 or 1) kept per exercise ID.
    virtual int getAutoLevel(int exerciseId) = 0;
    virtual void setAutoLevel(int exerciseId, int level) = 0;
    virtual int getTrend(int exerciseId) = 0;
    virtual void setTrend(int exerciseId, int trend) = 0;

    // One result report (a JSON object text) per finished exercise.
    virtual void sendResults(const std::string& json) = 0;

    // End signals: after one of these the core stops and the host takes over.
    virtual void planningEnds() = 0;
    virtual void freeTestEnds() = 0;
    virtual void planningPaused() = 0;
    virtual void closeAndExit() = 0;

    // The text for a key in the user's language; for spoken keys a sentence
    // or the path of a sound file.
    virtual std::string getLocalizedString(const std::string& key) = 0;
    // The planning of the current session, a JSON object text.
    virtual std::string getPlanification() = 0;
};

} // namespace host
