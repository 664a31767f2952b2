// Offscreen pictures of small scenes, checked pixel by pixel.
#include <SDL_image.h>

#include <functional>

#include "MediaFixture.h"
#include "engine/LayerColor.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Screenshot.h"

namespace media_test {
namespace {

using namespace engine;

constexpr Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
                  kBlue{0, 0, 255, 255};

// The tests share one pattern: write the pictures, build a scene, render, then read pixels a
// little inside or outside an expected edge, so rounding at the edge does not decide the result.
class RenderTest : public MediaFixture {};

TEST_F(RenderTest, SpriteColourMultipliesItsPixelsAndOpacityBlends)
{
    writePng("white.png", 20, 20, [](int, int) { return kWhite; });
    Scene* scene = runScene(kBlack);
    auto tinted = Sprite::create("white.png");
    // White times the colour gives the colour itself, so the expected pixel is (255, 128, 0).
    tinted->setColor({255, 128, 0});
    tinted->setPosition(50, 50);
    scene->addChild(tinted);
    auto faded = Sprite::create("white.png");
    // White at 128 of 255 over black comes out as 128 in each channel.
    faded->setOpacity(128);
    faded->setPosition(150, 50);
    scene->addChild(faded);
    render();

    EXPECT_TRUE(near(at(50, 50), {255, 128, 0, 255})) << show(at(50, 50));
    EXPECT_TRUE(near(at(150, 50), {128, 128, 128, 255})) << show(at(150, 50));
    // 20 x 20 about its centre: the edge lies between 59 and 61.
    EXPECT_TRUE(near(at(58, 50), {255, 128, 0, 255}));
    EXPECT_TRUE(near(at(61, 50), kBlack));
}

TEST_F(RenderTest, ChildIsDrawnThroughItsParentsRotationAndScale)
{
    writePng("bar.png", 10, 4, [](int, int) { return kRed; });
    Scene* scene = runScene(kBlack);
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(90); // clockwise: the parent's +x points down the screen
    scene->addChild(parent);
    auto child = Sprite::create("bar.png");
    // (10, 0) doubled is (20, 0), and a quarter turn clockwise makes it (0, -20), so the bar's
    // centre lands at (100, 30). The bar then covers x 96..104 and y 20..40.
    child->setPosition(10, 0);
    parent->addChild(child);
    render();

    // Centre at (100, 50 - 20); the bar, 20 x 8 after scaling, now stands upright.
    EXPECT_TRUE(near(at(100, 30), kRed));
    EXPECT_TRUE(near(at(100, 38), kRed));
    EXPECT_TRUE(near(at(102, 22), kRed));
    // 6 to the side is outside the upright bar's half width of 4, but a bar still lying flat would
    // reach 10 and cover it.
    EXPECT_TRUE(near(at(106, 30), kBlack)) << show(at(106, 30));
    EXPECT_TRUE(near(at(100, 42), kBlack));
    // Here the bar's centre would be if the parent's scale applied but not its rotation.
    EXPECT_TRUE(near(at(120, 50), kBlack)) << "drawn unrotated";
}

TEST_F(RenderTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    // 30 x 30: red top-left corner, blue centre, green elsewhere; 10-pixel borders.
    writePng("panel.png", 30, 30, [](int x, int y) {
        // The painter's y runs down, so small y is the top of the picture, while the checks below
        // use y up.
        if (x < 10 && y < 10) return kRed;
        if (x >= 10 && x < 20 && y >= 10 && y < 20) return kBlue;
        return kGreen;
    });
    Scene* scene = runScene(kBlack);
    auto frame = SpriteFrame::createWithTexture(director().service<TextureCache>().addImage("panel.png"));
    auto panel = Scale9Sprite::createWithSpriteFrame(frame, {10, 10, 10, 10});
    // With the anchor at the lower left, the panel spans x 10..160 and y 5..95, and the centre
    // piece x 20..150 and y 15..85.
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 5);
    panel->setContentSize({150, 90});
    scene->addChild(panel);
    render();

