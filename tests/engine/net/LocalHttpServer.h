#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// A cpp-httplib server on a free loopback port with the answers the HTTP
// client tests need. "/slow" holds its answer until release() (or 10 s).
class LocalHttpServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;
    };

    LocalHttpServer() {
        // One request per connection, so stopping never waits for an idle one.
        server_.set_keep_alive_max_count(1);
        server_.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_content(std::string("hello\0world\xff", 12), "application/octet-stream");
        });
        server_.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/redirect", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_redirect("/ok");
        });
        server_.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_content(std::string(4096, 'b'), "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            std::unique_lock<std::mutex> lock(mutex_);
            ++slowArrived_;
            arrived_.notify_all();
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            remember(req);
            res.set_content(req.body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the accept loop runs, so wait for it (bounded).
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LocalHttpServer() {
        release();
        server_.stop();
        thread_.join();
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

    // Waits (bounded) until `count` requests have reached "/slow".
    bool waitForSlow(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return slowArrived_ >= count; });
    }

    Seen last() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }

    int requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void remember(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = {req.method, req.path, req.body, req.headers};
        ++requests_;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable arrived_;
    bool release_ = false;
    int slowArrived_ = 0;
    int requests_ = 0;
    Seen last_;
};

}  // namespace testsupport
