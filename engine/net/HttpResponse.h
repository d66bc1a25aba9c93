#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// The outcome of one request, made on the main thread when it completes.
class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // The HTTP status; 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    // The transfer finished and the status is 2xx.
    bool isSucceed() const { return succeeded_; }
    // Empty on success; otherwise what went wrong, for logs.
    const char* getErrorBuffer() const { return errorBuffer_.c_str(); }
    std::vector<char>* getResponseData() { return &responseData_; }

    void setResponseCode(long code) { responseCode_ = code; }
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }
    void setResponseData(std::vector<char> data) { responseData_ = std::move(data); }

private:
    HttpRequest* request_;
    long responseCode_ = 0;
    bool succeeded_ = false;
    std::string errorBuffer_;
    std::vector<char> responseData_;
};

}  // namespace engine
