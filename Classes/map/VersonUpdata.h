#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The new-version window of the title: its update button hands the download
// link to the host; closing it opens the notice when that is due too.
class VersonUpdata : public engine::Layer {
public:
    static constexpr int BUTTON_UPDATE_TAG = 3;
    static constexpr int BUTTON_CLOSE_TAG = 4;

    static VersonUpdata* createVersonUpdata();
    bool init() override;

private:
    VersonUpdata() = default;

    void setView();
    void uiIn();
    void buttonShow();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void updataVerson();
    void closeWindow();
    void startClose(void (VersonUpdata::*then)());

    bool closing_ = false;
    std::string link_;
};
