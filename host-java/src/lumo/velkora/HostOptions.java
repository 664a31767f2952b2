package lumo.velkora;

import java.util.ArrayList;
import java.util.List;

// The desktop Java host's command line: its own options (the planning, the
// language, where levels and results go) and the session's, which go on to
// the core as given.
final class HostOptions {
    Integer exercise;
    int level = Planning.AUTOMATIC_LEVEL;
    int sessionTime = 0;
    int user = 0;
    String planningFile;
    String language = "en";
    String resultsFile = "velkora-results.jsonl";
    String levelsFile;
    String assets; // also the core's
    boolean help;
    final List<String> coreArgs = new ArrayList<>();

    static final String USAGE = String.join("\n",
        "usage: java -Djava.library.path=DIR -cp CLASSES lumo.velkora.DesktopJavaHost OPTIONS",
        "  --exercise ID [--level L] [--session-time S] [--user U]   one free exercise (level -1: automatic)",
        "  --planning FILE            a planning as a host hands it out",
        "  --lang en|es               the texts' language (en)",
        "  --results FILE             reports and signals appended as JSON lines (velkora-results.jsonl)",
        "  --levels FILE              levels and trends kept in a file (in memory when not given)",
        "  the session's own, passed to the core: --headless --seed N --input FILE --screenshot T:FILE",
        "                             --max-seconds S --assets DIR");

    private static final List<String> CORE_FLAGS = List.of("--headless");
    private static final List<String> CORE_VALUES =
        List.of("--seed", "--input", "--screenshot", "--max-seconds", "--assets");

    // Throws IllegalArgumentException with a sentence for the user.
    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            String name = arg;
            String value = null;
            int eq = arg.indexOf('=');
            if (arg.startsWith("--") && eq > 0) {
                name = arg.substring(0, eq);
                value = arg.substring(eq + 1);
            }
            if (name.equals("--help")) {
                o.help = true;
                continue;
            }
            if (CORE_FLAGS.contains(name)) {
                o.coreArgs.add(arg);
                continue;
            }
            boolean known = CORE_VALUES.contains(name) || List.of("--exercise", "--level", "--session-time",
                "--user", "--planning", "--lang", "--results", "--levels").contains(name);
            if (!known) throw new IllegalArgumentException("unknown option \"" + name + "\"");
            if (value == null) {
                if (++i >= args.length) throw new IllegalArgumentException(name + " needs a value");
                value = args[i];
            }
            if (CORE_VALUES.contains(name)) {
                o.coreArgs.add(name);
                o.coreArgs.add(value);
                if (name.equals("--assets")) o.assets = value;
                continue;
            }
            switch (name) {
                case "--exercise": o.exercise = whole(name, value, 1, 84); break;
                case "--level":
                    o.level = whole(name, value, -1, 10);
                    if (o.level == 0) throw new IllegalArgumentException("--level takes 1 to 10, or -1");
                    break;
                case "--session-time": o.sessionTime = whole(name, value, 0, Integer.MAX_VALUE); break;
                case "--user": o.user = whole(name, value, Integer.MIN_VALUE, Integer.MAX_VALUE); break;
                case "--planning": o.planningFile = value; break;
                case "--lang":
                    if (!value.equals("en") && !value.equals("es"))
                        throw new IllegalArgumentException("--lang takes en or es, not \"" + value + "\"");
                    o.language = value;
                    break;
                case "--results": o.resultsFile = value; break;
                default: o.levelsFile = value; break;
            }
        }
        if (o.help) return o;
        if ((o.exercise == null) == (o.planningFile == null))
            throw new IllegalArgumentException("name one exercise (--exercise ID) or one planning (--planning FILE)");
        return o;
    }

    private static int whole(String name, String value, int least, int most) {
        try {
            long v = Long.parseLong(value);
            if (v >= least && v <= most) return (int) v;
        } catch (NumberFormatException notWhole) {
            // told below
        }
        throw new IllegalArgumentException(
            name + " takes a whole number from " + least + " to " + most + ", not \"" + value + "\"");
    }
}
