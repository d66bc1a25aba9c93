#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/net/HttpJob.h"
#include "engine/net/HttpResult.h"

namespace engine {

// One libcurl easy handle set up for a job, run by the client's worker.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpJob job);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // False when the handle cannot be set up; the reason goes to finish().
    bool prepare();
    CURL* handle() const { return easy_; }
    const HttpJob& job() const { return job_; }
    HttpJob takeJob() { return std::move(job_); }

    // The outcome for curl's result code (ignored when prepare failed).
    HttpResult finish(CURLcode code);

private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

    HttpJob job_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string setupError_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::vector<char> received_;
    bool overflowed_ = false;
};

}  // namespace engine
