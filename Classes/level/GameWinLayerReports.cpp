// The won-level window's web reports: the leaderboard commit, then the
// ranking request whose end shows the ranking panel, and the level report.
#include "engine/base/Log.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "level/GameWinLayer.h"
#include "shell/GameData.h"
#include "shell/HttpUpdata.h"
#include "shell/ServiceUrls.h"
#include "shell/WebCompletion.h"
#include "shell/WebProtocol.h"

namespace {

// Shared by both posts, so the tag alone does not tell the commit from the level report.
constexpr const char* kReportTag = "HttpConnect::commitHttp";

// The entries are matched by position, so their order must follow the fields of
// WebCompletion::Texts.
const WebCompletion::Texts kCommitTexts = {
    "GameWinLayer::gamewin_paihang_commitDataCompleted    联网链接失败",
    "gamewin_paihang_commitDataCompleted tag = ",
    "",
    WebCompletion::StatusLine::RESPONSE_CODE,
    "GameWinLayer::gamewin_paihang_commitDataCompleted     response failed",
    nullptr,
    "GameWinLayer::gamewin_paihang_commitDataCompleted    json = ",
};

// Unlike the two posts, the ranking request selects HTTP_STATUS for its status line.
const WebCompletion::Texts kRankingTexts = {
    "GameWinLayer::gamewin_paihang_updataDataCompleted    联网链接失败",
    "",
    " completed",
    WebCompletion::StatusLine::HTTP_STATUS,
    "GameWinLayer::gamewin_paihang_updataDataCompleted   response failed",
    nullptr,
    "GameWinLayer::gamewin_paihang_updataDataCompleted     json = ",
};

// Has the same layout as kCommitTexts but its own names, which keeps the two posts apart in the
// log.
const WebCompletion::Texts kReportTexts = {
    "GameWinLayer::gamewin_serves_commitData_completed    联网链接失败",
    "gamewin_serves_commitData_completed tag = ",
    "",
    WebCompletion::StatusLine::RESPONSE_CODE,
    "GameWinLayer::gamewin_serves_commitData_completed     response failed",
    nullptr,
    "GameWinLayer::gamewin_serves_commitData_completed    json = ",
};

// A completion that reaches the window only while it exists; the window is
// not held, so an answer after it has gone is dropped.
template <typename Method>
engine::HttpResponseCallback toWindow(GameWinLayer* window, Method method) {
    // The inner lambda holds a plain pointer, so it depends on whileAlive to run it only while the
    // window exists.
    return WebProtocol::whileAlive(
        window, [window, method](engine::HttpClient* client, engine::HttpResponse* response) {
            (window->*method)(client, response);
        });
}

}  // namespace

// First link of a chain: this commit's completion sends the ranking request, and that one's
// completion shows the panel. If the window goes away in between, the chain stops there.
void GameWinLayer::gamewin_paihang_commitData() {
    GameData* data = GameData::shareGameData();
    std::string json =
        translateStrToJson(data->getGameID(), data->getChannel(), data->getImei(),
                           data->getPlayerName(), WebProtocol::totalBestScore(false));
    gamewin_paihang_commitHttp(ServiceUrls::getRankServerUrl() + WebProtocol::PLAYER_UPDATE_PATH,
                               json);
}

// Returns the bare player JSON; gamewin_paihang_commitHttp turns it into the request body.
std::string GameWinLayer::translateStrToJson(const std::string& gameid, const std::string& channel,
                                             const std::string& imei, const std::string& name,
                                             int total) {
    std::string json = WebProtocol::playerUpdateJson(gameid, channel, imei, name, total);
    engine::log("translateStrToJson buffer = %s", json.c_str());
    return json;
}

// Expects JSON not yet passed through playerUpdateBody, since that happens here; a caller that had
// already done so would wrap it twice. The URL is logged without its user info, the JSON in full.
void GameWinLayer::gamewin_paihang_commitHttp(const std::string& url, const std::string& json) {
    engine::log("GameWinLayer::gamewin_paihang_commitHttp  charHttp=%s, charJson=%s",
                engine::urlWithoutUserInfo(url).c_str(), json.c_str());
    WebProtocol::post(url, WebProtocol::playerUpdateBody(json), kReportTag, nullptr,
                      toWindow(this, &GameWinLayer::gamewin_paihang_commitDataCompleted));
}

void GameWinLayer::gamewin_paihang_commitDataCompleted(engine::HttpClient*,
                                                       engine::HttpResponse* response) {
    // The ranking is asked whatever became of the commit.
    WebCompletion::handle(response, kCommitTexts, nullptr);
    gamewin_paihang_updataData();
}

// Sent only after the commit has ended, which gives the server the chance to count the new score
// before it is asked for the rank.
void GameWinLayer::gamewin_paihang_updataData() {
    GameData* data = GameData::shareGameData();
    std::string url =
        WebProtocol::eventInfoUrl(ServiceUrls::getRankServerUrl() + WebProtocol::EVENT_INFO_PATH,
                                  data->getGameID(), data->getChannel(), data->getImei());
    engine::log("gamewin_paihang_updataData charURL = %s", engine::urlWithoutUserInfo(url).c_str());
    WebProtocol::get(url, WebProtocol::GET_TAG, nullptr,
                     toWindow(this, &GameWinLayer::gamewin_paihang_updataDataCompleted));
}

void GameWinLayer::gamewin_paihang_updataDataCompleted(engine::HttpClient*,
                                                       engine::HttpResponse* response) {
    std::string text;
    // The answer is parsed only if the request succeeded, as the && stops before readJson
    // otherwise. A failed request and unreadable JSON end alike, with isPaihangReady left false.
    if (WebCompletion::handle(response, kRankingTexts, &text) ==
            WebCompletion::Outcome::SUCCEEDED &&
        HttpUpdata::shareHttpUpdata()->readJson(text)) {
        isPaihangReady = true;
    }
    // Runs on failure too, so a panel appears either way. It must follow the flag, which
    // onePassView reads to choose between the ranking panels and Image_17.
    onePassView();
}

// Called from init, before continueGame raises gameStage, so the body carries the level just won.
// The stage is sent as stored, without the clamping of levelIndex.
void GameWinLayer::gamewin_serves_commitData() {
    GameData* data = GameData::shareGameData();
    // Passes true where the leaderboard commit passes false, so the two totals need not be equal.
    int total = WebProtocol::totalBestScore(true);
    std::string body = WebProtocol::infoUpdateBody(
        data->getImei(), data->getChannel(), data->getGameStage(), data->getGameID(),
        data->getPhoneType(), total, data->getGameVerson());
    gamewin_serves_commitHttp(ServiceUrls::getDataServerUrl() + WebProtocol::INFO_UPDATE_PATH,
                              body);
}

// Posts the body unchanged, unlike the leaderboard commit, so the caller must supply it complete.
void GameWinLayer::gamewin_serves_commitHttp(const std::string& url, const std::string& body) {
    engine::log("GameWinLayer::gamewin_serves_commitHttp  charHttp=%s, charJson=%s",
                engine::urlWithoutUserInfo(url).c_str(), body.c_str());
    WebProtocol::post(url, body, kReportTag, nullptr,
                      toWindow(this, &GameWinLayer::gamewin_serves_commitData_completed));
}

void GameWinLayer::gamewin_serves_commitData_completed(engine::HttpClient*,
                                                       engine::HttpResponse* response) {
    // Nothing waits for this answer: success or failure changes no state of the window and starts
    // no further request.
    WebCompletion::handle(response, kReportTexts, nullptr);
}
