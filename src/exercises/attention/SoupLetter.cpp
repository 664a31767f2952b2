/*
 * Builds a letter box from a sprite frame with a label as its child, then shows its state by
 * tinting the box alone.
 */
#include "exercises/attention/SoupLetter.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

namespace {

constexpr Color3B kStandOut{0, 200, 100};

} // namespace

Ref<SoupLetter> SoupLetter::create(const std::string& text, float scale)
{
    auto letter = make<SoupLetter>();
    letter->initPrivate(text, scale);
    return letter;
}

void SoupLetter::initPrivate(const std::string& text, float scale)
{
    setSpriteFrame("box.png");
    const Size s = getContentSize();
    const float ratio = s.height > 0 ? s.width / s.height : 1.0f;
    // Height is stretched to match the shown width: a 120 by 60 frame at scale 0.5 has ratio 2, so
    // scales 0.5 and 1.0 show it as 60 by 60.
    setScale(scale, ratio * scale);
    setColor(ui::kSlate);
    // Keeps the box's tints off its child label, which stays white.
    setCascadeColorEnabled(false);
    label_ = Label::createWithTTF(text, ui::kFontBold, 80, Size(100, 100), TextHAlignment::Center,
                                  TextVAlignment::Center);
    label_->setColor(ui::kWhite);
    // Undoes the box's stretch, so the letter keeps its shape.
    label_->setScale(1.0f, ratio > 0 ? 1.0f / ratio : 1.0f);
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_);
}

void SoupLetter::check()
{
    // A second call undoes the first.
    checked_ = !checked_;
    setColor(checked_ ? ui::kVeilGrey : ui::kSlate);
}

void SoupLetter::standOut() { runAction(TintTo::create(1.0f, kStandOut)); }

Rect SoupLetter::shownBox() const
{
    // Absolute scales keep the sides positive even when the box is mirrored.
    const Size s = getContentSize();
    const float w = s.width * std::fabs(getScaleX()), h = s.height * std::fabs(getScaleY());
    const Vec2 p = getPosition();
    return Rect(p.x - w / 2, p.y - h / 2, w, h);
}

} // namespace exercises
