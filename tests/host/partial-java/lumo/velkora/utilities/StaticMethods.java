package lumo.velkora.utilities;

import lumo.velkora.JavaHost;

// A host class with only what a free exercise needs to start and report:
// no speech, no levels or trends, no pause arrow, no other signal.
public final class StaticMethods {
    private StaticMethods() {}

    public static String getPlanification() { return JavaHost.current().getPlanification(); }
    public static String getLocalizedString(String key) { return JavaHost.current().getLocalizedString(key); }
    public static void sendResults(String json) { JavaHost.current().sendResults(json); }
    public static void freeTestEnds() { JavaHost.current().signal("freeTestEnds"); }
}
