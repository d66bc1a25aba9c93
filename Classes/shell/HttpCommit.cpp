/*
 * Posts the player's identity and total best score to the ranking server. Data flows one way:
 * commitData reads GameData, translateStrToJson builds the JSON, and commitHttp wraps it in a
 * request body and posts it with the caller's completion. The static pointer holds one reference
 * to the current instance.
 */
#include "shell/HttpCommit.h"

#include "engine/base/Log.h"
#include "shell/GameData.h"
#include "shell/ServiceUrls.h"
#include "shell/WebProtocol.h"

HttpCommit* HttpCommit::s_sharedHttpCommit = nullptr;

HttpCommit* HttpCommit::shareHttpCommit() {
    return s_sharedHttpCommit ? s_sharedHttpCommit : createHttpCommit();
}

HttpCommit* HttpCommit::createHttpCommit() {
    auto* client = new HttpCommit();
    // On failure the release undoes the new, and an instance shared earlier stays in place.
    if (!client->init()) {
        client->release();
        return nullptr;
    }
    // The pointer owns the creation reference: the client lives for the run.
    HttpCommit* previous = s_sharedHttpCommit;
    // Set before the old instance is released: its destructor then finds another client in the
    // pointer and does not clear it.
    s_sharedHttpCommit = client;
    if (previous) previous->release();
    return client;
}

HttpCommit::~HttpCommit() {
    if (s_sharedHttpCommit == this) s_sharedHttpCommit = nullptr;
}

void HttpCommit::commitData(engine::HttpResponseCallback completion) {
    GameData* data = GameData::shareGameData();
    std::string json =
        translateStrToJson(data->getGameID(), data->getChannel(), data->getImei(),
                           data->getPlayerName(), WebProtocol::totalBestScore(false));
    commitHttp(ServiceUrls::getRankServerUrl() + WebProtocol::PLAYER_UPDATE_PATH, json,
               std::move(completion));
}

void HttpCommit::commitData(engine::Ref* receiver, engine::HttpResponseCallback completion) {
    // The receiver check is wrapped around the completion here, so the other overload needs to
    // know nothing of receivers.
    commitData(WebProtocol::whileAlive(receiver, std::move(completion)));
}

std::string HttpCommit::translateStrToJson(const std::string& gameid, const std::string& channel,
                                           const std::string& imei, const std::string& name,
                                           int total) {
    std::string json = WebProtocol::playerUpdateJson(gameid, channel, imei, name, total);
    engine::log("translateStrToJson buffer = %s", json.c_str());
    return json;
}

void HttpCommit::commitHttp(const std::string& url, const std::string& json,
                            engine::HttpResponseCallback completion) {
    WebProtocol::post(url, WebProtocol::playerUpdateBody(json), "HttpCommit::commitHttp", this,
                      std::move(completion));
}
