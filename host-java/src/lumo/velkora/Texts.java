package lumo.velkora;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;

// The host's texts in one language: the asset folder's texts/<lang>.json, a
// flat object of key -> text (members of other types are passed over). A key
// without a text gives the empty text and is remembered.
final class Texts {
    private final String language;
    private final Map<String, String> texts = new TreeMap<>();
    private final Set<String> missing = new TreeSet<>();

    private Texts(String language) { this.language = language; }

    // Throws IllegalArgumentException saying what is wrong with the file.
    static Texts load(String assetFolder, String language) {
        Path path = Path.of(assetFolder, "texts", language + ".json");
        String json;
        try {
            json = Files.readString(path, StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException unreadable) {
            throw new IllegalArgumentException("no texts for \"" + language + "\": cannot read " + path);
        }
        Object parsed;
        try {
            parsed = Json.parse(json);
        } catch (IllegalArgumentException bad) {
            throw new IllegalArgumentException(path + " is not JSON: " + bad.getMessage());
        }
        if (!(parsed instanceof Map)) throw new IllegalArgumentException(path + " is not a JSON object of texts");
        Texts result = new Texts(language);
        for (Map.Entry<?, ?> member : ((Map<?, ?>) parsed).entrySet())
            if (member.getValue() instanceof String)
                result.texts.put((String) member.getKey(), (String) member.getValue());
        return result;
    }

    String language() { return language; }

    String get(String key) {
        String text = texts.get(key);
        if (text != null) return text;
        missing.add(key);
        return "";
    }

    Set<String> missingKeys() { return missing; }
}
