#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// A number of a number series: the white balloon "blanco.png" tinted slate,
// its number in white, its children fading with it. A touched element ignores
// further touches; targets carry kTargetTag.
class SeriesElement : public engine::Sprite {
public:
    static constexpr int kTargetTag = 1234;

    const std::string& getNumber() const { return label_->getString(); }
    engine::Label* getLabel() const { return label_.get(); }
    bool isTarget() const { return getTag() == kTargetTag; }
    bool getTouched() const { return touched_; }
    void setTouched(bool on) { touched_ = on; }

protected:
    // Sets up a new element (the subclasses' create()).
    void build(const std::string& number);

private:
    engine::Ref<engine::Label> label_;
    bool touched_ = false;
};

} // namespace exercises
