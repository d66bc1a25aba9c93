#pragma once

namespace engine {

// Finishes a create(): hands a successfully initialised object to the
// autorelease pool, or drops it and returns null.
template <typename T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
