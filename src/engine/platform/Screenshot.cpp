/*
 * Draws the director's current picture offscreen at its frame size, rounded to whole pixels, and
 * returns false when the offscreen target is not valid or saving fails.
 */
#include "engine/platform/Screenshot.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/platform/OffscreenRenderer.h"

namespace engine {

bool Screenshot::save(Director& director, const std::string& path)
{
    const Size frame = director.getFrameSize();
    OffscreenRenderer offscreen(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
    if (!offscreen.isValid()) return false;
    offscreen.render(director);
    return offscreen.savePng(path);
}

} // namespace engine
