#pragma once

namespace engine {

// Finishes a create(): hands a successfully initialised action to the
// autorelease pool, or drops it and returns null.
template <typename T>
T* finishCreate(T* action, bool initialised) {
    if (!initialised) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

}  // namespace engine
