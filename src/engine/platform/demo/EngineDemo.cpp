// A small scene of the engine's node kinds: in a window when there is a
// display, or drawn offscreen into a PNG with --screenshot out.png.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Paints one picture of the demo atlas: alpha from a coverage function of
// the pixel centre (x, y in 0..size, y down).
void paint(SDL_Surface* atlas, int ox, int oy, int w, int h, const std::function<float(float, float)>& cover,
           Color4B color, bool rotated)
{
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, so
    // they can be written one by one.
    auto* px = static_cast<uint8_t*>(atlas->pixels);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            // Coverage is sampled at the pixel centre. Values from 0 to 1 form the soft edge: 0.5
            // becomes alpha 127 for an opaque colour, 1 or more is solid, and 0 or less is clear.
            float a = std::clamp(cover(u + 0.5f, v + 0.5f), 0.0f, 1.0f);
            // Stored turned clockwise: drawn (u, v) lands on (x + h - 1 - v, y + u).
            int tx = rotated ? ox + h - 1 - v : ox + u;
            // For the arrow, 80 x 40 stored at (112, 0), drawn (0, 0) lands on (151, 0) and the
            // tip at (79, 20) on (131, 79). It therefore fills 40 x 80 texels.
            int ty = rotated ? oy + u : oy + v;
            // Rows are stepped by the pitch in bytes, which may be larger than width * 4.
            uint8_t* p = px + ty * atlas->pitch + tx * 4;
            // Alpha is straight: the colour is written in full even where the coverage is 0.
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = static_cast<uint8_t>(a * color.a);
        }
}

float roundedBox(float x, float y, float w, float h, float r)
{
    // dx and dy measure how far the point lies outside the box inset by r, and are 0 within it.
    // For 48 x 48 with r 16, the edge pixel at (0.5, 24) has dx 15.5 and gives 1, solid; the
    // corner pixel at (0.5, 0.5) is about 21.9 away and gives about -5.4, clear.
    float dx = std::max({r - x, x - (w - r), 0.0f}), dy = std::max({r - y, y - (h - r), 0.0f});
    return r + 0.5f - std::sqrt(dx * dx + dy * dy);
}

// Writes demo.png and demo.plist into `folder`.
bool writeAtlas(const fs::path& folder)
{
    // The size and the places painted below are repeated in the plist text, so a change to one has
    // to be made in both.
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGBA32);
    if (!atlas) return false;
    SDL_FillRect(atlas, nullptr, 0);
    // panel.png: a white rounded box with 16-pixel corners, 48 x 48 at (0, 0).
    paint(atlas, 0, 0, 48, 48, [](float x, float y) { return roundedBox(x, y, 48, 48, 16); }, {255, 255, 255, 255},
          false);
    // ball.png: a disc with a darker rim, 64 x 64 at (48, 0).
    paint(atlas, 48, 0, 64, 64,
          [](float x, float y) { return 32.5f - std::hypot(x - 32, y - 32); }, {255, 255, 255, 255}, false);
    // arrow.png: 80 x 40, stored rotated at (112, 0) (40 x 80 in the texture).
    paint(atlas, 112, 0, 80, 40,
          [](float x, float y) {
              // The shaft is 16 pixels thick. The head starts at x 44 with a half height of 36 *
              // 0.55 = 19.8, just inside the 40-pixel picture, and narrows to nothing at x 80.
              if (x < 44) return (std::fabs(y - 20) < 8) ? 1.0f : 0.0f;
              return (std::fabs(y - 20) < (80 - x) * 0.55f) ? 1.0f : 0.0f;
          },
          {255, 255, 255, 255}, true);
    // The result is kept rather than returned at once, so the surface is freed on failure too.
    bool ok = IMG_SavePNG(atlas, (folder / "demo.png").c_str()) == 0;
    SDL_FreeSurface(atlas);
    std::ofstream plist(folder / "demo.plist");
    // A rotated frame gives its size as drawn, not as stored: the arrow's {80,40} stands for 40 x
    // 80 texels in the texture.
    plist << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>
 <key>panel.png</key><dict><key>frame</key><string>{{0,0},{48,48}}</string><key>rotated</key><false/>
   <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{48,48}</string></dict>
 <key>ball.png</key><dict><key>frame</key><string>{{48,0},{64,64}}</string><key>rotated</key><false/>
   <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{64,64}</string></dict>
 <key>arrow.png</key><dict><key>frame</key><string>{{112,0},{80,40}}</string><key>rotated</key><true/>
   <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{80,40}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
 <key>textureFileName</key><string>demo.png</string><key>size</key><string>{256,128}</string></dict>
