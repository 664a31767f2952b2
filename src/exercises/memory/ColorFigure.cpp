/*
 * Pairs a figure's tint with an index into kFigureColors. Whether it is painted right is worked
 * out from the current tint on each call, so a new tint needs no other update.
 */
#include "exercises/memory/ColorFigure.h"

#include <algorithm>

#include "exercises/memory/Memory20Tables.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

Ref<ColorFigure> ColorFigure::create(int colorNumber, const std::string& frameName)
{
    auto figure = make<ColorFigure>();
    figure->initPrivate(colorNumber, frameName);
    return figure;
}

bool ColorFigure::initPrivate(int colorNumber, const std::string& frameName)
{
    const bool known = setSpriteFrame(frameName);
    setColorNumber(colorNumber);
    // Uses the clamped member, since the argument may lie outside the table.
    setColor(kFigureColors[colorNumber_]);
    return known;
}

void ColorFigure::setColorNumber(int colorNumber) { colorNumber_ = std::clamp(colorNumber, 0, kFigureColorCount - 1); }

bool ColorFigure::isPaintedRight() const { return getColor() == kFigureColors[colorNumber_]; }

bool ColorFigure::isWhite() const { return getColor() == framework::ui::kWhite; }

} // namespace exercises
