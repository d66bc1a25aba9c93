/*
 * Runs the egg popup, where a press settles the whole draw and the rest plays it back. onButton
 * takes the cost and startDraw draws and stores the prize inside the same store batch. The end of
 * the opening movement or a timeout, whichever comes first, then leads through showOpenedEgg to
 * the result panel, and drawPending_ keeps the later one from opening it again. isDrawing shuts
 * out the window's buttons from startDraw until getPrizesClose, which brings back the idle egg and
 * ends a free draw.
 */
#include "shop/EggLayer.h"

#include "common/Purse.h"
#include "engine/actions/FadeTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "level/GameWinLayer.h"
#include "map/AddMenuLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

// Tags that onButton switches on; five draws and closing each answer to two of them.
constexpr int SINGLE_TAG = 3;
constexpr int FIVE_TAG_A = 6;
constexpr int FIVE_TAG_B = 11;
constexpr int CLOSE_TAG_MENU = 8;
constexpr int CLOSE_TAG_WIN = 12;
// Out of 255, so the layout behind an opened egg is dimmed by a little under a third.
constexpr int SHADE_OPACITY = 75;

void redrawTopBarGems() {
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
}

}  // namespace

// Both flags are set before init, so view code that runs from there already sees them. The
// returned window is autoreleased: the caller has to add it to a parent to keep it.
EggLayer* EggLayer::createEgg(bool free, bool fromWin) {
    auto* window = new EggLayer();
    window->isFromWin = fromWin;
    window->isGems10Free = free;
    if (!window->init()) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

// The table holds rising upper bounds, so the first bound above r names the prize. A draw of 5500
// passes 5040 and stops at 5970, index 8; 9390 is not below 9390 and falls to index 18, the gems.
// The width of a step is its chance: 630 in 10000 for each of prizes 0 to 7, 105 for each of 12 to
// 17.
int EggLayer::prizeOf(int r) {
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        if (r < m_egg_probability[i]) return i;
    }
    return GEM_PRIZE;
}

void EggLayer::setView() {
    setClickOnRelease(true);
    isDrawing = false;
    prizeIndex = -1;
    engine::ui::Widget* ui = addStandardView(LAYOUT_FILE);
    if (!ui) {
        // The won window waits for this one: it goes on all the same.
        removeSelfLater([this] { backToWin(); });
        return;
    }
    // Egg and shade are added once, even if the view is set up again on the same layout.
    if (!ui->getChildByTag(EGG_LAYER_EGG_TAG)) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(EGG_FILE);
        if (engine::Armature* armature = engine::Armature::create("bubble")) {
            placeEgg(armature);
            ui->addChild(armature, EGG_LAYER_EGG_TAG, EGG_LAYER_EGG_TAG);
            armature->getAnimation()->play("sin_00");
        }
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Starts fully transparent; showOpenedEgg fades it in and getPrizesClose fades it out.
        if (engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0),
                                                                   visible.width, visible.height)) {
            // The tag serves as the z-order too: the shade at 400 lies under the egg at 401, so it
            // dims the layout and leaves the egg bright.
            ui->addChild(shade, EGG_LAYER_SHADE_TAG, EGG_LAYER_SHADE_TAG);
        }
    }
    uiIn();
}

// Puts the egg at Image_0's position, lowered by a fifteenth of that picture's height: 20 units
// for a height of 300. Without Image_0 the egg stays where it is.
void EggLayer::placeEgg(engine::Armature* armature) {
    engine::ui::Widget* place = findWidget("Image_0");
    if (!place) return;
    engine::Vec2 at = place->getPosition();
    armature->setPosition(engine::Vec2(at.x, at.y - place->getContentSize().height / 15));
}

// Null when the layout or the armature could not be made, so callers check it before playing a
// movement.
engine::Armature* EggLayer::egg() const {
    engine::ui::Widget* ui = getUI();
    return ui ? dynamic_cast<engine::Armature*>(ui->getChildByTag(EGG_LAYER_EGG_TAG)) : nullptr;
}

void EggLayer::uiIn() {
    if (!getUI()) return;
    setButton();
    setGems10FreeView();
    popIn();
    trembleOnce({"Button_0", "Button_3", "Button_5"});
    trembleForever("Button_1");
}

void EggLayer::buttonShow() {
    for (const char* name : {"Button_4", "Button_0", "Button_1", "Button_3", "Button_5"}) {
        wireButton(name);
    }
}

void EggLayer::setVisibleByName(const char* name, bool visible) {
    if (engine::ui::Widget* widget = findWidget(name)) widget->setVisible(visible);
}

// The entry type comes from GameData, while backToWin goes by isFromWin, so an opener has to keep
// the two in step. A free egg from the won window shows neither Button_3 nor Button_5;
// getPrizesClose calls this again once the free draw is spent, and Button_5 appears.
void EggLayer::setButton() {
    if (!getUI()) return;
    bool fromWin = GameData::shareGameData()->getInterEgglayerType() == EGG_FROM_WIN;
    setVisibleByName("Button_0", true);
    setVisibleByName("Button_1", true);
    setVisibleByName("Button_3", !fromWin);
    setVisibleByName("Button_5", fromWin && !isGems10Free);
}

