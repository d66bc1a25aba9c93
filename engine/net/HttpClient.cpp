/*
 * Carries requests from the main thread to a curl worker thread and their outcomes back. send()
 * copies a request into a job and queues it under mutex_; run() turns jobs into transfers on one
 * multi handle and gives each outcome to postCompletion(), which posts a task to the main-thread
 * queue, where deliver() runs the callback. The worker starts on demand in send() and ends in
 * shutdown(). The reference taken by send() travels with the job as a plain pointer and is given
 * back when the completion is delivered or dropped.
 */
#include "engine/net/HttpClient.h"
#include "engine/net/UrlWithoutUserInfo.h"

#include <map>

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransfer.h"

namespace engine {
namespace {

constexpr const char* CANCELLED = "request cancelled: the HTTP client shut down";

// Trivially destructible, so completions dropped while the process exits
// may still count down after the client itself is gone.
std::atomic<std::size_t> pendingRequests{0};

const char* methodName(HttpRequest::Type type) {
    return type == HttpRequest::Type::POST ? "POST" : "GET";
}

// Travels from the worker to the main thread inside a queued task. Should
// the task be dropped unrun (the queue destroyed at exit), the request's
// reference is still given back, on the thread destroying the queue.
struct Completion {
    HttpRequest* request = nullptr;
    HttpResult result;
    bool delivered = false;

    // Once delivery has begun, deliver() does the release and the countdown; repeating them here
    // would count the request twice.
    ~Completion() {
        if (delivered) return;
        if (request) request->release();
        --pendingRequests;
    }
};

HttpClient::CompletionObserver& completionObserver() {
    static HttpClient::CompletionObserver observer;
    return observer;
}

}  // namespace

void HttpClient::setCompletionObserver(CompletionObserver observer) {
    completionObserver() = std::move(observer);
}

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() {
    // The queue must outlive this client: completions posted while shutting
    // down at exit go there.
    MainThreadQueue::instance();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    // The log may already be gone this late in the exit; stay quiet.
    exiting_ = true;
    // The worker must be joined before curl_global_cleanup(), which may not run while transfers
    // still use curl.
    shutdown();
    curl_global_cleanup();
}

std::size_t HttpClient::pendingCount() const { return pendingRequests.load(); }

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void HttpClient::setMaxResponseBytes(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxResponseBytes_ = bytes;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send without a request ignored");
        return;
    }
    request->retain();
    ++pendingRequests;
    HttpJob job;
    job.request = request;
    job.url = request->getUrl();
    job.type = request->getRequestType();
    // Data set on a GET is left behind here, so its job has an empty body.
    if (job.type == HttpRequest::Type::POST) job.body = request->getRequestData();
    job.tag = request->getTag();

    std::lock_guard<std::mutex> lock(mutex_);
    job.connectTimeoutMs = connectTimeoutMs_;
    job.totalTimeoutMs = totalTimeoutMs_;
    job.maxResponseBytes = maxResponseBytes_;
    // While stopping, the worker may already have taken its last batch, so a job queued now could
    // be stranded; it completes as cancelled instead.
    if (stopping_) {
        postCompletion(std::move(job), HttpResult{0, false, CANCELLED, {}});
        return;
    }
    waiting_.push_back(std::move(job));
    if (!multi_) startWorkerLocked();
    // Still null if the worker could not start; the job has then already completed as failed.
    // Otherwise the wakeup ends the poll in run(), or the next one if none is in progress, so the
    // job need not wait out the poll.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Expects mutex_ to be held. On failure every waiting job completes as failed and multi_ stays
// null, so the next send() tries again.
void HttpClient::startWorkerLocked() {
    CURLM* multi = curl_multi_init();
    if (!multi) {
        log("HttpClient: cannot start the transfer engine");
        std::vector<HttpJob> failed;
        failed.swap(waiting_);
        for (HttpJob& job : failed) {
            postCompletion(std::move(job), HttpResult{0, false, "cannot start transfers", {}});
        }
        return;
    }
    multi_ = multi;
    // The handle is passed by value, so the worker never reads multi_, which mutex_ guards.
    worker_ = std::thread([this, multi] { run(multi); });
}

void HttpClient::shutdown() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Without a worker there is nothing to stop, which makes repeated calls harmless.
        if (!multi_) return;
        stopping_ = true;
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker.swap(worker_);
    }
    // Joined without the lock, because run() takes mutex_ on each round and would otherwise
    // deadlock with this thread. The multi handle is freed only afterwards, as the worker uses it
    // until it returns.
    worker.join();
    std::lock_guard<std::mutex> lock(mutex_);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    stopping_ = false;
}

