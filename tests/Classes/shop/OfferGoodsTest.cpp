/*
 * Calls OfferGoods::grantOffer with bare offer numbers and compares the stored gems, energy and
 * props before and after. Offer 12 is paid out directly, while a gift pack offer is paid only when
 * a SpreeLayer is open to do it.
 */
#include <gtest/gtest.h>

#include "shop/OfferGoods.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

class OfferGoodsTest : public testsupport::LevelFixture {};

TEST_F(OfferGoodsTest, IsOneObjectForTheWholeRun) {
    OfferGoods* goods = OfferGoods::shareOfferGoods();
    ASSERT_NE(goods, nullptr);
    step();
    EXPECT_EQ(OfferGoods::shareOfferGoods(), goods);
    EXPECT_GE(goods->getReferenceCount(), 1u);
}

TEST_F(OfferGoodsTest, NumbersOutsideTheOffersGrantNothing) {
    data()->setGems(5);
    data()->setEnergy(2);
    // 0 and 45 are the nearest numbers outside the offers 1 to 44, and -44 mirrors the last one.
    for (int offer : {0, 45, -1, -44, 1000}) OfferGoods::shareOfferGoods()->grantOffer(offer);
    EXPECT_EQ(data()->getGems(), 5);
    EXPECT_EQ(data()->getEnergy(), 2);
    EXPECT_EQ(data()->getEnergyMax(), 5);
}

TEST_F(OfferGoodsTest, OfferTwelveIsGrantedWithoutAWindow) {
    data()->setGems(100);
    data()->setEnergy(1);
    data()->setPropNum_PaopaoCaiHong(1);
    data()->setPropNum_PaopaoShanDian(0);
    data()->setPropNum_PaopaoHuoYan(2);
    OfferGoods::shareOfferGoods()->grantOffer(12);
    // The cap goes from 5 to 10 and energy is filled up to it, so the 1 set above ends as 10.
    EXPECT_EQ(data()->getEnergyMax(), 10);
    EXPECT_EQ(data()->getEnergy(), 10);
    EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), 4);
    EXPECT_EQ(data()->getPropNum_PaopaoShanDian(), 3);
    EXPECT_EQ(data()->getPropNum_PaopaoHuoYan(), 5);
    EXPECT_EQ(data()->getGems(), 1600);
}

TEST_F(OfferGoodsTest, AGiftPackOfferWithoutAnOpenPackGrantsNothing) {
    data()->setGems(5);
    OfferGoods::shareOfferGoods()->grantOffer(39);
    EXPECT_EQ(data()->getGems(), 5);
    EXPECT_EQ(data()->getPropNum_ChuiZi(), 0);
}

TEST_F(OfferGoodsTest, AGiftPackOfferIsGrantedByTheOpenPack) {
    data()->setGems(5);
    SpreeLayer* spree = SpreeLayer::createSpree(37);
    ASSERT_NE(spree, nullptr);
    level_->addChild(spree, 3);
    OfferGoods::shareOfferGoods()->grantOffer(37);
    EXPECT_EQ(data()->getGems(), 505);
    EXPECT_EQ(data()->getPropNum_ChuiZi(), 2);
    // The pack has left the level by the time grantOffer returns, with no frame stepped.
    EXPECT_EQ(level_->getChildrenCount(), 0u);
}

}  // namespace
