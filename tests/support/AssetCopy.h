#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace app_testing {

// The generated asset folder as links inside `into`, some files left out and
// some given contents of the test's own ("texts/en.json" replaces one file of
// a subfolder, whose other files stay linked).
inline std::string assetCopy(const std::filesystem::path& into, const std::set<std::string>& without,
                             const std::map<std::string, std::string>& replaced = {})
{
    namespace fs = std::filesystem;
    const fs::path generated = VELKORA_ASSET_DIR;
    fs::create_directories(into);
    auto changed = [&](const std::string& rel) {
        if (without.count(rel) || replaced.count(rel)) return true;
        for (const auto& [r, text] : replaced)
            if (r.rfind(rel + "/", 0) == 0) return true;
        for (const std::string& r : without)
            if (r.rfind(rel + "/", 0) == 0) return true;
        return false;
    };
    // Folders holding a changed file are made, not linked, one level down.
    for (const auto& entry : fs::directory_iterator(generated)) {
        const std::string name = entry.path().filename().string();
        if (!changed(name)) {
            fs::create_symlink(entry.path(), into / name);
        } else if (entry.is_directory()) {
            fs::create_directories(into / name);
            for (const auto& inner : fs::directory_iterator(entry.path())) {
                const std::string rel = name + "/" + inner.path().filename().string();
                if (!without.count(rel) && !replaced.count(rel)) fs::create_symlink(inner.path(), into / rel);
            }
        }
    }
    for (const auto& [rel, text] : replaced) std::ofstream(into / rel, std::ios::binary) << text;
    return into.string();
}

} // namespace app_testing
