/*
 * Gives the offer windows one shared flow: build the layout, animate in, wire two buttons, then
 * route a press by its tag to the closing animation or to OfferGoods, which calls back into the
 * window's own grant method.
 */
#include "shop/OfferWindow.h"

#include "shell/CommonUseAction.h"
#include "shop/OfferGoods.h"

void OfferWindow::buildView(const char* layout) {
    if (!addStandardView(layout)) {
        removeSelfLater(nullptr);
        return;
    }
    uiIn();
}

void OfferWindow::uiIn() {
    popIn();
    trembleOnce({"Button_0"});
    trembleForever("Button_1");
}

void OfferWindow::buttonShow() {
    wireButton("Button_0");
    wireButton("Button_1");
}

void OfferWindow::onButton(engine::ui::Widget* button) {
    int tag = button->getTag();
    if (isCloseTag(tag)) {
        if (!getUI() || !beginFinalStep()) return;
        if (squashOnClose()) CommonUseAction::buttonTrembleActionForever(button, false);
        closeAnimated();
    } else if (isConfirmTag(tag)) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        // canConfirm is asked first, so a refused press does not take the final step and the close
        // button still works.
        if (!canConfirm() || !beginFinalStep()) return;
        // The grant can remove this window, so the reference keeps it alive for the
        // cancelFinalStep call.
        engine::RefPtr<OfferWindow> self(this);
        if (!OfferGoods::shareOfferGoods()->grantOffer(offer_, this)) cancelFinalStep();
    }
}

void OfferWindow::closeAnimated() {
    closeWithAnimation([this] { closeWindow(); });
}

void OfferWindow::closeWindow() { removeWindow(); }
