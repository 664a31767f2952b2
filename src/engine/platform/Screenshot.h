#pragma once

#include <string>

namespace engine {

class Director;

// Saves what the director shows now (a running cross-fade included) as a
// PNG of its frame size, drawn offscreen, whatever back end is on screen.
class Screenshot {
public:
    static bool save(Director& director, const std::string& path);
};

} // namespace engine
