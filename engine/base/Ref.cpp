/*
 * Counts references and deletes the object when the last one is released; the alive flag outlives
 * it for weak holders.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() {
    if (alive_) alive_->store(false);
}

std::shared_ptr<const std::atomic<bool>> Ref::aliveToken() {
    // Made on first request, so objects nobody watches allocate no flag.
    if (!alive_) alive_ = std::make_shared<std::atomic<bool>>(true);
    return alive_;
}

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        log("Ref::release on an object with no references");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
