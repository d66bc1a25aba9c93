/*
 * Runs the prize wheel, whose result is fixed and stored at the press. spin takes the cost, draws
 * a slot and grants it in one store batch; statrLottery turns the slot into an angle, and
 * updateRotation turns the wheel by that angle in ticks. resePrizestButton then unlocks the window
 * and arms a full-screen button that clears the shown prize. isDrawing blocks touches in between,
 * and prizeIndex remembers where the wheel rests, which the next spin needs.
 */
#include "shop/LotteryLayer.h"

#include "common/Purse.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "level/GameWinLayer.h"
#include "map/AddMenuLayer.h"
#include "map/BigMapLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Tool.h"
#include "shop/OfferId.h"
#include "shop/SpreeLayer.h"

namespace {

// Tags that onButton switches on; spinning and closing each answer to two of them.
constexpr int SPIN_TAG_A = 1;
constexpr int SPIN_TAG_B = 5;
constexpr int CLOSE_TAG_MENU = 6;
constexpr int CLOSE_TAG_OTHER = 7;
// Six full turns ahead of the stop; the eight slots take 45 degrees each.
constexpr int FULL_TURNS_DEGREES = 2160;
constexpr int SLOT_DEGREES = 45;

// What each slot gives: gems, or a stock of a prop (PropType).
constexpr int GEMS = -1;
struct SlotPrize {
    int prop;
    int amount;
};

// Indexed by slot, as are m_probability and m_id_action. Reordering one alone would make the wheel
// show a prize other than the one granted.
constexpr SlotPrize PRIZES[8] = {
    {GEMS, 3888}, {PROP_CHUIZI, 2},    {GEMS, 1999}, {PROP_CAIHONG, 5},
    {GEMS, 999},  {PROP_MIAOZHUN, 10}, {GEMS, 666},  {PROP_HUOYAN, 1},
};

void redrawTopBarGems() {
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) bar->setGem();
}

}  // namespace

// Index into m_rotation, the degrees turned per tick. It is static and so outlives a window;
// updateRotation puts it back to 0 when a spin ends.
int LotteryLayer::rotationState = 0;

LotteryLayer* LotteryLayer::createLottery(bool free, bool) {
    auto* window = new LotteryLayer();
    // Set before init, so view code that runs from there already knows whether the spin is free.
    window->isFree = free;
    if (!window->init()) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

void LotteryLayer::setView() {
    setClickOnRelease(true);
    isDrawing = false;
    prizeIndex = -1;
    engine::ui::Widget* ui = addStandardView(LAYOUT_FILE);
    if (!ui) {
        // The map or the won window may be waiting for this one, so its follow-up runs even when
        // the layout cannot be loaded.
        removeSelfLater([this] { closeFollowUp(); });
        return;
    }
    addWheelParts(ui);
    uiIn();
}

// Adds each part under its own tag and skips it if that tag is present. The tag is passed as the
// z-order too, so the tag values decide which part covers which.
void LotteryLayer::addWheelParts(engine::ui::Widget* ui) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 wheelAt(visible.width / 2, WHEEL_Y);
    if (!ui->getChildByTag(LOTTERY_LAYER_SPIN_PANEL_TAG)) {
        if (auto* panel = engine::ui::LayoutReader::createWidgetFromFile(SPIN_LAYOUT_FILE)) {
            panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            panel->setPosition(wheelAt);
            panel->setTouchEnabled(false);
            ui->addChild(panel, LOTTERY_LAYER_SPIN_PANEL_TAG, LOTTERY_LAYER_SPIN_PANEL_TAG);
        }
        setFreeView();
    }
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(WHEEL_FILE);
    if (!ui->getChildByTag(LOTTERY_LAYER_WHEEL_TAG)) {
        // The same armature is created twice: this copy is the one updateRotation turns, while the
        // state copy below stays still and plays the waiting, spinning and stopped movements.
        if (engine::Armature* wheel = engine::Armature::create("lottery")) {
            wheel->setPosition(wheelAt);
            wheel->getAnimation()->play("lottery1");
            ui->addChild(wheel, LOTTERY_LAYER_WHEEL_TAG, LOTTERY_LAYER_WHEEL_TAG);
        }
    }
    if (!ui->getChildByTag(LOTTERY_LAYER_COVER_TAG)) {
        if (auto* cover = engine::ui::LayoutReader::createWidgetFromFile(COVER_LAYOUT_FILE)) {
            cover->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The sum comes to y = 400 for any screen height: 960 gives 480 - 80, and 800 gives
            // 400 + 0.
            cover->setPosition(
                engine::Vec2(visible.width / 2, visible.height / 2 + (800 - visible.height) / 2));
            cover->setTouchEnabled(false);
            ui->addChild(cover, LOTTERY_LAYER_COVER_TAG, LOTTERY_LAYER_COVER_TAG);
        }
    }
    if (!ui->getChildByTag(LOTTERY_LAYER_STATE_ANIMATION_TAG)) {
        if (engine::Armature* state = engine::Armature::create("lottery")) {
            state->setPosition(wheelAt);
            state->getAnimation()->play("lottery3");
            ui->addChild(state, LOTTERY_LAYER_STATE_ANIMATION_TAG,
                         LOTTERY_LAYER_STATE_ANIMATION_TAG);
        }
    }
    if (!ui->getChildByTag(LOTTERY_LAYER_DISMISS_TAG)) {
        // An invisible button stretched over the screen, so that a tap anywhere clears the prize.
        // A picture of 100 by 50 on a screen of 480 by 800 is scaled by 4.8 and 16.
        if (engine::ui::Button* dismiss = engine::ui::Button::create(DISMISS_PICTURE)) {
            engine::Size size = dismiss->getContentSize();
            dismiss->setOpacity(0);
            dismiss->setAnchorPoint(engine::Vec2(0, 0));
            dismiss->setPosition(engine::Vec2(0, 0));
            // A picture without a size would mean dividing by zero.
            if (size.width > 0 && size.height > 0) {
                dismiss->setScaleX(visible.width / size.width);
                dismiss->setScaleY(visible.height / size.height);
            }
            dismiss->setPressedActionEnabled(false);
            dismiss->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { touchEvent(sender, type); });
            // Off until a prize is shown; while on, it would take the taps meant for the buttons
            // below.
            dismiss->setTouchEnabled(false);
            ui->addChild(dismiss, LOTTERY_LAYER_DISMISS_TAG, LOTTERY_LAYER_DISMISS_TAG);
        }
    }
}

