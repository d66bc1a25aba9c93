#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

// What the worker needs of a request, copied on the main thread at send()
// so the worker never touches the request (its reference count is not
// thread-safe).
struct HttpJob {
    HttpRequest* request = nullptr;  // retained by send(), released on the main thread
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> body;
    std::string tag;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxResponseBytes = 0;
};

}  // namespace engine
