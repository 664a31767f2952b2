package lumo.velkora;

import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.function.Function;

// The desktop Java host: loads the library, sets up a JavaHost from the
// command line, runs one session through NativeCore.run on this thread and
// prints how it ended and its reports. The exit status is the core's, 2 for
// bad usage or input here, 4 when levels or results could not be stored.
public final class DesktopJavaHost {
    private DesktopJavaHost() {}

    public static void main(String[] args) { System.exit(run(args, JavaHost::new)); }

    // `makeHost` lets a variant of the host take the calls.
    public static int run(String[] args, Function<JavaHost.Parts, JavaHost> makeHost) {
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        PrintStream err = new PrintStream(System.err, true, StandardCharsets.UTF_8);
        HostOptions o;
        try {
            o = HostOptions.parse(args);
        } catch (IllegalArgumentException bad) {
            err.println("velkora-java: " + bad.getMessage());
            err.println(HostOptions.USAGE);
            return 2;
        }
        if (o.help) {
            out.println(HostOptions.USAGE);
            return 0;
        }
        try {
            NativeCore.load();
        } catch (UnsatisfiedLinkError missing) {
            err.println("velkora-java: cannot load the library " + NativeCore.LIBRARY + " (give its folder with "
                        + "-Djava.library.path): " + missing.getMessage());
            return 2;
        }

        Texts texts;
        String planning;
        LevelStore levels;
        ResultLog log;
        try {
            texts = Texts.load(o.assets != null ? o.assets : NativeCore.defaultAssetFolder(), o.language);
            planning = o.planningFile != null ? Planning.fromFile(o.planningFile)
                                              : Planning.freeExercise(o.exercise, o.level, o.sessionTime, o.user);
            levels = o.levelsFile != null ? LevelStore.open(o.levelsFile) : LevelStore.inMemory();
            log = ResultLog.open(o.resultsFile);
        } catch (IllegalArgumentException bad) {
            err.println("velkora-java: " + bad.getMessage());
            return 2;
        }

        JavaHost host = makeHost.apply(new JavaHost.Parts(texts, planning, levels, log, out));
        host.startsOn(Thread.currentThread());
        JavaHost.install(host);
        int status;
        try {
            status = NativeCore.run(o.coreArgs.toArray(new String[0]));
        } finally {
            JavaHost.install(null);
            log.close();
        }

        out.println("velkora-java: " + (host.endSignal() != null ? host.endSignal()
                                                                : "continue later: the session stopped without a signal")
                    + ", core status " + status);
        out.println("velkora-java: " + host.calls() + " host calls, "
                    + (host.callsFromElsewhere() == 0 ? "all on the thread that started the session"
                                                      : host.callsFromElsewhere() + " on another thread"));
        if (!texts.missingKeys().isEmpty())
            err.println("velkora-java: no " + texts.language() + " text for: " + String.join(", ", texts.missingKeys()));
        out.println("velkora-java: " + host.reports().size() + " report" + (host.reports().size() == 1 ? "" : "s"));
        for (String report : host.reports()) out.println(report);

        String failure = levels.failure() != null ? levels.failure() : log.failure();
        if (failure != null) {
            err.println("velkora-java: " + failure);
            return 4;
        }
        return status;
    }
}
