#pragma once

#include <string>

#include "engine/net/HttpRequest.h"

// The requests the game sends to its web services: paths, bodies and query
// strings built from the game state, percent-encoded so that no value (a
// typed name holding "&" or "=", say) can change the fields the service
// receives.
class WebProtocol {
public:
    WebProtocol() = delete;

    static constexpr const char* PLAYER_UPDATE_PATH = "/qzt_rank/1/PlayerUpdate";
    static constexpr const char* EVENT_INFO_PATH = "/qzt_rank/1/EventInfo";
    static constexpr const char* INFO_UPDATE_PATH = "/game_data/InfoUpdate";
    static constexpr const char* ARGV_PATH = "/GameARGV/ARGV";
    static constexpr const char* GET_TAG = "GET test";

    // Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex).
    static std::string percentEncode(const std::string& value);

    // The compact PlayerUpdate object: gameid, channel, imei, name, total and
    // the fixed score array, strings escaped as JSON requires and nothing more.
    static std::string playerUpdateJson(const std::string& gameid, const std::string& channel,
                                        const std::string& imei, const std::string& name,
                                        int total);
    // "data=" followed by the encoded JSON.
    static std::string playerUpdateBody(const std::string& json);
    // The sum of the 55 best scores, kept inside the int range. With
    // logEachLevel, each level is logged as it is added.
    static int totalBestScore(bool logEachLevel);

    // `address` is the service address with the EventInfo path.
    static std::string eventInfoUrl(const std::string& address, const std::string& gameid,
                                    const std::string& channel, const std::string& imei);
    static std::string infoUpdateBody(const std::string& imei, const std::string& channel,
                                      int chapter, const std::string& gameid,
                                      const std::string& phoneType, int total,
                                      const std::string& version);
    static std::string argvUrl(const std::string& base, const std::string& gameid,
                               const std::string& channel);

    // Sends through the engine's client, which completes every request once
    // (its time-outs bound the wait). `keepAlive`, when given, is retained
    // until the completion has run; an empty completion drops the answer.
    static void post(const std::string& url, const std::string& body, const std::string& tag,
                     engine::Ref* keepAlive, engine::HttpResponseCallback completion);
    static void get(const std::string& url, const std::string& tag, engine::Ref* keepAlive,
                    engine::HttpResponseCallback completion);
    // The completion, run only while `receiver` still exists (held weakly).
    static engine::HttpResponseCallback whileAlive(engine::Ref* receiver,
                                                   engine::HttpResponseCallback completion);

    // Every byte of the answer body, in order.
    static std::string responseText(engine::HttpResponse* response);
};
