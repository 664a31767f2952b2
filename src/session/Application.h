#pragma once

#include <string>

namespace engine {
class Director;
}

namespace session {

// Starts the system once the platform has a director (and, with a display,
// a window titled kWindowTitle): the design resolution with the fixed-width
// policy, the asset folder, the frame interval, the seeded generator, the
// hand-over of the session scene to the framework, and the first session
// scene.
class Application {
public:
    static constexpr const char* kWindowTitle = "Velkora";
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // assetFolder is the folder named "High"; seed is the time in seconds
    // unless a run is being replayed.
    static void applicationDidFinishLaunching(engine::Director& director, const std::string& assetFolder, long seed);

    // The app went to the background / came back: frames stop, sound is left alone.
    static void applicationDidEnterBackground(engine::Director& director);
    static void applicationWillEnterForeground(engine::Director& director);
};

} // namespace session
