#pragma once

#include "shop/OfferWindow.h"

// Every one of the 55 levels open (offers 10 and 11). Two confirm buttons;
// once every level is open a confirm only logs and the window stays.
class OpenAllLevelLayer : public OfferWindow {
public:
    static constexpr const char* LAYOUT_FILE = "key.json";
    static constexpr int BUTTON_CONFIRM_2_TAG = 4;

    static OpenAllLevelLayer* createOpenAllLevel(int offer);
    static OpenAllLevelLayer* shareOpenAllLevel() { return s_instance; }

    // The grant: every level open, the map redrawn, the window gone at once.
    void OpenAllLv();

private:
    friend class PopupLayer;
    OpenAllLevelLayer() : OfferWindow("OpenAllLevelLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    bool isConfirmTag(int tag) const override {
        return tag == BUTTON_CONFIRM_TAG || tag == BUTTON_CONFIRM_2_TAG;
    }
    bool canConfirm() override;

    static OpenAllLevelLayer* s_instance;
};
