#include "engine/net/HttpTransfer.h"

namespace engine {

HttpTransfer::HttpTransfer(HttpJob job) : job_(std::move(job)) {}

HttpTransfer::~HttpTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
    if (headers_) curl_slist_free_all(headers_);
}

bool HttpTransfer::prepare() {
    easy_ = curl_easy_init();
    if (!easy_) {
        setupError_ = "cannot create a transfer handle";
        return false;
    }
    // An empty "Expect:" stops libcurl's 100-continue wait on larger bodies;
    // it removes a header, it adds none.
    headers_ = curl_slist_append(nullptr, "Expect:");
    bool ok = headers_ != nullptr;
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(easy_, CURLOPT_URL, job_.url.c_str()));
    set(curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, job_.connectTimeoutMs));
    set(curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, job_.totalTimeoutMs));
    set(curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_));
    set(curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onData));
    set(curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_));
    if (job_.type == HttpRequest::Type::POST) {
        static const char empty[] = "";
        set(curl_easy_setopt(easy_, CURLOPT_POST, 1L));
        set(curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(job_.body.size())));
        set(curl_easy_setopt(easy_, CURLOPT_POSTFIELDS,
                             job_.body.empty() ? empty : job_.body.data()));
    } else {
        set(curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L));
    }
    if (!ok) setupError_ = "cannot set up the transfer";
    return ok;
}

std::size_t HttpTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    // received_ never exceeds the cap, so the subtraction cannot wrap.
    if (bytes > transfer->job_.maxResponseBytes - transfer->received_.size()) {
        transfer->overflowed_ = true;
        return 0;  // makes libcurl abort the transfer
    }
    transfer->received_.insert(transfer->received_.end(), data, data + bytes);
    return bytes;
}

HttpResult HttpTransfer::finish(CURLcode code) {
    HttpResult result;
    if (!setupError_.empty()) {
        result.error = setupError_;
        return result;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    result.responseCode = status;
    if (overflowed_) {
        result.error =
            "response body larger than " + std::to_string(job_.maxResponseBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        result.error = "HTTP status " + std::to_string(status);
        result.body = std::move(received_);
    } else {
        result.succeeded = true;
        result.body = std::move(received_);
    }
    return result;
}

}  // namespace engine
