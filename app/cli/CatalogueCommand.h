#pragma once

#include <string>
#include <vector>

#include "app/common/ExitStatus.h"

namespace app {

// `velkora catalogue --html DIR [--lang en|es] [--ids LIST] [--jobs N]`: a
// page of pictures of the exercises, made by playing them. Every built
// exercise (or each listed ID) is run headless at levels 1, 5 and 10 with a
// fixed seed, the answering autoplayer at a middle skill, and pictures of
// the moments that show it (its instructions, play, feedback, the end). The
// runs go to child processes of this program, several at a time.
// DIR/index.html groups them by area, with each exercise's description,
// the exercise ID it reports under when that differs, the time a run took on
// its clock, and thumbnails linked to full-size pictures; unbuilt IDs are
// listed as such. The page needs no network and no script.
class CatalogueCommand {
public:
    static constexpr int kLevels[] = {1, 5, 10};
    static constexpr long kSeed = 11;
    static constexpr double kSkill = 0.6;
    static constexpr int kThumbWidth = 480, kThumbHeight = 270;

    static ExitStatus run(const std::vector<std::string>& args);
};

} // namespace app
