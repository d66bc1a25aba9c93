#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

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
    // Also forgets the touches in progress.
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
    enum class TouchPhase { MOVED, ENDED, CANCELLED };
    // A listener as registered when a pass began.
    struct Recipient {
        RefPtr<EventListener> listener;
        std::uint64_t registrationId = 0;
        bool isStillRegistered() const;
        bool canReceive() const;
    };
    using ListenerList = std::vector<Recipient>;

    // Registered listeners of a kind that may receive now, in dispatch order.
    ListenerList orderedListeners(EventListener::Kind kind) const;
    void sendToClaimers(const ListenerList& claimers, Touch* touch, TouchPhase phase);
    void finishTouch(int id, const Vec2& location, TouchPhase phase);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    void registerListener(EventListener* listener);
    void dropClaimsOf(EventListener* listener);
    bool inputBlocked() const;
    template <typename Visit>
    void forTarget(Node* node, bool recursive, Visit visit);
    // Unlinks a leaving listener from its node.
    void forgetNodeOf(EventListener* listener);

    std::vector<EventListener*> listeners_;  // registration order, retained
    std::map<int, RefPtr<Touch>> touches_;
    std::map<int, ListenerList> claims_;  // per touch id, in claim order
    std::uint64_t nextRegistrationId_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
