/*
 * Keeps actions in two views: entries_ in start order, which update() walks, and a list per target
 * in targets_ for lookup, pausing and removal. addAction() puts an Entry in both and retains the
 * action and its target. A removal unlinks the entry from its target, stops the action and queues
 * the entry in pendingDead_, from which compact() releases it. While updating_ is set compact()
 * does nothing, so entries_ never shrinks under the loop.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    Action* action = nullptr;  // retained
    Node* target = nullptr;    // retained
    // Points into targets_, whose elements keep their address when the map grows. unlink() sets it
    // to null, so it may be followed only while removed is false.
    TargetState* state = nullptr;
    std::uint64_t startedAt = 0;
    bool removed = false;
};

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    if (action->isManaged()) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    action->retain();
    target->retain();
    TargetState& state = targets_[target];
    if (paused) state.paused = true;
    auto* entry = new Entry;
    entry->action = action;
    entry->target = target;
    entry->state = &state;
    // Started between updates at count 7, the action steps when update() raises the count to 8.
    // Started during update 8 it gets 8, is skipped there and steps in update 9.
    entry->startedAt = updateCount_;
    entries_.push_back(entry);
    state.entries.push_back(entry);
    action->setManaged(true);
    // Comes last, so that code run by the start already finds the action registered and can remove
    // it.
    action->startWithTarget(target);
}

ActionManager::TargetState* ActionManager::findState(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : const_cast<TargetState*>(&it->second);
}

void ActionManager::unlink(Entry* entry, std::vector<Entry*>& dead) {
    if (entry->removed) return;
    entry->removed = true;
    entry->action->setManaged(false);
    TargetState* state = entry->state;
    auto& list = state->entries;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    // A target has a state only while it has entries or is paused; a paused one stays so that
    // later actions start paused too.
    if (list.empty() && !state->paused) targets_.erase(entry->target);
    entry->state = nullptr;
    dead.push_back(entry);
}

void ActionManager::releaseDead(std::vector<Entry*>& dead) {
    // Stopping and releasing may run destructors that call back in here, so
    // the tables are consistent before any of that happens.
    for (Entry* entry : dead) entry->action->stop();
    pendingDead_.insert(pendingDead_.end(), dead.begin(), dead.end());
    dead.clear();
    compact();
}

void ActionManager::compact() {
    // Releasing can run destructors that remove further actions and re-enter here. The batch is
    // therefore swapped out and its entries are gone from entries_ before the first release.
    while (!updating_ && !pendingDead_.empty()) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry* e) { return e->removed; }),
                       entries_.end());
        std::vector<Entry*> dead;
        dead.swap(pendingDead_);
        for (Entry* entry : dead) {
            entry->action->release();
            entry->target->release();
            delete entry;
        }
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->isManaged()) return;
    std::vector<Entry*> dead;
    TargetState* state = action->getTarget() ? findState(action->getTarget()) : nullptr;
    const std::vector<Entry*>& pool = state ? state->entries : entries_;
    for (Entry* entry : pool) {
        if (!entry->removed && entry->action == action) {
            unlink(entry, dead);
            // Leaves the loop at once, as unlink() has changed the list being walked and may have
            // destroyed it with its state.
            break;
        }
    }
    releaseDead(dead);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetState* state = findState(target);
    if (!state) return;
    // A copy, because unlink() erases from the state's own list.
    std::vector<Entry*> list = state->entries;
    std::vector<Entry*> dead;
    for (Entry* entry : list) unlink(entry, dead);
    releaseDead(dead);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetState* state = findState(target);
    if (!state) return;
    std::vector<Entry*> dead;
    for (Entry* entry : state->entries) {
        if (entry->action->getTag() == tag) {
            unlink(entry, dead);
            break;
        }
    }
    releaseDead(dead);
}

void ActionManager::removeAllActions() {
    std::vector<Entry*> list = entries_;
    std::vector<Entry*> dead;
    for (Entry* entry : list) unlink(entry, dead);
    releaseDead(dead);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetState* state = findState(target);
    if (!state) return nullptr;
    for (const Entry* entry : state->entries) {
        if (entry->action->getTag() == tag) return entry->action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetState* state = findState(target);
    return state ? state->entries.size() : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    // Entries removed during an update stay in entries_ until compact() runs, so they are left out
    // here.
    for (const Entry* entry : entries_) count += entry->removed ? 0 : 1;
    return count;
}

void ActionManager::pauseTarget(Node* target) { targets_[target].paused = true; }

void ActionManager::pauseTargetIfKnown(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    if (it->second.entries.empty()) targets_.erase(it);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetState* state = findState(target);
    return state && state->paused;
}

// A pause state does not retain its node. Left behind, it would apply to a later node created at
// the same address.
void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.entries.empty()) targets_.erase(it);
}

void ActionManager::update(float dt) {
    ++updateCount_;
    updating_ = true;
    // Actions added during this update sit past `count` and wait anyway.
    const std::size_t count = entries_.size();
    std::vector<Entry*> dead;
    // Walks by index because a step may add actions and reallocate entries_.
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i];
        if (entry->removed || entry->startedAt == updateCount_ || entry->state->paused) continue;
        entry->action->step(dt);
        // The step may have removed its own action; the entry is still allocated then, as its
        // deletion waits for compact().
        if (!entry->removed && entry->action->isDone()) {
            unlink(entry, dead);
            releaseDead(dead);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::reset() {
    removeAllActions();
    targets_.clear();
    updateCount_ = 0;
}

}  // namespace engine
