package lumo.velkora;

// The library's own native methods, the desktop's way into the core. On
// Android SDL's glue starts the session instead (SDL_main).
public final class NativeCore {
    public static final String LIBRARY = "velkora_core_jni";

    private NativeCore() {}

    // From java.library.path. The library's JNI_OnLoad finds the host class
    // through this thread's class loader.
    public static void load() { System.loadLibrary(LIBRARY); }

    // Runs one session on the calling thread until it ends. The arguments are
    // the options of `velkora run` that need no desktop host (--headless,
    // --seed, --input, --screenshot, --max-seconds, --assets); the result is
    // velkora's exit status for the same end (0 ended, 1 a screenshot not
    // written, 2 bad usage or input, 3 the time limit, 5 the window closed).
    public static native int run(String[] args);

    // The clock of the running session's frames, in seconds (the virtual one
    // when headless); 0 while none runs.
    public static native double sessionSeconds();

    // The asset folder a run without --assets uses: the build's.
    public static native String defaultAssetFolder();
}
