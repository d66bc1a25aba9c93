/*
 * Checks which listeners hear a key and in what order, reading the result from the journal of
 * InputTest. Key listeners write the code as a number, so "b:down6" says that b heard KEY_BACK go
 * down. The tests cover node and fixed-priority listeners, the separation from touches, silenced
 * listeners, and one that removes its own node during a dispatch.
 */
#include "tests/engine/input/InputFixture.h"

namespace inputtest {
namespace {

using engine::Event;
using engine::EventKeyboard;
using KeyCode = engine::EventKeyboard::KeyCode;

class KeyDispatchTest : public InputTest {
protected:
    // Returns the listener unregistered, so a test can disable it or replace a callback before
    // handing it to the dispatcher.
    engine::EventListenerKeyboard* keys(const std::string& name) {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode code, Event*) {
            journal.push_back(name + ":down" + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code, Event*) {
            journal.push_back(name + ":up" + std::to_string(static_cast<int>(code)));
        };
        return listener;
    }
};

TEST_F(KeyDispatchTest, BackKeyReachesEveryKeyListener) {
    // Pinned because the journal texts below spell the number out.
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("a"), addNode(scene));
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("b"), addNode(scene));
    dispatcher()->addEventListenerWithFixedPriority(keys("f"), 1);
    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    dispatcher()->keyReleased(KeyCode::KEY_BACK);
    // The node of b was added last at the same z, so it lies on top and goes first; f, with a
    // positive fixed priority, follows the scene listeners. No listener keeps the key from the
    // others.
    EXPECT_EQ(takeJournal(), (Journal{"b:down6", "a:down6", "f:down6", "b:up6", "a:up6", "f:up6"}));
}

TEST_F(KeyDispatchTest, TouchListenersDoNotHearKeysNorKeyListenersTouches) {
    listen(addNode(scene), "touch");
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("k"), addNode(scene));
    dispatcher()->keyPressed(KeyCode::KEY_MENU);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"k:down15", "touch:began", "touch:ended"}));
}

TEST_F(KeyDispatchTest, DisabledPausedAndDetachedKeyListenersHearNothing) {
    auto* disabled = keys("disabled");
    disabled->setEnabled(false);
    dispatcher()->addEventListenerWithFixedPriority(disabled, 1);
    engine::Node* paused = addNode(scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("paused"), paused);
    paused->pause();
    // This node is never added to the scene, so its listener is registered but must stay silent.
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("loose"), engine::Node::create());
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("live"), addNode(scene));
    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    EXPECT_EQ(takeJournal(), (Journal{"live:down6"}));
}

TEST_F(KeyDispatchTest, ListenerRemovingItsNodeOnBackLeavesTheOthersServed) {
    engine::Node* window = addNode(scene);
    auto* closer = keys("window");
    closer->onKeyPressed = [this, window](KeyCode, Event*) {
        journal.push_back("window:close");
        // Takes the node out while the dispatcher is still calling listeners, so the change must
        // not cost the remaining ones their turn.
        window->removeFromParent();
    };
    // z -1 puts this node below the window, so its listener is still waiting when the window
    // removes itself.
    dispatcher()->addEventListenerWithSceneGraphPriority(keys("under"), addNode(scene, -1));
    dispatcher()->addEventListenerWithSceneGraphPriority(closer, window);
    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    EXPECT_EQ(takeJournal(), (Journal{"window:close", "under:down6", "under:down6"}));
}

}  // namespace
}  // namespace inputtest