    // The top-left corner is still 10 x 10: x 10..20, y 85..95.
    EXPECT_TRUE(near(at(15, 90), kRed));
    // The panel is five times as wide as its picture; a plainly stretched corner would be red up
    // to x 60.
    EXPECT_TRUE(near(at(22, 90), kGreen)) << "corner stretched: " << show(at(22, 90));
    // Plain stretching would triple the height and keep red down to y 65.
    EXPECT_TRUE(near(at(15, 82), kGreen)) << "corner stretched: " << show(at(15, 82));
    // The centre fills everything between the borders.
    EXPECT_TRUE(near(at(22, 17), kBlue));
    EXPECT_TRUE(near(at(85, 50), kBlue));
    // Close to the upper right corner of the centre piece, so the blue has to fill it in both
    // directions.
    EXPECT_TRUE(near(at(147, 82), kBlue));
    // 155 lies in the right border, x 150..160, and 165 is past the panel.
    EXPECT_TRUE(near(at(155, 50), kGreen));
    EXPECT_TRUE(near(at(165, 50), kBlack));
}

TEST_F(RenderTest, NineSliceWithDefaultOrZeroInsets)
{
    writePng("panel.png", 30, 30, [](int x, int y) {
        if (x < 10 && y < 10) return kRed;
        return kGreen;
    });
    Scene* scene = runScene(kBlack);
    auto frame = SpriteFrame::createWithTexture(director().service<TextureCache>().addImage("panel.png"));
    // Default insets: the middle third, so the 10 x 10 corner keeps its size.
    auto thirds = Scale9Sprite::createWithSpriteFrame(frame);
    thirds->setAnchorPoint({0, 0});
    thirds->setPosition(0, 0);
    thirds->setContentSize({90, 90});
    scene->addChild(thirds);
    // Zero insets: one piece, the corner scales with the whole (90 / 30 = 3 times).
    auto whole = Scale9Sprite::createWithSpriteFrame(frame, {});
    whole->setAnchorPoint({0, 0});
    whole->setPosition(100, 0);
    whole->setContentSize({90, 90});
    scene->addChild(whole);
    render();

    // In the first panel the corner covers x 0..10 and y 80..90, so red at x 5 has to turn green
    // by x 15.
    EXPECT_TRUE(near(at(5, 85), kRed));
    EXPECT_TRUE(near(at(15, 85), kGreen));
    // In the second the corner has grown to 30 x 30, x 100..130 and y 60..90: (125, 65) is just
    // inside it and (135, 55) just outside.
    EXPECT_TRUE(near(at(125, 65), kRed));
    EXPECT_TRUE(near(at(135, 55), kGreen));
}

TEST_F(RenderTest, LabelInkSitsWhereTheAlignmentPutsIt)
{
    const std::string font = provideFont();
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float inkX, inkY; // a fraction of the box where ink must be
    };
    const Case cases[] = {{TextHAlignment::Left, TextVAlignment::Top, 0, 1},
                          {TextHAlignment::Right, TextVAlignment::Bottom, 1, 0},
                          {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        Scene* scene = runScene(kWhite);
        // The box is larger than the text, which leaves the alignment room to move the ink.
        // Centred on (100, 50), it spans the area counted below.
        auto label = Label::createWithTTF("WW", font, 24, {180, 80}, c.h, c.v);
        label->setTextColor({0, 0, 0, 255});
        label->setPosition(100, 50);
        scene->addChild(label);
        director().advanceFrames(1);
        render();
        // Ink per third of the box (box spans x 10..190, y 10..90).
        int ink[3][3] = {};
        for (int y = 10; y < 90; ++y)
            for (int x = 10; x < 190; ++x)
                if (at(x, y).r < 100) ++ink[std::min(2, (x - 10) / 60)][std::min(2, (y - 10) * 3 / 80)];
        // 0, 0.5 and 1 become third 0, 1 and 2. Since y points up, Top asks for third 2.
        const int wantX = static_cast<int>(c.inkX * 2), wantY = static_cast<int>(c.inkY * 2);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(c.h)) + "/" +
                             std::to_string(static_cast<int>(c.v)) + ", third " + std::to_string(i) + "," +
                             std::to_string(j));
                if (i == wantX && j == wantY) {
                    // More than a few stray pixels are wanted, so a faint edge spilling over from
                    // another third is not enough.
                    EXPECT_GT(ink[i][j], 20);
                } else if (i != wantX && j != wantY) {
                    // Diagonal from the wanted third: the ink may spill only sideways or up and down.
                    EXPECT_EQ(ink[i][j], 0);
                }
            }
    }
}