</dict></plist>
)";
    return ok && plist.good();
}

// The font: the app's own when the asset folder has been built, else DejaVu.
std::string provideFont(const fs::path& folder)
{
    for (fs::path candidate : {fs::path(VELKORA_ASSET_DIR) / "fonts/Aileron-Bold.otf",
                               fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")}) {
        // The error_code forms keep a missing or unreadable file from throwing; a failed copy just
        // moves on to the next candidate.
        std::error_code ec;
        if (fs::exists(candidate, ec)) {
            // Copied next to the atlas because that folder becomes the search path; the bare file
            // name returned is resolved against it.
            fs::copy_file(candidate, folder / candidate.filename(), fs::copy_options::overwrite_existing, ec);
            if (!ec) return candidate.filename().string();
        }
    }
    // Empty means no font could be provided; main() warns and carries on.
    return {};
}

Ref<Scene> buildScene(Director& director, const std::string& font, Ref<Label>& status)
{
    // Relies on the atlas frames being in the cache already, since the sprites are made by frame
    // name. Children are added from back to front, the background first. The label that the
    // buttons write to is handed back through status.
    const Size vs = director.getVisibleSize();
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({240, 240, 240, 255}));

    auto title = LayerColor::create({160, 17, 39, 255}, vs.width, 110);
    // With a visible height of 1080 the bar covers y 970 to 1080, and the heading is centred on
    // its middle at 1025.
    title->setPosition(0, vs.height - 110);
    scene->addChild(title);
    auto heading = Label::createWithTTF("Engine demo: sprites, labels, nine-slice, menu", font, 48,
                                        {vs.width - 80, 110}, TextHAlignment::Left, TextVAlignment::Center);
    heading->setPosition(vs.width / 2, vs.height - 55);
    scene->addChild(heading);

    // A nine-slice panel with wrapped, centred text.
    auto panel = Scale9Sprite::createWithSpriteFrameName("panel.png", {16, 16, 16, 16});
    // The insets of 16 equal the corner radius painted in the atlas, so the corners keep their
    // shape while the middle 16 x 16 and the straight edges stretch.
    panel->setContentSize({760, 360});
    panel->setColor({95, 100, 117});
    panel->setPosition(480, 700);
    scene->addChild(panel);
    auto text = Label::createWithTTF(
        "A nine-slice panel keeps its corners round at any size. This text wraps inside a box and is centred "
        "both ways; ñ, é and ü come out as they should.",
        font, 40, {700, 320}, TextHAlignment::Center, TextVAlignment::Center);
    // Same centre as the panel; the 700 x 320 box leaves 30 pixels at the sides and 20 above and
    // below.
    text->setPosition(480, 700);
    scene->addChild(text);

    // Sprites: tinted, scaled, rotated, flipped, faded; a rotated atlas frame.
    const Color3B palette[] = {{33, 150, 243}, {76, 175, 80}, {255, 152, 0}, {233, 30, 99}, {156, 39, 176}};
    // From the first to the last ball the scale goes from 0.8 to 2.0 and the opacity from 255 to
    // 135. The arrows take the palette backwards, turn in steps of -30 degrees and are flipped at
    // odd i.
    for (int i = 0; i < 5; ++i) {
        auto ball = Sprite::createWithSpriteFrameName("ball.png");
        ball->setColor(palette[i]);
        ball->setScale(0.8f + 0.3f * i);
        ball->setOpacity(static_cast<uint8_t>(255 - 30 * i));
        ball->setPosition(1000 + 150 * i, 700);
        scene->addChild(ball);
        auto arrow = Sprite::createWithSpriteFrameName("arrow.png");
        arrow->setColor(palette[4 - i]);
        arrow->setRotation(-30.0f * i);
        arrow->setFlippedX(i % 2 == 1);
        arrow->setPosition(1000 + 150 * i, 520);
        scene->addChild(arrow);
    }

    // An outlined label and a progress ring.
    auto outlined = Label::createWithTTF("Outlined", font, 90);
    outlined->setTextColor({255, 235, 59, 255});
    outlined->enableOutline({63, 63, 63, 255}, 4);
    outlined->setPosition(1300, 330);
    scene->addChild(outlined);

    // Three discs on one centre make the ring, so the order of adding matters: the grey track, the
    // green 65 percent over it, then a white disc as the hole. With the 64-pixel ball the outer
    // radius is 32 * 2.2 = 70.4 and the hole 32 * 1.4 = 44.8, which leaves a band 25.6 wide.
    auto track = Sprite::createWithSpriteFrameName("ball.png");
    track->setColor({180, 188, 193});
    track->setScale(2.2f);
    track->setPosition(1720, 330);
    scene->addChild(track);
    auto ring = ProgressTimer::create(Sprite::createWithSpriteFrameName("ball.png"));
    ring->setColor({70, 123, 64});
    ring->setScale(2.2f);
    ring->setReverseDirection(true);
    ring->setPercentage(65);
    ring->setPosition(1720, 330);
    scene->addChild(ring);
    auto hole = Sprite::createWithSpriteFrameName("ball.png");
    hole->setScale(1.4f);
    hole->setPosition(1720, 330);
    scene->addChild(hole);

    // Lines and shapes.
    auto draw = DrawNode::create();
    draw->drawSegment({120, 140}, {820, 260}, 6, {63, 63, 63, 255});
    draw->drawDot({880, 200}, 30, {244, 67, 54, 255});
    draw->drawCircle({880, 200}, 60, 40, {33, 150, 243, 255}, 4);
    draw->drawPolygon({{960, 140}, {1080, 140}, {1020, 260}}, {255, 235, 59, 255}, 4, {63, 63, 63, 255});
    scene->addChild(draw);

    // A menu: two nine-slice buttons and a text button.
    status = Label::createWithTTF("Touch a button", font, 36);
    status->setTextColor({63, 63, 63, 255});
    status->setPosition(480, 300);
    scene->addChild(status);
    // The callbacks hold a plain pointer, so the label has to stay alive for as long as the
    // buttons can be pressed.
    Label* statusRaw = status.get();
    // Builds a new sprite on each call, so the normal and pressed faces can have their own
    // colours.
    auto face = [&](Color3B c) {
        auto s = Scale9Sprite::createWithSpriteFrameName("panel.png", {16, 16, 16, 16});
        s->setContentSize({300, 100});
        s->setColor(c);
        return s;
    };
    auto pressedFace = face({120, 10, 30});
    auto ok = MenuItemSprite::create(face({160, 17, 39}), pressedFace,
                                     [statusRaw](Node*) { statusRaw->setString("Red button pressed"); });
    ok->setPosition(200, 400);
    auto okCaption = Label::createWithTTF("Red", font, 44);
    // The middle of the 300 x 100 face, because the caption is a child of the button and is placed
    // in its coordinates.
    okCaption->setPosition(150, 50);
    ok->addChild(okCaption);
    // One picture for both states: added once.
    auto sameFace = face({33, 150, 243});
    auto blue = MenuItemSprite::create(sameFace, sameFace,
                                       [statusRaw](Node*) { statusRaw->setString("Blue button pressed"); });
    blue->setPosition(540, 400);
    auto blueCaption = Label::createWithTTF("Blue", font, 44);
    blueCaption->setPosition(150, 50);
    blue->addChild(blueCaption);
    auto textButton = Label::createWithTTF("Text button", font, 44);
    textButton->setTextColor({35, 110, 32, 255});
    auto textItem = MenuItemLabel::create(textButton, [statusRaw](Node*) { statusRaw->setString("Text pressed"); });
    textItem->setPosition(840, 400);
    scene->addChild(Menu::create({ok, blue, textItem}));

    // A burst that clears itself away.
    auto burst = ParticleSystem::createExplosion(120);
    burst->config().startColor = {76, 175, 80, 255};
    // The end colour has alpha 0, so the particles fade out instead of vanishing at full strength.
    burst->config().endColor = {0, 0, 0, 0};
    burst->config().speed = 150;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(1500, 180);
    scene->addChild(burst);
    return scene;
}

