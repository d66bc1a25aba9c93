/*
 * Shows the gem packs and carries out their grants. A press on a pack only asks OfferGoods for the
 * matching offer; the gems are added in the getpropShopButton methods, which meet in addPackGems.
 * The flag for the first pack lives in GameData and decides both whether its button is shown and
 * whether a press on it counts. uiIn can run more than once, as the first pack's grant calls it
 * again to lay out the buttons anew.
 */
#include "shop/AddGemLayer.h"

#include <cstdio>

#include "common/Purse.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "map/AddMenuLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shop/OfferGoods.h"
#include "shop/OfferId.h"

namespace {

// Both tables are indexed by the 0-based pack number, so their entries must stay in the same
// order.
constexpr const char* PACK_BUTTONS[4] = {"Button_0", "Button_1", "Button_2", "Button_3"};
constexpr int PACK_OFFERS[4] = {OFFER_GEM_PACK_1, OFFER_GEM_PACK_2, OFFER_GEM_PACK_3,
                                OFFER_GEM_PACK_4};

}  // namespace

AddGemLayer* AddGemLayer::s_instance = nullptr;

AddGemLayer* AddGemLayer::createAddGem() { return createWindow(s_instance); }

void AddGemLayer::setView() {
    setClickOnRelease(true);
    if (!addStandardView(LAYOUT_FILE)) {
        removeSelfLater(nullptr);
        return;
    }
    uiIn();
}

void AddGemLayer::uiIn() {
    if (!getUI()) return;
    popIn();
    // A second pop-in restarts the pulses: the running ones stop first.
    for (const char* name : PACK_BUTTONS) {
        if (engine::ui::Widget* button = findButton(name)) button->stopAllActions();
    }
    trembleOnce({"Button_0", "Button_1", "Button_2"});
    trembleForever("Button_3");
    placePacks();
    trembleOnce({"Button_4"});
    setGem();
}

void AddGemLayer::placePacks() {
    bool packOneTaken = GameData::shareGameData()->getIsBuy200Ges();
    int place = 0;
    for (int pack = 0; pack < 4; ++pack) {
        engine::ui::Widget* button = findButton(PACK_BUTTONS[pack]);
        if (!button) continue;
        bool shown = pack > 0 || !packOneTaken;
        button->setVisible(shown);
        // place advances only for a button that is shown. Once the first pack is taken, packs 1, 2
        // and 3 (0-based) get places 0, 1 and 2, and the spot at (354, 262) stays empty.
        if (shown) button->setPosition(PLACES[place++]);
    }
}

void AddGemLayer::buttonShow() {
    for (const char* name : PACK_BUTTONS) wireButton(name);
    wireButton("Button_4");
}

void AddGemLayer::onButton(engine::ui::Widget* button) {
    int tag = button->getTag();
    if (tag == BUTTON_CLOSE_TAG) {
        if (!getUI() || !beginFinalStep()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        closeWithAnimation([this] { closeWindow(); });
        return;
    }
    // Keeps the index within PACK_OFFERS: tags 2 to 5 become packs 0 to 3. Other tags are ignored.
    if (tag < BUTTON_PACK_1_TAG || tag > BUTTON_PACK_4_TAG) return;
    int pack = tag - BUTTON_PACK_1_TAG;
    // Holds a reference for the rest of the method, so the window outlives the grant call even if
    // that call removes it.
    engine::RefPtr<AddGemLayer> self(this);
    if (pack > 0 || !GameData::shareGameData()->getIsBuy200Ges()) {
        OfferGoods::shareOfferGoods()->grantOffer(PACK_OFFERS[pack], this);
    }
    CommonUseAction::buttonTrembleActionForever(button, false);
}

void AddGemLayer::addPackGems(int pack) {
    Purse::addGems(gem_value[pack]);
    // The redraws follow the addition because setGem prints the total held in GameData at that
    // moment. The bar may be absent and is then skipped.
    setGem();
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
}

void AddGemLayer::getpropShopButton1() {
    engine::log("AddGemLayer::get200Gem()");
    // Must precede uiIn, whose placePacks reads this flag; set afterwards, the first pack would
    // stay visible.
    GameData::shareGameData()->setIsBuy200Ges(true);
    addPackGems(0);
    uiIn();
}

// The method numbers start at 1 and the pack index at 0, so this one adds gem_value[1], which is
// 900.
void AddGemLayer::getpropShopButton2() { addPackGems(1); }

void AddGemLayer::getpropShopButton3() { addPackGems(2); }

void AddGemLayer::getpropShopButton4() { addPackGems(3); }

void AddGemLayer::setGem() {
    if (!getUI()) return;
    auto* label = dynamic_cast<engine::ui::TextAtlas*>(findWidget("AtlasLabel_0"));
    if (!label) return;
    // Room enough for any 32-bit int: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", GameData::shareGameData()->getGems());
    label->setString(text);
}

void AddGemLayer::closeWindow() { removeWindow(); }
