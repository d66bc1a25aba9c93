/*
 * Checks that touches and keys reach nobody while a fade between scenes runs, and that the new
 * scene answers once it is over. Each scene gets a touch and a key listener writing to the
 * journal, and frames are stepped by hand to stop just before and just after the fade ends.
 */
#include "engine/scene/TransitionFade.h"
#include "tests/engine/input/InputFixture.h"

namespace inputtest {
namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

class TransitionInputTest : public InputTest {
protected:
    void listenAll(engine::Scene* owner, const std::string& name) {
        listen(addNode(owner), name);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this, name](KeyCode, engine::Event*) {
            journal.push_back(name + ":back");
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, addNode(owner));
    }

    void startFade(engine::Scene* next) {
        director()->replaceScene(engine::TransitionFade::create(0.5f, next));
        // The replacement is followed by one frame before the transition is checked as running.
        step();
        ASSERT_TRUE(director()->isInTransition());
    }
};

TEST_F(TransitionInputTest, NothingIsDispatchedWhileAFadeRuns) {
    listenAll(scene, "old");
    engine::Scene* next = engine::Scene::create();
    listenAll(next, "new");
    startFade(next);
    // Input is tried before each of these 29 frames, with the fade still running; one more step
    // ends it.
    for (int frame = 0; frame < 29; ++frame) {
        tapAnywhere();
        dispatcher()->keyPressed(KeyCode::KEY_BACK);
        step();
    }
    EXPECT_TRUE(takeJournal().empty());
    step();  // the fade's last frame hands over
    ASSERT_FALSE(director()->isInTransition());
    tapAnywhere();
    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    EXPECT_EQ(takeJournal(), (Journal{"new:began", "new:ended", "new:back"}));
}

TEST_F(TransitionInputTest, TouchEndingDuringAFadeIsDroppedQuietly) {
    listenAll(scene, "old");
    touchDown(0, {1, 1});
    startFade(engine::Scene::create());
    // The claim was made before the fade, yet neither its moved nor its ended may reach the old
    // scene.
    touchMove(0, {2, 2});
    touchUp(0, {2, 2});
    step(30);
    ASSERT_FALSE(director()->isInTransition());
    tapAnywhere();  // same id: no stale touch to cancel
    EXPECT_EQ(takeJournal(), (Journal{"old:began"}));
    EXPECT_FALSE(log.containsSubstring("began again"));
}

}  // namespace
}  // namespace inputtest
