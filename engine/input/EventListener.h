#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { TOUCH_ONE_BY_ONE, KEYBOARD };
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Set by the dispatcher.
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    // Tells registrations apart, so that a listener removed and added again
    // during one dispatch waits for the next event.
    std::uint64_t getRegistrationId() const { return registrationId_; }
    void setRegistrationId(std::uint64_t id) { registrationId_ = id; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t registrationId_ = 0;
};

}  // namespace engine
