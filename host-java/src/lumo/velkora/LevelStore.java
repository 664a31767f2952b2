package lumo.velkora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.TreeMap;

// Automatic levels and trends per exercise ID, in memory or in a small file
// of one line per exercise, "ID LEVEL TREND", written anew on every change.
final class LevelStore {
    static final int DEFAULT_LEVEL = 1;
    static final int DEFAULT_TREND = 1;

    private final Path file; // null: in memory only
    private final Map<Integer, int[]> entries = new TreeMap<>();
    private String failure;

    private LevelStore(Path file) { this.file = file; }

    static LevelStore inMemory() { return new LevelStore(null); }

    // A missing file is an empty store. Throws IllegalArgumentException for
    // a file that cannot be read or a line that is not three whole numbers.
    static LevelStore open(String file) {
        LevelStore store = new LevelStore(Path.of(file));
        if (!Files.exists(store.file)) return store;
        try {
            int number = 0;
            for (String line : Files.readAllLines(store.file, StandardCharsets.UTF_8)) {
                number++;
                String content = line.replaceFirst("#.*", "").trim();
                if (content.isEmpty()) continue;
                String[] words = content.split("\\s+");
                if (words.length != 3) throw new NumberFormatException();
                store.entries.put(Integer.parseInt(words[0]),
                                  new int[] {Integer.parseInt(words[1]), Integer.parseInt(words[2])});
            }
        } catch (IOException | RuntimeException bad) {
            throw new IllegalArgumentException("bad levels file " + file + ": lines are \"ID LEVEL TREND\"");
        }
        return store;
    }

    int level(int exerciseId) { return entry(exerciseId)[0]; }
    int trend(int exerciseId) { return entry(exerciseId)[1]; }

    void setLevel(int exerciseId, int level) {
        entries.computeIfAbsent(exerciseId, id -> new int[] {DEFAULT_LEVEL, DEFAULT_TREND})[0] = level;
        save();
    }

    void setTrend(int exerciseId, int trend) {
        entries.computeIfAbsent(exerciseId, id -> new int[] {DEFAULT_LEVEL, DEFAULT_TREND})[1] = trend;
        save();
    }

    // Why the file could not be written, or null.
    String failure() { return failure; }

    private int[] entry(int exerciseId) {
        return entries.getOrDefault(exerciseId, new int[] {DEFAULT_LEVEL, DEFAULT_TREND});
    }

    private void save() {
        if (file == null) return;
        StringBuilder text = new StringBuilder("# exercise level trend\n");
        for (Map.Entry<Integer, int[]> e : entries.entrySet())
            text.append(e.getKey()).append(' ').append(e.getValue()[0]).append(' ').append(e.getValue()[1]).append('\n');
        try {
            // Written aside and moved over, so a stop half-way keeps the last whole file.
            Path aside = file.resolveSibling(file.getFileName() + ".new");
            Files.writeString(aside, text, StandardCharsets.UTF_8);
            Files.move(aside, file, java.nio.file.StandardCopyOption.REPLACE_EXISTING,
                       java.nio.file.StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException | RuntimeException unwritable) {
            if (failure == null) failure = "cannot write the levels file " + file + ": " + unwritable.getMessage();
        }
    }
}
