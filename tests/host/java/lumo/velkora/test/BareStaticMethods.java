package lumo.velkora.test;

// A host class that lacks every method the native side looks for; two have the
// right name with another signature.
public final class BareStaticMethods {
    public static int calls;

    public static int isSpeaking() { calls++; return 1; }
    public static long getAutoLevel(long id) { calls++; return 5; }
}
