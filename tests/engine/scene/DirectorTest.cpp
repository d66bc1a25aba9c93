/*
 * Checks the director's frame loop, scene switching and screen sizes, mostly by comparing a
 * journal of strings with an expected order of calls. JournalScene, Dying and FirstDrawRenderer
 * write to the one Journal owned by the fixture, so entering, leaving, drawing and pool draining
 * read as a single sequence. A typical test sets up scenes and callbacks, clears what the set-up
 * journalled, advances frames with step and compares. The VisibleSize suite checks the design
 * resolution arithmetic instead and needs no scene. The reset test fills the engine with state of
 * many kinds and then expects the director to be back where it started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CustomAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::Size;
using Journal = std::vector<std::string>;

// A scene that journals entering and leaving.
class JournalScene : public Scene {
public:
    // The journal must be set before the scene is entered, because the overrides below use
    // journal_ without a null check. After autorelease the pool holds the creating reference, so a
    // scene that nothing else retains dies at the next drain.
    static JournalScene* create(Journal* journal, const std::string& name) {
        auto* scene = new JournalScene;
        scene->init();
        scene->journal_ = journal;
        scene->setName(name);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        journal_->push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back(getName() + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_->push_back(getName() + ".exit");
        Scene::onExit();
    }

private:
    Journal* journal_ = nullptr;
};

// Makes a pool drain visible: autoreleased with no other owner, the object is destroyed when the
// pool lets go of it, and its destructor journals that moment.
struct Dying : engine::Ref {
    explicit Dying(Journal* j) : journal(j) {}
    ~Dying() override { journal->push_back("drain"); }
    Journal* journal;
};

// Journals once per frame from beginFrame and ignores single nodes, so the expected journal
// doesn't depend on how many nodes a scene has.
struct FirstDrawRenderer : engine::Renderer {
    explicit FirstDrawRenderer(Journal* j) : journal(j) {}
    void beginFrame() override { journal->push_back("draw"); }
    void drawNode(const Node&, const engine::AffineTransform&, std::uint8_t) override {}
    Journal* journal;
};

class DirectorTest : public testsupport::EngineFixture {
protected:
    int frame() const { return static_cast<int>(director()->getTotalFrames()); }
    Journal journal;
};

// The expected journal spells out the frame's order: actions, schedules, the main thread queue,
// the scene switch, drawing, and last the pool drain. Moving any of these steps in the director
// breaks this test.
TEST_F(DirectorTest, OneFrameRunsItsStepsInOrder) {
    FirstDrawRenderer renderer(&journal);
    JournalScene* first = JournalScene::create(&journal, "first");
    runScene(first);
    director()->setRenderer(&renderer);
    first->runAction(
        engine::CustomAction::create(1.0f, [this](float) { journal.push_back("action"); }));
    // With a delay of 0 it fires in the first frame stepped. Everything the callback starts
    // belongs to later steps of that same frame.
    first->scheduleOnce(
        [this](float) {
            journal.push_back("schedule");
            // Posted and autoreleased inside the frame: they still land in
            // this frame's steps 3 and 6.
            engine::MainThreadQueue::instance().post([this] { journal.push_back("queue"); });
            (new Dying(&journal))->autorelease();
            // Asked for during the schedule step, yet "first.exit" comes after "queue": the
            // request is only stored until the switch step.
            director()->replaceScene(JournalScene::create(&journal, "second"));
        },
        0, "once");
    // Drops the enter and finish entries that running the first scene has already written.
    journal.clear();
    step(1);
    EXPECT_EQ(journal, (Journal{"action", "schedule", "queue", "first.exit", "second.enter",
                                "second.finish", "draw", "drain"}));
}

// Unlike replaceScene, running the first scene doesn't wait for a frame: both entries are there
// before any step.
TEST_F(DirectorTest, RunWithSceneEntersAtOnce) {
    JournalScene* scene = JournalScene::create(&journal, "s");
    director()->runWithScene(scene);
    EXPECT_EQ(journal, (Journal{"s.enter", "s.finish"}));
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    step(1);
    EXPECT_EQ(ticks, 1);
}

// Follows a replacement asked for by an action, the earliest step of a frame, to show what the old
// and the new scene still do in that frame.
TEST_F(DirectorTest, ReplaceSceneTakesEffectInStepFourOfTheFrame) {
    JournalScene* oldScene = JournalScene::create(&journal, "old");
    runScene(oldScene);
    // Watches the old scene without owning it, so the test can see when the director lets it go.
    engine::WeakPtr<Scene> weakOld(oldScene);
    oldScene->schedule([this](float) { journal.push_back("old.tick@" + std::to_string(frame())); },
                       "tick");
    step(1);
    // Created after the step on purpose: the pool keeps it until the end of the next frame, and by
    // then the director holds it. Created before, it would have died in the drain that ends the
    // first step.
    JournalScene* newScene = JournalScene::create(&journal, "new");
    newScene->schedule([this](float) { journal.push_back("new.tick@" + std::to_string(frame())); },
                       "tick");
    // Asked for in step 1 of the next frame: the old scene still ticks in it.
    oldScene->runAction(engine::CallFunc::create([&] { director()->replaceScene(newScene); }));
    journal.clear();
    step(1);
    int k = frame();
    // The old scene ticks once more because schedules run before the switch. For the same reason
    // the new scene misses frame k and ticks first in frame k + 1.
    EXPECT_EQ(journal,
              (Journal{"old.tick@" + std::to_string(k), "old.exit", "new.enter", "new.finish"}));
    EXPECT_EQ(director()->getRunningScene(), newScene);
    EXPECT_FALSE(weakOld);
    journal.clear();
    step(1);
    EXPECT_EQ(journal, (Journal{"new.tick@" + std::to_string(k + 1)}));
}

TEST_F(DirectorTest, ReplaceBetweenFramesWaitsForTheNextFrameAndTheLastRequestWins) {
    runScene(JournalScene::create(&journal, "a"));
    // Held only weakly, so the director's pending request and the pool are its only owners. The
    // second request drops the first, and the drain then frees the scene without its ever having
    // entered.
    engine::WeakPtr<Scene> skipped(JournalScene::create(&journal, "skipped"));
    director()->replaceScene(skipped.get());
    director()->replaceScene(JournalScene::create(&journal, "b"));
    EXPECT_EQ(director()->getRunningScene()->getName(), "a");
    journal.clear();
    step(1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "b");
    EXPECT_EQ(journal, (Journal{"a.exit", "b.enter", "b.finish"}));
    EXPECT_FALSE(skipped);
}

// A second runWithScene logs a message and acts as a replacement, which is why the step is needed
// before "b" is running.
TEST_F(DirectorTest, RunWithSceneWhileOneRunsReplacesIt) {
    runScene(JournalScene::create(&journal, "a"));
    director()->runWithScene(JournalScene::create(&journal, "b"));
    EXPECT_TRUE(log.containsSubstring("already running"));
    step(1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "b");
}

// With no scene running, the step also shows that a frame can pass without one.
TEST_F(DirectorTest, NullScenesAreLoggedAndIgnored) {
    director()->runWithScene(nullptr);
    director()->replaceScene(nullptr);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(log.containsSubstring("null scene"));
}

// The counter goes up before schedules run: it reads 0 before any frame, and the first callback
// already sees 1.
TEST_F(DirectorTest, FramesAreNumberedFromOne) {
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    std::vector<int> seen;
    Scene* scene = Scene::create();
    runScene(scene);
    scene->schedule([&](float) { seen.push_back(frame()); }, "t");
    step(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// The move covers 60 units in 0.1 s and stands at 20 after two frames, so a frame is 1/60 s and
// six frames finish it. The ten steps taken while paused add no frame, tick or movement: 2 + 4
// gives the final 6 ticks.
TEST_F(DirectorTest, PauseStopsFramesAndResumeContinues) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(0.1f, engine::Vec2(60, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    step(2);
    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    step(10);
    EXPECT_EQ(director()->getTotalFrames(), 2u);
    EXPECT_EQ(ticks, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    director()->resume();
    step(4);
    EXPECT_EQ(ticks, 6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

// A window size and the visible height expected for it. The visible width isn't stored because it
// is 480 in every case.
struct VisibleCase {
    float frameWidth, frameHeight;
    float visibleHeight;
};

class VisibleSize : public testsupport::EngineFixture,
                    public ::testing::WithParamInterface<VisibleCase> {};

// With FIXED_WIDTH the visible height is 480 * frameHeight / frameWidth; a 720 x 1280 frame gives
// 480 * 1280 / 720 = 853.333. The tolerance is there because that expected value is rounded.
TEST_P(VisibleSize, WidthStaysAtTheDesignAndHeightFollowsTheAspect) {
    director()->setFrameSize(GetParam().frameWidth, GetParam().frameHeight);
    director()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::FIXED_WIDTH);
    Size visible = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, 480);
    EXPECT_NEAR(visible.height, GetParam().visibleHeight, 1e-3);
    EXPECT_EQ(director()->getWinSize(), visible);
    EXPECT_EQ(director()->getVisibleOrigin(), engine::Vec2::ZERO);
}

// The last case is wider than the design's aspect: 480 * 800 / 960 = 400, so the visible height
// may fall below the design height of 800.
INSTANTIATE_TEST_SUITE_P(Frames, VisibleSize,
                         ::testing::Values(VisibleCase{480, 800, 800}, VisibleCase{480, 1040, 1040},
                                           VisibleCase{720, 1280, 853.333f},
                                           VisibleCase{1080, 2340, 1040},
                                           VisibleCase{960, 800, 400}));

TEST_F(DirectorTest, DefaultAndTallScreens) {
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 800));
    setTallScreen();
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 1040));
    // A zero width is refused with a log line, and the tall size set before stays in force.
    director()->setFrameSize(0, 100);
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 1040));
    EXPECT_TRUE(log.containsSubstring("setFrameSize: ignoring"));
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
    FirstDrawRenderer renderer(&journal);
    JournalScene* scene = JournalScene::create(&journal, "s");
    runScene(scene);
    engine::WeakPtr<Scene> weakScene(scene);
    // A node outside any scene kept alive only by its action.
    Node* loose = Node::create();
    // The action runs for 10 s and holds its target, so this pointer can only expire if reset
    // drops the running actions.
    engine::WeakPtr<Node> weakLoose(loose);
    loose->runAction(engine::MoveBy::create(10, engine::Vec2(1, 1)));
    int globalTicks = 0;
    // The null target ties this schedule to no node, so tearing down the scene wouldn't stop it;
    // the scheduler itself has to be emptied.
    director()->getScheduler()->schedule([&](float) { ++globalTicks; }, nullptr, 0, false, "g");
    auto* listener = engine::EventListenerKeyboard::create();
    int keys = 0;
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { ++keys; };
    // A fixed priority listener doesn't belong to a node either, so it goes only if reset clears
    // the dispatcher too.
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    director()->setRenderer(&renderer);
    setTallScreen();
    // Also drains the pool, which leaves the scene and the loose node to their engine owners
    // alone.
    step(2);
    engine::WeakPtr<Scene> weakPending(JournalScene::create(&journal, "pending"));
    director()->replaceScene(weakPending.get());
    director()->pause();
    journal.clear();
    int ticksBefore = globalTicks;

    director()->reset();
    // The pending scene was created after the last step, so the pool still has a reference to it.
    // Without this drain weakPending would not expire.
    engine::AutoreleasePool::instance().drain();
    // The running scene leaves properly, while the pending one never entered and so journals
    // nothing.
    EXPECT_EQ(journal, (Journal{"s.exit"}));
    EXPECT_FALSE(weakScene);
    EXPECT_FALSE(weakPending);
    EXPECT_FALSE(weakLoose);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->getRenderer(), nullptr);
    EXPECT_EQ(director()->getVisibleSize(), Size(480, 800));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    // Frames and input still work after a reset, but nothing registered earlier answers. The
    // journal without a "draw" shows that the old renderer is no longer called.
    step(2);
    pressBack();
    EXPECT_EQ(globalTicks, ticksBefore);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(journal, (Journal{"s.exit"}));
}

}  // namespace
