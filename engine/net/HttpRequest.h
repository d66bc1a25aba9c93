#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

// One HTTP request. Main thread only: the client copies what it needs when
// the request is sent, so changing a request after send() has no effect on
// the transfer.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    // Autoreleased.
    static HttpRequest* create();
    HttpRequest() = default;
    ~HttpRequest() override;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // Sent as is with a POST; a GET sends no body.
    void setRequestData(const char* data, std::size_t size);
    const std::vector<char>& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const char* getTag() const { return tag_.c_str(); }
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

    void setResponseCallback(HttpResponseCallback callback);
    // Retains target until the completion has run, so the receiver of the
    // answer still exists when it arrives.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);
    const HttpResponseCallback& getResponseCallback() const { return callback_; }
    Ref* getTarget() const { return target_; }

    // Hands the callback and the target's reference to the caller; the
    // request keeps neither afterwards. Used once, by the client.
    void takeCompletion(HttpResponseCallback* callback, Ref** target);

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::string tag_;
    void* userData_ = nullptr;
    HttpResponseCallback callback_;
    Ref* target_ = nullptr;
};

}  // namespace engine
