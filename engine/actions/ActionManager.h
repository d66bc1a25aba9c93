#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, in the order the actions were
// started, across all nodes. An action started during update k (or between
// updates) takes its first step in update k + 1. A registered action retains
// its target. Removing an action (its own step included) stops it at once;
// an action added while the manager runs waits for the next update.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (startWithTarget). `paused` true pauses
    // the target (as pauseTarget); false leaves its state alone.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the first running action of the target with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // A target's pause state outlives its actions.
    void pauseTarget(Node* target);
    // Pauses a target that has actions or a pause state; leaves one with
    // neither without a trace (a node leaving the scene starts its later
    // actions paused).
    void pauseTargetIfKnown(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Drops the pause state of a destroyed target.
    void forgetTarget(Node* target);

    void update(float dt);
    std::uint64_t getUpdateCount() const { return updateCount_; }
    // Clears everything and the update count (Director::reset).
    void reset();

private:
    struct Entry;
    struct TargetState {
        bool paused = false;
        std::vector<Entry*> entries;
    };

    TargetState* findState(const Node* target) const;
    void unlink(Entry* entry, std::vector<Entry*>& dead);
    void releaseDead(std::vector<Entry*>& dead);
    void compact();

    std::vector<Entry*> entries_;  // start order
    std::unordered_map<const Node*, TargetState> targets_;
    std::vector<Entry*> pendingDead_;
    std::uint64_t updateCount_ = 0;
    bool updating_ = false;
};

}  // namespace engine