TEST_F(RenderTest, SegmentIsAThickLineWithRoundEnds)
{
    Scene* scene = runScene(kWhite);
    auto draw = DrawNode::create();
    // The 10 is a radius: the line covers y 40..60, and its round ends reach x 20 and x 180.
    draw->drawSegment({30, 50}, {170, 50}, 10, {0, 0, 0, 255});
    scene->addChild(draw);
    render();

    EXPECT_TRUE(near(at(100, 50), kBlack));
    EXPECT_TRUE(near(at(100, 58), kBlack));
    EXPECT_TRUE(near(at(100, 41), kBlack));
    EXPECT_TRUE(near(at(100, 62), kWhite)) << "thicker than twice the radius";
    EXPECT_TRUE(near(at(100, 37), kWhite));
    EXPECT_TRUE(near(at(22, 50), kBlack)) << "no round end";
    // (22, 58) is 8 left of and 8 above the end point, about 11.3 away and so outside the radius
    // of 10. A square end would cover it.
    EXPECT_TRUE(near(at(22, 58), kWhite)) << "a square end";
    EXPECT_TRUE(near(at(17, 50), kWhite));
}

TEST_F(RenderTest, DiscsCirclesAndPolygons)
{
    Scene* scene = runScene(kWhite);
    auto draw = DrawNode::create();
    // The three shapes lie side by side, x 15..45, 70..130 and 150..190, so no probe is coloured
    // by a neighbour.
    draw->drawDot({30, 50}, 15, {255, 0, 0, 255});
    draw->drawCircle({100, 50}, 30, 40, {0, 0, 255, 255}, 4);
    draw->drawPolygon({{150, 20}, {190, 20}, {190, 80}, {150, 80}}, {0, 255, 0, 255}, 4, {0, 0, 0, 255});
    scene->addChild(draw);
    render();

    EXPECT_TRUE(near(at(30, 50), kRed));
    EXPECT_TRUE(near(at(30, 63), kRed));
    // 12 right and 12 up is about 17 from the centre, beyond the radius of 15 but inside the
    // square around it.
    EXPECT_TRUE(near(at(42, 62), kWhite)) << "a disc, not a square";
    EXPECT_TRUE(near(at(130, 50), kBlue)) << "the ring";
    EXPECT_TRUE(near(at(100, 50), kWhite)) << "an outline is not filled";
    EXPECT_TRUE(near(at(170, 50), kGreen));
    // The probe lies on the polygon's left edge, where the border has to cover the green fill.
    EXPECT_TRUE(near(at(150, 50), kBlack)) << "border";
}

TEST_F(RenderTest, ClearedDrawNodeDrawsNothing)
{
    Scene* scene = runScene(kWhite);
    auto draw = DrawNode::create();
    draw->drawDot({100, 50}, 20, {255, 0, 0, 255});
    scene->addChild(draw);
    // Cleared after the node joined the scene and before the first render, so the dot, which would
    // cover the probe, must not come out of a list taken earlier.
    draw->clear();
    render();
    EXPECT_TRUE(near(at(100, 50), kWhite));
}

