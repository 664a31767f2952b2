#pragma once

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "exercises/attention/Atention13Option.h"

namespace exercises {

// A letter box of the letter and colour recall: a grey box with a white
// letter; checked, it turns green when it is the right letter, red when not.
class Atention13Letter : public Atention13Option {
public:
    static engine::Ref<Atention13Letter> create(int index, char letter);

    void check() override;
    engine::Label* getLabel() const { return label_.get(); }

private:
    void initPrivate(int index, char letter);

    engine::Ref<engine::Label> label_;
};

} // namespace exercises
