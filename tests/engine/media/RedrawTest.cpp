// Drawing only what changed: a frame that would look like the one on the
// target is left undrawn, and every kind of change draws it again.
#include <functional>

#include "MediaFixture.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace media_test {
namespace {

using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// What a case can change.
struct Parts {
    Scene* scene;
    Sprite* sprite;
    Label* label;
    Node* group;
};

class RedrawTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // Two frames side by side: red on the left, blue on the right.
        writePng("pair.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
        writeFile("pair.plist", atlasPlist(frameEntry("left.png", "{{0,0},{10,10}}", false, "{0,0}", "{10,10}") +
                                               frameEntry("right.png", "{{10,0},{10,10}}", false, "{0,0}", "{10,10}"),
                                           "pair.png", "{20,10}"));
        ASSERT_TRUE(director().service<SpriteFrameCache>().addSpriteFramesWithFile("pair.plist"));
        font_ = provideFont();
        ASSERT_FALSE(font_.empty());
    }

    // A running scene of a background, a sprite, a label and a group of one.
    Parts build()
    {
        Scene* scene = runScene(kBlack);
        auto sprite = Sprite::createWithSpriteFrameName("left.png");
        sprite->setPosition(50, 50);
        scene->addChild(sprite);
        auto label = Label::createWithTTF("A", font_, 20);
        label->setPosition(150, 50);
        scene->addChild(label);
        auto group = Node::create();
        group->addChild(Sprite::createWithSpriteFrameName("right.png"));
        group->setPosition(100, 20);
        scene->addChild(group);
        return {scene, sprite.get(), label.get(), group.get()};
    }

    // One frame stepped, then drawn the way a window does; true when drawn.
    bool frame()
    {
        director().advanceFrames(1);
        renderer().setViewport({kWidth, kHeight}, {0, 0, kWidth, kHeight});
        return renderer().renderFrameIfChanged(director());
    }

    std::string font_;
};

TEST_F(RedrawTest, AnUnchangedSceneIsDrawnOnce)
{
    build();
    EXPECT_TRUE(frame());
    EXPECT_TRUE(near(at(50, 50), kRed));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame()) << "frame " << i;
    // The target keeps the picture it was given.
    EXPECT_TRUE(near(at(50, 50), kRed));
    // Until it says it lost it.
    renderer().invalidate();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
}

TEST_F(RedrawTest, EveryKindOfChangeDrawsOnceMore)
{
    struct Case {
        const char* what;
        std::function<void(const Parts&)> change;
    };
    const Case cases[] = {
        {"moved", [](const Parts& p) { p.sprite->setPosition(51, 50); }},
        {"tinted", [](const Parts& p) { p.sprite->setColor({255, 128, 0}); }},
        {"faded", [](const Parts& p) { p.sprite->setOpacity(200); }},
        {"scaled", [](const Parts& p) { p.group->setScale(1.5f); }},
        {"hidden", [](const Parts& p) { p.group->setVisible(false); }},
        {"re-framed",
         [](const Parts& p) {
             p.sprite->setSpriteFrame(
                 Director::current()->service<SpriteFrameCache>().getSpriteFrameByName("right.png"));
         }},
        {"re-texted", [](const Parts& p) { p.label->setString("B"); }},
        {"new child", [](const Parts& p) { p.scene->addChild(Sprite::createWithSpriteFrameName("left.png")); }},
        {"removed child", [](const Parts& p) { p.group->removeFromParent(); }},
        {"a child of a child removed", [](const Parts& p) { p.group->removeAllChildren(); }},
        {"new pixels in the same texture",
         [](const Parts&) {
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
             SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
             Director::current()->service<TextureCache>().getTextureForKey("pair.png")->replaceSurface(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parts parts = build();
        ASSERT_TRUE(frame());
        ASSERT_FALSE(frame());
        c.change(parts);
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame()) << "settled again";
    }
}

TEST_F(RedrawTest, WhatChangesOnItsOwnDrawsEveryFrameItChanges)
{
    struct Case {
        const char* what;
        std::function<Ref<Action>()> action;
        int frames; // drawn in a row
    };
    const Case cases[] = {
        // Ten frames of 1/60 s; the last one lands on the end point.
        {"a move", [] { return MoveBy::create(10.0f / 60, {10, 0}); }, 10},
        {"a blinking strip", [] {
             return RepeatForever::create(Sequence::create(FadeTo::create(0.1f, 0), FadeTo::create(0.1f, 255)));
         }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = build().sprite;
        ASSERT_TRUE(frame());
        ASSERT_FALSE(frame());
        sprite->runAction(c.action());
        for (int i = 0; i < c.frames; ++i) EXPECT_TRUE(frame()) << "frame " << i;
    }
    // Once the move is over the picture stands still.
    Sprite* sprite = build().sprite;
    frame();
    sprite->runAction(MoveBy::create(10.0f / 60, {10, 0}));
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_FALSE(frame());
    EXPECT_TRUE(near(at(60, 50), kRed));
}

TEST_F(RedrawTest, ACrossFadeDrawsEveryFrameAndTheSceneAfterIt)
{
    build();
    ASSERT_TRUE(frame());
    auto next = Scene::create();
    next->addChild(LayerColor::create(kBlue));
    director().replaceScene(next, 0.25f);
    int drawn = 0, frames = 0;
    for (; frames < 60 && (frames == 0 || director().isInTransition()); ++frames) drawn += frame();
    // The last of them ended the fade and drew the new scene whole.
    EXPECT_EQ(drawn, frames) << "a fade draws every frame";
    EXPECT_GE(frames, 15);
    EXPECT_TRUE(near(at(50, 50), kBlue));
    EXPECT_FALSE(frame());
}

} // namespace
} // namespace media_test
