#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One face card of the face recall: the photo and its back ("photoBG.png",
// hidden at first), both centred on the card's origin so that it scales and
// turns about the photo's middle. A caption the exercise hangs on it (tag
// kCaptionTag) goes with the photo side.
class TouchableFace : public engine::Node {
public:
    static constexpr int kCaptionTag = 1234;
    static constexpr float kHalfFlipSeconds = 0.2f;

    static engine::Ref<TouchableFace> create(const std::string& photoName, float scale);

    virtual const std::string& getName1() const { return name1_; }
    virtual void setName1(const std::string& name) { name1_ = name; }
    virtual bool getIsCorrect() const { return correct_; }
    virtual void setIsCorrect(bool on) { correct_ = on; }

    // Turns over through its edge in 2 × kHalfFlipSeconds.
    void flip(float scale);
    // Photo up: the back shows and the caption goes. Back up: the photo
    // shows, without its caption.
    void onFlip();

    const std::string& getPhotoName() const { return photoName_; }
    bool isPhotoShown() const { return photo_->isVisible(); }
    engine::Sprite* getPhoto() const { return photo_.get(); }
    engine::Sprite* getBack() const { return back_.get(); }

private:
    void initPrivate(const std::string& photoName, float scale);

    std::string photoName_;
    engine::Ref<engine::Sprite> photo_;
    engine::Ref<engine::Sprite> back_;
    std::string name1_;
    bool correct_ = false;
};

} // namespace exercises
