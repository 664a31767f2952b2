/*
 * Shows one item, centred on the node's origin, either as a word or as a picture. The key serves
 * both forms: it looks up the text for a word and, with ".png" added, names the sprite frame for a
 * picture.
 */
#include "exercises/reading/CategorizedElement.h"

#include <algorithm>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;

namespace {
constexpr float kWordFont = 150;
const Size kWordBox{1000, 600};
} // namespace

Ref<CategorizedElement> CategorizedElement::create(const std::string& key, int kind)
{
    auto element = make<CategorizedElement>();
    element->initPrivate(key, kind);
    return element;
}

void CategorizedElement::initPrivate(const std::string& key, int kind)
{
    key_ = key;
    kind_ = kind;
    if (kind == Word) {
        auto label = Label::createWithTTF(host::StaticMethods::getString(key), framework::ui::kFontRegular, kWordFont,
                                          kWordBox, TextHAlignment::Center, TextVAlignment::Center);
        label->setColor(Color3B::black());
        // One word wider than the box cannot wrap: it is shown smaller.
        const Size text = label->getTextSize();
        // The tighter side decides: a text 1250 wide and 300 high is scaled by 0.8, the smaller of
        // 0.8 and 2. A text that fits keeps its full size.
        if (text.width > kWordBox.width || text.height > kWordBox.height)
            label->setScale(std::min(kWordBox.width / text.width, kWordBox.height / text.height));
        shown_ = label;
    } else {
        // Kinds other than Word are shown as pictures.
        auto picture = Sprite::createWithSpriteFrameName(key + ".png");
        picture->setScale(2.0f);
        shown_ = picture;
    }
    shown_->setPosition(0, 0);
    addChild(shown_);
}

} // namespace exercises