void HttpClient::run(void* multiHandle) {
    auto* multi = static_cast<CURLM*>(multiHandle);
    // Keyed by easy handle, since that is how curl's completion messages identify a transfer.
    std::map<CURL*, std::unique_ptr<HttpTransfer>> running;
    for (;;) {
        std::vector<HttpJob> arrived;
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Jobs and flag are read under one lock: once stopping_ is set send() queues nothing
            // more, so a batch seen with the flag set is the last.
            arrived.swap(waiting_);
            stopping = stopping_;
        }
        if (stopping) {
            for (HttpJob& job : arrived) {
                postCompletion(std::move(job), HttpResult{0, false, CANCELLED, {}});
            }
            // With two jobs just arrived and three running, five cancelled completions are posted
            // before the worker returns.
            for (auto& [easy, transfer] : running) {
                curl_multi_remove_handle(multi, easy);
                postCompletion(transfer->takeJob(), HttpResult{0, false, CANCELLED, {}});
            }
            return;
        }
        for (HttpJob& job : arrived) {
            auto transfer = std::make_unique<HttpTransfer>(std::move(job));
            if (!transfer->prepare() ||
                curl_multi_add_handle(multi, transfer->handle()) != CURLM_OK) {
                // No transfer ran, so finish() gets a failure code, and the result is forced to a
                // failure with a non-empty error text.
                HttpResult result = transfer->finish(CURLE_FAILED_INIT);
                if (result.error.empty()) result.error = "cannot start the transfer";
                result.succeeded = false;
                postCompletion(transfer->takeJob(), std::move(result));
                continue;
            }
            CURL* easy = transfer->handle();
            running.emplace(easy, std::move(transfer));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = running.find(message->easy_handle);
            if (found == running.end()) continue;
            // Copied out first, because the message does not survive removing its handle from the
            // multi.
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, found->first);
            HttpResult result = found->second->finish(code);
            postCompletion(found->second->takeJob(), std::move(result));
            running.erase(found);
        }
        // Sleeps until there is socket activity, a wakeup or at most 1000 ms, then looks for new
        // jobs again.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

// Called from the worker and from send(), sometimes with mutex_ held, so it must not lock that
// mutex.
void HttpClient::postCompletion(HttpJob job, HttpResult result) {
    if (!result.succeeded && !exiting_) {
        log("HttpClient: %s %s (tag %s) failed: %s", methodName(job.type),
            urlWithoutUserInfo(job.url).c_str(), job.tag.c_str(), result.error.c_str());
    }
    // Shared, so copies of the task refer to one Completion and its destructor runs once.
    auto completion = std::make_shared<Completion>();
    completion->request = job.request;
    completion->result = std::move(result);
    MainThreadQueue::instance().post([this, completion = std::move(completion)] {
        completion->delivered = true;
        deliver(completion->request, completion->result);
    });
}

void HttpClient::deliver(HttpRequest* request, HttpResult& result) {
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.responseCode);
    response->setSucceed(result.succeeded);
    response->setErrorBuffer(result.error);
    response->setResponseData(std::move(result.body));

    HttpResponseCallback callback;
    Ref* target = nullptr;
    // Moved into locals so that the callback can set a new one on the same request without
    // destroying the function being run. A request sent again without setting one completes with
    // no callback.
    request->takeCompletion(&callback, &target);
    if (completionObserver()) completionObserver()(request, response);
    if (callback) callback(this, response);
    if (target) target->release();
    // Counted down after the callback: if the only pending request sends another from its
    // callback, the count goes 1, 2, 1 and never touches 0 in between.
    --pendingRequests;
    response->release();
    request->release();
}

}  // namespace engine
