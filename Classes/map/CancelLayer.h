#pragma once

#include "common/PopupLayer.h"

// The world map's back bar: one button that returns to the title.
class CancelLayer : public PopupLayer {
public:
    static constexpr int BUTTON_BACK_TAG = 1;

    static CancelLayer* createCancel();

private:
    friend class PopupLayer;
    CancelLayer() : PopupLayer("CancelLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void closeWindow();
};
