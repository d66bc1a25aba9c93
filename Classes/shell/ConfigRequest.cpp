/*
 * Fetches the start-up configuration and hands it to ConfigReader. send builds the address from
 * GameData, so the game id and channel must be set there before it is called. The answer comes
 * later to checkVersonAndNoticeComplete, where WebCompletion judges it and fills the text; only a
 * successful outcome is applied.
 */
#include "shell/ConfigRequest.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "shell/ConfigReader.h"
#include "shell/GameData.h"
#include "shell/ServiceUrls.h"
#include "shell/WebCompletion.h"
#include "shell/WebProtocol.h"

namespace {

// Filled by position, so the entries must keep the order of the fields in WebCompletion::Texts.
const WebCompletion::Texts kConfigTexts = {
    "联网失败",
    "",
    " completed",
    WebCompletion::StatusLine::HTTP_STATUS,
    "response failed",
    nullptr,
    "CoverLayer::checkVersonAndNoticeComplete  json = ",
};

}  // namespace

void ConfigRequest::send() {
    GameData* data = GameData::shareGameData();
    std::string url = WebProtocol::argvUrl(ServiceUrls::getArgvServerUrl(), data->getGameID(),
                                           data->getChannel());
    engine::log("CoverLayer::checkVersonAndNotice() urlData = %s",
                engine::urlWithoutUserInfo(url).c_str());
    WebProtocol::get(url, WebProtocol::GET_TAG, nullptr,
                     &ConfigRequest::checkVersonAndNoticeComplete);
}

void ConfigRequest::checkVersonAndNoticeComplete(engine::HttpClient*,
                                                 engine::HttpResponse* response) {
    std::string text;
    if (WebCompletion::handle(response, kConfigTexts, &text) == WebCompletion::Outcome::SUCCEEDED) {
        ConfigReader::checkVersonAndNoticeReadJson(text);
    }
}
