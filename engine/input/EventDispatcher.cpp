#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Where a node is drawn, as a path from the scene: per level the child's
// (z order, order of arrival), then the node's own place among its children
// (after those with a negative z, before the rest). Node::visit draws in the
// bytewise order of these paths, so a touch orders only the nodes that have
// listeners instead of numbering the whole scene.
struct DrawStep {
    int z;
    int self;  // 0: the node itself among its children; 1: a child
    std::uint64_t arrival;
    auto operator<=>(const DrawStep&) const = default;
};
using DrawPath = std::vector<DrawStep>;

// False when the node is not under `scene`.
bool drawPathIn(const Node* node, const Node* scene, DrawPath* path) {
    path->clear();
    path->push_back({0, 0, 0});
    for (; node != scene; node = node->getParent()) {
        if (!node) return false;
        path->push_back({node->getLocalZOrder(), 1, node->getOrderOfArrival()});
    }
    std::reverse(path->begin(), path->end());
    return true;
}

bool isUnder(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

bool listenerCanReceive(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    const Node* node = listener->getAssociatedNode();
    return node == nullptr || node->isRunning();
}

// Keeps the listener's node alive across a callback so that the node may
// remove itself or its parent from inside it.
template <typename Call>
void callInto(EventListener* listener, Event& event, Call call) {
    RefPtr<Node> node(listener->getAssociatedNode());
    event.setCurrentTarget(node.get());
    call();
    event.setCurrentTarget(nullptr);
}

}  // namespace

// Checked right before each call: an earlier callback of the same event may
// have removed, disabled or paused this listener or taken its node away.
bool EventDispatcher::Recipient::isStillRegistered() const {
    return listener->isRegistered() && listener->getRegistrationId() == registrationId;
}

bool EventDispatcher::Recipient::canReceive() const {
    return isStillRegistered() && listenerCanReceive(listener.get());
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->setRegistrationId(nextRegistrationId_++);
    listener->setRegistered(true);
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    listener->setAssociatedNode(node);
    ++node->listenerCount_;
    listener->setFixedPriority(0);
    listener->setPaused(!node->isRunning());
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) {
        log("EventDispatcher: null fixed-priority listener");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    registerListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->setRegistered(false);
    forgetNodeOf(listener);
    dropClaimsOf(listener);
    listener->release();
}

void EventDispatcher::dropClaimsOf(EventListener* listener) {
    for (auto& [id, claimers] : claims_) {
        std::erase_if(claimers, [&](const Recipient& r) { return r.listener.get() == listener; });
    }
}

void EventDispatcher::forgetNodeOf(EventListener* listener) {
    if (Node* node = listener->getAssociatedNode()) --node->listenerCount_;
    listener->setAssociatedNode(nullptr);
}

