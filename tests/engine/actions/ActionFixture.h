#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

// A running scene holding one active node; actions run on it step with the
// director's frames.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        director.runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    engine::Director director;
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Node> node;
};
