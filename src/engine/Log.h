#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

// printf-style lines to stderr. Tests swap the sink to see what was said.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    static void setLevel(LogLevel level);
    static LogLevel level();
    // How many errors were logged since the process started, whatever the
    // level shown or the sink: a run that met one can say so at its end.
    static unsigned long errorCount();
    // An empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);

    // `text` as it may go to a terminal: control bytes (C0, DEL, the C1
    // controls in UTF-8) and bytes that are not UTF-8 written as \n, \t, \r,
    // \xNN or \u00NN, so text from outside (a file name, a script line, a
    // host text) cannot move the cursor or recolour the screen. Lines on
    // stderr pass through it.
    static std::string printable(std::string_view text);

private:
    static void write(LogLevel level, const char* fmt, va_list args);
};

} // namespace engine
