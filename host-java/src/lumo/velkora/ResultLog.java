package lumo.velkora;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

// Reports and end signals appended to a JSON-lines file as they come: a
// report line is the report's text exactly as received, a signal line
// {"signal":"NAME"}. Each line is flushed before the call returns.
final class ResultLog implements AutoCloseable {
    private final String file;
    private final OutputStream out; // null: nothing is written
    private String failure;

    private ResultLog(String file, OutputStream out) {
        this.file = file;
        this.out = out;
    }

    static ResultLog none() { return new ResultLog(null, null); }

    // Throws IllegalArgumentException when the file cannot be opened.
    static ResultLog open(String file) {
        try {
            return new ResultLog(file, new FileOutputStream(file, true));
        } catch (IOException | RuntimeException unwritable) {
            throw new IllegalArgumentException("cannot write the results file " + file);
        }
    }

    void report(String json) { append(json); }

    void signal(String name) { append("{\"signal\":\"" + name + "\"}"); }

    // Why a line could not be written, or null.
    String failure() { return failure; }

    private void append(String line) {
        if (out == null) return;
        try {
            out.write((line + "\n").getBytes(StandardCharsets.UTF_8));
            out.flush();
        } catch (IOException unwritable) {
            if (failure == null) failure = "cannot write the results file " + file + ": " + unwritable.getMessage();
        }
    }

    @Override
    public void close() {
        try {
            if (out != null) out.close();
        } catch (IOException ignored) {
            // every line was flushed already
        }
    }
}
