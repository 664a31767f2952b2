/*
 * Assembles a border sprite and a vertical progress bar into one node tree.
 */
#include "framework/ScoreBar.h"

namespace framework {

ScoreBar ScoreBar::create(const char* borderFrame)
{
    ScoreBar made;
    made.border = engine::Sprite::createWithSpriteFrameName(borderFrame);
    made.bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("pBar.png"));
    made.bar->setType(engine::ProgressTimer::Type::Bar);
    // Anchored at the bottom and changing only in height, the bar grows upward at full width.
    made.bar->setMidpoint({0, 0});
    made.bar->setBarChangeRate({0, 1});
    made.bar->setPercentage(0);
    const engine::Size s = made.border->getContentSize();
    made.bar->setPosition(s.width / 2, s.height / 2);
    // The negative order draws the bar behind its parent, the border.
    made.border->addChild(made.bar, -1);
    return made;
}

} // namespace framework
