package lumo.velkora.test;

import lumo.velkora.DesktopJavaHost;
import lumo.velkora.JavaHost;

// The desktop Java host with three methods that throw whenever the core
// calls them: one with a result (getAutoLevel), one that stores
// (setTrend) and one the instructions wait on (speak).
public final class ThrowingHost extends JavaHost {
    private static int thrown;

    private ThrowingHost(Parts parts) { super(parts); }

    private static RuntimeException fail(String method) {
        thrown++;
        return new IllegalStateException("the host fails in " + method);
    }

    @Override public int getAutoLevel(int exerciseId) { throw fail("getAutoLevel"); }
    @Override public void setTrend(int exerciseId, int trend) { throw fail("setTrend"); }
    @Override public void speak(String text) { throw fail("speak"); }

    public static void main(String[] args) {
        int status = DesktopJavaHost.run(args, ThrowingHost::new);
        System.out.println("velkora-java-test: " + thrown + " calls threw");
        System.exit(status);
    }
}
