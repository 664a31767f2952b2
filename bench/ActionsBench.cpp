#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// One frame of a busy screen: 500 nodes, each looping a move, a scale, a
// fade and a pause.
void BM_ActionFrame500Nodes(benchmark::State& state)
{
    Director director;
    auto scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < 500; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        // Flipping the scale keeps it bounded however long the benchmark runs.
        node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleBy::create(0.25f, -1),
                                                               FadeTo::create(0.25f, static_cast<uint8_t>(i % 256)),
                                                               DelayTime::create(0.1f))));
    }
    for (auto _ : state) {
        director.step(1.0f / 60);
        benchmark::DoNotOptimize(scene->getChildren().front()->getPositionX());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ActionFrame500Nodes);

} // namespace
