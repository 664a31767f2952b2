#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph. Positions are in the parent's space, measured
// from its bottom-left corner; angles are degrees, positive clockwise.
//
// A parent owns its children through handles. When a node leaves the tree
// for good (removed with cleanup, or destroyed) its scheduled callbacks,
// actions and input listeners go with it, so none can reach a dead node.
class Node : public RefCounted {
public:
    static constexpr int kInvalidTag = -1;

    static Ref<Node> create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- geometry ---------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) bottom-left … (1, 1) top-right of the content.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes are placed by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Turns about the node's own horizontal (x) and vertical (y) axes, seen
    // through a parallel projection: a turn of a about y scales the node's
    // width by cos a, so 90° is edge-on and 180° mirrored. Drawing and touch
    // mapping use the same transform.
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getRotationX() const { return rotationX_; }
    float getRotationY() const { return rotationY_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rectangle mapped into the parent's space.
    Rect getBoundingBox() const;

    // --- appearance --------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // When on, this node's displayed colour / opacity multiplies into its children's.
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- identity ---------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- tree -------------------------------------------------------------
    // Adding a node that has a parent moves it (its actions and callbacks stay).
    virtual void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int localZOrder);
    void addChild(Ref<Node> child, int localZOrder, int tag);
    void addChild(Ref<Node> child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    // Children in drawing order: by z-order, equal z-orders in the order added.
    const std::vector<Ref<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // cleanup = true: the node leaves for good (see the class comment).
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);

    // --- life in the running scene ------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Called on the incoming scene's tree when a cross-fade into it has ended.
    virtual void onEnterTransitionDidFinish();
    bool isRunning() const { return running_; }
    // Stops actions, callbacks and listeners of this node and its subtree.
    virtual void cleanup();

    // --- scheduling (see Scheduler) ---------------------------------------
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Every frame, with the frame's dt.
    void schedule(Callback cb, const std::string& key);
    // Every `interval` seconds, with dt = interval; repeat = extra runs after
    // the first (kRepeatForever for no end); the first run after `delay`.
    void schedule(Callback cb, float interval, const std::string& key);
    void schedule(Callback cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(Callback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- actions (see ActionManager) --------------------------------------
    Action* runAction(Ref<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Suspends this node's own callbacks, actions and input listeners; its
    // children are not affected.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Running in the scene and not paused: the state in which callbacks,
    // actions and listeners of the node act.
    bool isActive() const { return running_ && !paused_; }

    // --- drawing ----------------------------------------------------------
    // Walks the subtree in drawing order (negative z first, then the node,
    // then the rest) and calls draw() on every visible node.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Appends this subtree in drawing order, invisible nodes included (input
    // goes to the topmost listener whatever is drawn).
    void collectInDrawOrder(std::vector<Node*>& out) const;

protected:
    void sortChildren() const;
    virtual void onContentSizeChanged() {}

private:
    void insertChild(Ref<Node> child, int z);
    void detachChild(size_t index, bool cleanup);
    void stopOwnWork();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0, rotationX_ = 0, rotationY_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;

    Color3B color_, displayedColor_;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeColor_ = false, cascadeOpacity_ = false;

    int tag_ = kInvalidTag;
    std::string name_;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
    int localZ_ = 0;
    uint64_t arrival_ = 0;

    bool running_ = false;
    bool paused_ = false;
};

} // namespace engine