void LotteryLayer::uiIn() {
    if (!getUI()) return;
    setButton();
    setFreeView();
    popIn();
}

void LotteryLayer::buttonShow() {
    wireButton("Button_2");
    wireButton("Buttonb_1");
    wireButton("Button_0");
}

void LotteryLayer::setVisibleByName(const char* name, bool visible) {
    if (engine::ui::Widget* widget = findWidget(name)) widget->setVisible(visible);
}

// A free wheel not opened from the menu shows neither Button_2 nor Buttonb_1. spin clears isFree,
// so the call from openGetPrizes brings Buttonb_1 up after the stop.
void LotteryLayer::setButton() {
    if (!getUI()) return;
    bool fromMenu = GameData::shareGameData()->getInterLotterylayerType() == LOTTERY_FROM_MENU;
    setVisibleByName("Button_2", fromMenu);
    setVisibleByName("Buttonb_1", !fromMenu && !isFree);
    if (engine::ui::Widget* spin = findWidget("Button_0")) {
        spin->setVisible(true);
        spin->setTouchEnabled(true);
    }
}

void LotteryLayer::setFreeView() {
    if (!getUI()) return;
    setVisibleByName("Image_0", isFree);
    setVisibleByName("Image_1", !isFree);
}

void LotteryLayer::touchEvent(engine::Ref* sender, TouchEventType type) {
    if (isDrawing) return;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    bool dismiss = button->getTag() == LOTTERY_LAYER_DISMISS_TAG;
    if (type == TouchEventType::ENDED) {
        engine::log("BUTTON tag = %d", button->getTag());
    } else if (dismiss) {
        return;
    }
    PopupLayer::touchEvent(sender, type);
}

