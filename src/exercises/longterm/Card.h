#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One card of the pairs game: a sprite of the card's back with its face side
// (a white plate the card's size, the picture on it) and its back as
// children. A turn rotates it about its vertical axis; the sides swap edge-on.
// Its tag is its pair id.
class Card : public engine::Sprite {
public:
    static constexpr float kHalfTurnSeconds = 0.125f;
    static constexpr const char* kFrontFrame = "card-front.png";

    static engine::Ref<Card> cardWithFile(const std::string& faceFrame, const std::string& backFrame);
    bool initWithFiles(const std::string& faceFrame, const std::string& backFrame);

    // Turns the card with the page sound; the game hears onFlip first (it
    // takes touches again).
    void flip();
    // The same turn, silent and without telling the game.
    void flipTutorial();
    // Swaps which side shows.
    void changeFace();

    void setOnFlip(std::function<void()> cb) { onFlip_ = std::move(cb); }

    bool isBackShowing() const { return backShowing_; }
    bool isFaceUp() const { return faceUp_; }
    bool isNeverSeen() const { return neverSeen_; }
    void setNeverSeen(bool on) { neverSeen_ = on; }
    engine::Sprite* getFacePicture() const { return face_.get(); }
    engine::Sprite* getBackPicture() const { return back_.get(); }

private:
    void turn();

    engine::Ref<engine::Sprite> face_;
    engine::Ref<engine::Sprite> back_;
    bool backShowing_ = true;
    bool faceUp_ = false;
    bool neverSeen_ = true;
    std::function<void()> onFlip_;
};

} // namespace exercises
