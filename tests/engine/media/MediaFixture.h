/*
 * Gives a test a fresh director, a temporary asset folder, an offscreen picture and a list of
 * logged errors. A test writes its pictures into the folder, puts nodes into the scene from
 * runScene, steps the director, calls render and reads colours with at. SetUp has to run first,
 * because director() and renderer() dereference pointers that it fills, and a derived SetUp must
 * call it. The free functions build atlas text for the sprite frame cache and compare or print
 * colours.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/OffscreenRenderer.h"

namespace media_test {

namespace fs = std::filesystem;
using engine::Color4B;

// A director with its own asset folder and an offscreen image the size of
// the design (so one design unit is one pixel), and the log kept for checks.
class MediaFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    void SetUp() override
    {
        // The counter separates tests within one process and the process id separates runs side by
        // side, so no two share a folder.
        static int serial = 0;
        folder_ = fs::temp_directory_path() / ("velkora_media_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(++serial));
        fs::create_directories(folder_);
        director_ = std::make_unique<engine::Director>();
        director_->getAssetFiles().setSearchPath(folder_.string());
        director_->setDesignResolutionSize({kWidth, kHeight});
        director_->setFrameSize({kWidth, kHeight});
        offscreen_ = std::make_unique<engine::OffscreenRenderer>(kWidth, kHeight);
        ASSERT_TRUE(offscreen_->isValid());
        // The sink captures this fixture, so it must not stay installed after TearDown. Lines
        // below Error are dropped.
        previousSink_ = engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Error) errors_.push_back(line);
        });
    }

    void TearDown() override
    {
        // The old sink comes back first, so whatever the destructors below log no longer lands in
        // errors_.
        engine::Log::setSink(previousSink_);
        offscreen_.reset();
        director_.reset();
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    engine::Director& director() { return *director_; }
    engine::Renderer& renderer() { return offscreen_->renderer(); }

    // A scene of one background colour, running.
    engine::Scene* runScene(Color4B background = {0, 0, 0, 255})
    {
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(background));
        director_->runWithScene(scene);
        // The local handle ends here; the raw pointer is good for as long as the director keeps
        // the scene.
        return scene.get();
    }

    void render() { offscreen_->render(*director_); }
    // Pixel at design point (x, y), y up.
    Color4B at(float x, float y) const
    {
        // The picture's rows count from the top: y 0 is row 99 and y 50 is row 49. Fractions are
        // cut off.
        return offscreen_->pixelAt(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    // A PNG of w x h in the asset folder, coloured pixel by pixel (x right, y down).
    void writePng(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& paint)
    {
        // RGBA32 means the bytes lie in memory as r, g, b, a on either byte order, which the
        // indexing below relies on.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = paint(x, y);
                // Rows start at multiples of the pitch, which may be larger than w * 4.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        fs::create_directories((folder_ / name).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (folder_ / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        fs::create_directories((folder_ / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the caller loads it.
        std::ofstream(folder_ / name) << text;
    }

    // A TrueType font copied into the asset folder; its asset name.
    std::string provideFont()
    {
        // The first candidate that exists wins. If none does, the test is marked failed but goes
        // on with an empty name, so callers may want to check it.
        for (fs::path candidate : {fs::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                   fs::path(VELKORA_ASSET_DIR) / "fonts/Aileron-Regular.otf"}) {
            std::error_code ec;
            if (fs::exists(candidate, ec)) {
                fs::copy_file(candidate, folder_ / candidate.filename(), fs::copy_options::overwrite_existing);
                return candidate.filename().string();
            }
        }
        ADD_FAILURE() << "no font for the label tests: install fonts-dejavu-core or build the asset folder";
        return {};
    }

    bool loggedErrorContaining(const std::string& a, const std::string& b = {}) const
    {
        // Both texts have to occur in the same line; finding them in two separate errors does not
        // count.
        for (auto& e : errors_)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
        return false;
    }

    fs::path folder_;
    std::vector<std::string> errors_;

private:
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::OffscreenRenderer> offscreen_;
    engine::Log::Sink previousSink_;
};

// A plist atlas text from frame entries written out in full.
inline std::string atlasPlist(const std::string& frames, const std::string& texture, const std::string& size)
{
    // The arguments go in unescaped, so names must not hold XML characters such as & or <. Several
    // frames are passed as joined frameEntry results.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>)" +
           texture + "</string><key>size</key><string>" + size + "</string></dict></dict></plist>";
}

inline std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                              const std::string& offset, const std::string& sourceSize)
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>offset</key><string>" + offset +
           "</string><key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

// Channels within a small tolerance (blending rounds).
inline bool near(Color4B a, Color4B b, int tolerance = 6)
{
    // Alpha is not compared. With the default tolerance 122 still passes for 128, and 121 does
    // not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string show(Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace media_test
