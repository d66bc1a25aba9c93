#pragma once

#include "common/PopupLayer.h"

// Trades egg items for props by the six fixed recipes, shown on two pages;
// a trade without the items offers gift pack 43 on top instead. Nothing
// outside refers to an open exchange window.
class ExchangeLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "exchange_1.json";
    static constexpr int BUTTON_CLOSE_TAG = 180;
    static constexpr int BUTTON_PREVIOUS_TAG = 182;
    static constexpr int BUTTON_NEXT_TAG = 183;
    static constexpr int SPREE_TAG = 3;

    static ExchangeLayer* createExchange();

    // Tries the trade for the prop of PropType k: true when it was made,
    // false when items were missing or no recipe gives that prop.
    bool isExchang(int k);
    // Count labels and colours of every recipe from the game state.
    void updateExchangeUi();
    void openSpreeView();
    int getCurrentPage() const { return currentPage_; }

private:
    friend class PopupLayer;
    ExchangeLayer() : PopupLayer("ExchangeLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void pageViewEvent(engine::Ref* sender, int type);
    void turnTo(int page);
    void closeWindow();

    int currentPage_ = 0;
};
