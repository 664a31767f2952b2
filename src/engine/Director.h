#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/AssetFiles.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Rand48.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Size.h"
#include "engine/UniformRandom.h"
#include "engine/Vec2.h"

namespace engine {

class Scene;

// Owns everything that runs frames: the scheduler, the actions, the input
// dispatch, the asset lookup and the random generators. There is one live
// director at a time (Director::current()); tests create and destroy their
// own and nothing of it survives.
//
// One frame, in this fixed order:
//   1. the clock advances by dt;
//   2. queued input is delivered (touches, then keys, in arrival order);
//   3. scheduled callbacks run;
//   4. actions step;
//   5. a running cross-fade advances, and a requested scene change happens;
//   6. the frame handler draws (when one is set).
class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director* current();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    AssetFiles& getAssetFiles() { return assets_; }
    Rand48& getRand48() { return rand48_; }
    UniformRandom& getUniformRandom() { return uniform_; }

    // --- the view ---------------------------------------------------------
    // Fixed-width policy: the design width always fills the frame; the
    // visible height follows the frame's aspect ratio.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(Size design);
    Size getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return visible_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visible_; }
    // Design units per frame pixel.
    float getDesignPerPixel() const;
    // A frame pixel (origin top-left) to design coordinates (origin bottom-left).
    Vec2 convertFrameToDesign(Vec2 pixel) const;

    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }

    // --- scenes -----------------------------------------------------------
    void runWithScene(Ref<Scene> scene);
    // The change happens at the end of the current (or next) frame. With a
    // cross-fade, all input dispatch is off until it ends.
    void replaceScene(Ref<Scene> scene, float crossFadeSeconds = 0);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return static_cast<bool>(outgoing_); }
    // The scene being faded out (null when no cross-fade runs) and how far
    // the fade has come, 0..1.
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    float getTransitionProgress() const;

    // --- the loop ---------------------------------------------------------
    // One frame of dt seconds (see the class comment).
    void step(float dt);
    // The virtual clock: whole frames of the animation interval (or dt).
    void advance(double seconds);
    void advanceFrames(int frames);
    void advanceFrames(int frames, float dt);
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // Asks the main loop to stop after this frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // The app went to the background: callbacks and actions stand still.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- input ------------------------------------------------------------
    // Delivered at the start of the next frame.
    void queueTouch(TouchPhase phase, Vec2 designPoint);
    void queueKey(KeyCode code, bool pressed);
    // Convenience for scripted input: down and up at one point.
    void queueTap(Vec2 designPoint);

    // --- services ---------------------------------------------------------
    // Engine parts that live as long as the director (texture and frame
    // caches, audio, renderer) without the core knowing them. service<T>()
    // makes a T on first use; setService installs a chosen one (an audio
    // back end, say). They are destroyed after the scenes, newest first.
    template <class T>
    T* findService() const
    {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.object.get());
        return nullptr;
    }
    template <class T>
    T& service()
    {
        if (T* found = findService<T>()) return *found;
        auto made = std::make_shared<T>();
        services_.push_back({std::type_index(typeid(T)), made});
        return *made;
    }
    template <class T>
    void setService(std::shared_ptr<T> object)
    {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) {
                s.object = std::move(object);
                return;
            }
        services_.push_back({std::type_index(typeid(T)), std::move(object)});
    }

    // Called at the end of every frame; the renderer draws from here.
    void setFrameHandler(std::function<void(Director&)> handler) { frameHandler_ = std::move(handler); }

private:
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };
    struct Service {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    void recomputeVisible();
    void applySceneChange();
    void finishTransition();
    void setRunning(Ref<Scene> scene);

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    AssetFiles assets_;
    Rand48 rand48_;
    UniformRandom uniform_;

    Size frame_{1920, 1080};
    Size design_{1920, 1080};
    Size visible_{1920, 1080};
    float contentScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;

    Ref<Scene> running_;
    Ref<Scene> next_;
    float nextFade_ = 0;
    Ref<Scene> outgoing_;
    float fadeDuration_ = 0;
    double fadeElapsed_ = 0;

    std::deque<QueuedInput> input_;
    std::function<void(Director&)> frameHandler_;
    std::vector<Service> services_;

    double totalTime_ = 0;
    uint64_t frames_ = 0;
    bool ended_ = false;
    bool paused_ = false;
    Director* previous_ = nullptr;
};

} // namespace engine
