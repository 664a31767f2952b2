/*
 * Builds a stretchable panel from nine sprite frames in a 3 × 3 grid. The constructor creates the
 * pieces as children but does not lay them out; setContentSize places and scales them, so a new
 * panel needs a size before it looks right.
 */
#include "framework/Scale9Fake.h"

#include <string>

namespace framework {

using engine::Size;
using engine::Sprite;

engine::Ref<Scale9Fake> Scale9Fake::create() { return engine::make<Scale9Fake>(); }

Scale9Fake::Scale9Fake()
{
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    for (int i = 0; i < 9; ++i) {
        pieces_[i] = Sprite::createWithSpriteFrameName("fake" + std::to_string(i + 1) + ".png");
        addChild(pieces_[i]);
    }
}

void Scale9Fake::setContentSize(const Size& s)
{
    Node::setContentSize(s);
    const Size c = pieces_[0]->getContentSize();  // corner w1 × h1
    const float w2 = pieces_[1]->getContentSize().width;
    const float h4 = pieces_[3]->getContentSize().height;
    // The middle pieces fill what the two corners leave: with corners 20 wide and a middle 10
    // wide, a width of 230 gives (230 - 40) / 10 = 19.
    const float sx = w2 > 0 ? (s.width - 2 * c.width) / w2 : 0;
    const float sy = h4 > 0 ? (s.height - 2 * c.height) / h4 : 0;
    // Column and row of each piece: 0 left/bottom, 1 middle, 2 right/top.
    for (int i = 0; i < 9; ++i) {
        const int col = i % 3;
        // Frames run from the top row down while y grows upward, so piece 0 gets row 2 and piece 7
        // gets column 1, row 0.
        const int row = 2 - i / 3;
        Sprite& p = *pieces_[i];
        const Size own = p.getContentSize();
        const float x = col == 0 ? own.width / 2 : col == 1 ? s.width / 2 : s.width - own.width / 2;
        const float y = row == 0 ? own.height / 2 : row == 1 ? s.height / 2 : s.height - own.height / 2;
        p.setPosition(x, y);
        p.setScale(col == 1 ? sx : 1.0f, row == 1 ? sy : 1.0f);
    }
}

void Scale9Fake::setColor(const engine::Color3B& c)
{
    // Colour cascading is off, so each piece has to be tinted directly.
    for (auto& p : pieces_) p->setColor(c);
}

void Scale9Fake::setOpacity(uint8_t o)
{
    Node::setOpacity(o);
    for (auto& p : pieces_) p->setOpacity(o);
}

} // namespace framework
