#pragma once

#include <string>

namespace framework {

// The two reaction-time lists of an exercise: event codes ("#H#F#O") and the
// times of the events that carry one ("#0.73#1.20"). Each is a text of at
// most 255 characters; a piece that would not fit is dropped whole.
class EventLog {
public:
    static constexpr size_t kMaxLength = 255;

    // Appends "#code", and "#%.2f" of seconds unless the code is an omission
    // ("O" or "OH"), which carries no time. The two lists are capped
    // independently.
    void record(const std::string& code, float seconds);
    void clear();

    const std::string& events() const { return events_; }
    const std::string& times() const { return times_; }

private:
    std::string events_;
    std::string times_;
};

} // namespace framework
