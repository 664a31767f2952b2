#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Letterbox::fit(Size picture, Size output)
{
    if (picture.width <= 0 || picture.height <= 0 || output.width <= 0 || output.height <= 0) return {};
    const float k = std::min(output.width / picture.width, output.height / picture.height);
    // Whole pixels, so the picture's edges do not smear into the bars.
    const float w = std::round(picture.width * k), h = std::round(picture.height * k);
    return {std::floor((output.width - w) / 2), std::floor((output.height - h) / 2), w, h};
}

} // namespace engine
