package lumo.velkora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;

// The planning the host hands out, as the JSON text the core reads.
final class Planning {
    static final int AUTOMATIC_LEVEL = -1;

    private Planning() {}

    // A planning file, handed out unchanged once it reads as a JSON object.
    // Throws IllegalArgumentException saying what is wrong.
    static String fromFile(String file) {
        String text;
        try {
            text = Files.readString(Path.of(file), StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException unreadable) {
            throw new IllegalArgumentException("bad planning file " + file + ": cannot read it");
        }
        try {
            if (!(Json.parse(text) instanceof Map)) throw new IllegalArgumentException("a planning is a JSON object");
        } catch (IllegalArgumentException bad) {
            throw new IllegalArgumentException("bad planning file " + file + ": " + bad.getMessage());
        }
        return text;
    }

    // One free exercise, optionally repeated for a session time: the text the
    // velkora program hands out for the same options.
    static String freeExercise(int exerciseId, int level, int sessionSeconds, int userId) {
        return "{\"accessType\":0,\"idUser\":" + userId + ",\"idPlanning\":0,\"planifiedTests\":[" + exerciseId
            + "],\"planifiedLevels\":[" + level + "],\"planningTime\":" + sessionSeconds + "}";
    }
}
