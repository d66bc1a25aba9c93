/*
 * Runs two web requests in a chain. commitData posts the player's data through commitHttp;
 * commitComplete looks at the outcome and, on success, lets updataHttp ask for the ranking;
 * updataComplete hands that answer to updataReadJson, which passes it to PaihangReader. A failure
 * at either step ends the chain without a retry. The player's values are read from GameData again
 * for the second request, not carried over from the first.
 */
#include "shell/HttpConnect.h"

#include "engine/base/Log.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "shell/GameData.h"
#include "shell/PaihangReader.h"
#include "shell/ServiceUrls.h"
#include "shell/WebCompletion.h"
#include "shell/WebProtocol.h"

namespace {

constexpr const char* kCommitTag = "HttpConnect::commitHttp";

// Filled by position, so the order must follow the fields of WebCompletion::Texts. It differs from
// kUpdataTexts only in the method named in the messages.
const WebCompletion::Texts kCommitTexts = {
    "HttpConnect::commitComplete 联网失败",
    "",
    " completed",
    WebCompletion::StatusLine::HTTP_STATUS,
    "response failed",
    "HttpConnect::commitComplete 联网失败",
    "HttpConnect::commitComplete json = ",
};

const WebCompletion::Texts kUpdataTexts = {
    "HttpConnect::updataComplete 联网失败",
    "",
    " completed",
    WebCompletion::StatusLine::HTTP_STATUS,
    "response failed",
    "HttpConnect::updataComplete 联网失败",
    "HttpConnect::updataComplete json = ",
};

}  // namespace

HttpConnect* HttpConnect::s_sharedHttpConnect = nullptr;

HttpConnect* HttpConnect::shareHttpConnect() {
    return s_sharedHttpConnect ? s_sharedHttpConnect : createHttpConnect();
}

HttpConnect* HttpConnect::createHttpConnect() {
    auto* client = new HttpConnect();
    // A client that fails to set up is dropped before it reaches the shared pointer, so the
    // current instance survives the failure.
    if (!client->init()) {
        client->release();
        return nullptr;
    }
    // The pointer owns the creation reference: the client lives for the run.
    HttpConnect* previous = s_sharedHttpConnect;
    // The pointer moves to the new client first; the old one's destructor then sees that it is no
    // longer the shared instance and leaves the pointer alone.
    s_sharedHttpConnect = client;
    if (previous) previous->release();
    return client;
}

HttpConnect::~HttpConnect() {
    if (s_sharedHttpConnect == this) s_sharedHttpConnect = nullptr;
}

void HttpConnect::commitData() {
    GameData* data = GameData::shareGameData();
    std::string json =
        translateStrToJson(data->getGameID(), data->getChannel(), data->getImei(),
                           data->getPlayerName(), WebProtocol::totalBestScore(false));
    commitHttp(ServiceUrls::getRankServerUrl() + WebProtocol::PLAYER_UPDATE_PATH, json);
}

std::string HttpConnect::translateStrToJson(const std::string& gameid, const std::string& channel,
                                            const std::string& imei, const std::string& name,
                                            int total) {
    std::string json = WebProtocol::playerUpdateJson(gameid, channel, imei, name, total);
    engine::log("HttpConnect::translateStrToJson  buffer = %s", json.c_str());
    return json;
}

void HttpConnect::commitHttp(const std::string& url, const std::string& json) {
    engine::log("HttpConnect::commitHttp  charHttp=%s, charJson=%s",
                engine::urlWithoutUserInfo(url).c_str(), json.c_str());
    // The lambda captures a bare this. Passing this to post as well is what keeps the client alive
    // until the answer arrives, so the two belong together.
    WebProtocol::post(url, WebProtocol::playerUpdateBody(json), kCommitTag, this,
                      [this](engine::HttpClient* client, engine::HttpResponse* response) {
                          commitComplete(client, response);
                      });
}

void HttpConnect::commitComplete(engine::HttpClient*, engine::HttpResponse* response) {
    // Only the outcome matters here, so no string is given to receive the answer's text. Anything
    // but SUCCEEDED stops before the ranking is asked for.
    if (WebCompletion::handle(response, kCommitTexts, nullptr) !=
        WebCompletion::Outcome::SUCCEEDED) {
        return;
    }
    GameData* data = GameData::shareGameData();
    updataHttp(ServiceUrls::getRankServerUrl() + WebProtocol::EVENT_INFO_PATH, data->getGameID(),
               data->getChannel(), data->getImei());
}

void HttpConnect::updataHttp(const std::string& url, const std::string& gameid,
                             const std::string& channel, const std::string& imei) {
    // The query goes on before logging, so the log shows the full request except for user info in
    // the URL.
    std::string address = WebProtocol::eventInfoUrl(url, gameid, channel, imei);
    engine::log("HttpConnect::updataHttp charURL = %s",
                engine::urlWithoutUserInfo(address).c_str());
    WebProtocol::get(address, WebProtocol::GET_TAG, this,
                     [this](engine::HttpClient* client, engine::HttpResponse* response) {
                         updataComplete(client, response);
                     });
}

void HttpConnect::updataComplete(engine::HttpClient*, engine::HttpResponse* response) {
    std::string text;
    // handle fills text, which is read only after SUCCEEDED.
    if (WebCompletion::handle(response, kUpdataTexts, &text) == WebCompletion::Outcome::SUCCEEDED) {
        updataReadJson(text);
    }
}

// The reader's result is dropped: nothing in this class displays the ranking, so a refused answer
// changes no window.
void HttpConnect::updataReadJson(const std::string& text) {
    PaihangReader::readJson(text, "HttpConnect::updataReadJson  ");
}
