#pragma once

#include "engine/scene/Node.h"

// Grants the goods of an offer. The open window of the offer writes its
// goods and closes; then the refreshes and the flow the offer continues.
// One object for the whole run.
class OfferGoods : public engine::Node {
public:
    static OfferGoods* shareOfferGoods();

    // Offer n's goods; numbers outside 1 to 44 grant nothing.
    void grantOffer(int offer);

private:
    OfferGoods() = default;

    // The grant step: the open window's own grant, or the goods of the one
    // offer no window confirms.
    void grantByWindow(int offer);
    void grantAllEnergy();
    // What follows the grant, whether or not a window was open.
    void afterGrant(int offer);
};
