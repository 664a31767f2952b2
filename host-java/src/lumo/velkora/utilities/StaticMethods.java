package lumo.velkora.utilities;

import lumo.velkora.JavaHost;

// The host class the core reaches through JNI: its 16 static methods, each
// handed to the installed host. The names and signatures are the bridge's;
// the comments give the JNI signature each is looked up by.
public final class StaticMethods {
    private StaticMethods() {}

    private static JavaHost host() { return JavaHost.current(); }

    // (Ljava/lang/String;)V
    public static void speak(String text) { host().speak(text); }
    // ()Z
    public static boolean isSpeaking() { return host().isSpeaking(); }
    // (Ljava/lang/String;)Z
    public static boolean getSharedPreferences(String key) { return host().getSharedPreferences(key); }
    // ()V
    public static void showMessageTwiceToClose() { host().showMessageTwiceToClose(); }
    // ()Z
    public static boolean isHidePauseAllowed() { return host().isHidePauseAllowed(); }

    // (I)I
    public static int getAutoLevel(int exerciseId) { return host().getAutoLevel(exerciseId); }
    // (II)V
    public static void setAutoLevel(int exerciseId, int level) { host().setAutoLevel(exerciseId, level); }
    // (I)I
    public static int getTrend(int exerciseId) { return host().getTrend(exerciseId); }
    // (II)V
    public static void setTrend(int exerciseId, int trend) { host().setTrend(exerciseId, trend); }

    // (Ljava/lang/String;)V
    public static void sendResults(String json) { host().sendResults(json); }

    // ()V, all four
    public static void planningEnds() { host().signal("planningEnds"); }
    public static void freeTestEnds() { host().signal("freeTestEnds"); }
    public static void planningPaused() { host().signal("planningPaused"); }
    public static void closeAndExit() { host().signal("closeAndExit"); }

    // (Ljava/lang/String;)Ljava/lang/String;
    public static String getLocalizedString(String key) { return host().getLocalizedString(key); }
    // ()Ljava/lang/String;
    public static String getPlanification() { return host().getPlanification(); }
}