// The common exercise frame from the built asset folder: background,
// watermark, title bar, pause button, a continue button and the pause panel.
Ref<Scene> buildCommonScene(Director& director)
{
    auto& frames = director.service<SpriteFrameCache>();
    // Emptied first so that the frame names below can come only from the two atlases loaded next.
    // The search path has to be set by then. If either atlas fails to load, the result is null and
    // main() reports it.
    frames.removeSpriteFrames();
    if (!frames.addSpriteFramesWithFile("UICommons.plist") || !frames.addSpriteFramesWithFile("scale9.plist"))
        return nullptr;
    const Size vs = director.getVisibleSize();
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({240, 240, 240, 255}));
    auto mark = Sprite::createWithSpriteFrameName("marca_agua.png");
    mark->setColor({63, 63, 63});
    mark->setScale(1.5f);
    mark->setOpacity(30);
    const Size m = mark->getContentSize();
    // The content size leaves out the scale, hence the factor 1.5 here. For a 200 x 160 picture,
    // drawn at 300 x 240, the centre lies 225 from the right edge and 150 up, which leaves margins
    // of 75 and 30.
    mark->setPosition(vs.width - 0.75f * m.width * 1.5f, 0.625f * m.height * 1.5f);
    scene->addChild(mark);
    auto title = Sprite::createWithSpriteFrameName("title.png");
    const Size t = title->getContentSize();
    // Half its own size in from the corner, so the bar sits flush with the top left.
    title->setPosition(t.width / 2, vs.height - t.height / 2);
    scene->addChild(title, 1);
    auto instruction = Label::createWithTTF("Touch every red circle you can find", "fonts/Aileron-Bold.otf", 42,
                                            {t.width - 400, t.height}, TextHAlignment::Left, TextVAlignment::Center);
    // The text box is 400 narrower than the bar and shares its centre, so 200 stay free at each
    // end.
    instruction->setPosition(title->getPosition());
    scene->addChild(instruction, 2);
    // No pressed picture and no callback: the button is there for its looks.
    auto pause = MenuItemSprite::create(Sprite::createWithSpriteFrameName("btPauseOff.png"), nullptr, nullptr);
    pause->setScale(0.8f);
    // Uses the unscaled width although the button is drawn at 0.8, so a picture 100 wide ends 10
    // short of the bar's right end.
    pause->setPosition(t.width - pause->getContentSize().width / 2, title->getPositionY() + 5);
    // A continue button face from the nine fake frames' centre piece, stretched.
    auto face = Scale9Sprite::createWithSpriteFrameName("fake5.png", {});
    face->setContentSize({vs.width / 8, vs.height / 14});
    face->setColor({160, 17, 39});
    auto next = MenuItemSprite::create(face, face, nullptr);
    // Half the face plus 10, so the button keeps 10 from the right and bottom edges. At 1920 x
    // 1080 the face is 240 wide and its centre lies at x 1790.
    next->setPosition(vs.width - vs.width / 16 - 10, 10 + vs.height / 28);
    auto caption = Label::createWithTTF("Continue", "fonts/Aileron-Bold.otf", 42);
    caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    next->addChild(caption);
    scene->addChild(Menu::create({pause, next}), 10);

    // The higher z values put the pause layer over the whole exercise: veil 100, panel 101, text
    // 102, against 10 for the menu. The veil is translucent, so the frame stays visible beneath
    // it.
    auto veil = LayerColor::create({166, 166, 166, 200}, vs.width, vs.height);
    scene->addChild(veil, 100);
    auto panel = Scale9Sprite::createWithSpriteFrameName("grayBackground.9.png");
    panel->setContentSize({0.75f * vs.width, 0.4f * vs.height});
    panel->setPosition(vs.width / 2, vs.height / 2);
    scene->addChild(panel, 101);
    auto text = Label::createWithTTF("Pulse el boton rojo para salir de la sesion y el play para continuar",
                                     "fonts/Aileron-SemiBold.otf", 45,
                                     {0.75f * vs.width - 100, 0.4f * vs.height - 50}, TextHAlignment::Left,
                                     TextVAlignment::Center);
    // Centred on the panel; its box is 100 narrower and 50 lower, so the text keeps 50 from the
    // sides and 25 from the top and bottom.
    text->setPosition(vs.width / 2, vs.height / 2);
    scene->addChild(text, 102);
    return scene;
}

} // namespace

