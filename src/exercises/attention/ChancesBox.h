#pragma once

#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/render/Label.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// The white box that counts the chances left: the host's "chances" over a
// thin rule, the count large below it. Both texts fit the box at any screen
// height.
class ChancesBox : public framework::Scale9Fake {
public:
    // The larger boxes of some exercises set their title larger and the rule
    // lower (40 and 70 in place of 30 and 60).
    static engine::Ref<ChancesBox> create(engine::Size size, float countFontSize, float titleFontSize = 30,
                                          float ruleDrop = 60);

    void setCount(int chances);
    engine::Label* getCountLabel() const { return count_.get(); }

private:
    void build(engine::Size size, float countFontSize, float titleFontSize, float ruleDrop);

    engine::Ref<engine::Label> count_;
};

} // namespace exercises
