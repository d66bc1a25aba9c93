#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// The world map's back bar: one button that returns to the title.
class CancelLayer : public engine::Layer {
public:
    static constexpr int BUTTON_BACK_TAG = 1;

    static CancelLayer* createCancel();
    bool init() override;

private:
    CancelLayer() = default;

    void setView();
    void uiIn();
    void buttonShow();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeWindow();

    bool leaving_ = false;
};