void EggLayer::setGems10FreeView() {
    if (!getUI()) return;
    setVisibleByName("Image_3", isGems10Free);
    setVisibleByName("Image_1", !isGems10Free);
}

// Drops touches of every phase during a draw. The result panel's button has its own listener and
// does not pass through here, so it still works.
void EggLayer::touchEvent(engine::Ref* sender, TouchEventType type) {
    if (isDrawing) return;
    PopupLayer::touchEvent(sender, type);
}

void EggLayer::onButton(engine::ui::Widget* button) {
    // A draw's cost and its prize are stored together: paid and won or
    // neither, whatever happens to the app during the animation.
    GameData::StoreBatch batch;
    switch (button->getTag()) {
    case SINGLE_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        if (!getUI()) return;
        // The free flag is read but not cleared here; isDrawing blocks a second press until
        // getPrizesClose clears it.
        if (isGems10Free) {
            Lottery1Free();
        } else if (Purse::trySpendGems(SINGLE_COST, "EggLayer", "a draw")) {
            Lottery1();
        } else {
            // Too few gems: nothing is drawn, and a gift pack is offered on top.
            openSpree(OFFER_SPREE_EGG_1);
        }
        break;
    case FIVE_TAG_A:
    case FIVE_TAG_B:
        CommonUseAction::buttonTrembleActionForever(button, false);
        if (!getUI()) return;
        if (Purse::trySpendGems(FIVE_COST, "EggLayer", "five draws")) {
            Lottery5();
        } else {
            openSpree(OFFER_SPREE_EGG_5);
        }
        break;
    case CLOSE_TAG_MENU:
    case CLOSE_TAG_WIN:
        if (!getUI() || !beginFinalStep()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        closeWithAnimation([this] {
            // closeWindow may drop the last reference to this layer; the extra one keeps it alive
            // for backToWin, which still reads a member.
            engine::RefPtr<EggLayer> self(this);
            closeWindow();
            backToWin();
        });
        break;
    default:
        break;
    }
}

void EggLayer::openSpree(int offer) {
    // The tag marks a gift pack that is already open, so repeated presses do not stack a second
    // one.
    if (getChildByTag(EGG_LAYER_SPREE_TAG)) return;
    if (SpreeLayer* spree = SpreeLayer::createSpree(offer)) {
        addChild(spree, EGG_LAYER_SPREE_TAG, EGG_LAYER_SPREE_TAG);
    }
}

void EggLayer::Lottery1() {
    if (!getUI()) return;
    engine::log("EggLayer::Lottery1()");
    startDraw(1, "sin_02");
}

// The same draw and movement as Lottery1; the difference lies in onButton, which takes no gems
// before calling it.
void EggLayer::Lottery1Free() {
    if (!getUI()) return;
    engine::log("EggLayer::Lottery1Free()");
    startDraw(1, "sin_02");
}

void EggLayer::Lottery5() {
    if (!getUI()) return;
    engine::log("EggLayer::Lottery5()");
    startDraw(5, "sin_01");
}

void EggLayer::startDraw(int count, const char* movement) {
    drawCount = count;
    isDrawing = true;
    // Drawn and stored before any animation starts, and before the top bar is redrawn, so the bar
    // shows the cost and a gem prize together.
    drawPrize();
    redrawTopBarGems();
    // Has to be set before the callback and the timeout below can run, since both do nothing
    // without it.
    drawPending_ = true;
    engine::Armature* armature = egg();
    // With no egg to open, the result panel comes up at once.
    if (!armature) {
        openGetPrizes();
        return;
    }
    placeEgg(armature);
    armature->getAnimation()->play(movement);
    // The callback stays on the armature for later movements as well, which is why animationEvent
    // checks the movement's name.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) {
            animationEvent(a, type, id);
        });
    scheduleOnce(
        [this](float) {
            if (drawPending_) showOpenedEgg();
        },
        RESULT_TIMEOUT_SECONDS, TIMEOUT_KEY);
}

// Makes one roll for the prize and one for its amount, then multiplies by drawCount; five draws
// are not rolled separately.
void EggLayer::drawPrize() {
    int r = static_cast<int>(engine::Random::next() % 10000);
    int prize = prizeOf(r);
    // Prizes that are neither stored items nor gems keep this amount, one for each draw.
    int amount = drawCount;
    if (prize < OPEN_EGG_REWARD_NUM_MAX) {
        // One to three of the item per draw: a roll of 2 in a five-fold draw gives 10.
        amount = drawCount * static_cast<int>(engine::Random::next() % 3 + 1);
    } else if (prize == GEM_PRIZE) {
        // Of the 61 values, 0 to 49 give 100 gems, 50 to 59 give 200 and 60 alone gives 500. A
        // pick of 55 in a five-fold draw is worth 1000.
        int pick = static_cast<int>(engine::Random::next() % 61);
        amount = drawCount * (pick < 50 ? 100 : pick < 60 ? 200 : 500);
    }
    drawnPrize_ = prize;
    drawnAmount_ = amount;
    GameData* data = GameData::shareGameData();
    if (prize < OPEN_EGG_REWARD_NUM_MAX) {
        data->setEggRewardNum(prize, Purse::add(data->getEggRewardNum(prize), amount));
    } else if (prize == GEM_PRIZE) {
        Purse::addGems(amount);
    } else {
        // The egg-item store keeps items 0 to 11 only; the prize is shown.
        engine::log("EggLayer: prize %d is shown but not stored", prize);
    }
}

