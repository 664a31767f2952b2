#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One photo card of the new-photo exercise: the face, its back (the light
// "photoBG.png" tinted slate) and the green tick shown on a found photo. It
// lies face-down at first; a flip turns it over through its edge and makes
// it touchable when the face comes up.
class TouchablePhoto : public engine::Node {
public:
    static constexpr float kHalfFlipSeconds = 0.2f;
    static constexpr int kFlipTag = 8101;
    static constexpr engine::Color3B kBackTint{95, 100, 117};

    static engine::Ref<TouchablePhoto> create(const std::string& photoName, float scale);

    virtual bool getIsCorrect() const { return correct_; }
    virtual void setIsCorrect(bool on) { correct_ = on; }
    virtual bool getTouchable() const { return touchable_; }
    virtual void setTouchable(bool on) { touchable_ = on; }
    virtual int getOffset() const { return offset_; }
    virtual void setOffset(int offset) { offset_ = offset; }

    void flip(float scale);
    void onFlip();
    // Face-down at `scale` however far a flip had gone: a flip still running
    // is dropped, and only a photo whose face shows turns over (animated).
    void turnFaceDown(float scale);
    void showHit();
    void hideHit();

    const std::string& getPhotoName() const { return photoName_; }
    bool isFaceUp() const { return face_->isVisible(); }
    bool isHitShown() const { return hit_->isVisible(); }
    engine::Sprite* getFace() const { return face_.get(); }
    engine::Sprite* getBack() const { return back_.get(); }
    engine::Sprite* getHit() const { return hit_.get(); }

private:
    void initPrivate(const std::string& photoName, float scale);

    std::string photoName_;
    engine::Ref<engine::Sprite> face_;
    engine::Ref<engine::Sprite> back_;
    engine::Ref<engine::Sprite> hit_;
    bool correct_ = false;
    bool touchable_ = false;
    int offset_ = 0;
};

} // namespace exercises
