#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The generated sound files of this folder's build (see CMakeLists.txt).
namespace sound_fixtures {

inline std::string root() { return VELKORA_SOUND_FIXTURES; }

inline std::string read(const std::string& name)
{
    std::ifstream in(root() + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace sound_fixtures
