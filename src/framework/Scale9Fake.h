#pragma once

#include "engine/Color3B.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace framework {

// The flat panel behind every coloured button face and focus frame: nine
// sprites ("fake1.png" top-left … "fake9.png" bottom-right of "scale9.plist")
// whose corners keep their size while the edges and the centre stretch.
// Tinted as a whole; its opacity reaches the nine pieces, its parent's colour
// does not.
class Scale9Fake : public engine::Node {
public:
    static engine::Ref<Scale9Fake> create();
    Scale9Fake();

    void setContentSize(const engine::Size& s) override;
    void setColor(const engine::Color3B& c) override;
    void setOpacity(uint8_t o) override;

    engine::Sprite* piece(int index) const { return pieces_[index].get(); }  // 0..8

private:
    engine::Ref<engine::Sprite> pieces_[9];
};

} // namespace framework
