#pragma once

#include "common/PopupLayer.h"

// The small offer windows (energy, crystal, permanent aim, unlock-all): one
// layout over a dimmer, a close button and a confirm button that confirms
// the window's offer number. A confirm that finds no window to grant through
// leaves the window usable.
class OfferWindow : public PopupLayer {
public:
    int getOffer() const { return offer_; }

protected:
    explicit OfferWindow(const char* name) : PopupLayer(name) {}

    // Builds `layout` in the standard shape and starts the pop-in; without
    // the layout the window removes itself in the next frame.
    void buildView(const char* layout);
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;

    // Release of the close or a confirm button; the window's tags say which.
    virtual bool isCloseTag(int tag) const { return tag == BUTTON_CLOSE_TAG; }
    virtual bool isConfirmTag(int tag) const { return tag == BUTTON_CONFIRM_TAG; }
    // False when confirming can grant nothing (the window stays open).
    virtual bool canConfirm() { return true; }
    // The close button squashes before the close animation.
    virtual bool squashOnClose() const { return true; }
    // The close animation then the removal, with or without goods.
    void closeAnimated();
    void closeWindow();

    static constexpr int BUTTON_CLOSE_TAG = 2;
    static constexpr int BUTTON_CONFIRM_TAG = 3;

    int offer_ = 0;
};
