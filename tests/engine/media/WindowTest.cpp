// The window back end on SDL's display-less video driver: mouse input goes
// through the letterbox into design coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

using namespace engine;

void click(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(WindowTest, ClicksAreMappedThroughTheLetterbox)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL's own rasteriser and window surface: no GL driver is loaded (its
    // allocations would read as leaks under the sanitizers); the mapping is
    // the same.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Director director;
    director.setDesignResolutionSize({200, 100});
    auto window = Window::open(director, "window test", {200, 100});
    ASSERT_NE(window, nullptr) << "SDL's offscreen video driver is not available";
    window->setSize({200, 200});
    ASSERT_EQ(window->getSize(), (Size{200, 200}));
    // The 2:1 picture in a square window: bars of 50 above and below.
    EXPECT_EQ(window->viewport(), (Rect{0, 50, 200, 100}));
    auto p = window->toDesign({100, 60}, false);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100, 1e-3);
    EXPECT_NEAR(p->y, 90, 1e-3);
    EXPECT_FALSE(window->toDesign({100, 20}, false));
    EXPECT_NEAR(window->toDesign({100, 20}, true)->y, 100, 1e-3);

    auto scene = Scene::create();
    scene->addChild(LayerColor::create({240, 240, 240, 255}));
    int pressed = 0;
    auto face = DrawNode::create();
    face->setContentSize({40, 20});
    auto item = MenuItemSprite::create(face, nullptr, [&](Node*) { ++pressed; });
    item->setPosition(100, 50);
    scene->addChild(Menu::create({item}));
    director.runWithScene(scene);

    click(SDL_MOUSEBUTTONDOWN, 100, 100); // the window's centre is the design's
    click(SDL_MOUSEBUTTONUP, 100, 100);
    ASSERT_TRUE(window->processEvents());
    director.advanceFrames(1); // draws into the window too
    EXPECT_EQ(pressed, 1);

    click(SDL_MOUSEBUTTONDOWN, 100, 30); // in the bar above the picture
    click(SDL_MOUSEBUTTONUP, 100, 100);
    window->processEvents();
    director.advanceFrames(1);
    EXPECT_EQ(pressed, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->processEvents());
}

} // namespace
