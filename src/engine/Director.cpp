/*
 * Drives the engine frame by frame: step() delivers queued input, updates the scheduler and then
 * the actions, advances a running fade, and after that swaps in the scene replaceScene() left
 * waiting. During a fade two scenes are alive, the new one in running_ and the old one in
 * outgoing_, and event dispatch stays off until finishTransition(). Each director becomes the
 * current one and restores its predecessor when destroyed, so nested directors must go in reverse
 * order of creation.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
Director* g_current = nullptr;
} // namespace

Director::Director() : previous_(g_current) { g_current = this; }

Director::~Director()
{
    // Scenes go first, while the managers they unregister from still exist.
    next_.reset();
    if (outgoing_) {
        outgoing_->onExit();
        outgoing_->cleanup();
        outgoing_.reset();
    }
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    dispatcher_.setSceneRoot(nullptr);
    dispatcher_.removeAllEventListeners();
    frameHandler_ = nullptr;
    while (!services_.empty()) services_.pop_back();
    g_current = previous_;
}

Director* Director::current() { return g_current; }

// -------------------------------------------------------------------- view

void Director::setFrameSize(Size pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
    recomputeVisible();
}

void Director::setDesignResolutionSize(Size design)
{
    if (design.width <= 0 || design.height <= 0) return;
    design_ = design;
    recomputeVisible();
}

void Director::recomputeVisible()
{
    // The design width is kept and the height follows the frame's shape: a design 1024 wide on a
    // 2048 x 1536 frame shows 1024 x 768.
    visible_ = {design_.width, frame_.height * design_.width / frame_.width};
}

float Director::getDesignPerPixel() const { return design_.width / frame_.width; }

Vec2 Director::convertFrameToDesign(Vec2 pixel) const
{
    float k = getDesignPerPixel();
    // Frame y runs down from the top and design y up from the bottom, hence the flip.
    return {pixel.x * k, visible_.height - pixel.y * k};
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0) interval_ = seconds;
}

// ------------------------------------------------------------------ scenes

void Director::setRunning(Ref<Scene> scene)
{
    running_ = std::move(scene);
    dispatcher_.setSceneRoot(running_.get());
}

void Director::runWithScene(Ref<Scene> scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    setRunning(scene);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

// Only records the request, so a scene can ask for its own replacement from a callback; step()
// applies it, and a later call before then wins.
void Director::replaceScene(Ref<Scene> scene, float crossFadeSeconds)
{
    if (!scene) return;
    next_ = std::move(scene);
    nextFade_ = std::max(0.0f, crossFadeSeconds);
}

float Director::getTransitionProgress() const
{
    if (!outgoing_) return 1.0f;
    return fadeDuration_ > 0 ? static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_)) : 1.0f;
}

void Director::finishTransition()
{
    // Emptied before the callbacks run, so a call back into the director finds no fade in
    // progress.
    Ref<Scene> old = std::move(outgoing_);
    outgoing_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    dispatcher_.setEnabled(true);
    if (running_) running_->onEnterTransitionDidFinish();
}

void Director::applySceneChange()
{
    if (!next_) return;
    // A new change cuts a running fade short.
    if (outgoing_) finishTransition();
    // next_ is cleared before onExit() and onEnter() run, so a replaceScene() made inside them is
    // kept for the next frame.
    Ref<Scene> incoming = std::move(next_);
    next_.reset();
    Ref<Scene> old = running_;
    setRunning(incoming);
    if (nextFade_ > 0 && old) {
        outgoing_ = old;
        fadeDuration_ = nextFade_;
        fadeElapsed_ = 0;
        dispatcher_.setEnabled(false);
        // The old scene's exit and the new one's onEnterTransitionDidFinish() wait for
        // finishTransition().
        incoming->onEnter();
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

// -------------------------------------------------------------------- loop

void Director::step(float dt)
{
    ++frames_;
    totalTime_ += dt;
    scheduler_.beginFrame();
    // Opened before input is delivered, so an action started by a touch or a scheduler callback is
    // marked fresh and takes no step this frame.
    actions_.beginFrame();

    while (!input_.empty()) {
        // Copied and popped before dispatch; input queued by a handler is still delivered in this
        // frame.
        QueuedInput in = input_.front();
        input_.pop_front();
        if (in.isKey)
            dispatcher_.dispatchKey(in.key, in.pressed);
        else
            dispatcher_.dispatchTouch(in.phase, in.point);
    }

    // A pause holds back time and fades, but input and scene changes still go through.
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        if (outgoing_) {
            fadeElapsed_ += dt;
            if (fadeElapsed_ + 1e-9 >= fadeDuration_) finishTransition();
        }
    }
    applySceneChange();

    scheduler_.endFrame();
    actions_.endFrame();
    if (frameHandler_) frameHandler_(*this);
}

void Director::advance(double seconds)
{
    // Rounds to whole frames: at an interval of 0.02, 0.05 s or so gives 2 or 3 frames, and less
    // than half an interval gives none.
    int frames = static_cast<int>(std::lround(seconds / interval_));
    advanceFrames(frames);
}

void Director::advanceFrames(int frames) { advanceFrames(frames, static_cast<float>(interval_)); }

void Director::advanceFrames(int frames, float dt)
{
    for (int i = 0; i < frames && !ended_; ++i) step(dt);
}

// ------------------------------------------------------------------- input

void Director::queueTouch(TouchPhase phase, Vec2 p) { input_.push_back({false, phase, p, KeyCode::None, false}); }

void Director::queueKey(KeyCode code, bool pressed) { input_.push_back({true, TouchPhase::Began, {}, code, pressed}); }

void Director::queueTap(Vec2 p)
{
    // Both phases are delivered in the same frame, with no scheduler or action update between
    // them.
    queueTouch(TouchPhase::Began, p);
    queueTouch(TouchPhase::Ended, p);
}

} // namespace engine
