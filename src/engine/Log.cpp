/*
 * Formats printf-style messages, filters them by level and passes them to the sink, or to stderr
 * when none is set. The public functions all end in write(), and the level, error count and sink
 * are process-wide state without locking. Only the stderr path escapes text through printable(); a
 * sink receives it as formatted.
 */
#include <cstdarg>
#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
unsigned long g_errors = 0;
Log::Sink g_sink;
// Indexed by the LogLevel value, so the order must match the enum.
const char* const kNames[] = {"debug", "info", "warning", "error"};
} // namespace

void Log::setLevel(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }
unsigned long Log::errorCount() { return g_errors; }

Log::Sink Log::setSink(Sink sink)
{
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

std::string Log::printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto hex = [&](const char* prefix, unsigned value, int digits) {
        char piece[12];
        std::snprintf(piece, sizeof piece, "%s%0*x", prefix, digits, value);
        out += piece;
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\r')
                out += "\\r";
            else if (c < 0x20 || c == 0x7f)
                hex("\\x", c, 2);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence, shortest form, no surrogate, at most U+10FFFF.
        const size_t length = c >= 0xf5 ? 0 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        // The lead byte gives its low bits and each following byte adds six: C3 A9 starts as 3 and
        // becomes 0xE9.
        unsigned point = length == 4 ? c & 0x07u : length == 3 ? c & 0x0fu : c & 0x1fu;
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3fu);
        }
        // Rejects overlong forms, surrogates and values past the Unicode range: E0 80 80 decodes
        // to 0, below 0x800, so it is not accepted.
        whole = whole && !(length == 3 && point < 0x800) && !(length == 4 && (point < 0x10000 || point > 0x10ffff)) &&
                !(point >= 0xd800 && point <= 0xdfff);
        if (!whole) {
            // Only the lead byte is escaped and skipped; the bytes after it are examined again on
            // their own.
            hex("\\x", c, 2);
            ++i;
        } else if (point >= 0x80 && point <= 0x9f) {
            hex("\\u", point, 4);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void Log::write(LogLevel level, const char* fmt, va_list args)
{
    // Counted ahead of the level test, so hidden errors are included.
    if (level == LogLevel::Error) ++g_errors;
    if (level < g_level) return;
    char buffer[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (g_sink) {
        g_sink(level, buffer);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", kNames[static_cast<int>(level)], printable(buffer).c_str());
}

// Each variadic function must open and close its own va_list, so the macro repeats that frame
// around write().
#define VK_LOG_FN(name, lvl)            \
    void Log::name(const char* fmt, ...) \
    {                                    \
        va_list args;                    \
        va_start(args, fmt);             \
        write(lvl, fmt, args);           \
        va_end(args);                    \
    }
VK_LOG_FN(debug, LogLevel::Debug)
VK_LOG_FN(info, LogLevel::Info)
VK_LOG_FN(warning, LogLevel::Warning)
VK_LOG_FN(error, LogLevel::Error)
#undef VK_LOG_FN

} // namespace engine
