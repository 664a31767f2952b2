#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace exercises {

// The everyday sequences of "secuencias.json": level key -> title key ->
// the strings of the sequence (its steps in their right order, then the
// distractors). Only the sequences of one level key are read, and only those
// the exercise can use: enough strings, every one a string and, for picture
// sequences, every picture a frame that exists. Anything else is left out
// with one log line, so a draw never meets a short or broken sequence.
class SequenceCatalogue {
public:
    static constexpr const char* kFile = "secuencias.json";

    struct Sequence {
        std::string title;
        std::vector<std::string> strings;  // the first `needed` of the file's
    };

    // Whether a picture's frame (name + ".png") exists; empty for sentences.
    using PictureCheck = std::function<bool(const std::string& frame)>;

    static SequenceCatalogue load(const std::string& levelKey, int needed, const PictureCheck& pictures = {});
    // The same from text; `file` only names it in the log lines.
    static SequenceCatalogue parse(std::string_view json, const std::string& levelKey, int needed,
                                   const PictureCheck& pictures = {}, const std::string& file = kFile);

    const std::vector<Sequence>& sequences() const { return sequences_; }
    bool empty() const { return sequences_.empty(); }
    size_t size() const { return sequences_.size(); }
    // Sequences left out, with why (for tests and the log).
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    std::vector<Sequence> sequences_;
    std::vector<std::string> skipped_;
};

} // namespace exercises
