#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpJob.h"
#include "engine/net/HttpResult.h"

namespace engine {

class HttpRequest;
class HttpResponse;

// Runs requests with libcurl on one worker thread (transfers run side by
// side) and completes every request exactly once on the main thread, through
// MainThreadQueue, which the frame drains. No redirects are followed; only
// http and https are allowed; the body kept in memory is capped.
class HttpClient {
public:
    static constexpr long DEFAULT_CONNECT_TIMEOUT_MS = 10'000;
    static constexpr long DEFAULT_TOTAL_TIMEOUT_MS = 30'000;
    static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = 16u << 20;

    // Told about every completion on the main thread, before the request's
    // own callback runs (the runner's request summary). Empty: none.
    using CompletionObserver = std::function<void(HttpRequest* request, HttpResponse* response)>;

    static HttpClient* getInstance();
    // Main thread only.
    static void setCompletionObserver(CompletionObserver observer);

    // Retains the request until its completion has run. Main thread only.
    void send(HttpRequest* request);
    // Requests sent whose completion has not run yet.
    std::size_t pendingCount() const;

    // Apply to requests sent afterwards.
    void setTimeouts(long connectMs, long totalMs);
    void setMaxResponseBytes(std::size_t bytes);

    // Stops and joins the worker; requests still running or waiting complete
    // (on the main thread, at the next drain) as failed. The next send()
    // starts a new worker. Also run at exit.
    void shutdown();

private:
    HttpClient();
    ~HttpClient();

    void startWorkerLocked();
    void run(void* multi);
    void postCompletion(HttpJob job, HttpResult result);
    void deliver(HttpRequest* request, HttpResult& result);

    std::mutex mutex_;
    std::vector<HttpJob> waiting_;
    std::thread worker_;
    void* multi_ = nullptr;  // CURLM*, valid while the worker runs
    bool stopping_ = false;
    long connectTimeoutMs_ = DEFAULT_CONNECT_TIMEOUT_MS;
    long totalTimeoutMs_ = DEFAULT_TOTAL_TIMEOUT_MS;
    std::size_t maxResponseBytes_ = DEFAULT_MAX_RESPONSE_BYTES;
    std::atomic<bool> exiting_{false};
};

}  // namespace engine
