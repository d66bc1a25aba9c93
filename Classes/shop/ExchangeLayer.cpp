/*
 * Trades egg items for props. A recipe button's tag is looked up in ROWS to get its prop, and
 * isExchang turns that back into a recipe row, checks every ingredient, then writes the items and
 * the prop in one store batch. updateExchangeUi repaints all recipes from the game state at
 * opening and after each trade. Page turns by button and by swipe both end in pageViewEvent, which
 * keeps currentPage_.
 */
#include "shop/ExchangeLayer.h"

#include <cstdio>
#include <string>

#include "common/Purse.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

constexpr int PAGE_COUNT = 2;

// Recipe rows in the order of the game state's table, with the button that
// asks for each, the stock it raises and its log lines.
struct RecipeRow {
    int buttonTag;
    int prop;
    const char* success;
    const char* failure;
};

// The position in this array is the recipe row, used for the game state's table and for the
// numbers in the widget names. Moving an entry means changing rowOfProp and the layout's numbering
// too.
constexpr RecipeRow ROWS[EXCHANGE_RECIPE_NUM] = {
    {9, PROP_MIAOZHUN, "兑换瞄准成功", "兑换瞄准失败"},
    {38, PROP_CHUIZI, "兑换锤子成功", "兑换锤子失败"},
    {67, PROP_MOBANG, "兑换魔棒成功", "兑换魔棒失败"},
    {97, PROP_CAIHONG, "兑换彩虹成功", "兑换彩虹失败"},
    {126, PROP_SHANDIAN, "兑换闪电成功", "兑换闪电失败"},
    {155, PROP_HUOYAN, "兑换火焰成功", "兑换火焰失败"},
};

// The recipe row of PropType k, or -1.
int rowOfProp(int k) {
    // Must agree with ROWS: PROP_CHUIZI returns 1 because ROWS[1] raises that stock.
    switch (k) {
    case PROP_CHUIZI:
        return 1;
    case PROP_MOBANG:
        return 2;
    case PROP_SHANDIAN:
        return 4;
    case PROP_MIAOZHUN:
        return 0;
    case PROP_CAIHONG:
        return 3;
    case PROP_HUOYAN:
        return 5;
    default:
        return -1;
    }
}

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

ExchangeLayer* ExchangeLayer::createExchange() { return createWindow<ExchangeLayer>(); }

void ExchangeLayer::setView() {
    setClickOnRelease(true);
    if (!addStandardView(LAYOUT_FILE)) {
        removeSelfLater(nullptr);
        return;
    }
    uiIn();
}

void ExchangeLayer::uiIn() {
    if (!getUI()) return;
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(findWidget("PageView_0"))) {
        pages->setClippingEnabled(true);
        // Also reports swipes, so the page number stays right without the arrow buttons.
        pages->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
            pageViewEvent(sender, static_cast<int>(type));
        });
    }
    popIn();
    trembleOnce({"Button_6"});
    updateExchangeUi();
}

void ExchangeLayer::buttonShow() {
    for (const char* name : {"Button_6", "Button_0", "Button_1", "Button_2", "Button_3", "Button_4",
                             "Button_5", "Button_7", "Button_8"}) {
        wireButton(name);
    }
}

void ExchangeLayer::onButton(engine::ui::Widget* button) {
    int tag = button->getTag();
    if (tag == BUTTON_CLOSE_TAG) {
        if (!getUI() || !beginFinalStep()) return;
        closeWithAnimation([this] { closeWindow(); });
        return;
    }
    if (tag == BUTTON_PREVIOUS_TAG || tag == BUTTON_NEXT_TAG) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        // The pages wrap around. Adding PAGE_COUNT before the remainder keeps it from going
        // negative: previous on page 0 gives -1, then 1 % 2 = 1; next on page 1 gives 2, then 4 %
        // 2 = 0.
        int target = currentPage_ + (tag == BUTTON_NEXT_TAG ? 1 : -1);
        turnTo((target + PAGE_COUNT) % PAGE_COUNT);
        return;
    }
    for (int row = 0; row < EXCHANGE_RECIPE_NUM; ++row) {
        if (ROWS[row].buttonTag != tag) continue;
        CommonUseAction::buttonTrembleActionForever(button, false);
        isExchang(ROWS[row].prop);
        return;
    }
}

