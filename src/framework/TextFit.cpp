#include "framework/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"

namespace framework {

bool TextFit::fits(const engine::Label* label, engine::Size box)
{
    const engine::Size text = label->getTextRect().size;
    // A label with a box wraps at its width: the box is the bound. Otherwise
    // the text keeps a margin inside the box it is given.
    const engine::Size bound = label->getDimensions().width > 0 && label->getDimensions().height > 0
                                   ? label->getDimensions()
                                   : engine::Size{kMargin * box.width, kMargin * box.height};
    return text.width * label->getScaleX() <= bound.width && text.height * label->getScaleY() <= bound.height;
}

void TextFit::shrinkFont(engine::Label* label, float fontSize, engine::Size box)
{
    if (!label) return;
    if (box.width <= 0 || box.height <= 0) box = label->getDimensions();
    label->setScale(1);
    label->setFont(label->getFontFile(), fontSize);
    if (box.width <= 0 || box.height <= 0 || fits(label, box)) return;
    // Each step a tenth smaller (at least a point), down to the smallest.
    for (float size = fontSize; !fits(label, box) && size > kSmallestFont;) {
        size = std::max(kSmallestFont, std::min(size - 1, std::floor(size * 0.9f)));
        label->setFont(label->getFontFile(), size);
    }
    // A text too long even then is scaled down whole.
    const engine::Size text = label->getTextRect().size;
    if (!fits(label, box) && text.width > 0 && text.height > 0)
        label->setScale(std::min(kMargin * box.width / text.width, kMargin * box.height / text.height));
}

} // namespace framework
