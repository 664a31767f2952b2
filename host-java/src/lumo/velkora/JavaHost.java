package lumo.velkora;

import java.io.PrintStream;
import java.util.ArrayList;
import java.util.List;

// What the desktop Java host does for each call of the host class: texts
// from the asset folder, the planning it was given, levels and trends in a
// LevelStore, reports and signals into a ResultLog, and speech shown as
// text and timed on the session's clock. One host is installed at a time;
// the core calls it from the thread that started the session.
public class JavaHost {
    // What a host is made of.
    public record Parts(Texts texts, String planning, LevelStore levels, ResultLog log, PrintStream out) {}

    private static volatile JavaHost current;

    private final Parts parts;
    private final Speech speech = new Speech();
    private final List<String> reports = new ArrayList<>();
    private String endSignal;
    private Thread sessionThread;
    private int calls;
    private int callsFromElsewhere;

    public JavaHost(Parts parts) { this.parts = parts; }

    public static JavaHost current() {
        JavaHost host = current;
        if (host == null) throw new IllegalStateException("no Java host is installed");
        return host;
    }

    public static void install(JavaHost host) { current = host; }

    // The thread calls must come from: the one about to start the session.
    void startsOn(Thread thread) { sessionThread = thread; }

    private void call() {
        calls++;
        if (sessionThread != null && Thread.currentThread() != sessionThread) callsFromElsewhere++;
    }

    public void speak(String text) {
        call();
        speech.start(text, NativeCore.sessionSeconds());
        parts.out().println("velkora-java: says: " + text);
    }

    public boolean isSpeaking() {
        call();
        return speech.speaking(NativeCore.sessionSeconds());
    }

    public boolean getSharedPreferences(String key) {
        call();
        return false;
    }

    public void showMessageTwiceToClose() {
        call();
        parts.out().println("velkora-java: press back once more to close");
    }

    public boolean isHidePauseAllowed() {
        call();
        return true;
    }

    public int getAutoLevel(int exerciseId) {
        call();
        return parts.levels().level(exerciseId);
    }

    public void setAutoLevel(int exerciseId, int level) {
        call();
        parts.levels().setLevel(exerciseId, level);
    }

    public int getTrend(int exerciseId) {
        call();
        return parts.levels().trend(exerciseId);
    }

    public void setTrend(int exerciseId, int trend) {
        call();
        parts.levels().setTrend(exerciseId, trend);
    }

    public void sendResults(String json) {
        call();
        reports.add(json);
        parts.log().report(json);
    }

    // planningEnds, freeTestEnds, planningPaused and closeAndExit; all but
    // planningPaused end the session.
    public void signal(String name) {
        call();
        if (!name.equals("planningPaused")) endSignal = name;
        parts.log().signal(name);
    }

    public String getLocalizedString(String key) {
        call();
        return parts.texts().get(key == null ? "" : key);
    }

    public String getPlanification() {
        call();
        return parts.planning();
    }

    public List<String> reports() { return reports; }
    // The signal that ended the session, or null.
    public String endSignal() { return endSignal; }
    public int calls() { return calls; }
    public int callsFromElsewhere() { return callsFromElsewhere; }
}
