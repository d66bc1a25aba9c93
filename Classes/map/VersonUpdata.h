#pragma once

#include <string>

#include "common/PopupLayer.h"

// The new-version window of the title: its update button hands the download
// link to the host; closing it opens the notice when that is due too.
class VersonUpdata : public PopupLayer {
public:
    static constexpr int BUTTON_UPDATE_TAG = 3;
    static constexpr int BUTTON_CLOSE_TAG = 4;

    static VersonUpdata* createVersonUpdata();

private:
    friend class PopupLayer;
    VersonUpdata() : PopupLayer("VersonUpdata") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void updataVerson();
    void closeWindow();

    std::string link_;
};
