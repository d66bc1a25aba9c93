#pragma once

#include <atomic>
#include <memory>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by the
// creator; autorelease() hands that reference to the pool, which drops it at
// the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }
    // Shared flag that turns false when this object is destroyed; lets a
    // late completion find out that its receiver is gone.
    std::shared_ptr<const std::atomic<bool>> aliveToken();

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
    std::shared_ptr<std::atomic<bool>> alive_;
};

// Non-owning pointer that reads null once its object is destroyed.
template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    explicit WeakPtr(T* p) : ptr_(p), alive_(p ? p->aliveToken() : nullptr) {}
    T* get() const { return alive_ && alive_->load() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const std::atomic<bool>> alive_;
};

// Retains a new value before releasing the old one, so self-assignment is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Owning smart pointer over the intrusive count.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) {
        if (ptr_) ptr_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    ~RefPtr() {
        if (ptr_) ptr_->release();
    }
    RefPtr& operator=(const RefPtr& o) {
        assignRetained(ptr_, o.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (ptr_) ptr_->release();
            ptr_ = o.ptr_;
            o.ptr_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        assignRetained(ptr_, p);
        return *this;
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset() {
        if (ptr_) ptr_->release();
        ptr_ = nullptr;
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
