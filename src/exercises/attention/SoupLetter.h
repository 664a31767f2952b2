#pragma once

#include <string>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One letter box of the word search: a square box with a white letter on it.
// Checking it greys the box while a drag marks it; the letters of the hidden
// word stand out in green when the word is found or revealed.
class SoupLetter : public engine::Sprite {
public:
    // `text` is one letter (UTF-8); the box shows square at `scale`.
    static engine::Ref<SoupLetter> create(const std::string& text, float scale);

    void check();
    bool getChecked() const { return checked_; }
    int getNumber() const { return getTag(); }
    void setIsRight(bool right) { isRight_ = right; }
    bool getIsRight() const { return isRight_; }
    void standOut();

    const std::string& getText() const { return label_->getString(); }
    engine::Label* getLabel() const { return label_.get(); }
    // The box as it is shown (scaled), centred on its position, in the
    // parent's space: the whole of it answers a touch.
    engine::Rect shownBox() const;

private:
    void initPrivate(const std::string& text, float scale);

    bool checked_ = false;
    bool isRight_ = false;
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
