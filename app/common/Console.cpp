/*
 * Writes one escaped line per call; the newline is added after escaping, so it still breaks the
 * line.
 */
#include "app/common/Console.h"

#include "engine/Log.h"

namespace app {

void Console::out(const std::string& line)
{
    std::fputs((engine::Log::printable(line) + "\n").c_str(), stdout);
    // Flushed so the line shows at once when stdout is a pipe or a file.
    std::fflush(stdout);
}

void Console::err(const std::string& line)
{
    std::fputs((engine::Log::printable(line) + "\n").c_str(), stderr);
}

} // namespace app
