// One engine frame of a busy scene: 2,000 nodes in a shallow tree, 500 of
// them moving and 20 per-frame callbacks, with and without drawing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int NODES = 2000;
constexpr int MOVING = 500;
constexpr int CALLBACKS = 20;

// Counts what it is given, so drawing is not optimised away.
class CountingRenderer : public engine::Renderer {
public:
    // Adds the x translation and the opacity to a running sum, so the result depends on the
    // transform and opacity of every node drawn.
    void drawNode(const engine::Node&, const engine::AffineTransform& m,
                  std::uint8_t opacity) override {
        sum_ += m.tx + opacity;
        ++count_;
    }
    double sum() const { return sum_; }
    std::uint64_t count() const { return count_; }

private:
    double sum_ = 0;
    std::uint64_t count_ = 0;
};

// Returns the number of nodes given a running action.
int buildScene() {
    engine::Director* director = engine::Director::getInstance();
    // The director is one shared instance, so each build starts by resetting it.
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // 40 layers of 49 nodes each, plus the layers and the scene.
    int made = 0;
    int moving = 0;
    // Layers count towards NODES as well: 40 passes of one layer and 49 nodes make exactly 2,000,
    // and the scene comes on top.
    while (made < NODES) {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer, made % 3);
        ++made;
        for (int i = 0; i < 49 && made < NODES; ++i, ++made) {
            engine::Node* node = engine::Node::create();
            node->setContentSize(engine::Size(20, 20));
            node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            node->setPosition(static_cast<float>(i * 9), static_cast<float>(made % 800));
            node->setRotation(static_cast<float>(i));
            layer->addChild(node, i % 4 - 1);
            // Layers take the multiples of 50, which leaves 653 node numbers divisible by 3. That
            // is more than MOVING, so the cap decides and exactly 500 nodes get an action.
            if (moving < MOVING && made % 3 == 0) {
                // Move, grow, shrink and move back take 0.5 + 0.25 + 0.25 + 0.5 = 1.5 seconds,
                // after which the node has its starting place and size again. The nullptr ends the
                // argument list.
                auto* there = engine::MoveBy::create(0.5f, engine::Vec2(30, 10));
                auto* grow = engine::ScaleBy::create(0.25f, 1.5f);
                node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    there, grow, grow->reverse(), there->reverse(), nullptr)));
                ++moving;
            }
            if (made % (NODES / CALLBACKS) == 0) {
                node->schedule([node](float dt) { node->setPositionY(node->getPositionY() + dt); },
                               "drift");
            }
        }
    }
    director->stepFrames(1);  // drain the creation references
    return moving;
}

void BM_EngineFrame(benchmark::State& state) {
    engine::LogSinks::setConsoleEnabled(false);
    // SkipWithError does not leave the function, but the loop then runs no rounds and the clean-up
    // at the end is still reached.
    if (buildScene() != MOVING) state.SkipWithError("the scene has the wrong number of actions");
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop();
    // One item is one frame, so the item rate reads as frames per second.
    state.SetItemsProcessed(state.iterations());
    director->reset();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameDrawn(benchmark::State& state) {
    engine::LogSinks::setConsoleEnabled(false);
    if (buildScene() != MOVING) state.SkipWithError("the scene has the wrong number of actions");
    engine::Director* director = engine::Director::getInstance();
    CountingRenderer renderer;
    // Set after buildScene, so the frame stepped there adds nothing to the count. The director
    // gets the address of this local, which has to outlive the loop.
    director->setRenderer(&renderer);
    for (auto _ : state) director->mainLoop();
    benchmark::DoNotOptimize(renderer.sum());
    // 200,000 calls over 100 frames would give 2,000.
    state.counters["drawn_per_frame"] =
        static_cast<double>(renderer.count()) / static_cast<double>(state.iterations());
    director->reset();
    engine::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_EngineFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
