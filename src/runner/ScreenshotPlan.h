#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Director;
class OffscreenRenderer;
}

namespace runner {

// The pictures a run takes: named ones at given times (--screenshot T:FILE)
// and a series every S seconds into a folder (--screenshots-every S DIR),
// which also gets the last picture of the run as end.png.
class ScreenshotPlan {
public:
    ScreenshotPlan();
    ~ScreenshotPlan();

    void add(double time, std::string path);
    void every(double seconds, std::string folder);
    bool empty() const { return shots_.empty() && !every_; }
    // Checks that no picture would land on the database (or any SQLite
    // file) and creates the folder of the series; false with `error` set.
    // Pictures of the series are checked again as they are written.
    bool prepare(const std::string& database, std::string& error);

    // Takes the pictures due by the director's clock now.
    void takeDue(engine::Director& director);
    // The run is over: named pictures not yet due are taken now, and the
    // series gets end.png.
    void finish(engine::Director& director);

    // One picture now, counted with the rest.
    void shoot(engine::Director& director, const std::string& path) { save(director, path); }

    int taken() const { return taken_; }
    int failed() const { return failed_; }
    // The error lines its failures logged (they are not the assets').
    unsigned long errorsLogged() const { return errorsLogged_; }

private:
    struct Shot {
        double time;
        std::string path;
        bool done = false;
    };
    struct Series {
        double seconds;
        std::string folder;
        int next = 1;
    };
    void save(engine::Director& director, const std::string& path);
    void write(engine::Director& director, const std::string& path);

    // One offscreen target for the whole run: its textures are uploaded once.
    std::unique_ptr<engine::OffscreenRenderer> offscreen_;
    std::vector<Shot> shots_;
    std::optional<Series> every_;
    std::string database_;
    int taken_ = 0;
    int failed_ = 0;
    unsigned long errorsLogged_ = 0;
};

} // namespace runner
