#pragma once

#include <map>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/EventKeyboard.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Routes injected touches and keys to listeners. Scene-graph listeners are
// ordered topmost drawn node first; fixed-priority listeners (lower first)
// come before them for negative priorities and after them for positive ones.
// Listeners of nodes outside the running scene or paused do not receive.
// Input is dispatched between frames, never inside one.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Injection (the host, tests, the runner). Locations in design points.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(EventKeyboard::KeyCode code);
    void keyReleased(EventKeyboard::KeyCode code);

    ~EventDispatcher();

private:
    struct TouchClaim;
    std::vector<EventListener*> listeners_;
    std::map<int, Touch*> touches_;
    std::map<int, std::vector<EventListener*>> claims_;
    bool enabled_ = true;
};

}  // namespace engine