void EggLayer::animationEvent(engine::Armature*, engine::MovementEventType type,
                              const std::string& movementId) {
    engine::log("EggLayer::animationEvent()");
    if (type != engine::MovementEventType::COMPLETE) return;
    if (movementId != "sin_01" && movementId != "sin_02") return;
    // The timeout may have opened the panel already; a late end of the movement is then ignored.
    if (!drawPending_ || getChildByTag(EGG_LAYER_RESULT_TAG)) return;
    showOpenedEgg();
}

void EggLayer::showOpenedEgg() {
    if (engine::ui::Widget* ui = getUI()) {
        if (engine::Node* shade = ui->getChildByTag(EGG_LAYER_SHADE_TAG)) {
            shade->runAction(engine::FadeTo::create(0.4f, SHADE_OPACITY));
        }
        if (engine::Armature* armature = egg()) armature->getAnimation()->play("sin_03");
    }
    openGetPrizes();
}

void EggLayer::openGetPrizes() {
    engine::log("EggLayer::openGetPrizes()");
    // Cleared first, together with the timeout, so whichever of the two triggers did not lead here
    // finds nothing left to do.
    drawPending_ = false;
    unschedule(TIMEOUT_KEY);
    removeChildByTag(EGG_LAYER_RESULT_TAG);
    engine::ui::Widget* panel = engine::ui::LayoutReader::createWidgetFromFile(RESULT_LAYOUT_FILE);
    if (!panel) {
        // Without its panel the draw ends here; the prize is written.
        getPrizesClose();
        return;
    }
    engine::Vec2 at = panel->getPosition();
    panel->setPosition(engine::Vec2(at.x, at.y - 50));
    addChild(panel, EGG_LAYER_RESULT_TAG, EGG_LAYER_RESULT_TAG);
    if (engine::ui::Widget* background = PopupShape::find(panel, "Panel_1", windowName())) {
        background->setTouchEnabled(false);
    }
    CommonUseAction::windowTrembleAction(panel, nullptr);
    initGetPrizes(drawCount);
}

void EggLayer::initGetPrizes(int) {
    engine::Node* panel = getChildByTag(EGG_LAYER_RESULT_TAG);
    // The panel's pictures are named by prize index, so prize 18 looks for Image_18.
    engine::ui::Widget* picture =
        PopupShape::find(panel, "Image_" + std::to_string(drawnPrize_), windowName());
    auto* label =
        dynamic_cast<engine::ui::TextAtlas*>(PopupShape::find(panel, "AtlasLabel_0", windowName()));
    if (picture) {
        picture->setVisible(true);
        picture->setScale(1.5f);
        // The picture moves left and the number right by 10, making room between them for the
        // enlarged sizes.
        picture->setPosition(picture->getPosition() - engine::Vec2(10, 0));
    }
    if (label) {
        label->setString(std::to_string(drawnAmount_));
        label->setScale(1.5f);
        label->setPosition(label->getPosition() + engine::Vec2(10, 0));
    }
    // getPrizeIndex gives the new prize from here on; during the animation it still gives the
    // previous one.
    prizeIndex = drawnPrize_;
    resePrizestButton();
}

void EggLayer::resePrizestButton() {
    auto* button = PopupShape::findAs<engine::ui::Button>(getChildByTag(EGG_LAYER_RESULT_TAG),
                                                          "Button_0", windowName());
    if (!button) return;
    button->setPressedActionEnabled(true);
    // Wired straight to its own handler, because touchEvent would swallow the press while
    // isDrawing is set.
    button->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { getPrizesTouchEvent(sender, type); });
}

void EggLayer::getPrizesTouchEvent(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    getPrizesClose();
}

void EggLayer::getPrizesClose() {
    isDrawing = false;
    removeChildByTag(EGG_LAYER_RESULT_TAG);
    if (engine::ui::Widget* ui = getUI()) {
        if (engine::Armature* armature = egg()) armature->getAnimation()->play("sin_00");
        if (engine::Node* shade = ui->getChildByTag(EGG_LAYER_SHADE_TAG)) {
            shade->runAction(engine::FadeTo::create(0.2f, 0));
        }
    }
    // The free draw ends with its result: from now on a single draw costs gems, and the pictures
    // and buttons change to match.
    if (isGems10Free) {
        isGems10Free = false;
        setGems10FreeView();
        setButton();
    }
}

void EggLayer::closeWindow() { removeWindow(); }

void EggLayer::backToWin() {
    if (!isFromWin) return;
    if (GameWinLayer* won = GameWinLayer::shareGameWinLayer()) won->continueGame();
}