void LotteryLayer::onButton(engine::ui::Widget* button) {
    switch (button->getTag()) {
    case CLOSE_TAG_MENU:
    case CLOSE_TAG_OTHER:
        if (!getUI() || !beginFinalStep()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        closeWithAnimation([this] { closeWindow(); });
        // Called right after the close is started, not from its callback, so the next step does
        // not wait for closeWindow.
        closeFollowUp();
        break;
    case SPIN_TAG_A:
    case SPIN_TAG_B:
        spin(button);
        break;
    case LOTTERY_LAYER_DISMISS_TAG:
        // Takes away the prize and its glow, then the button disarms itself so the spin button can
        // be reached again.
        if (engine::ui::Widget* ui = getUI()) {
            ui->removeChildByTag(LOTTERY_LAYER_PRIZE_TAG);
            ui->removeChildByTag(LOTTERY_LAYER_PRIZE_GLOW_TAG);
        }
        button->setTouchEnabled(false);
        break;
    default:
        break;
    }
}

void LotteryLayer::spin(engine::ui::Widget* button) {
    {
        // The cost and the prize are stored together: a spin is paid and won
        // or neither, whatever happens to the app during the animation.
        GameData::StoreBatch batch;
        // A free spin skips the payment through the short circuit. A failed payment leaves before
        // anything is drawn, with isDrawing still false, so the window stays usable.
        if (!isFree && !Purse::trySpendGems(SPIN_COST, "LotteryLayer", "a spin")) {
            if (!getChildByTag(LOTTERY_LAYER_SPREE_TAG)) {
                if (SpreeLayer* spree = SpreeLayer::createSpree(OFFER_SPREE_LOTTERY)) {
                    addChild(spree, LOTTERY_LAYER_SPREE_TAG, LOTTERY_LAYER_SPREE_TAG);
                }
            }
            return;
        }
        // The free spin is used up at the press, before the wheel moves.
        isFree = false;
        drawnSlot_ = drawSlot();
        getRewards(drawnSlot_);
    }
    // From the press to the end of the spin every button is inert.
    isDrawing = true;
    // The prize is already granted here, so the bar shows the cost and any gems won before the
    // wheel stops.
    redrawTopBarGems();
    button->setTouchEnabled(false);
    CommonUseAction::buttonTrembleAction(button, this, [this] { statrLottery(); });
}

// Takes the first slot whose bound lies above r, so the bounds in m_probability have to rise. A
// value that no bound exceeds falls to slot 7.
int LotteryLayer::drawSlot() {
    int r = Tool::random(0, 100);
    for (int i = 0; i < 8; ++i) {
        engine::log("m_probability[%d]====%d   random=%d", i, m_probability[i], r);
        if (r < m_probability[i]) {
            engine::log("获得奖励");
            return i;
        }
    }
    return 7;
}

void LotteryLayer::getRewards(int slot) {
    // A slot outside the table grants nothing. Inside it, slot 0 gives 3888 gems and slot 3 gives
    // five of PROP_CAIHONG.
    if (slot < 0 || slot > 7) return;
    const SlotPrize& prize = PRIZES[slot];
    if (prize.prop == GEMS) {
        Purse::addGems(prize.amount);
    } else {
        Purse::addStock(prize.prop, prize.amount);
    }
}

void LotteryLayer::statrLottery() {
    engine::log("LotteryLayer::statrLottery()");
    isDrawing = true;
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    if (engine::Armature* state = armatureAt(LOTTERY_LAYER_STATE_ANIMATION_TAG)) {
        state->getAnimation()->play("lottery4");
    }
    setVisibleByName("Button_0", false);
    setVisibleByName("Image_2", true);
    int slot = drawnSlot_;
    // Slot 3 on a fresh wheel is 3 * 45 + 2160 = 2295 degrees.
    rotationLeft = slot * SLOT_DEGREES + FULL_TURNS_DEGREES;
    // The wheel still stands at the last slot, so that angle is taken off. From slot 3 to slot 1
    // this gives 2205 - 135 = 2070, five turns and 270 degrees: 135 + 270 = 405, which is slot 1's
    // 45. prizeIndex may change only after this line.
    if (prizeIndex != -1) rotationLeft -= prizeIndex * SLOT_DEGREES;
    prizeIndex = slot;
    rotationDone = 0;
    schedule([this](float dt) { updateRotation(dt); }, TICK_SECONDS, TICK_KEY);
}

engine::Armature* LotteryLayer::armatureAt(int tag) const {
    engine::ui::Widget* ui = getUI();
    return ui ? dynamic_cast<engine::Armature*>(ui->getChildByTag(tag)) : nullptr;
}

void LotteryLayer::updateRotation(float) {
    // The degrees left are tested before the degrees done, so slowing down wins over speeding up.
    // A spin goes through states 0, 1, 2 and 4 as it passes 8, 25 and 100 degrees, then back to 2,
    // 1 and 0 at 359, 179 and 24 left. Up to 8 degrees no branch matches and the state stays at 0
    // from the last reset.
    if (rotationLeft <= 24) {
        rotationState = 0;
    } else if (rotationLeft <= 179) {
        rotationState = 1;
    } else if (rotationLeft <= 359) {
        rotationState = 2;
    } else if (rotationDone > 100) {
        rotationState = 4;
    } else if (rotationDone > 25) {
        rotationState = 2;
    } else if (rotationDone > 8) {
        rotationState = 1;
    }
    int step = m_rotation[rotationState];
    engine::Armature* wheel = armatureAt(LOTTERY_LAYER_WHEEL_TAG);
    // A step that would leave nothing, or go past the stop, is not taken; the code below turns the
    // exact rest. With 5 left, a step of 2 leaves 3 and goes on, while a step of 5 ends the spin.
    if (rotationLeft - step >= 1) {
        rotationLeft -= step;
        rotationDone += step;
        if (wheel) wheel->setRotation(wheel->getRotation() + static_cast<float>(step));
        return;
    }
    if (engine::ui::Widget* ui = getUI()) {
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::Vec2 centre(visible.width / 2, visible.height / 2);
        if (wheel) wheel->setRotation(wheel->getRotation() + static_cast<float>(rotationLeft));
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(PRIZE_FILE);
        if (engine::Armature* prize = engine::Armature::create("bubble")) {
            prize->setPosition(centre);
            prize->getAnimation()->play("roulette" + std::to_string(m_id_action[prizeIndex]));
            ui->addChild(prize, LOTTERY_LAYER_PRIZE_TAG, LOTTERY_LAYER_PRIZE_TAG);
        }
        if (engine::Armature* glow = engine::Armature::create("bubble")) {
            glow->setPosition(centre);
            glow->getAnimation()->play("roulette");
            ui->addChild(glow, LOTTERY_LAYER_PRIZE_GLOW_TAG, LOTTERY_LAYER_PRIZE_GLOW_TAG);
        }
        // Leaves a tenth of a second between the stop and the callback that unlocks the window.
        ui->runAction(
            engine::Sequence::create({engine::RotateTo::create(0.1f, 0),
                                      engine::CallFunc::create([this] { resePrizestButton(); })}));
    }
    // Outside the check for the layout, so the ticks end even when there is nothing left to draw
    // on.
    unschedule(TICK_KEY);
    rotationLeft = 0;
    rotationDone = 0;
    rotationState = 0;
}

void LotteryLayer::resePrizestButton() {
    engine::ui::Widget* ui = getUI();
    if (ui) {
        if (auto* dismiss =
                dynamic_cast<engine::ui::Widget*>(ui->getChildByTag(LOTTERY_LAYER_DISMISS_TAG))) {
            // Cleared before the button is armed, because touchEvent would ignore its tap while a
            // draw is on.
            isDrawing = false;
            dismiss->setTouchEnabled(true);
        }
    }
    openGetPrizes();
}

void LotteryLayer::openGetPrizes() {
    // Repeated for the case where the full-screen button is missing; otherwise the window would
    // stay locked.
    isDrawing = false;
    if (!getUI()) return;
    if (engine::Armature* state = armatureAt(LOTTERY_LAYER_STATE_ANIMATION_TAG)) {
        state->getAnimation()->play("lottery5");
    }
    setVisibleByName("Button_0", false);
    setVisibleByName("Image_2", false);
    // Shows Button_0 again and restores the touch that spin switched off, so it has to follow the
    // hiding above.
    setButton();
    setFreeView();
    // The prize was written at the press; the stop only shows it.
}

// Continues whatever opened the wheel, going by the entry type in GameData; any type other than
// the map or the won window needs nothing more.
void LotteryLayer::closeFollowUp() {
    switch (GameData::shareGameData()->getInterLotterylayerType()) {
    case LOTTERY_FROM_MAP:
        if (BigMapLayer* map = BigMapLayer::shareBigMap()) map->openFirstEntryOffer();
        break;
    case LOTTERY_FROM_WIN:
        if (GameWinLayer* won = GameWinLayer::shareGameWinLayer()) won->continueGame();
        break;
    default:
        break;
    }
}

void LotteryLayer::closeWindow() { removeWindow(); }
