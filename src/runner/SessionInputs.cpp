/*
 * Gathers the asset folder, the script and the pictures in that order and stops at the first
 * failure; pictures come last because preparing them may create a folder.
 */
#include "runner/SessionInputs.h"

#include "runner/AssetFolder.h"
#include "runner/SessionOptions.h"

namespace runner {

bool SessionInputs::read(const SessionOptions& o, const std::string& defaultAssets, const std::string& database,
                         std::string& error)
{
    assets = o.assets.empty() ? defaultAssets : o.assets;
    if (!AssetFolder::check(assets, error)) return false;
    if (!o.inputFile.empty()) {
        script = InputScript::load(o.inputFile, error);
        if (!script) {
            error = "bad input script " + o.inputFile + ": " + error;
            return false;
        }
    }
    // Must come before prepare, which checks only the pictures already added.
    for (auto& [time, path] : o.screenshots) screenshots.add(time, path);
    return screenshots.prepare(database, error);
}

} // namespace runner
