#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Timed callbacks keyed by (node, key). Callbacks of a node run only while
// the node is active (in the running scene and not paused); time does not
// pass for them otherwise.
//
// Within a frame callbacks run in the order they were scheduled. Time passes
// for a callback from the moment it is scheduled: one scheduled while a frame
// is being processed (by input or by another callback) starts counting on the
// next frame, one scheduled between frames on the coming one. So a delay d
// set at time t fires on the first frame at or after t + d.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // interval 0: every frame, with the frame's dt. Otherwise every
    // `interval` seconds with dt = interval. The first run comes after
    // `delay` (with dt = delay when delay > 0); `repeat` runs follow it
    // (kRepeatForever: no end). Scheduling a key again replaces it.
    void schedule(Node* target, const std::string& key, Callback cb, float interval, unsigned repeat, float delay);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    size_t size() const;

    // The director brackets each frame: entries made inside the bracket wait
    // for the next frame's update.
    void beginFrame() { frameOpen_ = true; }
    void update(float dt);
    void endFrame();

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned repeat;
        unsigned runs = 0;
        bool waitingForDelay;
        bool dead = false;
        bool fresh;
    };
    void fire(Entry& e, float dt);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    bool updating_ = false;
    bool frameOpen_ = false;
};

} // namespace engine
