/*
 * Checks the order in which the completion observer and a request's own callback run. Requests go
 * to a local server, and draining the main-thread queue delivers their completions here, where
 * both sides append to one vector. Comparing that vector at the end proves order and count
 * together.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// Drains and sleeps in turn until no request is pending, and gives up with false after ten seconds
// so that a lost completion fails the test instead of hanging it.
bool drainUntilIdle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::instance().drain();
        if (HttpClient::getInstance()->pendingCount() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void send(const std::string& url, const std::string& tag, std::vector<std::string>* order) {
    auto* request = HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    // The tag is captured by value because the callback runs after this function has returned.
    request->setResponseCallback(
        [order, tag](HttpClient*, HttpResponse*) { order->push_back("callback " + tag); });
    HttpClient::getInstance()->send(request);
}

// The observer sees every completion, failures too, just before the request's callback.
TEST(HttpClientObserverTest, SeesEveryCompletionBeforeItsCallback) {
    testsupport::LocalHttpServer server;
    std::vector<std::string> order;
    HttpClient::setCompletionObserver([&order](HttpRequest* request, HttpResponse* response) {
        order.push_back(std::string("observed ") + request->getTag() + " " +
                        std::to_string(response->getResponseCode()) +
                        (response->isSucceed() ? " ok" : " failed"));
    });
    send(server.url("/ok"), "a", &order);
    // Each request finishes before the next is sent, so the order of lines cannot depend on
    // network timing.
    ASSERT_TRUE(drainUntilIdle());
    send(server.url("/missing"), "b", &order);
    ASSERT_TRUE(drainUntilIdle());
    // With the observer cleared, the third request leaves just its callback line.
    HttpClient::setCompletionObserver(nullptr);
    send(server.url("/ok"), "c", &order);
    ASSERT_TRUE(drainUntilIdle());
    engine::AutoreleasePool::instance().drain();
    const std::vector<std::string> expected = {"observed a 200 ok", "callback a",
                                               "observed b 404 failed", "callback b", "callback c"};
    EXPECT_EQ(order, expected);
}

}  // namespace
