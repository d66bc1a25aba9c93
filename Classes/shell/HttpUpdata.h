#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The leaderboard client of the world map: shows the waiting overlay, asks
// for the ranking, stores it and opens (or refreshes) the leaderboard window,
// or shows the network tip when the request fails. Never added to a scene;
// each request holds its client until the answer is in.
class HttpUpdata : public engine::Node {
public:
    // The current instance, made on first use.
    static HttpUpdata* shareHttpUpdata();
    // A new instance, held until the next one is made, that shareHttpUpdata returns.
    static HttpUpdata* createHttpUpdata();
    ~HttpUpdata() override;

    // The overlay on the top bar unless one is there, then EventInfo on a
    // fresh instance.
    void updataData();
    // `url` is the EventInfo address; the query is added here.
    void readUrl(const std::string& url, const std::string& gameid, const std::string& channel,
                 const std::string& imei);
    void readUrlComplete(engine::HttpClient* client, engine::HttpResponse* response);
    // The leaderboard reader: stores an EventInfo answer into the game state.
    static bool readJson(const std::string& text);

private:
    HttpUpdata() = default;

    // On the top bar, while it exists: overlay and name entry out, tip in.
    static void showNetworkTip();
    // On the top bar, while it exists: name entry or tip closed, overlay out,
    // the leaderboard window refreshed or opened.
    static void showLeaderboard(const std::string& text);

    static HttpUpdata* s_sharedHttpUpdata;
};
