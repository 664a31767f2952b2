/*
 * Routes each outgoing call to one of two receivers. A wrapper tests g_host first: when it is set,
 * the call goes to that object and its result is returned as is. Otherwise the wrapper passes one
 * of the JavaMethod constants to JniHost, and value_or turns a failed query into the default. The
 * choice is made anew on each call, so setHost takes effect from the next wrapper call. The
 * pointer is a plain global without a lock, so setHost and the wrappers have to stay on one
 * thread.
 */
#include "host/StaticMethods.h"

#include "host/HostInterface.h"
#include "host/JniHost.h"

namespace host {
namespace {

HostInterface* g_host = nullptr;

// The static methods of the host class.
constexpr JavaMethod kSpeak{"speak", "(Ljava/lang/String;)V"};
constexpr JavaMethod kIsSpeaking{"isSpeaking", "()Z"};
constexpr JavaMethod kGetSharedPreferences{"getSharedPreferences", "(Ljava/lang/String;)Z"};
constexpr JavaMethod kShowMessageTwiceToClose{"showMessageTwiceToClose", "()V"};
constexpr JavaMethod kIsHidePauseAllowed{"isHidePauseAllowed", "()Z"};
constexpr JavaMethod kGetAutoLevel{"getAutoLevel", "(I)I"};
constexpr JavaMethod kSetAutoLevel{"setAutoLevel", "(II)V"};
constexpr JavaMethod kGetTrend{"getTrend", "(I)I"};
constexpr JavaMethod kSetTrend{"setTrend", "(II)V"};
constexpr JavaMethod kSendResults{"sendResults", "(Ljava/lang/String;)V"};
constexpr JavaMethod kPlanningEnds{"planningEnds", "()V"};
constexpr JavaMethod kFreeTestEnds{"freeTestEnds", "()V"};
constexpr JavaMethod kPlanningPaused{"planningPaused", "()V"};
constexpr JavaMethod kCloseAndExit{"closeAndExit", "()V"};
constexpr JavaMethod kGetLocalizedString{"getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;"};
constexpr JavaMethod kGetPlanification{"getPlanification", "()Ljava/lang/String;"};

// Used only when the JNI call gives nullopt. A value that a host does return passes through
// unchecked, even 0 or a negative one.
constexpr int kDefaultLevel = 1;
constexpr int kDefaultTrend = 1;

} // namespace

HostInterface* StaticMethods::setHost(HostInterface* host)
{
    // Handing back the old pointer lets a caller install a host for a while and then restore the
    // earlier one.
    HostInterface* previous = g_host;
    g_host = host;
    return previous;
}

HostInterface* StaticMethods::host() { return g_host; }

void StaticMethods::speak(std::string_view text)
{
    // The return also keeps the JNI route below from running. The copy takes the view's full
    // length, so embedded NULs survive.
    if (g_host) return g_host->speak(std::string(text));
    JniHost::callVoid(kSpeak, text);
}

bool StaticMethods::isSpeaking()
{
    if (g_host) return g_host->isSpeaking();
    // A failed call reads as false, so the caller cannot tell it from a real "no".
    return JniHost::callBoolean(kIsSpeaking).value_or(false);
}

bool StaticMethods::getSharedPreferences(std::string_view key)
{
    if (g_host) return g_host->getSharedPreferences(std::string(key));
    return JniHost::callBoolean(kGetSharedPreferences, key).value_or(false);
}

void StaticMethods::showMessageTwiceToClose()
{
    if (g_host) return g_host->showMessageTwiceToClose();
    JniHost::callVoid(kShowMessageTwiceToClose);
}

bool StaticMethods::isHidePauseAllowed()
{
    if (g_host) return g_host->isHidePauseAllowed();
    return JniHost::callBoolean(kIsHidePauseAllowed).value_or(false);
}

int StaticMethods::getAutoLevel(int exerciseId)
{
    if (g_host) return g_host->getAutoLevel(exerciseId);
    return JniHost::callInt(kGetAutoLevel, exerciseId).value_or(kDefaultLevel);
}

void StaticMethods::setAutoLevel(int exerciseId, int level)
{
    if (g_host) return g_host->setAutoLevel(exerciseId, level);
    // The result of callVoid is dropped, so the caller does not learn of a failed call.
    JniHost::callVoid(kSetAutoLevel, exerciseId, level);
}

int StaticMethods::getTrend(int exerciseId)
{
    if (g_host) return g_host->getTrend(exerciseId);
    return JniHost::callInt(kGetTrend, exerciseId).value_or(kDefaultTrend);
}

void StaticMethods::setTrend(int exerciseId, int trend)
{
    if (g_host) return g_host->setTrend(exerciseId, trend);
    JniHost::callVoid(kSetTrend, exerciseId, trend);
}

void StaticMethods::sendResults(std::string_view json)
{
    if (g_host) return g_host->sendResults(std::string(json));
    JniHost::callVoid(kSendResults, json);
}

void StaticMethods::sendSignalPlanningEnds()
{
    if (g_host) return g_host->planningEnds();
    JniHost::callVoid(kPlanningEnds);
}

void StaticMethods::sendSignalFreeTestEnds()
{
    if (g_host) return g_host->freeTestEnds();
    JniHost::callVoid(kFreeTestEnds);
}

void StaticMethods::sendSignalPlanningPaused()
{
    if (g_host) return g_host->planningPaused();
    JniHost::callVoid(kPlanningPaused);
}

void StaticMethods::sendSignalCloseAndExit()
{
    if (g_host) return g_host->closeAndExit();
    JniHost::callVoid(kCloseAndExit);
}

std::string StaticMethods::getString(std::string_view key)
{
    if (g_host) return g_host->getLocalizedString(std::string(key));
    // A null Java string and a failed call both end as the empty text.
    return JniHost::callString(kGetLocalizedString, key).value_or(std::string());
}

std::string StaticMethods::getPlanningData()
{
    if (g_host) return g_host->getPlanification();
    return JniHost::callString(kGetPlanification).value_or(std::string());
}

} // namespace host
