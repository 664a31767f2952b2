/*
 * One table of wrapper calls shared by the tests with a Java VM and those without. A test loops
 * over the rows, runs the call and compares the text it returns with the fallback or with a host's
 * answer, so a new wrapper is covered by adding a row.
 */
#pragma once

#include <string>

#include "host/StaticMethods.h"

namespace host::test {

// Every wrapper, called with fixed arguments, its result shown as text ("" for
// none), next to the Java method it reaches and the result it falls back to.
struct WrapperCall {
    // The Java name, which can differ from the C++ one: sendSignalPlanningEnds is listed as
    // "planningEnds".
    const char* javaMethod;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::string (*call)();
    const char* fallback;
};

// Spells a bool the way the fallback column does, so that results of all types compare as text.
inline std::string shown(bool value) { return value ? "true" : "false"; }

inline constexpr WrapperCall kWrapperCalls[] = {
    {"speak", [] { StaticMethods::speak("hola"); return std::string(); }, ""},
    {"isSpeaking", [] { return shown(StaticMethods::isSpeaking()); }, "false"},
    {"getSharedPreferences", [] { return shown(StaticMethods::getSharedPreferences("pref")); }, "false"},
    {"showMessageTwiceToClose", [] { StaticMethods::showMessageTwiceToClose(); return std::string(); }, ""},
    {"isHidePauseAllowed", [] { return shown(StaticMethods::isHidePauseAllowed()); }, "false"},
    {"getAutoLevel", [] { return std::to_string(StaticMethods::getAutoLevel(7)); }, "1"},
    {"setAutoLevel", [] { StaticMethods::setAutoLevel(7, 4); return std::string(); }, ""},
    {"getTrend", [] { return std::to_string(StaticMethods::getTrend(7)); }, "1"},
    {"setTrend", [] { StaticMethods::setTrend(7, 0); return std::string(); }, ""},
    {"sendResults", [] { StaticMethods::sendResults("{\"testId\":7}"); return std::string(); }, ""},
    {"planningEnds", [] { StaticMethods::sendSignalPlanningEnds(); return std::string(); }, ""},
    {"freeTestEnds", [] { StaticMethods::sendSignalFreeTestEnds(); return std::string(); }, ""},
    {"planningPaused", [] { StaticMethods::sendSignalPlanningPaused(); return std::string(); }, ""},
    {"closeAndExit", [] { StaticMethods::sendSignalCloseAndExit(); return std::string(); }, ""},
    {"getLocalizedString", [] { return StaticMethods::getString("key"); }, ""},
    {"getPlanification", [] { return StaticMethods::getPlanningData(); }, ""},
};

} // namespace host::test
