#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over frames. The ActionManager steps a running action
// once per frame (`step`) until `isDone`; `update(t)` applies progress t in
// [0, 1]. Actions are made with `create` (autoreleased) and run with
// Node::runAction.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, autoreleased copy that has not started; null (and a log line)
    // for an action that cannot be copied.
    virtual Action* clone() const;
    // The reverse motion, autoreleased; null (and a log line) when the action
    // has none.
    virtual Action* reverse() const;
    virtual bool isDone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; it no longer touches its
    // target afterwards, even when removed in the middle of its own step.
    virtual void stop();
    // One frame.
    virtual void step(float dt) = 0;
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Set by the ActionManager while the action is registered with it.
    bool isManaged() const { return managed_; }
    void setManaged(bool managed) { managed_ = managed; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    bool managed_ = false;
};

}  // namespace engine