TEST_F(RenderTest, RadialProgressFillsFromTwelveOClock)
{
    // The picture is a full red square of 40 x 40. The probe offsets stay within 15 of its centre,
    // so a black one is empty because of the percentage and not because it missed the picture.
    writePng("disc.png", 40, 40, [](int, int) { return kRed; });
    struct Case {
        float percent;
        bool reversed;
        std::vector<std::pair<Vec2, bool>> probes; // offsets from the centre, filled or not
    };
    // Clockwise, 50 fills the right half, 25 the upper right quarter, and 75 everything but the
    // upper left quarter. Reversed, 50 fills the left half.
    const Case cases[] = {
        {50, false, {{{10, 0}, true}, {{-10, 0}, false}, {{5, 15}, true}, {{-5, 15}, false}, {{5, -15}, true}}},
        {50, true, {{{10, 0}, false}, {{-10, 0}, true}, {{-5, 15}, true}, {{-5, -15}, true}}},
        {25, false, {{{10, 10}, true}, {{10, -10}, false}, {{-10, 10}, false}}},
        {75, false, {{{-10, 10}, false}, {{-10, -10}, true}, {{10, -10}, true}}},
        {0, false, {{{10, 10}, false}, {{-10, -10}, false}}},
    };
    for (const Case& c : cases) {
        Scene* scene = runScene(kBlack);
        auto timer = ProgressTimer::create(Sprite::create("disc.png"));
        timer->setType(ProgressTimer::Type::Radial);
        timer->setReverseDirection(c.reversed);
        timer->setPercentage(c.percent);
        timer->setPosition(100, 50);
        scene->addChild(timer);
        director().advanceFrames(1);
        render();
        for (auto& [offset, filled] : c.probes) {
            Color4B px = at(100 + offset.x, 50 + offset.y);
            // Comparing the two truth values checks the empty probes as strictly as the filled
            // ones.
            EXPECT_EQ(near(px, kRed), filled) << c.percent << "% reversed " << c.reversed << " at (" << offset.x
                                              << "," << offset.y << "): " << show(px);
        }
    }
}

TEST_F(RenderTest, BarProgressGrowsFromItsMidpoint)
{
    writePng("bar.png", 40, 20, [](int, int) { return kRed; });
    Scene* scene = runScene(kBlack);
    auto fromLeft = ProgressTimer::create(Sprite::create("bar.png"));
    fromLeft->setType(ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the left edge, so 25 percent of 40 leaves x 30..40 filled.
    fromLeft->setMidpoint({0, 0.5f});
    // A change rate of 0 in y leaves the height alone; the percentage cuts the width only.
    fromLeft->setBarChangeRate({1, 0});
    fromLeft->setPercentage(25);
    fromLeft->setPosition(50, 50); // spans x 30..70
    scene->addChild(fromLeft);
    auto fromCentre = ProgressTimer::create(Sprite::create("bar.png"));
    fromCentre->setType(ProgressTimer::Type::Bar);
    // Growing from the middle, 50 percent of 40 is 10 to each side, x 140..160, so 141 is red
    // while 137 and 163 are black.
    fromCentre->setMidpoint({0.5f, 0.5f});
    fromCentre->setBarChangeRate({1, 0});
    fromCentre->setPercentage(50);
    fromCentre->setPosition(150, 50); // spans x 130..170
    scene->addChild(fromCentre);
    render();

    EXPECT_TRUE(near(at(33, 50), kRed));
    EXPECT_TRUE(near(at(38, 58), kRed)) << "the full height";
    EXPECT_TRUE(near(at(42, 50), kBlack));
    EXPECT_TRUE(near(at(150, 50), kRed));
    EXPECT_TRUE(near(at(141, 50), kRed));
    EXPECT_TRUE(near(at(137, 50), kBlack));
    EXPECT_TRUE(near(at(163, 50), kBlack));
}

TEST_F(RenderTest, TurnedHalfwayAboutTheVerticalAxisOrFlippedDrawsMirrored)
{
    // Two different halves, since a picture of one colour would look the same mirrored.
    writePng("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    struct Case {
        const char* what;
        std::function<void(Sprite&)> mirror;
    };
    const Case cases[] = {{"turned 180 degrees about y", [](Sprite& s) { s.setRotationY(180); }},
                          {"flipped in x", [](Sprite& s) { s.setFlippedX(true); }}};
    for (const Case& c : cases) {
        Scene* scene = runScene(kBlack);
        auto plain = Sprite::create("halves.png");
        // The untouched sprite is the control: it shows red on the left in the same render in
        // which the other shows blue there.
        plain->setPosition(50, 50);
        scene->addChild(plain);
        auto mirrored = Sprite::create("halves.png");
        mirrored->setPosition(150, 50);
        // Both ways must give the same picture. A half turn about y shows the sprite from behind,
        // and it still has to be drawn.
        c.mirror(*mirrored);
        scene->addChild(mirrored);
        director().advanceFrames(1);
        render();
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(at(40, 50), kRed));
        EXPECT_TRUE(near(at(60, 50), kBlue));
        EXPECT_TRUE(near(at(140, 50), kBlue));
        EXPECT_TRUE(near(at(160, 50), kRed));
    }
}

