#pragma once

#include "engine/scene/Node.h"

// Grants the goods of an offer. The open window of the offer writes its
// goods and closes; then the refreshes and the flow the offer continues.
// One object for the whole run.
//
// There is no payment step: every confirm grants at once. grantOffer is the
// one place a billing step would go; it logs the offer and what it granted.
class OfferGoods : public engine::Node {
public:
    static OfferGoods* shareOfferGoods();

    // Offer n's goods; numbers outside 1 to 44 grant nothing. `confirming`
    // is the window whose confirm was pressed: it grants when it is of the
    // offer's window class (so the pressed one of two stacked gift packs
    // grants), else the open window of that class does. False (logged) when
    // no window was there to grant.
    bool grantOffer(int offer, engine::Node* confirming = nullptr);

private:
    OfferGoods() = default;

    // The grant step: the window's own grant, or the goods of the one
    // offer no window confirms.
    bool grantByWindow(int offer, engine::Node* confirming);
    void grantAllEnergy();
    // What follows the grant, whether or not a window was open.
    void afterGrant(int offer);
};
