package lumo.velkora;

import java.nio.charset.StandardCharsets;

// Speech without a synthesiser: a sentence lasts as long as its text says,
// on the session's clock, so a headless run on the virtual clock and a
// window run agree. The length is the one the velkora program gives a
// sentence it cannot synthesise: 0.065 s a byte at 175 words a minute, at
// its default of 140.
final class Speech {
    static final double SECONDS_PER_BYTE = 0.065 * 175.0 / 140;

    private double until = 0;

    static double seconds(String text) {
        if (text == null || blank(text)) return 0;
        return SECONDS_PER_BYTE * text.getBytes(StandardCharsets.UTF_8).length;
    }

    // Blank as C's isspace() has it, the program's test for a text with
    // nothing to say.
    private static boolean blank(String text) {
        for (int i = 0; i < text.length(); i++)
            if (" \t\n\u000B\f\r".indexOf(text.charAt(i)) < 0) return false;
        return true;
    }

    // From now on speaking() holds until the sentence would end.
    void start(String text, double now) { until = now + seconds(text); }

    boolean speaking(double now) { return now < until; }
}
