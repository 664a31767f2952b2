/*
 * Answers the core's host calls from the parts it is given, and traces each one with its outcome.
 * Levels, trends, reports and signals go through the result store, under the user and planning IDs
 * read once from the planning JSON. A store that fails leads to storageFailed, which keeps the
 * error and ends the director. Times come from the director's clock, which also decides how long
 * speech lasts.
 */
#include "app/host/DesktopHost.h"

#include <rapidjson/document.h>

#include "app/host/SpeechPlayer.h"
#include "app/host/SpeechSynth.h"
#include "app/host/TextCatalogue.h"
#include "app/store/ResultStore.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/JsonReader.h"
#include "host/StaticMethods.h"

namespace app {
namespace {

// Gives 0 alike for JSON that does not parse, a root that is no object, a missing member and a
// value that is not an int, so callers cannot tell these apart.
int intMember(const std::string& json, const char* name)
{
    rapidjson::Document doc;
    if (!framework::JsonReader::parse(json, doc) || !doc.IsObject()) return 0;
    auto m = doc.FindMember(name);
    return m != doc.MemberEnd() && m->value.IsInt() ? m->value.GetInt() : 0;
}

} // namespace

// The IDs are read from the member planning_, not from the parameter, which has been moved from by
// then. This relies on planning_ being declared before userId_ and planningId_.
DesktopHost::DesktopHost(Parts parts, std::string planning, int64_t runId, bool hidePauseAllowed)
    : parts_(parts), planning_(std::move(planning)), runId_(runId), hidePauseAllowed_(hidePauseAllowed),
      userId_(userOf(planning_)), planningId_(planningOf(planning_))
{
    // The host replaced here is put back by the destructor, so hosts that overlap must be
    // destroyed in reverse order of creation.
    previous_ = host::StaticMethods::setHost(this);
}

DesktopHost::~DesktopHost() { host::StaticMethods::setHost(previous_); }

int DesktopHost::userOf(const std::string& planning) { return intMember(planning, "idUser"); }

int DesktopHost::planningOf(const std::string& planning) { return intMember(planning, "idPlanning"); }

double DesktopHost::now()
{
    engine::Director* d = engine::Director::current();
    // Without a running director the clock reads 0.
    return d ? d->getTotalTime() : 0;
}

void DesktopHost::trace(const char* call, std::vector<HostTrace::Value> args, std::optional<HostTrace::Value> result,
                        std::optional<bool> stored)
{
    if (parts_.trace) parts_.trace->write(now(), call, args, result, stored);
}

void DesktopHost::storageFailed()
{
    // Only the first error is kept and logged, as later ones are likely to follow from it; the
    // director is told to end on each failure.
    if (!storageError_) {
        storageError_ = parts_.store.lastError();
        engine::Log::error("%s", storageError_->c_str());
    }
    if (engine::Director* d = engine::Director::current()) d->end();
}

void DesktopHost::speak(const std::string& text)
{
    // With a sentence of 2.5 seconds spoken at 10, isSpeaking answers true until the clock reaches
    // 12.5. A new sentence replaces the old end time, so times do not add up.
    const SpeechSynth::Speech& speech = parts_.synth.synthesise(parts_.texts.language(), text);
    // From this moment on isSpeaking() is true until the sentence would end.
    speakingUntil_ = now() + speech.seconds;
    if (parts_.player) parts_.player->play(speech);
    trace("speak", {text});
}

bool DesktopHost::isSpeaking()
{
    bool speaking = now() < speakingUntil_;
    trace("isSpeaking", {}, speaking);
    return speaking;
}

bool DesktopHost::getSharedPreferences(const std::string& key)
{
    trace("getSharedPreferences", {key}, false);
    return false;
}

void DesktopHost::showMessageTwiceToClose()
{
    engine::Log::info("press back once more to close");
    trace("showMessageTwiceToClose", {});
}

bool DesktopHost::isHidePauseAllowed()
{
    trace("isHidePauseAllowed", {}, hidePauseAllowed_);
    return hidePauseAllowed_;
}

int DesktopHost::getAutoLevel(int exerciseId)
{
    std::optional<int> level = parts_.store.autoLevel(userId_, exerciseId);
    if (!level) storageFailed();
    // The core needs a number even when the read failed, so it gets the default while the engine
    // is being stopped. The trace then shows that default as the result.
    int value = level.value_or(ResultStore::kDefaultLevel);
    trace("getAutoLevel", {exerciseId}, value);
    return value;
}

void DesktopHost::setAutoLevel(int exerciseId, int level)
{
    const bool stored = parts_.store.setAutoLevel(userId_, exerciseId, level);
    if (!stored) storageFailed();
    trace("setAutoLevel", {exerciseId, level}, {}, stored);
}

int DesktopHost::getTrend(int exerciseId)
{
    std::optional<int> trend = parts_.store.trend(userId_, exerciseId);
    if (!trend) storageFailed();
    int value = trend.value_or(ResultStore::kDefaultTrend);
    trace("getTrend", {exerciseId}, value);
    return value;
}

void DesktopHost::setTrend(int exerciseId, int trend)
{
    const bool stored = parts_.store.setTrend(userId_, exerciseId, trend);
    if (!stored) storageFailed();
    trace("setTrend", {exerciseId, trend}, {}, stored);
}

void DesktopHost::sendResults(const std::string& json)
{
    // The store is written before the trace, because the trace line carries whether the write
    // succeeded. Only stored reports are counted.
    const bool stored = parts_.store.addReport(runId_, userId_, planningId_, now(), json);
    if (stored)
        ++reports_;
    else
        storageFailed();
    trace("sendResults", {json}, {}, stored);
}

void DesktopHost::signal(const char* name, bool ends)
{
    const bool stored = parts_.store.addSignal(runId_, now(), name);
    if (!stored) storageFailed();
    // Remembered even when the signal could not be stored, so endSignal() tells what the core
    // asked for, not what the database holds.
    if (ends) endSignal_ = name;
    trace(name, {}, {}, stored);
}

void DesktopHost::planningEnds() { signal("planningEnds", true); }
void DesktopHost::freeTestEnds() { signal("freeTestEnds", true); }
// A pause is stored and traced like the others but does not count as an end, so endSignal_ keeps
// its value.
void DesktopHost::planningPaused() { signal("planningPaused", false); }
void DesktopHost::closeAndExit() { signal("closeAndExit", true); }

std::string DesktopHost::getLocalizedString(const std::string& key)
{
    std::string text = parts_.texts.get(key);
    trace("getLocalizedString", {key}, text);
    return text;
}

std::string DesktopHost::getPlanification()
{
    trace("getPlanification", {}, planning_);
    return planning_;
}

} // namespace app
