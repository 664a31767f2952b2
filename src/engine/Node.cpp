/*
 * Implements the scene tree: geometry, inherited colour and opacity, child order, enter and exit,
 * and drawing. Children are owned by handle while the parent link is a plain pointer, which
 * detaching and destruction must clear. Children are sorted lazily: changes set childrenDirty_,
 * and the next ordered reading sorts. Callbacks, actions and listeners live in the current
 * director under the node's address, so stopOwnWork() must withdraw them before the node dies.
 * Loops that call overridable code run over copies of the child list.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// Shared by all nodes, so arrival numbers compare across parents; a later one means placed later.
uint64_t g_nextArrival = 1;
const char* const kUpdateKey = "__update";

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Exact at quarter turns, so a node turned edge-on really has no width and a
// half turn is an exact mirror.
float cosDegrees(float degrees)
{
    float q = degrees / 90.0f;
    if (q == std::round(q)) {
        static constexpr float kQuarter[4] = {1, 0, -1, 0};
        // The double modulo keeps the index within 0..3 for negative angles: -90 gives q = -1,
        // then 3, and a cosine of 0.
        return kQuarter[((static_cast<long>(q) % 4) + 4) % 4];
    }
    return std::cos(radians(degrees));
}

Scheduler* scheduler()
{
    Director* d = Director::current();
    return d ? &d->getScheduler() : nullptr;
}

ActionManager* actionManager()
{
    Director* d = Director::current();
    return d ? &d->getActionManager() : nullptr;
}

} // namespace

Ref<Node> Node::create() { return make<Node>(); }

Node::Node() : arrival_(g_nextArrival++) {}

Node::~Node()
{
    // Only this node's work is withdrawn; children that other handles keep alive go on with
    // theirs, merely losing the parent pointer.
    stopOwnWork();
    for (auto& child : children_) child->parent_ = nullptr;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }

Vec2 Node::getAnchorPointInPoints() const
{
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

void Node::setContentSize(const Size& s)
{
    // An unchanged size returns early, so onContentSizeChanged() runs only for real changes.
    if (s == contentSize_) return;
    contentSize_ = s;
    onContentSizeChanged();
}

void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setRotationX(float degrees) { rotationX_ = degrees; }
void Node::setRotationY(float degrees) { rotationY_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const
{
    // parent <- translate(position) <- rotate <- 3-D turn projection <- scale <- translate(-anchor)
    Vec2 anchor = ignoreAnchor_ ? Vec2{} : getAnchorPointInPoints();
    // A turn about an axis in the screen plane is drawn as a flat squeeze: rotationY 60 halves the
    // width, 90 leaves none and 180 mirrors it.
    float sx = scaleX_ * cosDegrees(rotationY_);
    float sy = scaleY_ * cosDegrees(rotationX_);
    // Clockwise positive: a rotation of +90° takes +x to -y.
    float r = -radians(rotation_);
    float cr = std::cos(r), sr = std::sin(r);
    AffineTransform t;
    t.a = cr * sx;
    t.b = sr * sx;
    t.c = -sr * sy;
    t.d = cr * sy;
    // Chosen so that the anchor lands exactly on the position: with scale 2, no rotation, anchor
    // (50, 50) and position (200, 100), the translation is (100, 0).
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, because its transform applies after those of the
    // nodes below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const
{
    // The box is in the parent's coordinates and covers this node's own size, not its children.
    return getNodeToParentTransform().applyToRect(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// -------------------------------------------------------------- appearance

void Node::setColor(const Color3B& c)
{
    color_ = c;
    // White, like opacity 255 below, leaves the node's own value unchanged when multiplied, so it
    // stands for a missing or non-cascading parent.
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t o)
{
    opacity_ = o;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedColor(const Color3B& p)
{
    // Channels multiply as fractions of 255, rounded down: 200 under a parent's 128 shows as 100.
    displayedColor_ = {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                       static_cast<uint8_t>(color_.b * p.b / 255)};
    // Without cascading the children do not depend on this colour, so the walk down stops here.
    if (cascadeColor_)
        for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(uint8_t p)
{
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * p / 255);
    if (cascadeOpacity_)
        for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool on)
{
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    // Switching the cascade off sends white down, which returns the children to their own colours.
    Color3B mine = on ? displayedColor_ : Color3B::white();
    for (auto& child : children_) child->updateDisplayedColor(mine);
}

void Node::setCascadeOpacityEnabled(bool on)
{
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    uint8_t mine = on ? displayedOpacity_ : 255;
    for (auto& child : children_) child->updateDisplayedOpacity(mine);
}

// -------------------------------------------------------------------- tree

void Node::addChild(Ref<Node> child)
{
    // Read before the handle is moved away; a null child gets through to the overload that ignores
    // it.
    int z = child ? child->localZ_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z)
{
    if (!child || child.get() == this) return;
    insertChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z, int tag)
{
    if (!child) return;
    child->tag_ = tag;
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z, const std::string& name)
{
    if (!child) return;
    child->name_ = name;
    addChild(std::move(child), z);
}

void Node::insertChild(Ref<Node> child, int z)
{
    // Walks up from the new parent; meeting the child there would close a loop, and the upward
    // walks in this file would never end.
    for (const Node* p = this; p; p = p->parent_)
        if (p == child.get()) {
            Log::error("Node::addChild: a node cannot become its own descendant");
            return;
        }
    if (child->parent_) {
        // A move: keep the node's actions and callbacks.
        Node* old = child->parent_;
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        // Passing false skips cleanup, but a running child still gets onExit() here and onEnter()
        // again below if the new parent runs.
        if (it != old->children_.end()) old->detachChild(static_cast<size_t>(it - old->children_.begin()), false);
    }
    child->localZ_ = z;
    // A fresh number puts the child after siblings of equal z, even when it has been moved from
    // elsewhere.
    child->arrival_ = g_nextArrival++;
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // Entered last, when parent, order and displayed colours are already in place for code in
    // onEnter().
    if (running_) child->onEnter();
}

const std::vector<Ref<Node>>& Node::getChildren() const
{
    sortChildren();
    return children_;
}

void Node::sortChildren() const
{
    if (!childrenDirty_) return;
    // Lower z comes first, and equal z keeps the order of arrival.
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only and does not sort first; with duplicate tags the first in the
    // list's present order wins.
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z)
{
    if (z == localZ_) return;
    localZ_ = z;
    // Only marks the parent's list; the sort waits until the order is needed, so several changes
    // cost one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
}

void Node::detachChild(size_t index, bool cleanup)
{
    // Keep the child alive until it has fully left: its onExit and cleanup may
    // run code that drops the last other handle.
    Ref<Node> child = children_[index];
    // Exit and cleanup run while parent_ is still set, so their code can still reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have reordered or removed children: find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    std::vector<Ref<Node>> old;
    // The list is emptied first, so children added by exit or cleanup code land in the new list
    // and are not removed by this loop.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

// ----------------------------------------------------------------- running

void Node::onEnter()
{
    // Set before the children enter: a child added meanwhile is entered by insertChild(), and the
    // running_ test below keeps it from entering twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    auto kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit()
{
    // Cleared first, so a child added during the exit is not entered.
    running_ = false;
    auto kids = getChildren();
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::onEnterTransitionDidFinish()
{
    auto kids = getChildren();
    // The parent test skips children that an earlier sibling's handler has removed.
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::stopOwnWork()
{
    Director* d = Director::current();
    if (!d) return;
    d->getActionManager().removeAllActionsFromTarget(this);
    d->getScheduler().unscheduleAll(this);
    d->getEventDispatcher().removeEventListenersForTarget(this);
}

// Stops the work of the whole subtree but leaves the tree itself intact.
void Node::cleanup()
{
    stopOwnWork();
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
}

// -------------------------------------------------------------- scheduling

void Node::schedule(Callback cb, const std::string& key) { schedule(std::move(cb), 0.0f, kRepeatForever, 0.0f, key); }

void Node::schedule(Callback cb, float interval, const std::string& key)
{
    schedule(std::move(cb), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(Callback cb, float interval, unsigned repeat, float delay, const std::string& key)
{
    // The node's address and the key together identify the callback; without a director the
    // request is dropped.
    if (Scheduler* s = scheduler()) s->schedule(this, key, std::move(cb), interval, repeat, delay);
}

void Node::scheduleOnce(Callback cb, float delay, const std::string& key)
{
    schedule(std::move(cb), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    if (Scheduler* s = scheduler()) s->unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    if (Scheduler* s = scheduler()) s->unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const
{
    Scheduler* s = scheduler();
    return s && s->isScheduled(this, key);
}

void Node::scheduleUpdate()
{
    // The callback captures a bare this, which holds only because the destructor unschedules
    // everything under this node. It shares the key space of named callbacks, so kUpdateKey must
    // not be used for another.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

// ----------------------------------------------------------------- actions

Action* Node::runAction(Ref<Action> action)
{
    ActionManager* m = actionManager();
    if (!m || !action) return nullptr;
    // Taken before the move empties the handle; the caller gets a pointer without ownership, or
    // null if nothing was started.
    Action* raw = action.get();
    m->addAction(std::move(action), this);
    return raw;
}

void Node::stopAction(Action* action)
{
    if (ActionManager* m = actionManager()) m->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (ActionManager* m = actionManager()) m->removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    if (ActionManager* m = actionManager()) m->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    ActionManager* m = actionManager();
    return m ? m->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const
{
    ActionManager* m = actionManager();
    return m ? m->getNumberOfRunningActionsInTarget(this) : 0;
}

// Sets this node's own flag only; nothing is passed down to the children.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ----------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    // An invisible node hides its whole subtree, since the children are visited only from here.
    if (!visible_) return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortChildren();
    // Copy the handles: drawing code must not see the list change under it.
    auto kids = children_;
    size_t i = 0;
    // Children with negative z are drawn behind the node itself: z values -1, 0 and 2 give -1, the
    // node, 0, 2.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Must follow the same order as visit(), because the dispatcher uses it to find what is on top.
// Unlike visit() it also lists invisible nodes, and it works on the live list, as no overridable
// drawing code runs here.
void Node::collectInDrawOrder(std::vector<Node*>& out) const
{
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->collectInDrawOrder(out);
    out.push_back(const_cast<Node*>(this));
    for (; i < children_.size(); ++i) children_[i]->collectInDrawOrder(out);
}

} // namespace engine
