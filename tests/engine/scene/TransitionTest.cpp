/*
 * Drives a fade between two scenes frame by frame and checks the order of the scene callbacks,
 * what is drawn, when input gets through and when the scenes are freed. The scenes write their
 * lifecycle callbacks and ticks, stamped with the frame number, into one shared journal, and tests
 * compare the entries of a single frame. The set-up leaves one scene running and a second one made
 * but not yet shown. A replacement takes effect in the next frame, so tests step once to start a
 * fade and then count its length at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Scene;
using engine::TransitionFade;
using Journal = std::vector<std::string>;

// A scene that writes down its own callbacks. Each override makes its note before calling the base
// class, so the journal holds the order in which the callbacks begin.
class JournalScene : public Scene {
public:
    // The journal is kept as a raw pointer and note() writes through it unchecked, so it must
    // outlive the scene. The scene is returned autoreleased: the caller has to give it an owner
    // before the pool is drained.
    static JournalScene* create(Journal* journal, const std::string& name) {
        auto* scene = new JournalScene;
        scene->init();
        scene->journal_ = journal;
        scene->setName(name);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    // Journals a tick every frame while its schedules run.
    void tickEveryFrame() {
        schedule([this](float) { note("tick"); }, "tick");
    }

private:
    // An entry reads like "in.enter@7": scene name, event, and the total frame count at that
    // moment.
    void note(const std::string& what) {
        journal_->push_back(getName() + "." + what + "@" +
                            std::to_string(engine::Director::getInstance()->getTotalFrames()));
    }
    Journal* journal_ = nullptr;
};

class Transition : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        outgoing = JournalScene::create(&journal, "out");
        outgoing->tickEveryFrame();
        runScene(outgoing);
        // Tests false once the scene is destroyed and does not keep it alive. The raw outgoing
        // pointer must not be used after that.
        weakOut = engine::WeakPtr<Scene>(outgoing);
        step(2);
        // Autoreleased: each test hands it on before its first frame.
        incoming = JournalScene::create(&journal, "in");
        incoming->tickEveryFrame();
        // Drops the entries of the outgoing scene's own start, so that tests see just what
        // follows.
        journal.clear();
    }

    // Journal entries of frame `f`.
    Journal at(int f) const {
        Journal out;
        // The @ is part of the suffix, so frame 7 does not also match frame 17: "in.tick@17" ends
        // in "7" but not in "@7".
        std::string suffix = "@" + std::to_string(f);
        for (const std::string& e : journal) {
            if (e.size() > suffix.size() &&
                e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(e.substr(0, e.size() - suffix.size()));
            }
        }
        return out;
    }
    int frame() const { return static_cast<int>(director()->getTotalFrames()); }

    JournalScene* outgoing = nullptr;
    JournalScene* incoming = nullptr;
    engine::WeakPtr<Scene> weakOut;
    Journal journal;
};

TEST_F(Transition, FadeTimeline) {
    director()->replaceScene(TransitionFade::create(0.5f, incoming));
    step(1);
    int k = frame();  // the transition started in step 4 of this frame
    // The switch comes after the ticks of the frame, so the outgoing scene still ticks first and
    // the incoming one has no tick until frame k + 1.
    EXPECT_EQ(at(k), (Journal{"out.tick", "out.exitStart", "in.enter"}));
    EXPECT_TRUE(director()->isInTransition());
    step(1);
    // Both scenes run during the fade.
    EXPECT_EQ(at(k + 1), (Journal{"out.tick", "in.tick"}));
    // Brings the count to frame k + 29, one short of the end.
    step(28);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_TRUE(weakOut);
    step(1);
    // 0.5 s = 30 frames: the last step is in frame k + 30, and so is the hand-over.
    EXPECT_EQ(at(k + 30), (Journal{"out.tick", "in.tick", "out.exit", "in.finish"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_FALSE(weakOut);
    step(1);
    EXPECT_EQ(at(k + 31), (Journal{"in.tick"}));
}

TEST_F(Transition, FadesThroughBlackShowingOutThenIn) {
    engine::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    auto* fade = TransitionFade::create(0.5f, incoming);
    director()->replaceScene(fade);
    step(1);
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_EQ(renderer.drawnNames().front(), "out");
    step(6);  // 6 of 30 steps
    // The cover rises from 0 to 255 over the first half and falls back over the second: 6 / 30 =
    // 0.2 gives 0.2 * 2 * 255 = 102, and step 24 gives (1 - 0.8) * 2 * 255 = 102 again.
    EXPECT_EQ(fade->getCoverOpacity(), 102);
    EXPECT_EQ(renderer.drawnNames(), (Journal{"out", "TransitionFade.cover"}));
    EXPECT_EQ(renderer.find("TransitionFade.cover")->opacity, 102);
    step(9);  // half way
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    // The scenes change places under the opaque cover: just one of them is drawn at a time,
    // although both are running.
    EXPECT_EQ(renderer.drawnNames(), (Journal{"in", "TransitionFade.cover"}));
    step(9);
    EXPECT_EQ(fade->getCoverOpacity(), 102);
    step(6);
    EXPECT_EQ(renderer.drawnNames(), (Journal{"in"}));
}

TEST_F(Transition, InputIsNotDispatchedWhileItRuns) {
    engine::Layer* layer = engine::Layer::create();
    incoming->addChild(layer);
    int touches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // 0.1 s is 6 frames after the starting one. The second tap comes after 5 of them, with the
    // fade still on, and the third after the sixth.
    director()->replaceScene(TransitionFade::create(0.1f, incoming));
    step(1);
    tap(engine::Vec2(240, 400));
    step(5);
    tap(engine::Vec2(240, 400));
    EXPECT_EQ(touches, 0);
    step(1);
    EXPECT_FALSE(director()->isInTransition());
    tap(engine::Vec2(240, 400));
    EXPECT_EQ(touches, 1);
}

TEST_F(Transition, ANewRequestCutsTheTransitionShort) {
    director()->replaceScene(TransitionFade::create(1.0f, incoming));
    step(5);
    JournalScene* third = JournalScene::create(&journal, "third");
    director()->replaceScene(third);
    journal.clear();
    step(1);
    int f = frame();
    // The running fade is first completed early (out.exit, in.finish). The incoming scene is then
    // an ordinary running scene and is replaced by the third one in the same frame.
    EXPECT_EQ(at(f), (Journal{"out.tick", "in.tick", "out.exit", "in.finish", "in.exitStart",
                              "in.exit", "third.enter", "third.finish"}));
    EXPECT_EQ(director()->getRunningScene(), third);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_FALSE(weakOut);
}

TEST_F(Transition, ATransitionMayFollowAnother) {
    director()->replaceScene(TransitionFade::create(1.0f, incoming));
    step(5);
    JournalScene* third = JournalScene::create(&journal, "third");
    director()->replaceScene(TransitionFade::create(0.1f, third));
    step(1);
    EXPECT_TRUE(director()->isInTransition());
    // The first fade was finished early to make room, so its outgoing scene is gone while the
    // second fade runs.
    EXPECT_FALSE(weakOut);
    step(6);
    EXPECT_EQ(director()->getRunningScene(), third);
}

TEST_F(Transition, AsTheFirstScene) {
    director()->reset();
    auto* fade = TransitionFade::create(0.1f, incoming);
    // Starts the fade at once, so 6 steps finish it here, where replaceScene needs one more step
    // to begin.
    director()->runWithScene(fade);
    EXPECT_TRUE(director()->isInTransition());
    step(6);
    EXPECT_EQ(director()->getRunningScene(), incoming);
}

TEST_F(Transition, ResetDuringATransitionReleasesBothScenes) {
    engine::WeakPtr<Scene> weakIn(incoming);
    director()->replaceScene(TransitionFade::create(1.0f, incoming));
    step(3);
    director()->reset();
    // Drops the references the pool may still hold, so that a weak pointer left set would mean a
    // real owner remains.
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(weakIn);
    EXPECT_FALSE(weakOut);
    EXPECT_FALSE(director()->isInTransition());
}

TEST_F(Transition, ToTheRunningSceneIsIgnored) {
    // A frame passes before this scene is handed to a transition, and the pool's reference alone
    // would not carry it through.
    engine::RefPtr<Scene> keepIncoming(incoming);
    director()->replaceScene(TransitionFade::create(0.1f, outgoing));
    step(1);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), outgoing);
    EXPECT_TRUE(outgoing->isRunning());
    EXPECT_TRUE(log.containsSubstring("already running"));
    // The transition's own incoming scene asked for while it runs.
    director()->replaceScene(TransitionFade::create(1.0f, incoming));
    step(2);
    // Not ignored like the case above: the request ends the fade long before its 60 frames are up,
    // leaving the incoming scene running and the outgoing one freed.
    director()->replaceScene(incoming);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(weakOut);
}

TEST_F(Transition, WithoutAnIncomingSceneThereIsNone) {
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_TRUE(log.containsSubstring("null incoming scene"));
}

}  // namespace
