#include <cstdarg>
#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
unsigned long g_errors = 0;
Log::Sink g_sink;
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

void Log::write(LogLevel level, const char* fmt, va_list args)
{
    if (level == LogLevel::Error) ++g_errors;
    if (level < g_level) return;
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (g_sink) {
        g_sink(level, buffer);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", kNames[static_cast<int>(level)], buffer);
}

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
