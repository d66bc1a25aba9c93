/*
 * Fetches the ranking for the top bar and swaps the windows there to match the result. updataData
 * puts up the waiting overlay and starts a request on a new client; readUrlComplete then ends in
 * exactly one of showLeaderboard or showNetworkTip. Both take the overlay down again, and both do
 * nothing when the top bar is gone. The windows are found by their tags on AddMenuLayer, so those
 * tags are the state shared between the steps.
 */
#include "shell/HttpUpdata.h"

#include "engine/base/Log.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "map/RankLayer.h"
#include "shell/GameData.h"
#include "shell/PaihangReader.h"
#include "shell/ServiceUrls.h"
#include "shell/WaitingLayer.h"
#include "shell/WebCompletion.h"
#include "shell/WebProtocol.h"

namespace {

// Entries are matched to the fields of WebCompletion::Texts by position; a null still has to hold
// its place.
const WebCompletion::Texts kReadUrlTexts = {
    nullptr,
    "",
    " completed",
    WebCompletion::StatusLine::HTTP_STATUS,
    "response failed",
    nullptr,
    "HttpUpdata::readUrlComplete json = ",
};

}  // namespace

HttpUpdata* HttpUpdata::s_sharedHttpUpdata = nullptr;

HttpUpdata* HttpUpdata::shareHttpUpdata() {
    return s_sharedHttpUpdata ? s_sharedHttpUpdata : createHttpUpdata();
}

HttpUpdata* HttpUpdata::createHttpUpdata() {
    auto* client = new HttpUpdata();
    if (!client->init()) {
        client->release();
        return nullptr;
    }
    // The pointer owns the creation reference; a request in flight holds its
    // own, so replacing the instance never cuts an answer off.
    HttpUpdata* previous = s_sharedHttpUpdata;
    // Replacing the pointer before the release keeps the old client's destructor from clearing it.
    s_sharedHttpUpdata = client;
    if (previous) previous->release();
    return client;
}

HttpUpdata::~HttpUpdata() {
    if (s_sharedHttpUpdata == this) s_sharedHttpUpdata = nullptr;
}

void HttpUpdata::updataData() {
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    // A second call while the overlay is up adds no second one, yet still sends its own request.
    // Without a top bar the request goes out all the same.
    if (bar && !bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) {
        if (WaitingLayer* waiting = WaitingLayer::create()) {
            bar->addChild(waiting, ADD_MENU_LAYER_WAITING_TAG, ADD_MENU_LAYER_WAITING_TAG);
        }
    }
    HttpUpdata* fresh = createHttpUpdata();
    // The overlay may already be up at this point, so this exit has to go through showNetworkTip,
    // which removes it.
    if (!fresh) {
        engine::log("HttpUpdata: cannot make a client; the ranking is not asked");
        showNetworkTip();
        return;
    }
    GameData* data = GameData::shareGameData();
    // Called on the fresh client, not on this, so the request is tied to the instance just made.
    fresh->readUrl(ServiceUrls::getRankServerUrl() + WebProtocol::EVENT_INFO_PATH,
                   data->getGameID(), data->getChannel(), data->getImei());
}

void HttpUpdata::readUrl(const std::string& url, const std::string& gameid,
                         const std::string& channel, const std::string& imei) {
    std::string address = WebProtocol::eventInfoUrl(url, gameid, channel, imei);
    engine::log("HttpUpdata charURL = %s", engine::urlWithoutUserInfo(address).c_str());
    // The client passed here is held for the length of the request, which keeps the this captured
    // by the lambda valid.
    WebProtocol::get(address, WebProtocol::GET_TAG, this,
                     [this](engine::HttpClient* client, engine::HttpResponse* response) {
                         readUrlComplete(client, response);
                     });
}

void HttpUpdata::readUrlComplete(engine::HttpClient*, engine::HttpResponse* response) {
    std::string text;
    // Three ways out: a failed request and an answer the reader refuses both lead to the tip, and
    // only a stored ranking reaches the window.
    if (WebCompletion::handle(response, kReadUrlTexts, &text) !=
        WebCompletion::Outcome::SUCCEEDED) {
        showNetworkTip();
        return;
    }
    // An answer the reader refuses is no answer: the window never sees it.
    if (!readJson(text)) {
        showNetworkTip();
        return;
    }
    showLeaderboard(text);
}

bool HttpUpdata::readJson(const std::string& text) { return PaihangReader::readJson(text, ""); }

void HttpUpdata::showNetworkTip() {
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    if (!bar) return;
    // Overlay and name entry go first, so the tip does not share the bar with them.
    if (bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) {
        bar->removeChildByTag(ADD_MENU_LAYER_WAITING_TAG, true);
    }
    if (bar->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG)) {
        bar->removeChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG, true);
    }
    if (GetPlayerName* tip = GetPlayerName::createwith(PLAYER_NAME_MODE_NET_TIP)) {
        // The one constant is passed twice; as the tag it lets later code find the tip on the bar.
        bar->addChild(tip, ADD_MENU_LAYER_NET_TIP_TAG, ADD_MENU_LAYER_NET_TIP_TAG);
    } else {
        engine::log("HttpUpdata: the network tip cannot be shown");
    }
}

void HttpUpdata::showLeaderboard(const std::string& text) {
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    if (!bar) return;
    // Closed through its own method and not by tag, since the same class serves as name entry and
    // as network tip.
    if (GetPlayerName* window = GetPlayerName::shareGetPlayerName()) window->closewidow();
    if (bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) {
        bar->removeChildByTag(ADD_MENU_LAYER_WAITING_TAG, true);
    }
    if (engine::Node* open = bar->getChildByTag(ADD_MENU_LAYER_RANK_TAG)) {
        if (auto* rank = dynamic_cast<RankLayer*>(open)) {
            // An open window is refreshed in place. setView takes no text: the new ranking was
            // already stored by readJson before this method was called.
            rank->setView();
            return;
        }
        engine::log("HttpUpdata: node %d on the top bar is not the leaderboard window",
                    ADD_MENU_LAYER_RANK_TAG);
        // The tag is taken by some other node. It is left where it is and no leaderboard is
        // opened, as a second node under that tag would make lookups ambiguous.
        return;
    }
    if (RankLayer* rank = RankLayer::createRankLayer(text)) {
        bar->addChild(rank, ADD_MENU_LAYER_RANK_TAG, ADD_MENU_LAYER_RANK_TAG);
    } else {
        engine::log("HttpUpdata: the leaderboard window cannot be shown");
    }
}