TEST_F(RenderTest, CrossFadeHalfWayBlendsTheIncomingSceneAsOnePicture)
{
    writePng("white.png", 20, 20, [](int, int) { return kWhite; });
    // The red scene gets a frame to become the running one, so the replacement below has something
    // to fade from.
    runScene(kRed);
    director().advanceFrames(1);
    // The incoming scene: blue, with a green square on top of it.
    auto incoming = Scene::create();
    incoming->addChild(LayerColor::create(kBlue));
    auto square = Sprite::create("white.png");
    // Blended as one picture, the square gives half red and half green, (128, 127, 0). Faded by
    // itself over the half-faded blue it would be about (64, 128, 64).
    square->setColor({0, 255, 0});
    square->setPosition(150, 50);
    incoming->addChild(square);
    director().replaceScene(incoming, 1.0f);
    director().advance(0.5);
    ASSERT_NE(director().getOutgoingScene(), nullptr);
    ASSERT_NEAR(director().getTransitionProgress(), 0.5f, 0.02f);
    render();

    // Half red and half blue. The tolerance is 8 because the progress may be off by 0.02, which is
    // about 5 steps of 255.
    EXPECT_TRUE(near(at(50, 50), {128, 0, 127, 255}, 8)) << show(at(50, 50));
    // Faded separately, the blue under the square would show through it.
    EXPECT_TRUE(near(at(150, 50), {128, 127, 0, 255}, 8)) << show(at(150, 50));

    // 0.5 and 0.6 pass the 1 second of the fade, so the old scene has to be gone and the new one
    // whole.
    director().advance(0.6);
    render();
    EXPECT_EQ(director().getOutgoingScene(), nullptr);
    EXPECT_TRUE(near(at(50, 50), kBlue));
}

TEST_F(RenderTest, RotatedAndTrimmedAtlasFramesDrawUpright)
{
    // Texture: at (0,0) a 20 x 10 picture (left red, right blue) stored turned
    // clockwise as 10 x 20; at (10,0) a 10 x 10 green trim of a 40 x 40 picture.
    writePng("atlas.png", 32, 32, [](int x, int y) {
        // Turning the picture clockwise takes its left end to the top, so the red half is stored
        // in the upper ten rows.
        if (x < 10 && y < 20) return y < 10 ? kRed : kBlue; // drawn u = y
        if (x >= 10 && x < 20 && y < 10) return kGreen;
        return Color4B{0, 0, 0, 0};
    });
    writeFile("atlas.plist",
              atlasPlist(frameEntry("halves.png", "{{0,0},{20,10}}", true, "{0,0}", "{20,10}") +
                             frameEntry("trim.png", "{{10,0},{10,10}}", false, "{10,10}", "{40,40}"),
                         "atlas.png", "{32,32}"));
    ASSERT_TRUE(director().service<SpriteFrameCache>().addSpriteFramesWithFile("atlas.plist"));
    Scene* scene = runScene(kBlack);
    auto halves = Sprite::createWithSpriteFrameName("halves.png");
    // Doubled so that the halves and edges are easy to tell apart: the sprite spans x 30..70 and y
    // 40..60.
    halves->setScale(2);
    halves->setPosition(50, 50); // 40 x 20 on screen
    scene->addChild(halves);
    auto trim = Sprite::createWithSpriteFrameName("trim.png");
    trim->setPosition(150, 50);
    scene->addChild(trim);
    render();

    // The size is that of the upright picture, not of the 10 x 20 area it takes up in the texture.
    EXPECT_EQ(halves->getContentSize(), (Size{20, 10}));
    EXPECT_TRUE(near(at(38, 50), kRed)) << show(at(38, 50));
    EXPECT_TRUE(near(at(62, 50), kBlue)) << show(at(62, 50));
    EXPECT_TRUE(near(at(50, 57), kRed) || near(at(50, 57), kBlue)) << "the height is 20";
    // Drawn without being turned back, the frame would be 40 high and cover this point.
    EXPECT_TRUE(near(at(50, 62), kBlack));
    // A trimmed frame keeps the size of its full picture. The green part covers x 155..165 and y
    // 55..65, and the sprite's own centre is empty.
    EXPECT_EQ(trim->getContentSize(), (Size{40, 40}));
    // The trim's centre sits 10 right and 10 up of the picture's centre.
    EXPECT_TRUE(near(at(160, 60), kGreen));
    EXPECT_TRUE(near(at(150, 50), kBlack));
}

