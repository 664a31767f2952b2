#pragma once

#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "exercises/attention/Atention13Option.h"

namespace exercises {

// A colour swatch of the letter and colour recall. Checked, the right one
// grows and comes to the front; a wrong one goes pale grey.
class Atention13Color : public Atention13Option {
public:
    static engine::Ref<Atention13Color> create(int index, engine::Color3B colour);

    // The swatch's scale at rest, which check() grows from.
    void setRestingScale(float scale);
    float getRestingScale() const { return restingScale_; }
    void check() override;

private:
    void initPrivate(int index, engine::Color3B colour);

    float restingScale_ = 1;
};

} // namespace exercises
