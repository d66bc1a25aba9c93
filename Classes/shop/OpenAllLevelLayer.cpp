/*
 * A confirm passes through OfferWindow and OfferGoods back to OpenAllLv, which sets the flag that
 * canConfirm reads, so later confirms are refused before any grant.
 */
#include "shop/OpenAllLevelLayer.h"

#include "engine/base/Log.h"
#include "map/BigMapLayer.h"
#include "shell/GameData.h"

OpenAllLevelLayer* OpenAllLevelLayer::s_instance = nullptr;

OpenAllLevelLayer* OpenAllLevelLayer::createOpenAllLevel(int offer) {
    OpenAllLevelLayer* window = createWindow(s_instance);
    if (window) window->offer_ = offer;
    return window;
}

void OpenAllLevelLayer::setView() { buildView(LAYOUT_FILE); }

void OpenAllLevelLayer::uiIn() {
    popIn();
    trembleOnce({"Button_0", "Button_2"});
    trembleForever("Button_1");
}

void OpenAllLevelLayer::buttonShow() {
    wireButton("Button_0");
    wireButton("Button_2");
    wireButton("Button_1");
}

bool OpenAllLevelLayer::canConfirm() {
    if (!GameData::shareGameData()->getopenAllMapLv()) return true;
    engine::log("已经全部开启");
    return false;
}

void OpenAllLevelLayer::OpenAllLv() {
    GameData* data = GameData::shareGameData();
    data->setopenAllMapLv(true);
    data->openAllMapLv();
    // The level data is written before the redraw that shows it; with no map open, only the redraw
    // is skipped.
    if (BigMapLayer* map = BigMapLayer::shareBigMap()) map->updateMapLv();
    closeWindow();
}
