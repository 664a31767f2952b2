// The window back end on SDL's display-less video driver: mouse input goes
// through the letterbox into design coordinates, frames are presented only
// when they change, and presses are stepped when they arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

using namespace engine;

// A 200 x 100 window on SDL's offscreen video driver, drawn by SDL's own
// rasteriser into the window surface: no GL driver is loaded (its
// allocations would read as leaks under the sanitizers).
std::unique_ptr<Window> openTestWindow(Director& director)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    director.setDesignResolutionSize({200, 100});
    return Window::open(director, "window test", {200, 100});
}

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
    Director director;
    auto window = openTestWindow(director);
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

void pushWindowEvent(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Nothing moves on the scene: the first frame is presented, the rest are
// not, until the window system spoils the picture.
TEST(WindowTest, AStillPictureIsPresentedAgainOnlyAfterTheWindowSpoilsIt)
{
    struct Case {
        const char* what;
        std::function<void(Window&)> spoil;
    };
    const Case cases[] = {
        {"resized", [](Window& w) { w.setSize({300, 300}); }},
        {"exposed", [](Window&) { pushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        {"focused", [](Window&) { pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director director;
        auto window = openTestWindow(director);
        ASSERT_NE(window, nullptr) << "SDL's offscreen video driver is not available";
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({240, 240, 240, 255}));
        director.runWithScene(scene);
        std::vector<uint64_t> presented;
        window->run([&](double dt) {
            director.step(static_cast<float>(dt));
            presented.push_back(window->presentCount());
            if (presented.size() == 5) c.spoil(*window);
            return presented.size() < 10;
        });
        ASSERT_EQ(presented.size(), 10u);
        EXPECT_EQ(presented[4], 1u) << "only the first of five still frames";
        EXPECT_EQ(presented[9], 2u) << "once more after the window was " << c.what;
    }
}

// What each frame of a window run saw: its dt, whether it was presented,
// and what input reached the scene in it.
struct SeenFrame {
    double dt;
    bool presented;
    std::vector<TouchPhase> touches;
    int keys = 0;
};

void push(Uint32 type, int x, int y, bool held)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Presses, releases and keys are stepped when they arrive: a frame of the
// time so far (undrawn, without them), then one of no time that delivers
// them. Moves, however many, wait for the next frame of the interval.
TEST(WindowTest, PressesAndKeysAreSteppedOnArrivalAndMovesWaitForTheFrame)
{
    Director director;
    auto window = openTestWindow(director);
    ASSERT_NE(window, nullptr) << "SDL's offscreen video driver is not available";
    auto scene = Scene::create();
    auto spot = LayerColor::create({240, 240, 240, 255});
    scene->addChild(spot);
    director.runWithScene(scene);

    std::vector<SeenFrame> frames;
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch*, Event*) {
        frames.back().touches.push_back(TouchPhase::Began);
        spot->setColor({255, 0, 0}); // the answer shows
        return true;
    };
    touches->onTouchMoved = [&](Touch*, Event*) { frames.back().touches.push_back(TouchPhase::Moved); };
    touches->onTouchEnded = [&](Touch*, Event*) { frames.back().touches.push_back(TouchPhase::Ended); };
    director.getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode, Event*) { ++frames.back().keys; };
    director.getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);

    // Pushed after a frame without input, so each comes in a frame's wait.
    struct Due {
        size_t afterFrame;
        std::function<void()> push;
    };
    const Due inputs[] = {
        {2, [] { push(SDL_MOUSEBUTTONDOWN, 100, 50, false); }},
        {5, [] { for (int i = 0; i < 20; ++i) push(SDL_MOUSEMOTION, 100 + i, 50, true); }},
        {8, [] { push(SDL_MOUSEBUTTONUP, 120, 50, false); }},
        {11, [] { pushKey(SDL_KEYDOWN, SDLK_RETURN); }},
    };
    size_t quiet = 0;
    window->run([&](double dt) {
        const uint64_t before = window->presentCount();
        frames.push_back({dt, false, {}});
        director.step(static_cast<float>(dt));
        frames.back().presented = window->presentCount() > before;
        if (frames.back().touches.empty() && frames.back().keys == 0) {
            for (const Due& in : inputs)
                if (in.afterFrame == quiet) in.push();
            ++quiet;
        }
        return quiet < 15;
    });

    std::vector<size_t> atOnce;
    for (size_t i = 0; i < frames.size(); ++i) {
        const SeenFrame& f = frames[i];
        const bool moved = !f.touches.empty() && f.touches.front() == TouchPhase::Moved;
        if (moved) {
            EXPECT_GT(f.dt, 0) << "moves come with a frame of the interval";
            EXPECT_EQ(f.touches.size(), 20u) << "all in one frame";
            continue;
        }
        if (f.touches.empty() && f.keys == 0) continue;
        atOnce.push_back(i);
        EXPECT_EQ(f.dt, 0) << "frame " << i << " delivers what came at its start";
        ASSERT_GT(i, 0u);
        EXPECT_TRUE(frames[i - 1].touches.empty() && frames[i - 1].keys == 0) << "the catch-up brings no input";
        EXPECT_FALSE(frames[i - 1].presented) << "the catch-up is not drawn";
    }
    ASSERT_EQ(atOnce.size(), 3u);
    EXPECT_EQ(frames[atOnce[0]].touches, std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(frames[atOnce[0]].presented) << "the answer is shown at once";
    EXPECT_EQ(frames[atOnce[1]].touches, std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(frames[atOnce[2]].keys, 1);
    int zero = 0;
    for (const SeenFrame& f : frames) zero += f.dt == 0;
    EXPECT_EQ(zero, 3) << "only the presses, the release and the key bring extra frames";
}

} // namespace