// A picture larger than the software rasteriser maps by itself (a long
// description on the pause panel is one): every pixel lands where it belongs,
// upright or turned, so screenshots show what a window shows.
TEST_F(RenderTest, LargePicturesDrawPixelForPixelOnTheSoftwareTarget)
{
    constexpr int W = 1400, H = 420, kScreenW = 1600, kScreenH = 600;
    // Each pixel tells where it is: red the column, green the row (mod 256),
    // blue which 256-wide band of columns.
    auto code = [](int x, int y) {
        // Pixel (300, 100) is coded as (44, 100, 40). The last column, 1399, is in band 5, so blue
        // reaches 200 and does not overflow.
        return Color4B{static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256), static_cast<uint8_t>(40 * (x / 256)),
                       255};
    };
    writePng("big.png", W, H, code);
    // The fixture's own image is too small for this picture, so the test draws to a larger one.
    OffscreenRenderer target(kScreenW, kScreenH);
    ASSERT_TRUE(target.isValid());
    // Design and frame are enlarged together with the target, which keeps one unit equal to one
    // pixel.
    director().setDesignResolutionSize({kScreenW, kScreenH});
    director().setFrameSize({kScreenW, kScreenH});
    Scene* scene = runScene(kBlack);
    auto sprite = Sprite::create("big.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 90);
    scene->addChild(sprite);

    struct Case {
        const char* how;
        float rotation;
    };
    for (const Case& c : {Case{"upright", 0}, Case{"turned half a turn", 180}}) {
        SCOPED_TRACE(c.how);
        sprite->setRotation(c.rotation);
        // The sprite turns about its lower left anchor. Moving that anchor to the opposite corner,
        // (1500, 510), makes the turned picture cover the same area as the upright one.
        sprite->setPosition(c.rotation == 0 ? Vec2(100, 90) : Vec2(100 + W, 90 + H));
        target.render(director());
        int wrong = 0;
        // The uneven steps give 12 rows of 35 probes spread over the whole picture without reading
        // all 588,000 pixels.
        for (int y = 3; y < H; y += 37)
            for (int x = 5; x < W; x += 41) {
                // Picture (x, y) from its top left, on the target from the top.
                const int px = c.rotation == 0 ? 100 + x : 100 + W - 1 - x;
                // Target rows count from the top: upright, row y lands on 90 + y; turned, it lands
                // on 509 - y, so the picture's top row is the lowest.
                const int py = c.rotation == 0 ? kScreenH - 90 - H + y : kScreenH - 90 - 1 - y;
                // Neighbouring pixels differ by a single step, so the tolerance is tight. All
                // wrong probes are counted, but only the first three are printed.
                if (!near(target.pixelAt(px, py), code(x, y), 2) && ++wrong <= 3)
                    ADD_FAILURE() << "picture pixel (" << x << ", " << y << ") shows " << show(target.pixelAt(px, py))
                                  << ", not " << show(code(x, y));
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A full-screen picture far into a large atlas: SDL's software rasteriser
// would overflow on triangles this size and draw half of it from elsewhere in
// the texture.
TEST_F(RenderTest, AScreenSizedAtlasFrameDrawsWholeInTheSoftwareRenderer)
{
    // Red fills exactly the columns of the frame, so a sample taken from anywhere else in the
    // texture shows up as blue.
    writePng("wide.png", 1024, 64, [](int x, int) { return x >= 700 && x < 860 ? kRed : kBlue; });
    writeFile("wide.plist", atlasPlist(frameEntry("big.png", "{{700,0},{160,60}}", false, "{0,0}", "{160,60}"),
                                      "wide.png", "{1024,64}"));
    ASSERT_TRUE(director().service<SpriteFrameCache>().addSpriteFramesWithFile("wide.plist"));
    Scene* scene = runScene(kBlack);
    auto big = Sprite::createWithSpriteFrameName("big.png");
    // 200 / 160 and 100 / 60 differ, so the frame is stretched unevenly to cover the whole design
    // area.
    big->setScale(kWidth / 160.0f, kHeight / 60.0f);
    big->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(big);
    // The design stays at 200 x 100 while the target is ten times larger each way, which is what
    // makes the triangles big.
    engine::OffscreenRenderer large(2000, 1000);  // ten pixels a design unit
    ASSERT_TRUE(large.isValid());
    large.render(director());
    // The probes form a grid that starts 20 pixels in from the edges, and the first wrong one ends
    // the test.
    for (int y = 20; y < 1000; y += 45)
        for (int x = 20; x < 2000; x += 45) ASSERT_TRUE(near(large.pixelAt(x, y), kRed)) << x << ", " << y;
}

TEST_F(RenderTest, SameTextureSpritesGoOutInOneCall)
{
    writePng("a.png", 4, 4, [](int, int) { return kRed; });
    writePng("b.png", 4, 4, [](int, int) { return kBlue; });
    struct Case {
        std::vector<const char*> files;
        int calls; // the background layer is a call of its own
    };
    // Three sprites of one texture join into one call, 2 with the background. With b between them
    // the draw order has to hold, so the second a cannot join the first: 1 + 3 = 4.
    const Case cases[] = {{{"a.png", "a.png", "a.png"}, 2}, {{"a.png", "b.png", "a.png"}, 4}};
    for (const Case& c : cases) {
        Scene* scene = runScene(kBlack);
        float x = 20;
        for (const char* f : c.files) {
            auto s = Sprite::create(f);
            // The sprites stand at x 40, 60 and 80 and do not overlap; what splits a batch is the
            // change of texture alone.
            s->setPosition(x += 20, 50);
            scene->addChild(s);
        }
        director().advanceFrames(1);
        // Reset right before the render, so the count covers this one picture.
        renderer().resetStats();
        render();
        EXPECT_EQ(renderer().getStats().drawCalls, c.calls);
    }
}

TEST_F(RenderTest, ScreenshotSavesTheFrameAsPng)
{
    // The saved picture takes the frame's size, 400 x 200, and not that of the design or of the
    // fixture's image.
    director().setFrameSize({400, 200}); // twice the design: the picture scales
    Scene* scene = runScene(kBlue);
    auto draw = DrawNode::create();
    draw->drawDot({100, 50}, 10, {255, 0, 0, 255});
    scene->addChild(draw);
    const std::string path = (folder_ / "shot.png").string();
    ASSERT_TRUE(Screenshot::save(director(), path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // The loader picks a pixel format to suit the file, so the surface is converted before its
    // bytes are read as r, g, b, a.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 400);
    EXPECT_EQ(s->h, 200);
    // Rows count from the top here, unlike in at.
    auto px = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // The dot's centre (100, 50) doubles to (200, 100) and its radius to 20, so 230 is already
    // background.
    EXPECT_TRUE(near(px(200, 100), kRed));
    EXPECT_TRUE(near(px(230, 100), kBlue));
    EXPECT_TRUE(near(px(10, 10), kBlue));
    SDL_FreeSurface(s);

    // Saving does not create missing folders; it reports the failure through its result.
    EXPECT_FALSE(Screenshot::save(director(), (folder_ / "no/such/folder/shot.png").string()));
}

// A window's renderer (here a second offscreen one standing in for it) lets
// an image file's pixels go once uploaded; a screenshot reads them back for
// its own upload and lets them go again. Pixels made in memory stay.
TEST_F(RenderTest, UploadedFilePixelsAreLetGoAndReadBackForAScreenshot)
{
    writePng("red.png", 20, 20, [](int, int) { return kRed; });
    Scene* scene = runScene(kBlack);
    auto fromFile = Sprite::create("red.png");
    fromFile->setPosition(50, 50);
    scene->addChild(fromFile);
    // This texture has no file to be read back from, so its pixels must survive the upload.
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
    auto inMemory = Texture2D::createWithSurface(blue);
    auto made = Sprite::createWithTexture(inMemory);
    made->setPosition(150, 50);
    scene->addChild(made);
    Texture2D* file = fromFile->getTexture();
    ASSERT_NE(file, nullptr);

    OffscreenRenderer window(kWidth, kHeight);
    // The setting belongs to one renderer: the fixture's own is left as it was.
    window.renderer().setReleasesPixels(true);
    window.render(director());
    EXPECT_FALSE(file->hasPixels());
    EXPECT_TRUE(inMemory->hasPixels());
    EXPECT_EQ(file->getPixelsWide(), 20) << "the size outlives the pixels";
    // The sprite spans y 40..60, so row 50 from the top is well inside it.
    EXPECT_TRUE(near(window.pixelAt(50, kHeight - 50), kRed));

    render(); // the screenshot's renderer, which keeps nothing itself
    EXPECT_TRUE(near(at(50, 50), kRed)) << show(at(50, 50));
    EXPECT_TRUE(near(at(150, 50), kBlue));
    EXPECT_FALSE(file->hasPixels()) << "given up again after that upload";
    // The window still draws from what it uploaded, though the texture's pixels have been dropped
    // twice by now.
    window.render(director());
    EXPECT_TRUE(near(window.pixelAt(50, kHeight - 50), kRed));
    // Reading the file back is the normal course and must not log an error.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(RenderTest, PixelsThatCannotBeReadBackAreLeftOutOnce)
{
    writePng("red.png", 20, 20, [](int, int) { return kRed; });
    writePng("wide.png", 40, 20, [](int, int) { return kRed; });
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"the file is gone", [&] { fs::remove(folder_ / "red.png"); }},
        // Other pixels under the same texture would not fit its frames.
        {"the file changed size", [&] { fs::copy_file(folder_ / "wide.png", folder_ / "red.png",
                                                      fs::copy_options::overwrite_existing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the one before has removed or replaced the file.
        writePng("red.png", 20, 20, [](int, int) { return kRed; });
        // Without this Sprite::create could get the cached texture of the previous case, whose
        // pixels are already gone, instead of loading the file again.
        director().service<TextureCache>().removeAllTextures();
        errors_.clear();
        Scene* scene = runScene(kBlack);
        auto sprite = Sprite::create("red.png");
        sprite->setPosition(50, 50);
        scene->addChild(sprite);
        director().advanceFrames(1);
        OffscreenRenderer window(kWidth, kHeight);
        window.renderer().setReleasesPixels(true);
        window.render(director());
        // The file is spoiled after the window has uploaded the pixels and let them go, and before
        // the new renderer needs them.
        c.spoil();

        OffscreenRenderer screenshot(kWidth, kHeight);
        screenshot.render(director());
        // The second render must not log again: a failed read is remembered, so one bad file gives
        // one error and not one per frame.
        screenshot.render(director());
        // The sprite is left out and the black background shows in its place.
        EXPECT_TRUE(near(screenshot.pixelAt(50, kHeight - 50), kBlack));
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(loggedErrorContaining("cannot read the pixels"));
        // What the window holds is not touched.
        window.render(director());
        EXPECT_TRUE(near(window.pixelAt(50, kHeight - 50), kRed));
    }
}

// A plain TEST, since the fit is pure arithmetic and needs no director or picture.
TEST(LetterboxTest, KeepsTheAspectAndCentresThePicture)
{
    struct Case {
        Size picture, output;
        Rect expected;
    };
    // In the third case the scale is 1000 / 1920, the height 562.5 becomes 563, and the bar (1000
    // - 563) / 2 = 218.5 becomes 218. An output without width gives an empty rectangle.
    const Case cases[] = {
        {{1920, 1080}, {1920, 1080}, {0, 0, 1920, 1080}},
        {{1920, 1080}, {960, 540}, {0, 0, 960, 540}},
        {{1920, 1080}, {1000, 1000}, {0, 218, 1000, 563}},  // bars above and below
        {{1920, 1080}, {2000, 500}, {555, 0, 889, 500}},    // bars left and right
        {{1920, 1080}, {0, 500}, {}},
    };
    for (const Case& c : cases) {
        Rect r = Letterbox::fit(c.picture, c.output);
        // Compared exactly, so the way sizes and offsets are rounded to whole pixels is part of
        // what is tested.
        EXPECT_EQ(r, c.expected) << c.output.width << "x" << c.output.height << " gave " << r.origin.x << ","
                                 << r.origin.y << " " << r.size.width << "x" << r.size.height;
    }
}

} // namespace
} // namespace media_test
