#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The start-up leaderboard client: commits the player's name and total best
// score, then, when that succeeded, asks for the ranking and stores it. Never
// added to a scene; every request holds its client until the answer is in.
class HttpConnect : public engine::Node {
public:
    // The run's instance, made on first use.
    static HttpConnect* shareHttpConnect();
    // A new instance, held for the rest of the run, that shareHttpConnect returns.
    static HttpConnect* createHttpConnect();
    ~HttpConnect() override;

    // PlayerUpdate from the game state, then EventInfo on success.
    void commitData();
    std::string translateStrToJson(const std::string& gameid, const std::string& channel,
                                   const std::string& imei, const std::string& name, int total);
    void commitHttp(const std::string& url, const std::string& json);
    void commitComplete(engine::HttpClient* client, engine::HttpResponse* response);
    // `url` is the EventInfo address; the query is added here.
    void updataHttp(const std::string& url, const std::string& gameid, const std::string& channel,
                    const std::string& imei);
    void updataComplete(engine::HttpClient* client, engine::HttpResponse* response);
    static void updataReadJson(const std::string& text);

private:
    HttpConnect() = default;

    static HttpConnect* s_sharedHttpConnect;
};
