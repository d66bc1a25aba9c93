#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The local stand-in of the game's web services, on loopback only: the
// leaderboard (PlayerUpdate, EventInfo) and the level report (InfoUpdate) on
// one port, the start-up configuration (ARGV) on another. It keeps a real
// leaderboard across requests and can be told, per path, to fail, answer
// garbage or the wrong types, answer slowly or not at all. Thread-safe.
class WebStub {
public:
    static constexpr const char* PLAYER_UPDATE_PATH = "/qzt_rank/1/PlayerUpdate";
    static constexpr const char* EVENT_INFO_PATH = "/qzt_rank/1/EventInfo";
    static constexpr const char* INFO_UPDATE_PATH = "/game_data/InfoUpdate";
    static constexpr const char* ARGV_PATH = "/GameARGV/ARGV";
    static constexpr const char* CONTROL_PATH = "/_control";

    enum class Mode {
        OK,          // the answer of the service
        FAIL,        // status 500
        GARBAGE,     // status 200, a body that is not JSON
        WRONG_TYPE,  // status 200, JSON whose members have the wrong kinds
        SLOW,        // the answer after the slow delay
        HANG,        // no answer until the hang limit passes or the stub stops
        CUSTOM,      // the status and body given by setCustomAnswer
    };

    // One request as received; `fields` holds the decoded query and form values.
    struct Received {
        std::string method;
        std::string path;
        std::string query;  // raw, after '?'
        std::string body;   // raw
        std::map<std::string, std::string> fields;
    };

    struct Player {
        std::string imei;
        std::string name;
        int total = 0;
    };

    struct Config {
        std::string version = "1.0";
        int popNotice = 0;
        int popOther = 0;
        std::string upLevelUrl = "https://127.0.0.1/bubble.apk";
    };

    WebStub();
    ~WebStub();
    WebStub(const WebStub&) = delete;
    WebStub& operator=(const WebStub&) = delete;

    // Listens on 127.0.0.1; a port of 0 takes a free one. False (and nothing
    // left running) when a port cannot be bound.
    bool start(int rankPort = 0, int argvPort = 0);
    // Wakes hanging answers and joins the servers. Safe to call twice.
    void stop();
    bool isRunning() const { return running_; }
    int rankPort() const { return rankPort_; }
    int argvPort() const { return argvPort_; }
    // "http://127.0.0.1:<port>"
    std::string rankBaseUrl() const;
    std::string argvBaseUrl() const;

    // Per path; an empty path sets every path.
    void setMode(const std::string& path, Mode mode);
    Mode getMode(const std::string& path) const;
    // Answers `path` with this status and body from now on (mode CUSTOM).
    void setCustomAnswer(const std::string& path, int status, std::string body);
    void setSlowDelay(std::chrono::milliseconds delay);
    void setHangLimit(std::chrono::milliseconds limit);
    void setConfig(const Config& config);
    // Adds or replaces a player by imei.
    void setPlayer(const Player& player);
    std::vector<Player> players() const;

    std::vector<Received> received() const;
    // Those received on `path`.
    std::vector<Received> received(const std::string& path) const;
    void clearReceived();
    // Waits until `count` requests in all have arrived; false on time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // "ok", "fail", "garbage", "wrongtype", "slow", "hang"; false for others.
    static bool parseMode(const std::string& text, Mode* mode);
    // Percent-decoding with "+" as a space; malformed escapes stay as they are.
    static std::string percentDecode(const std::string& text);
    // "a=1&b=2" into decoded pairs (the first of a repeated name wins).
    static std::map<std::string, std::string> parseFields(const std::string& text);

    // The leaderboard answer for `imei` as the service computes it.
    std::string eventInfoAnswer(const std::string& imei) const;

private:
    void route(httplib::Server& server);
    void handle(const httplib::Request& request, httplib::Response& response);
    // Applies the path's mode; true when the normal answer is to be sent.
    bool applyMode(Mode mode, const std::string& path, httplib::Response& response);
    std::string playerUpdate(const Received& received);
    void control(const httplib::Request& request, httplib::Response& response);
    std::string argvAnswer() const;
    static std::string wrongTypeAnswer(const std::string& path);

    std::unique_ptr<httplib::Server> rankServer_;
    std::unique_ptr<httplib::Server> argvServer_;
    std::thread rankThread_;
    std::thread argvThread_;
    int rankPort_ = 0;
    int argvPort_ = 0;
    bool running_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, Mode> modes_;
    std::map<std::string, std::pair<int, std::string>> customAnswers_;
    std::chrono::milliseconds slowDelay_{1500};
    std::chrono::milliseconds hangLimit_{60000};
    Config config_;
    std::vector<Player> players_;
    std::vector<Received> received_;
};