template <typename Visit>
void EventDispatcher::forTarget(Node* node, bool recursive, Visit visit) {
    if (!node || (!recursive && node->listenerCount_ == 0)) return;
    std::vector<EventListener*> matching;
    for (EventListener* listener : listeners_) {
        const Node* owner = listener->getAssociatedNode();
        if (owner == node || (recursive && owner && isUnder(owner, node))) {
            matching.push_back(listener);
        }
    }
    for (EventListener* listener : matching) visit(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forTarget(node, recursive, [this](EventListener* l) { removeEventListener(l); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forTarget(node, recursive, [](EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forTarget(node, recursive, [](EventListener* l) { l->setPaused(false); });
}

void EventDispatcher::removeAllEventListeners() {
    // With no listener left no finger down has a receiver; a later began
    // for its id starts afresh.
    claims_.clear();
    touches_.clear();
    std::vector<EventListener*> all;
    all.swap(listeners_);
    for (EventListener* listener : all) {
        listener->setRegistered(false);
        forgetNodeOf(listener);
        listener->release();
    }
}

bool EventDispatcher::inputBlocked() const {
    return !enabled_ || Director::getInstance()->isInTransition();
}

EventDispatcher::ListenerList EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    struct Candidate {
        EventListener* listener;
        std::size_t path;  // into paths; unused for fixed priorities
    };
    std::vector<Candidate> before, graph, after;
    std::vector<DrawPath> paths;
    std::unordered_map<const Node*, std::size_t> pathOf;  // listeners of one node share one
    const Node* runningScene = Director::getInstance()->getRunningScene();
    DrawPath path;
    for (EventListener* listener : listeners_) {
        if (listener->getKind() != kind || !listenerCanReceive(listener)) continue;
        const Node* node = listener->getAssociatedNode();
        if (!node) {
            (listener->getFixedPriority() < 0 ? before : after).push_back({listener, 0});
            continue;
        }
        if (!runningScene) continue;
        auto known = pathOf.find(node);
        if (known == pathOf.end()) {
            // Running, but outside the running scene: not a recipient.
            if (!drawPathIn(node, runningScene, &path)) continue;
            known = pathOf.emplace(node, paths.size()).first;
            paths.push_back(path);
        }
        graph.push_back({listener, known->second});
    }
    auto byPriority = [](const Candidate& a, const Candidate& b) {
        return a.listener->getFixedPriority() < b.listener->getFixedPriority();
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Topmost drawn first; listeners of one node in registration order.
    std::stable_sort(graph.begin(), graph.end(), [&paths](const Candidate& a, const Candidate& b) {
        return paths[b.path] < paths[a.path];
    });
    ListenerList ordered;
    ordered.reserve(before.size() + graph.size() + after.size());
    for (const auto* group : {&before, &graph, &after}) {
        for (const Candidate& c : *group) {
            ordered.push_back({RefPtr<EventListener>(c.listener), c.listener->getRegistrationId()});
        }
    }
    return ordered;
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    if (inputBlocked()) return;
    if (touches_.count(id)) {
        // The end of the earlier touch with this id never came: close it first.
        log("EventDispatcher: touch %d began again; cancelling the earlier one", id);
        Vec2 last = touches_[id]->getLocation();
        touchCancelled(id, last);
    }
    RefPtr<Touch> touch(new Touch(id, location));
    touch->release();  // the RefPtr holds the only reference
    touches_[id] = touch;

    Event event(Event::Type::TOUCH);
    ListenerList claimed;
    ListenerList ordered = orderedListeners(EventListener::Kind::TOUCH_ONE_BY_ONE);
    for (const Recipient& recipient : ordered) {
        if (!recipient.canReceive()) continue;
        EventListener* listener = recipient.listener.get();
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener->onTouchBegan) continue;
        auto began = touchListener->onTouchBegan;  // survives the callback replacing itself
        bool claims = false;
        callInto(listener, event, [&] { claims = began(touch.get(), &event); });
        if (claims) {
            if (recipient.isStillRegistered()) claimed.push_back(recipient);
            if (touchListener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    // A callback may have ended this touch id already (injecting from inside).
    if (touches_.count(id) && touches_[id].get() == touch.get()) {
        ListenerList& claims = claims_[id];
        claims.insert(claims.end(), claimed.begin(), claimed.end());
    }
}

void EventDispatcher::sendToClaimers(const ListenerList& claimers, Touch* touch, TouchPhase phase) {
    Event event(Event::Type::TOUCH);
    for (const Recipient& recipient : claimers) {
        if (!recipient.canReceive()) continue;
        EventListener* listener = recipient.listener.get();
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        std::function<void(Touch*, Event*)> callback;
        switch (phase) {
        case TouchPhase::MOVED:
            callback = touchListener->onTouchMoved;
            break;
        case TouchPhase::ENDED:
            callback = touchListener->onTouchEnded;
            break;
        case TouchPhase::CANCELLED:
            callback = touchListener->onTouchCancelled;
            break;
        }
        if (callback) callInto(listener, event, [&] { callback(touch, &event); });
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    auto it = touches_.find(id);
    if (it == touches_.end() || inputBlocked()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    ListenerList claimers = claims_[id];
    sendToClaimers(claimers, touch.get(), TouchPhase::MOVED);
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    finishTouch(id, location, TouchPhase::ENDED);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    finishTouch(id, location, TouchPhase::CANCELLED);
}

void EventDispatcher::finishTouch(int id, const Vec2& location, TouchPhase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Forget the touch before calling out, so that callbacks see a clean state.
    RefPtr<Touch> touch = std::move(it->second);
    touches_.erase(it);
    ListenerList claimers = std::move(claims_[id]);
    claims_.erase(id);
    if (inputBlocked()) return;
    touch->moveTo(location);
    sendToClaimers(claimers, touch.get(), phase);
}

void EventDispatcher::keyPressed(EventKeyboard::KeyCode code) { dispatchKey(code, true); }

void EventDispatcher::keyReleased(EventKeyboard::KeyCode code) { dispatchKey(code, false); }

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    if (inputBlocked()) return;
    EventKeyboard event(code, pressed);
    for (const Recipient& recipient : orderedListeners(EventListener::Kind::KEYBOARD)) {
        if (!recipient.canReceive()) continue;
        EventListener* listener = recipient.listener.get();
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        auto callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (callback) callInto(listener, event, [&] { callback(code, &event); });
        if (event.isStopped()) break;
    }
}

}  // namespace engine
