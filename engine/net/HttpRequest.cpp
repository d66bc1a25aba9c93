/*
 * Manages a request's body and completion. target_ owns one reference, which ends with the
 * destructor or a replacement, or passes to the caller of takeCompletion().
 */
#include "engine/net/HttpRequest.h"

#include "engine/base/Log.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() {
    if (target_) target_->release();
}

void HttpRequest::setRequestData(const char* data, std::size_t size) {
    if (!data && size > 0) {
        log("HttpRequest: request data of %zu bytes without a buffer ignored", size);
        // Earlier data is dropped too, leaving an empty body.
        data_.clear();
        return;
    }
    data_.assign(data, data + size);
}

void HttpRequest::setResponseCallback(HttpResponseCallback callback) {
    callback_ = std::move(callback);
    if (target_) target_->release();
    target_ = nullptr;
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    callback_ = std::move(callback);
    assignRetained(target_, target);
}

void HttpRequest::takeCompletion(HttpResponseCallback* callback, Ref** target) {
    *callback = std::move(callback_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback_ = nullptr;
    *target = target_;
    // Otherwise the destructor would release a reference the caller now owns.
    target_ = nullptr;
}

}  // namespace engine
