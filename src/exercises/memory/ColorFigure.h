#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One figure of the recolouring pattern: its picture and the colour it was
// shown in. It is painted right while its tint is that colour.
class ColorFigure : public engine::Sprite {
public:
    // The figure in its own colour (an index into kFigureColors, held to it).
    static engine::Ref<ColorFigure> create(int colorNumber, const std::string& frameName);
    bool initPrivate(int colorNumber, const std::string& frameName);

    virtual int getColorNumber() const { return colorNumber_; }
    virtual void setColorNumber(int colorNumber);

    bool isPaintedRight() const;
    bool isWhite() const;

private:
    int colorNumber_ = 0;
};

} // namespace exercises
