#include "exercises/memory/TouchableLabel.h"

#include <algorithm>

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

namespace {

constexpr Color3B kTile{95, 100, 117};

} // namespace

Ref<TouchableLabel> TouchableLabel::create(int number, const std::vector<std::string>& table)
{
    auto tile = make<TouchableLabel>();
    tile->initPrivate(number, table);
    return tile;
}

bool TouchableLabel::initPrivate(int number, const std::vector<std::string>& table)
{
    if (!setSpriteFrame("box.png")) return false;
    setColor(kTile);
    setTag(kTag);
    number_ = number;
    label_ = Label::createWithTTF("", ui::kFontBold, 120);
    label_->setColor(ui::kWhite);
    const Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_, 1);
    setString(number >= 0 && number < static_cast<int>(table.size()) ? table[static_cast<size_t>(number)] : "");
    return true;
}

void TouchableLabel::setString(const std::string& text)
{
    label_->setScale(1);
    label_->setString(text);
    // The font's line box is taller than the tile; a single glyph is not
    // shrunk by the common fitting, so it is fitted here.
    const Size s = getContentSize();
    const Size t = label_->getContentSize();
    if (t.width > 0 && t.height > 0) {
        const float f = std::min(0.8f * s.width / t.width, 0.95f * s.height / t.height);
        if (f < 1) label_->setScale(f);
    }
}

} // namespace exercises
