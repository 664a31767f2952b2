#pragma once

namespace engine {

// Passed to every handler of one input event; a handler can stop it reaching
// the listeners after it.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

} // namespace engine
