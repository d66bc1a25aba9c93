#pragma once

#include "common/PopupLayer.h"

// The one-time 200-gem offer (offers 2 to 5), a window of the notice shape.
// Whether confirmed or closed, its going continues the flow that asked.
class Buy200Ges : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "cent_1.json";
    static constexpr int BUTTON_CONFIRM_TAG = 2;
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int GEMS = 200;

    static Buy200Ges* createBuy200Ges(int offer);
    static Buy200Ges* shareBuy200Ges() { return s_instance; }

    // The grant: the flag, 200 gems, then the close.
    void get200Ges();
    int getOffer() const { return offer_; }

private:
    friend class PopupLayer;
    Buy200Ges() : PopupLayer("Buy200Ges") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    // Ends every close: the removal, then what follows the offer.
    void get200GesFail();
    static void followUp(int offer);

    int offer_ = 0;

    static Buy200Ges* s_instance;
};
