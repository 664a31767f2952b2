package lumo.velkora.utilities;

import java.util.HashMap;
import java.util.Map;

// Stand-in for the host application's class: records what the native side
// passes and answers what the test has set up in the public fields.
public final class StaticMethods {
    // What the last call received.
    public static String lastMethod;
    public static String lastText;
    public static int lastFirst;
    public static int lastSecond;
    public static int calls;

    // What the calls answer.
    public static boolean speaking;
    public static boolean hidePauseAllowed;
    public static String preferenceSet;      // getSharedPreferences is true for this key only
    public static String localizedPrefix;    // getLocalizedString answers prefix + key; null answers null
    public static String planning;           // null answers null
    public static String throwing;           // the method of this name throws instead
    private static final Map<Integer, Integer> levels = new HashMap<>();
    private static final Map<Integer, Integer> trends = new HashMap<>();

    static {
        reset();
    }

    public static void reset() {
        lastMethod = "";
        lastText = null;
        lastFirst = lastSecond = -1;
        calls = 0;
        speaking = hidePauseAllowed = false;
        preferenceSet = null;
        localizedPrefix = "";
        planning = "";
        throwing = "";
        levels.clear();
        trends.clear();
    }

    private static void enter(String method) {
        calls++;
        lastMethod = method;
        if (method.equals(throwing)) throw new IllegalStateException("host fails in " + method);
    }

    private static void enter(String method, String text) {
        lastText = text;
        enter(method);
    }

    private static void enter(String method, int first, int second) {
        lastFirst = first;
        lastSecond = second;
        enter(method);
    }

    public static void speak(String text) { enter("speak", text); }
    public static boolean isSpeaking() { enter("isSpeaking"); return speaking; }

    public static boolean getSharedPreferences(String key) {
        enter("getSharedPreferences", key);
        return key.equals(preferenceSet);
    }

    public static void showMessageTwiceToClose() { enter("showMessageTwiceToClose"); }
    public static boolean isHidePauseAllowed() { enter("isHidePauseAllowed"); return hidePauseAllowed; }

    // Unknown exercises answer 0, which no fallback of the native side gives.
    public static int getAutoLevel(int id) { enter("getAutoLevel", id, -1); return levels.getOrDefault(id, 0); }
    public static void setAutoLevel(int id, int level) { enter("setAutoLevel", id, level); levels.put(id, level); }
    public static int getTrend(int id) { enter("getTrend", id, -1); return trends.getOrDefault(id, 0); }
    public static void setTrend(int id, int trend) { enter("setTrend", id, trend); trends.put(id, trend); }

    public static void sendResults(String json) { enter("sendResults", json); }
    public static void planningEnds() { enter("planningEnds"); }
    public static void freeTestEnds() { enter("freeTestEnds"); }
    public static void planningPaused() { enter("planningPaused"); }
    public static void closeAndExit() { enter("closeAndExit"); }

    public static String getLocalizedString(String key) {
        enter("getLocalizedString", key);
        return localizedPrefix == null ? null : localizedPrefix + key;
    }

    public static String getPlanification() { enter("getPlanification"); return planning; }
}