int main(int argc, char** argv)
{
    std::string screenshot, common;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its file name fails this test and ends in the usage message
        // with exit code 2.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--common-screen") == 0 && i + 1 < argc)
            common = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--screenshot out.png] [--common-screen out.png]\n", argv[0]);
            return 2;
        }
    }
    // Both options may be given together: this picture is written first with a director of its
    // own, which is gone before the demo scene gets another.
    if (!common.empty()) {
        // Straight from the built asset folder.
        Director director;
        director.getAssetFiles().setSearchPath(VELKORA_ASSET_DIR);
        auto scene = buildCommonScene(director);
        if (!scene) {
            std::fprintf(stderr, "engine_demo: the asset folder %s has no common atlases\n", VELKORA_ASSET_DIR);
            return 1;
        }
        director.runWithScene(scene);
        director.advanceFrames(1);
        if (!Screenshot::save(director, common)) return 1;
        std::printf("engine_demo: wrote %s\n", common.c_str());
        // With this option alone the program stops here and opens no window.
        if (screenshot.empty()) return 0;
    }

    std::error_code ec;
    // The process id keeps two demos running at once out of each other's files.
    fs::path folder = fs::temp_directory_path(ec) / ("engine_demo_" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    if (ec || !writeAtlas(folder)) {
        std::fprintf(stderr, "engine_demo: cannot write the demo pictures in %s\n", folder.c_str());
        return 1;
    }
    const std::string font = provideFont(folder);
    if (font.empty()) std::fprintf(stderr, "engine_demo: no font found, labels stay empty\n");

    // Declared outside the block so that the director is destroyed before the folder is removed,
    // while its files can still be read.
    int status = 0;
    {
        Director director;
        director.getAssetFiles().setSearchPath(folder.string());
        director.setDesignResolutionSize({1920, 1080});
        // This sets the size of the PNG. When a window opens instead, Window::open() replaces it
        // with 1280 x 720, and the design size stays as it is.
        director.setFrameSize({1920, 1080});
        // Found through the search path set above, and needed before buildScene() asks for frames
        // by name.
        director.service<SpriteFrameCache>().addSpriteFramesWithFile("demo.plist");
        Ref<Label> statusLabel;
        director.runWithScene(buildScene(director, font, statusLabel));

        if (!screenshot.empty()) {
            // A few frames so the burst is under way.
            director.advance(0.3);
            status = Screenshot::save(director, screenshot) ? 0 : 1;
            if (status == 0) std::printf("engine_demo: wrote %s\n", screenshot.c_str());
        } else if (auto window = Window::open(director, "Velkora engine demo", {1280, 720})) {
            // Returns when the window is closed or the director ends. The window goes out of scope
            // before the director, as its destructor still uses it.
            window->run();
        } else {
            std::fprintf(stderr, "engine_demo: no display; use --screenshot out.png\n");
            status = 1;
        }
    }
    // Errors go into ec and are ignored, so a file that cannot be removed does not change the exit
    // code.
    fs::remove_all(folder, ec);
    return status;
}
