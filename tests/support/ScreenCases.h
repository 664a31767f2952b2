#pragma once

#include <string>

#include "engine/Director.h"

namespace testing_support {

// The screens an exercise is looked at on: English and Spanish at 16:9, and
// English on a wider screen.
struct ScreenCase {
    const char* language;
    float width;

    std::string name() const { return std::string(language) + "-" + std::to_string(static_cast<int>(width)); }
    // The shorter name screen files go by: the language, "-wide" past 16:9.
    std::string suffix() const { return std::string(language) + (width > 1920 ? "-wide" : ""); }
    // The frame of this screen, with the design resolution on it.
    void apply(engine::Director& director) const
    {
        director.setFrameSize({width, 1080});
        director.setDesignResolutionSize({1920, 1080});
    }
};

inline constexpr ScreenCase kScreenCases[] = {{"en", 1920}, {"es", 1920}, {"en", 2400}};

} // namespace testing_support
