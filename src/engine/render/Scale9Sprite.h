#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Widths of the fixed borders of a nine-slice picture, in the frame's
// original pixels. All zero: the whole picture stretches as one.
struct CapInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const CapInsets&) const = default;
};

// A nine-slice picture sized by its content size: the corners keep their
// size, the edges stretch along their length, the centre both ways. When the
// node is smaller than two borders, the borders shrink in proportion.
class Scale9Sprite : public Node {
public:
    // Default insets: the middle third of the picture stretches.
    static Ref<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ref<Scale9Sprite> createWithSpriteFrameName(const std::string& frameName, CapInsets insets);
    static Ref<Scale9Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame);
    static Ref<Scale9Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame, CapInsets insets);
    Scale9Sprite();

    static CapInsets middleThird(Size original);

    void setSpriteFrame(Ref<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(CapInsets insets) { insets_ = insets; }
    const CapInsets& getCapInsets() const { return insets_; }
    void setPreferredSize(Size s) { setContentSize(s); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Ref<SpriteFrame> frame_;
    CapInsets insets_;
};

} // namespace engine
