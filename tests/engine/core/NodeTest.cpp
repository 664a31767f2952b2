/*
 * Checks the node tree: transforms and their inverses, child order and ownership, the passing down
 * of opacity and colour, and what happens when nodes enter or leave a running scene. The transform
 * cases sit in a table run by one parameterised test; the other tests each build a small tree by
 * hand. Tests on entering, leaving and callbacks need a director with a running scene, because a
 * node only counts as running while it hangs under one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation, rotationX, rotationY;
    Vec2 local;   // a point in the node
    Vec2 parent;  // where it lands in the parent
};

// GoogleTest finds this by argument type and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }


// A local point is taken relative to the anchor, scaled or turned, then moved to the position.
// Scaled case: (10 - 5) * 2 + 100 = 110 and (20 - 10) * 3 + 50 = 80. Turned 60 about y: (40 - 20)
// * cos 60° = 10, so x is 110; at 180 the cosine is -1 and x is 80.
const TransformCase kTransformCases[] = {
    {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 0, {3, 4}, {3, 4}},
    {"translated", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, 0, 0, {3, 4}, {103, 54}},
    {"centre anchor", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, 0, 0, {5, 10}, {100, 50}},
    {"scaled about anchor", {100, 50}, {0.5f, 0.5f}, {10, 20}, 2, 3, 0, 0, 0, {10, 20}, {110, 80}},
    // Clockwise: the node's +x axis points down the screen after +90°.
    {"rotated clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 0, 0, {1, 0}, {0, -1}},
    {"turned 180 about y is mirrored", {100, 0}, {0.5f, 0}, {40, 10}, 1, 1, 0, 0, 180, {40, 0}, {80, 0}},
    {"turned 60 about y is half as wide", {100, 0}, {0.5f, 0}, {40, 10}, 1, 1, 0, 0, 60, {40, 0}, {110, 0}},
    {"turned 180 about x is upside down", {0, 100}, {0, 0.5f}, {10, 40}, 1, 1, 0, 180, 0, {0, 40}, {0, 80}},
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsIntoTheParentAndBack)
{
    const auto& c = GetParam();
    auto n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    n->setRotationX(c.rotationX);
    n->setRotationY(c.rotationY);
    expectNear(n->getNodeToParentTransform().apply(c.local), c.parent);
    // The way back is checked with the same pair of points, so no case may flatten the node: a
    // scale of zero or a turn of 90 about an axis has no inverse.
    expectNear(n->getParentToNodeTransform().apply(c.parent), c.local);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeTransform, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces are replaced. Names must stay distinct after
                             // that.
                             std::string s = info.param.name;
                             for (auto& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

TEST(Node, WorldTransformComposesAncestorsAndConvertsBothWays)
{
    auto root = Node::create();
    root->setPosition(100, 100);
    root->setScale(2);
    auto child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);
    root->addChild(child);
    // From the inside out: (1, 0) turned clockwise is (0, -1), moved by the child's position (10,
    // -1), doubled by the root (20, -2), and moved by 100 each way (120, 98).
    expectNear(child->convertToWorldSpace({1, 0}), {120, 98});
    expectNear(child->convertToNodeSpace({120, 98}), {1, 0});
}

TEST(Node, EdgeOnNodeMapsNoTouchIntoItself)
{
    auto n = Node::create();
    n->setContentSize({100, 100});
    // Seen edge on, the node has no width and its transform can't be inverted; the conversion must
    // still return a point that lies outside the node.
    n->setRotationY(90);
    Vec2 p = n->convertToNodeSpace({0, 0});
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(p));
}

TEST(Node, BoundingBoxIsInParentSpace)
{
    auto n = Node::create();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);
    n->setScale(2);
    // Half of the scaled size lies on each side of the position: 20 * 2 / 2 = 20 gives 30 to 70,
    // and 10 * 2 / 2 = 10 gives 40 to 60.
    Rect r = n->getBoundingBox();
    EXPECT_FLOAT_EQ(r.getMinX(), 30);
    EXPECT_FLOAT_EQ(r.getMaxX(), 70);
    EXPECT_FLOAT_EQ(r.getMinY(), 40);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
}

TEST(Node, IgnoringTheAnchorPlacesByTheBottomLeftCorner)
{
    auto n = Node::create();
    n->setContentSize({20, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    // With the anchor in force the corner would land at (5 - 10, 5 - 5) = (-5, 0); with the flag
    // set it lands on the position itself.
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(5, 5);
    expectNear(n->convertToWorldSpace({0, 0}), {5, 5});
}

TEST(NodeTree, ChildrenAreOrderedByZThenByArrival)
{
    auto p = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    p->addChild(a, 1);
    p->addChild(b, -1);
    p->addChild(c, 1);
    p->addChild(d, 0);
    std::vector<Node*> order;
    for (auto& ch : p->getChildren()) order.push_back(ch.get());
    EXPECT_EQ(order, (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));

    // A changed z must show in the order of the children without adding the node again: -5 now
    // sorts before -1.
    c->setLocalZOrder(-5);
    EXPECT_EQ(p->getChildren().front().get(), c.get());
}

TEST(NodeTree, TagsNamesRemovalAndReparenting)
{
    auto p = Node::create();
    auto q = Node::create();
    auto a = Node::create();
    p->addChild(a, 0, 7);
    p->addChild(Node::create(), 0, std::string("named"));
    EXPECT_EQ(p->getChildByTag(7), a.get());
    EXPECT_NE(p->getChildByName("named"), nullptr);

    // The node is added without being removed first. The old parent must let go of it, or two
    // parents would list one child.
    q->addChild(a);  // a move
    EXPECT_EQ(a->getParent(), q.get());
    EXPECT_EQ(p->getChildByTag(7), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 1u);

    p->removeChildByName("named");
    EXPECT_EQ(p->getChildrenCount(), 0u);
    a->removeFromParent();
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(NodeTree, RefusesToBecomeItsOwnDescendant)
{
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    // Refused, since a is already the parent of b; a ring of handles would never be freed and a
    // walk through the tree would never end.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST(NodeTree, ParentOwnsChildrenThroughHandles)
{
    Node* raw;
    {
        auto p = Node::create();
        auto c = Node::create();
        raw = c.get();
        p->addChild(c);
        // One handle is the local c and the other is held by the parent.
        EXPECT_EQ(raw->referenceCount(), 2);
    }
    (void)raw; // freed with its parent: AddressSanitizer would report a leak or a double free
    auto kept = Node::create();
    {
        auto p = Node::create();
        p->addChild(kept);
    }
    EXPECT_EQ(kept->getParent(), nullptr) << "a child outliving its parent must not point at it";
}

TEST(NodeColour, CascadeMultipliesIntoChildrenOnlyWhenEnabled)
{
    auto p = Node::create();
    auto c = Node::create();
    p->addChild(c);
    p->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    c->setOpacity(128);
    // The factors multiply on a scale of 255: 128 * 128 / 255 = 64.25, stored as 64.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);

    p->setColor({255, 0, 128});
    // Opacity and colour have separate switches: the cascade of opacity is already on here, yet
    // the colour stays white.
    EXPECT_EQ(c->getDisplayedColor(), Color3B::white());
    p->setCascadeColorEnabled(true);
    EXPECT_EQ(c->getDisplayedColor(), (Color3B{255, 0, 128}));

    auto late = Node::create();
    p->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later follows the cascade";
}

TEST(NodeLife, EnterAndExitFollowTheRunningScene)
{
    Director director;
    auto scene = Scene::create();
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    EXPECT_FALSE(a->isRunning());
    director.runWithScene(scene);
    EXPECT_TRUE(a->isRunning());
    a->addChild(b);
    EXPECT_TRUE(b->isRunning()) << "a child added to a running node enters at once";
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST(NodeLife, LeavingForGoodTakesCallbacksWithIt)
{
    Director director;
    auto scene = Scene::create();
    director.runWithScene(scene);
    int calls = 0;
    {
        auto n = Node::create();
        scene->addChild(n);
        n->schedule([&](float) { ++calls; }, "tick");
        director.advanceFrames(2);
        n->removeFromParent();
    }
    director.advanceFrames(5);
    // Two frames ran before the removal and five after it, so a callback left behind would make
    // this 7.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(director.getScheduler().size(), 0u);

    // Moving a node keeps its callbacks.
    auto a = Node::create(), b = Node::create(), n = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(n);
    n->schedule([&](float) { ++calls; }, "tick");
    // Adding the node to another parent is a move, not a departure, so its callback survives and
    // the next frame brings the count from 2 to 3.
    b->addChild(n);
    director.advanceFrames(1);
    EXPECT_EQ(calls, 3);
}

} // namespace
