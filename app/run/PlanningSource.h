#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The planning the desktop host hands out, as the JSON text a host sends.
class PlanningSource {
public:
    static constexpr int kAutomaticLevel = -1;
    static constexpr int kMostPlanned = 255;

    // A planning file, checked the way a person needs: it must be a JSON
    // object whose keys have the types a planning uses and whose planned
    // IDs and levels exist. The text itself is handed out unchanged.
    static std::optional<std::string> fromFile(const std::string& path, std::string& error);
    static std::optional<std::string> check(const std::string& text, std::string& error);

    // One free exercise, optionally repeated for a session time.
    static std::string freeExercise(int exerciseId, int level, int sessionSeconds, int userId);
    // A planned session in this order with the progress panel shown.
    static std::string demo(const std::vector<int>& exerciseIds, int userId);
};

} // namespace app
