/*
 * Grants the permanent aim line and its gems, then brings the screen into line: the side menu
 * drops its offer and the top bar redraws, each skipped when it is not there.
 */
#include "shop/ForeverAimLayer.h"

#include "common/Purse.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "map/SysMenuLayer.h"
#include "shell/GameData.h"
#include "shop/OfferId.h"

ForeverAimLayer* ForeverAimLayer::s_instance = nullptr;

ForeverAimLayer* ForeverAimLayer::createForeverAim() {
    ForeverAimLayer* window = createWindow(s_instance);
    if (window) window->offer_ = OFFER_FOREVER_AIM;
    return window;
}

void ForeverAimLayer::setView() {
    setClickOnRelease(true);
    buildView(LAYOUT_FILE);
}

void ForeverAimLayer::getForeverAim() {
    GameData* data = GameData::shareGameData();
    data->setIsBuyForeverAim(true);
    Purse::addGems(GEMS);
    if (BigMapLayer* map = BigMapLayer::shareBigMap()) {
        if (auto* menu =
                dynamic_cast<SysMenuLayer*>(map->getChildByTag(BIG_MAP_LAYER_SYS_MENU_TAG))) {
            menu->hideForeverAim();
        }
    }
    // Comes after addGems, so the bar shows the new total.
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
    closeAnimated();
}
