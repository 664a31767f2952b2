#pragma once

namespace engine {
class Director;
class Node;
}

namespace app {

// A hands-off run for demonstrations (--autoplay): whatever waits for the
// user is answered after a while, as a patient person would. "Continue now"
// on the progress panel after kPanelSeconds; in an exercise the blinking
// touch-to-continue strip after kStripSeconds and the bottom-right button
// after kButtonSeconds of showing. It never pauses and never answers items,
// so an exercise plays out as if the user only ever moved on.
class Autoplay {
public:
    static constexpr double kPanelSeconds = 2;
    static constexpr double kStripSeconds = 3;
    static constexpr double kButtonSeconds = 8;

    // Looks at the running scene and queues the taps that are due.
    void beforeFrame(engine::Director& director);

private:
    enum class Waiting { Nothing, Panel, Strip, Button };
    void press(engine::Director& director, Waiting what, double now, float x, float y, double after);

    const engine::Node* scene_ = nullptr;
    Waiting waiting_ = Waiting::Nothing;
    double since_ = 0;
};

} // namespace app
