/*
 * Checks who hears touches and keys, and in what order, by comparing a shared log with the exact
 * expected sequence. The fixture runs a scene under a director, hangs nodes in it and builds
 * listeners that write to the log; tap then sends a whole gesture straight to the dispatcher, with
 * no frame in between. A touch listener hears the later phases only if it returned true from
 * onTouchBegan, so a missing "moved" or "ended" entry is as telling as a present one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Each listener writes "<name>:<phase>" into one shared log.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        director.runWithScene(scene);
    }

    // Without a parent the node goes directly under the running scene. The tree keeps its own
    // handle, so a caller may drop the one returned.
    Ref<Node> addNode(int z = 0, Node* parent = nullptr)
    {
        auto n = Node::create();
        (parent ? parent : scene.get())->addChild(n, z);
        return n;
    }

    // Name and claim are captured by value because the handlers run long after this call returns.
    // The answer of onTouchBegan is the claim; swallow only matters together with a claim.
    Ref<EventListenerTouchOneByOne> touchListener(const std::string& name, bool claim, bool swallow)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        return l;
    }

    void tap(Vec2 p = {10, 10})
    {
        auto& d = director.getEventDispatcher();
        d.dispatchTouch(TouchPhase::Began, p);
        d.dispatchTouch(TouchPhase::Moved, p);
        d.dispatchTouch(TouchPhase::Ended, p);
    }

    Director director;
    Ref<Scene> scene;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(DispatchTest, TopmostNodeHearsFirstAndOnlyClaimersHearTheRest)
{
    auto& d = director.getEventDispatcher();
    auto low = addNode(0), high = addNode(5);
    d.addEventListenerWithSceneGraphPriority(touchListener("low", true, false), low);
    d.addEventListenerWithSceneGraphPriority(touchListener("high", false, false), high);
    tap();
    // The higher z hears first but declines, so it gets no further phases; the touch passes on to
    // the lower node, which claims it and hears all three.
    EXPECT_EQ(log, (Log{"high:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(DispatchTest, ASwallowingClaimHidesTheTouchFromLaterListeners)
{
    auto& d = director.getEventDispatcher();
    auto low = addNode(0), high = addNode(5);
    d.addEventListenerWithSceneGraphPriority(touchListener("low", true, false), low);
    d.addEventListenerWithSceneGraphPriority(touchListener("high", true, true), high);
    tap();
    // The lower listener would have claimed too, but the swallowing claim above it means it
    // doesn't even hear the touch begin.
    EXPECT_EQ(log, (Log{"high:began", "high:moved", "high:ended"}));
}

TEST_F(DispatchTest, ChildrenDrawnOverTheirParentHearFirst)
{
    auto& d = director.getEventDispatcher();
    auto parent = addNode(10);
    auto child = addNode(0, parent.get());
    // A negative z puts this child beneath its own parent when drawn, so it hears after the
    // parent. Hearing order is the drawing order reversed, whatever the order of registration.
    auto behind = addNode(-1, parent.get());
    d.addEventListenerWithSceneGraphPriority(touchListener("parent", false, false), parent);
    d.addEventListenerWithSceneGraphPriority(touchListener("child", false, false), child);
    d.addEventListenerWithSceneGraphPriority(touchListener("behind", false, false), behind);
    tap();
    EXPECT_EQ(log, (Log{"child:began", "parent:began", "behind:began"}));
}

TEST_F(DispatchTest, FixedPrioritiesSurroundTheSceneGraph)
{
    auto& d = director.getEventDispatcher();
    auto n = addNode();
    // Registered out of order on purpose of the check: negative priorities come before the scene
    // graph, lowest number first, and positive ones after it, giving -10, -1, node, 5.
    d.addEventListenerWithFixedPriority(touchListener("after", false, false), 5);
    d.addEventListenerWithSceneGraphPriority(touchListener("node", false, false), n);
    d.addEventListenerWithFixedPriority(touchListener("first", false, false), -10);
    d.addEventListenerWithFixedPriority(touchListener("second", false, false), -1);
    tap();
    EXPECT_EQ(log, (Log{"first:began", "second:began", "node:began", "after:began"}));
}

TEST_F(DispatchTest, DisabledPausedAndSwitchedOffListenersHearNothing)
{
    auto& d = director.getEventDispatcher();
    auto a = addNode(), b = addNode();
    auto la = touchListener("a", true, false);
    d.addEventListenerWithSceneGraphPriority(la, a);
    d.addEventListenerWithSceneGraphPriority(touchListener("b", true, false), b);

    // One listener is switched off by itself and the other through its paused node; both routes
    // must silence it.
    la->setEnabled(false);
    b->pause();
    tap();
    EXPECT_TRUE(log.empty());

    la->setEnabled(true);
    b->resume();
    d.setEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());

    d.setEnabled(true);
    tap();
    // Both listeners claim and neither swallows, so each logs three phases: 2 * 3 = 6.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(DispatchTest, PausingAParentLeavesListenersOfItsChildren)
{
    auto& d = director.getEventDispatcher();
    auto layer = addNode();
    auto veil = addNode(100, layer.get());
    d.addEventListenerWithSceneGraphPriority(touchListener("layer", false, false), layer);
    d.addEventListenerWithSceneGraphPriority(touchListener("veil", false, false), veil);
    // The pause applies to this node alone and doesn't pass down the tree, so a layer can be
    // silenced while a child laid over it still takes touches.
    layer->pause();
    tap();
    EXPECT_EQ(log, (Log{"veil:began"}));
}

TEST_F(DispatchTest, HandlersMayRemoveListenersAndNodesMidDispatch)
{
    auto& d = director.getEventDispatcher();
    auto top = addNode(2), middle = addNode(1), bottom = addNode(0);
    auto lMiddle = touchListener("middle", true, false);
    auto lTop = EventListenerTouchOneByOne::create();
    // The handler captures a plain pointer, because a handle held in the closure would keep the
    // node alive after its removal.
    Node* rawMiddle = middle.get();
    lTop->onTouchBegan = [&, rawMiddle](Touch*, Event*) {
        log.push_back("top:began");
        rawMiddle->removeFromParent();  // takes lMiddle with it
        return true;
    };
    lTop->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("top:ended");
        // The listener removes itself while its own handler is running, so the dispatcher must not
        // lose its place or the closure under it.
        d.removeEventListener(lTop.get());
    };
    d.addEventListenerWithSceneGraphPriority(lTop, top);
    d.addEventListenerWithSceneGraphPriority(lMiddle, middle);
    d.addEventListenerWithSceneGraphPriority(touchListener("bottom", false, false), bottom);
    // Gives up the test's own handle, so that the removal inside the handler happens with no help
    // from here to keep the node alive.
    middle.reset();
    tap();
    EXPECT_EQ(log, (Log{"top:began", "bottom:began", "top:ended"}));
    EXPECT_FALSE(lMiddle->isRegistered());
    log.clear();
    tap();
    // The middle listener left with its node and the top one removed itself, so only the bottom
    // one is left for the second tap.
    EXPECT_EQ(log, (Log{"bottom:began"}));
}

TEST_F(DispatchTest, ACloneListensOnAnotherNode)
{
    auto& d = director.getEventDispatcher();
    auto a = addNode(0), b = addNode(1);
    auto original = touchListener("x", false, false);
    d.addEventListenerWithSceneGraphPriority(original, a);
    d.addEventListenerWithSceneGraphPriority(original->clone(), b);
    d.addEventListenerWithSceneGraphPriority(original, b);  // refused: already registered
    tap();
    // Two entries, not three: one from the original on a and one from its clone on b. The refused
    // registration neither adds a listener nor moves the original.
    EXPECT_EQ(log, (Log{"x:began", "x:began"}));
}

TEST_F(DispatchTest, KeysReachEveryActiveKeyListener)
{
    auto& d = director.getEventDispatcher();
    auto layer = addNode(), veil = addNode(100, layer.get());
    std::vector<std::pair<std::string, int>> keys;
    // Only onKeyPressed is set, so the release sent below leaves no entry. The name is copied into
    // the handler, while keys is shared by reference.
    auto make = [&](const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [&, name](KeyCode k, Event*) { keys.emplace_back(name, static_cast<int>(k)); };
        return l;
    };
    d.addEventListenerWithSceneGraphPriority(make("layer"), layer);
    d.addEventListenerWithSceneGraphPriority(make("veil"), veil);
    d.dispatchKey(KeyCode::Enter, true);
    d.dispatchKey(KeyCode::Enter, false);
    layer->pause();
    d.dispatchKey(KeyCode::Back, true);
    using K = std::vector<std::pair<std::string, int>>;
    // Keys aren't claimed: one press reaches both listeners, the topmost first. After the layer is
    // paused, the Back press reaches its child alone.
    EXPECT_EQ(keys, (K{{"veil", 164}, {"layer", 164}, {"veil", 6}}));
}

TEST_F(DispatchTest, NodeLeavingForGoodTakesItsListeners)
{
    auto& d = director.getEventDispatcher();
    auto n = addNode();
    d.addEventListenerWithSceneGraphPriority(touchListener("n", true, false), n);
    d.addEventListenerWithSceneGraphPriority(touchListener("n2", true, false), n);
    EXPECT_EQ(d.listenerCount(), 2u);
    n->removeFromParent();
    // Both listeners of the node go at once during the removal, with no frame needed to clean up.
    EXPECT_EQ(d.listenerCount(), 0u);
}

} // namespace
