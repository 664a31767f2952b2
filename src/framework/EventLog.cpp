/*
 * Appends event codes and their times to two capped texts, whose entries stop pairing up by
 * position once an omission or a full list skips a piece.
 */
#include "framework/EventLog.h"

#include <cstdio>

namespace framework {

void EventLog::record(const std::string& code, float seconds)
{
    if (events_.size() + code.size() + 1 <= kMaxLength) events_ += "#" + code;
    if (code == "O" || code == "OH") return;
    char piece[64];
    std::snprintf(piece, sizeof piece, "#%.2f", seconds);
    std::string p(piece);
    if (times_.size() + p.size() <= kMaxLength) times_ += p;
}

void EventLog::clear()
{
    events_.clear();
    times_.clear();
}

} // namespace framework
