/*
 * Renders the director to PNG files through an offscreen target of the frame size. Pictures are
 * added first, then prepare checks their paths and keeps the database path that later writes are
 * held against. After that takeDue belongs after each frame and finish at the end of the run.
 * Every picture passes through save, which counts the error lines logged meanwhile, and write,
 * which counts it as taken or failed.
 */
#include "runner/ScreenshotPlan.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "runner/OutputPath.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/platform/OffscreenRenderer.h"

namespace runner {
namespace {
// Makes up for rounding in the clock: a picture asked for at 2.0 is taken when the clock shows
// 1.99995, since 1.99995 + 0.0001 reaches it, and not a frame later.
constexpr double kSlack = 1e-4;
constexpr const char* kLastPicture = "end.png";
}

ScreenshotPlan::ScreenshotPlan() = default;
ScreenshotPlan::~ScreenshotPlan() = default;

void ScreenshotPlan::add(double time, std::string path) { shots_.push_back({time, std::move(path)}); }

// A second call replaces the series. Counting starts at 1, so the first picture comes after one
// interval, not at time 0.
void ScreenshotPlan::every(double seconds, std::string folder) { every_ = Series{seconds, std::move(folder)}; }

bool ScreenshotPlan::prepare(const std::string& database, std::string& error)
{
    database_ = database;
    std::vector<std::string> outputs;
    for (const Shot& s : shots_) outputs.push_back(s.path);
    if (every_) {
        outputs.push_back(every_->folder);
        outputs.push_back((std::filesystem::path(every_->folder) / kLastPicture).string());
    }
    // Every path is checked before the folder is made, so a refusal here leaves the disk as it
    // was.
    for (const std::string& path : outputs)
        if (auto why = OutputPath::refusal(path, database_)) {
            error = "will not write the screenshot " + path + ": " + *why;
            return false;
        }
    std::error_code ec;
    if (every_) {
        std::filesystem::create_directories(every_->folder, ec);
        if (ec || !std::filesystem::is_directory(every_->folder)) {
            error = "cannot make the folder " + every_->folder + (ec ? ": " + ec.message() : "");
            return false;
        }
    }
    // Folders of named pictures are not created, only required. The series folder exists by now,
    // so a named picture may go into it. An empty parent means the current folder.
    for (const Shot& s : shots_) {
        std::filesystem::path parent = std::filesystem::path(s.path).parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
            error = "no folder " + parent.string() + " for the screenshot " + s.path;
            return false;
        }
    }
    return true;
}

void ScreenshotPlan::save(engine::Director& director, const std::string& path)
{
    const unsigned long errorsBefore = engine::Log::errorCount();
    write(director, path);
    errorsLogged_ += engine::Log::errorCount() - errorsBefore;
}

void ScreenshotPlan::write(engine::Director& director, const std::string& path)
{
    // Checked at each write too: the numbered names of a series were not known to prepare, and a
    // file may have appeared at a named path since.
    if (auto why = OutputPath::refusal(path, database_)) {
        ++failed_;
        engine::Log::error("will not write the screenshot %s: %s", path.c_str(), why->c_str());
        return;
    }
    const engine::Size frame = director.getFrameSize();
    const int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    // The target is kept between pictures and rebuilt only when the frame size has changed.
    if (!offscreen_ || offscreen_->width() != w || offscreen_->height() != h)
        offscreen_ = std::make_unique<engine::OffscreenRenderer>(w, h);
    bool saved = false;
    if (offscreen_->isValid()) {
        offscreen_->render(director);
        saved = offscreen_->savePng(path);
    }
    if (saved) {
        ++taken_;
    } else {
        ++failed_;
        engine::Log::error("cannot write the screenshot %s", path.c_str());
    }
}

void ScreenshotPlan::takeDue(engine::Director& director)
{
    const double now = director.getTotalTime() + kSlack;
    for (Shot& s : shots_)
        if (!s.done && s.time <= now) {
            // Marked before saving, so a picture that fails is counted once and not tried again on
            // every frame.
            s.done = true;
            save(director, s.path);
        }
    // After a long frame the missed pictures are skipped: with a 1 s interval and the clock going
    // from 0.9 to 3.2, picture 1 is saved and `next` moves on to 4.
    if (every_ && every_->next * every_->seconds <= now) {
        char name[64];
        // The name carries the planned time, not the clock's: picture 3 at 0.5 s intervals is
        // 0003-00001.50s.png.
        std::snprintf(name, sizeof name, "%04d-%08.2fs.png", every_->next, every_->next * every_->seconds);
        save(director, (std::filesystem::path(every_->folder) / name).string());
        // One picture a frame at most, however short the interval.
        while (every_->next * every_->seconds <= now) ++every_->next;
    }
}

void ScreenshotPlan::finish(engine::Director& director)
{
    for (Shot& s : shots_)
        if (!s.done) {
            s.done = true;
            save(director, s.path);
        }
    if (every_) save(director, (std::filesystem::path(every_->folder) / kLastPicture).string());
}

} // namespace runner
