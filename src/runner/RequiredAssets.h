#pragma once

#include <optional>
#include <string>

namespace engine {
class Director;
}

namespace runner {

// What every run needs from the asset folder, as the asset build lists it in
// required.json: the atlases the common screens draw from (each with its
// texture and the frames named), the fonts, and the texts of each language.
// A run or a soak checks it before it starts, so a broken folder is refused
// naming the file rather than run to the end with error lines.
class RequiredAssets {
public:
    static constexpr const char* kListFile = "required.json";

    // Nothing when everything is there and loads; otherwise what is not, as
    // "FILE: why". The atlases are loaded through `director` (its search path
    // set to `folder`), so a run that checks with its own director finds
    // their textures decoded already. An empty `language` leaves the texts
    // out (a host that serves its own).
    static std::optional<std::string> check(engine::Director& director, const std::string& folder,
                                            const std::string& language);
};

} // namespace runner