// Starts the scroll and leaves currentPage_ alone; the page view's turning event updates it.
void ExchangeLayer::turnTo(int page) {
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(findWidget("PageView_0"))) {
        pages->scrollToPage(page);
    }
}

void ExchangeLayer::pageViewEvent(engine::Ref* sender, int type) {
    if (type != static_cast<int>(engine::ui::PageView::EventType::TURNING) || !getUI()) return;
    auto* pages = dynamic_cast<engine::ui::PageView*>(sender);
    if (!pages) return;
    currentPage_ = static_cast<int>(pages->getCurrentPageIndex());
    if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(findWidget("AtlasLabel_72"))) {
        // Pages count from 0 in the code and from 1 on the label.
        label->setString(std::to_string(currentPage_ + 1));
    }
}

void ExchangeLayer::updateExchangeUi() {
    if (!getUI()) return;
    GameData* data = GameData::shareGameData();
    for (int row = 0; row < EXCHANGE_RECIPE_NUM; ++row) {
        const ExchangeRecipe& recipe = data->getExchangeRecipe(row);
        for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
            // An item id of -1 marks an unused ingredient slot, which has no count to show.
            if (recipe.itemId[pair] == -1) continue;
            int held = data->getEggRewardNum(recipe.itemId[pair]);
            if (held < 0) continue;
            // Red when short, blue when there is enough; holding exactly the needed number is
            // blue.
            engine::Color3B colour =
                held < recipe.itemNum[pair] ? engine::Color3B::RED : engine::Color3B::BLUE;
            // Each row owns 12 labels, two per ingredient: the even number is the need, the odd
            // one the count held. Row 2, pair 1 uses AtlasLabel_26 for the need and AtlasLabel_27
            // for the count, and its picture is Image_36 (15 * 2 + 1 + 5).
            auto* count = dynamic_cast<engine::ui::TextAtlas*>(
                findWidget(numbered("AtlasLabel_", 12 * row + 2 * pair + 1)));
            if (count) {
                count->setString(std::to_string(held));
                count->setColor(colour);
            }
            if (engine::ui::Widget* need = findWidget(numbered("AtlasLabel_", 12 * row + 2 * pair)))
                need->setColor(colour);
            if (engine::ui::Widget* image = findWidget(numbered("Image_", 15 * row + pair + 5)))
                image->setColor(colour);
        }
    }
}

// Works in two passes: the first only reads and leaves at the first missing ingredient, so a
// refused trade changes nothing; the second writes.
bool ExchangeLayer::isExchang(int k) {
    int row = rowOfProp(k);
    if (row < 0) return false;
    GameData* data = GameData::shareGameData();
    const ExchangeRecipe& recipe = data->getExchangeRecipe(row);
    int held[EXCHANGE_RECIPE_PAIRS] = {};
    for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
        if (recipe.itemId[pair] == -1) continue;
        // Kept for the second pass, which subtracts from this count without reading it again. The
        // pairs of a recipe therefore have to name different items.
        held[pair] = data->getEggRewardNum(recipe.itemId[pair]);
        if (held[pair] < recipe.itemNum[pair]) {
            engine::log("%s", ROWS[row].failure);
            openSpreeView();
            return false;
        }
    }
    engine::log("%s", ROWS[row].success);
    {
        // The items go before the prop comes, and both are stored together.
        GameData::StoreBatch batch;
        for (int pair = 0; pair < EXCHANGE_RECIPE_PAIRS; ++pair) {
            if (recipe.itemId[pair] == -1) continue;
            data->setEggRewardNum(recipe.itemId[pair], held[pair] - recipe.itemNum[pair]);
        }
        Purse::addStock(ROWS[row].prop, 1);
    }
    // Repaints every row, since the spent items may be ingredients of other recipes too.
    updateExchangeUi();
    return true;
}

void ExchangeLayer::openSpreeView() {
    // One gift pack at a time: further failed trades leave the open one in place.
    if (getChildByTag(SPREE_TAG)) return;
    if (SpreeLayer* spree = SpreeLayer::createSpree(OFFER_SPREE_EXCHANGE)) {
        addChild(spree, SPREE_TAG, SPREE_TAG);
    }
}

void ExchangeLayer::closeWindow() { removeWindow(); }
