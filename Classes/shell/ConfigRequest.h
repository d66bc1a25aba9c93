#pragma once

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The start-up configuration request (ARGV). Its completion belongs to no
// node, so the answer is applied whenever it arrives, also after the splash
// screen has gone.
class ConfigRequest {
public:
    ConfigRequest() = delete;

    // Sends ARGV with the game id and channel of the game state.
    static void send();
    // The answer: logged, then read by ConfigReader on success.
    static void checkVersonAndNoticeComplete(engine::HttpClient* client,
                                             engine::HttpResponse* response);
};
