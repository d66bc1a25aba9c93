/*
 * Runs the HTTP client against a local server and checks that a request completes exactly once, on
 * the main thread, whether it succeeds, fails, times out or is cancelled. Sending hands the
 * request to the client, the completion waits in the main-thread queue, and the tests play the
 * frame loop by draining that queue until a callback has filled its outcome. The client is one
 * shared instance, so limits changed by a test are put back afterwards. The server holds back its
 * slow answers until it is released, which lets a test act while a transfer is surely under way.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// What one completion delivered, copied out of the callback.
struct Outcome {
    // Counted and not just flagged, so that a completion delivered twice shows up.
    int calls = 0;
    // Starts at -1 because a transfer that got no HTTP answer reports 0; the two cases stay apart.
    long code = -1;
    bool succeeded = false;
    std::string error;
    std::string body;
    std::string tag;
    bool onMainThread = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Limits are restored first, since the client outlives the test. The server then lets go of
    // held answers so that open requests can finish, and the drain waits for them: their callbacks
    // write into this fixture's outcomes and must not run after it is gone.
    void TearDown() override {
        client()->setTimeouts(HttpClient::DEFAULT_CONNECT_TIMEOUT_MS,
                              HttpClient::DEFAULT_TOTAL_TIMEOUT_MS);
        client()->setMaxResponseBytes(HttpClient::DEFAULT_MAX_RESPONSE_BYTES);
        server_.release();
        EXPECT_TRUE(drainUntil([] { return HttpClient::getInstance()->pendingCount() == 0; }));
        engine::AutoreleasePool::instance().drain();
    }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // Plays the frame's part: drains the main-thread queue until done() holds,
    // for at most a few seconds.
    static bool drainUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::instance().drain();
            // Checked right after a drain, so a completion that was already queued is noticed
            // without a sleep.
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Sends and returns the outcome slot the callback fills.
    Outcome* send(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                  const std::string& body = "", const std::string& tag = "t") {
        auto* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        // The length is passed along, so a body may contain zero bytes.
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        Outcome* outcome = &outcomes_[next_++];
        // Taken on the sending thread, for the callback to compare with the thread it runs on.
        std::thread::id mainThread = std::this_thread::get_id();
        request->setResponseCallback([outcome, mainThread](HttpClient*, HttpResponse* response) {
            ++outcome->calls;
            outcome->code = response->getResponseCode();
            outcome->succeeded = response->isSucceed();
            outcome->error = response->getErrorBuffer();
            outcome->body.assign(response->getResponseData()->begin(),
                                 response->getResponseData()->end());
            outcome->tag = response->getHttpRequest()->getTag();
            outcome->onMainThread = std::this_thread::get_id() == mainThread;
        });
        client()->send(request);
        // The frame ends: the request lives on only through the client.
        engine::AutoreleasePool::instance().drain();
        return outcome;
    }

    // Completes `outcome`, then drains a little longer to catch a second call.
    static bool complete(Outcome* outcome) {
        // If the outcome is already filled, this returns after a single drain. The extra rounds
        // below give a wrong second call the time to raise the count that the tests compare with
        // 1.
        bool done = drainUntil([outcome] { return outcome->calls > 0; });
        for (int i = 0; i < 5; ++i) {
            engine::MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done;
    }

    // Finds a local port that refuses connections. The address is zeroed, so the port is 0 and the
    // system picks a free one on bind; getsockname reads back which it was, and closing the socket
    // leaves nothing listening on it.
    static int refusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);  // nobody listens there now
        return ntohs(address.sin_port);
    }

    testsupport::LocalHttpServer server_;
    // The callbacks keep pointers to these entries while later sends add more. A map never moves
    // its elements on insertion; a vector could, and would leave those pointers dangling.
    std::map<int, Outcome> outcomes_;
    int next_ = 0;
};

TEST_F(HttpClientTest, SuccessDeliversCodeBodyAndTagOnceOnTheMainThread) {
    Outcome* ok = send(server_.url("/ok"), HttpRequest::Type::GET, "", "rank");
    // The main-thread queue has not been drained since the send, so the request must still count
    // as pending, even if the server has already answered.
    EXPECT_EQ(client()->pendingCount(), 1u);
    ASSERT_TRUE(complete(ok));
    EXPECT_EQ(ok->calls, 1);
    EXPECT_EQ(ok->code, 200);
    EXPECT_TRUE(ok->succeeded);
    EXPECT_EQ(ok->error, "");
    // The length is given because the text holds a zero byte: 5 letters, the zero, 5 letters and
    // 0xff make 12. Without it the string would end after hello.
    EXPECT_EQ(ok->body, std::string("hello\0world\xff", 12));
    EXPECT_EQ(ok->tag, "rank");
    EXPECT_TRUE(ok->onMainThread);
    EXPECT_EQ(client()->pendingCount(), 0u);
    EXPECT_EQ(server_.last().method, "GET");
}

TEST_F(HttpClientTest, FailuresCompleteOnceAsNotSucceededWithAnErrorText) {
    // A code of 0 stands for a transfer that ended without an HTTP status. The error part leaves
    // off a first letter so that either case matches, and an empty part matches any text, leaving
    // just the check that the error is not empty.
    struct Case {
        const char* what;
        std::string url;
        long code;
        std::string body;
        std::string errorPart;
    };
    std::vector<Case> cases = {
        {"not found", server_.url("/missing"), 404, "nope", "HTTP status 404"},
        {"redirect not followed", server_.url("/redirect"), 302, "", "HTTP status 302"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/ok", 0, "",
         "onnect"},
        {"protocol not allowed", "file:///etc/hostname", 0, "", "rotocol"},
        {"malformed url", "http://[::1", 0, "", ""},
    };
    testsupport::LogCapture log;
    std::vector<Outcome*> sent;
    // All five are sent before the first is awaited, so they may finish in any order; each has its
    // own outcome, and the checks do not depend on who came first.
    for (const Case& c : cases) sent.push_back(send(c.url));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_TRUE(complete(sent[i])) << c.what;
        EXPECT_EQ(sent[i]->calls, 1) << c.what;
        EXPECT_FALSE(sent[i]->succeeded) << c.what;
        EXPECT_EQ(sent[i]->code, c.code) << c.what;
        EXPECT_EQ(sent[i]->body, c.body) << c.what;
        EXPECT_FALSE(sent[i]->error.empty()) << c.what;
        EXPECT_NE(sent[i]->error.find(c.errorPart), std::string::npos)
            << c.what << ": " << sent[i]->error;
        EXPECT_TRUE(log.containsSubstring(c.url + " (tag t) failed: ")) << c.what;
    }
    // The missing page and the redirect itself make two; the other three cases never reach this
    // server.
    EXPECT_EQ(server_.requests(), 2) << "the redirect target was not fetched";
}

// The log line must still name host, port and path, so that a failure can be traced, but with the
// name and password cut out of the URL.
TEST_F(HttpClientTest, AFailureIsLoggedWithoutTheUserInformation) {
    const std::string hostAndPath = "127.0.0.1:" + std::to_string(refusedPort()) + "/ok";
    testsupport::LogCapture log;
    Outcome* refused = send("http://player:secret@" + hostAndPath);
    ASSERT_TRUE(complete(refused));
    EXPECT_FALSE(refused->succeeded);
    EXPECT_TRUE(
        log.containsSubstring("HttpClient: GET http://" + hostAndPath + " (tag t) failed: "));
    EXPECT_FALSE(log.containsSubstring("secret"));
    EXPECT_FALSE(log.containsSubstring("player"));
}

TEST_F(HttpClientTest, ATimeOutEndsTheRequestAsFailed) {
    // The first limit is for connecting, the second for the whole request. The connection succeeds
    // and the answer is held back, so it is the 200 ms total that runs out.
    client()->setTimeouts(2000, 200);
    auto started = std::chrono::steady_clock::now();
    Outcome* slow = send(server_.url("/slow"));
    ASSERT_TRUE(complete(slow));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(slow->calls, 1);
    EXPECT_FALSE(slow->succeeded);
    EXPECT_NE(slow->error.find("timed out"), std::string::npos) << slow->error;
}

TEST_F(HttpClientTest, PostSendsTheBodyByteForByteAndAddsNoHeaders) {
    std::string body = "data={\"name\":\"P\xc3\xa9 1\"}&x=%20\r\n";
    body += std::string("\0\x01\xff", 3);
    // All 256 byte values; under the server's 8 KiB limit for form bodies.
    for (int i = 0; i < 6000; ++i) body.push_back(static_cast<char>(i * 31 + 7));
    Outcome* echo = send(server_.url("/echo"), HttpRequest::Type::POST, body);
    ASSERT_TRUE(complete(echo));
    ASSERT_TRUE(echo->succeeded) << echo->error;
    testsupport::LocalHttpServer::Seen seen = server_.last();
    EXPECT_EQ(seen.method, "POST");
    // Compared as a plain condition so that a failure prints the size and not thousands of raw
    // bytes.
    EXPECT_TRUE(seen.body == body) << "body changed on the way (" << seen.body.size() << " bytes)";
    EXPECT_TRUE(echo->body == body);
    // A client may send Expect to ask for a go-ahead before a large body, so a body of this size
    // is a good test that none is added.
    EXPECT_EQ(seen.headers.count("Expect"), 0u);
    EXPECT_EQ(seen.headers.count("User-Agent"), 0u);

    // An empty body is still a valid POST and must not turn into an error.
    Outcome* empty = send(server_.url("/echo"), HttpRequest::Type::POST, "");
    ASSERT_TRUE(complete(empty));
    EXPECT_TRUE(empty->succeeded) << empty->error;
    EXPECT_EQ(server_.last().body, "");

    // Data set on a GET is not sent.
    Outcome* get = send(server_.url("/ok"), HttpRequest::Type::GET, "ignored body");
    ASSERT_TRUE(complete(get));
    EXPECT_EQ(server_.last().method, "GET");
    EXPECT_EQ(server_.last().body, "");
}

// Reports its own destruction through the flag, which must outlive it.
struct Receiver : engine::Ref {
    explicit Receiver(bool* gone) : gone_(gone) {}
    ~Receiver() override { *gone_ = true; }
    bool* gone_;
};

TEST_F(HttpClientTest, TheCallbackTargetStaysAliveUntilItsCompletionHasRun) {
    bool gone = false;
    bool aliveInCallback = false;
    int calls = 0;
    // Created with one reference, owned by the test. Handing it over as the callback's target
    // makes the request hold another, so the release further down does not destroy it.
    auto* receiver = new Receiver(&gone);
    auto* request = HttpRequest::create();
    request->setUrl(server_.url("/slow"));
    request->setResponseCallback(receiver, [&](HttpClient*, HttpResponse* response) {
        ++calls;
        aliveInCallback = !gone && response->isSucceed();
    });
    client()->send(request);
    receiver->release();  // its owner lets go while the answer is on its way
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(gone);

    // Once the server has the request, the target has outlived both its owner's release and the
    // pool drain with the transfer running. Only then is the answer let go.
    ASSERT_TRUE(server_.waitForSlow(1));
    server_.release();
    ASSERT_TRUE(drainUntil([&] { return calls > 0; }));
    EXPECT_TRUE(aliveInCallback);
    EXPECT_EQ(calls, 1);
    // No pool drain comes before this check, so the target has to be released directly with the
    // completion and not left to the autorelease pool.
    EXPECT_TRUE(gone) << "released once the completion has run";
}

TEST_F(HttpClientTest, ManyRequestsRunSideBySideAndEachCompletesOnce) {
    std::vector<Outcome*> slow;
    for (int i = 0; i < 3; ++i)
        slow.push_back(
            send(server_.url("/slow"), HttpRequest::Type::GET, "", "slow" + std::to_string(i)));
    // The server must hold all three at the same time; if they ran one after another, the first
    // would block the rest and this wait would fail.
    ASSERT_TRUE(server_.waitForSlow(3)) << "slow transfers must not queue behind each other";
    std::vector<Outcome*> quick;
    for (int i = 0; i < 12; ++i) {
        // Every third request, i = 0, 3, 6 and 9, asks for the missing page, so 4 give 404 and 8
        // give 200. The checks below use the same rule.
        quick.push_back(send(server_.url(i % 3 ? "/ok" : "/missing"), HttpRequest::Type::GET, "",
                             "quick" + std::to_string(i)));
    }
    ASSERT_TRUE(drainUntil([&] {
        for (Outcome* o : quick) {
            if (o->calls == 0) return false;
        }
        return true;
    })) << "quick requests are not held up by slow ones";
    // The slow answers were held until here, so the quick requests finished while three transfers
    // were still open.
    server_.release();
    for (Outcome* o : slow) ASSERT_TRUE(complete(o));
    for (std::size_t i = 0; i < quick.size(); ++i) {
        EXPECT_EQ(quick[i]->calls, 1);
        EXPECT_EQ(quick[i]->tag, "quick" + std::to_string(i));
        EXPECT_EQ(quick[i]->code, i % 3 ? 200 : 404);
    }
    for (Outcome* o : slow) {
        EXPECT_EQ(o->calls, 1);
        EXPECT_TRUE(o->succeeded);
        EXPECT_EQ(o->body, "late");
    }
}

TEST_F(HttpClientTest, AnAnswerLargerThanTheCapFails) {
    // The answer has 4096 bytes. With a cap of 1024 it fails and none of the partial body is
    // handed out; with a cap of 4096 it passes, so a body of exactly the cap is allowed.
    client()->setMaxResponseBytes(1024);
    Outcome* big = send(server_.url("/big"));
    ASSERT_TRUE(complete(big));
    EXPECT_FALSE(big->succeeded);
    EXPECT_EQ(big->error, "response body larger than 1024 bytes");
    EXPECT_TRUE(big->body.empty());

    client()->setMaxResponseBytes(4096);
    Outcome* fits = send(server_.url("/big"));
    ASSERT_TRUE(complete(fits));
    EXPECT_TRUE(fits->succeeded);
    EXPECT_EQ(fits->body.size(), 4096u);
}

TEST_F(HttpClientTest, ACompletionMaySendTheNextRequest) {
    Outcome second;
    auto* first = HttpRequest::create();
    first->setUrl(server_.url("/ok"));
    // Both callbacks capture by reference, so this string and the outcome live in the test body,
    // which waits for the second completion before it ends.
    std::string nextUrl = server_.url("/missing");
    first->setResponseCallback([&](HttpClient* c, HttpResponse*) {
        auto* next = HttpRequest::create();
        next->setUrl(nextUrl);
        next->setResponseCallback([&](HttpClient*, HttpResponse* r) {
            ++second.calls;
            second.code = r->getResponseCode();
        });
        // Sends from within a completion, while the queue is being drained; the client has to
        // accept that without a deadlock, and a later drain delivers the result.
        c->send(next);
    });
    client()->send(first);
    ASSERT_TRUE(drainUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(second.code, 404);
}

TEST_F(HttpClientTest, ShutdownCancelsRunningRequestsOnceAndTheClientStartsAgain) {
    Outcome* slow = send(server_.url("/slow"));
    // Makes sure the shutdown meets a transfer in progress and not one that has yet to start.
    ASSERT_TRUE(server_.waitForSlow(1));
    auto started = std::chrono::steady_clock::now();
    client()->shutdown();
    // The server is still holding the answer, so a shutdown that waited for it would not return in
    // time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // A cancelled request still gets its completion through the queue, with an error text of its
    // own.
    ASSERT_TRUE(complete(slow));
    EXPECT_EQ(slow->calls, 1);
    EXPECT_FALSE(slow->succeeded);
    EXPECT_EQ(slow->error, "request cancelled: the HTTP client shut down");

    // Nothing is called to restart the client; sending is enough.
    Outcome* after = send(server_.url("/ok"));
    ASSERT_TRUE(complete(after));
    EXPECT_TRUE(after->succeeded);
}

TEST_F(HttpClientTest, RequestFieldsKeepWhatWasSet) {
    // Made with new and so not in the autorelease pool: the release at the end destroys it at
    // once, which the last check relies on.
    auto* request = new HttpRequest();
    int marker = 0;
    request->setUrl("http://x.test/a");
    request->setRequestType(HttpRequest::Type::POST);
    request->setRequestData("a\0b", 3);
    request->setTag("InfoUpdate");
    request->setUserData(&marker);
    EXPECT_EQ(request->getUrl(), "http://x.test/a");
    EXPECT_EQ(request->getRequestType(), HttpRequest::Type::POST);
    EXPECT_EQ(request->getRequestData(), (std::vector<char>{'a', '\0', 'b'}));
    // The tag comes back as a C string, so the text is compared and not the pointer.
    EXPECT_STREQ(request->getTag(), "InfoUpdate");
    EXPECT_EQ(request->getUserData(), &marker);

    // A target held by a request that is never sent is given back with it.
    bool gone = false;
    auto* receiver = new Receiver(&gone);
    request->setResponseCallback(receiver, [](HttpClient*, HttpResponse*) {});
    // From here the request holds the last reference to the target.
    receiver->release();
    EXPECT_FALSE(gone);
    request->release();
    EXPECT_TRUE(gone);
}

}  // namespace
