// The pre-level window's touches and back key, its gates, and the spotlight
// tutorial over its own buttons on the first tutorial levels.

#include <cmath>
#include <vector>

#include "engine/actions/ScaleTo.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "level/ChooseLevelLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "shop/OfferId.h"

using engine::ui::Widget;

namespace {

// The angle step in spotCircle is a full turn divided by this number, so the two must change
// together.
constexpr int SPOT_POINTS = 1000;
// Out of 255, so the screen around the spot is covered with black at about 71 percent.
constexpr int DARK_OPACITY = 180;
// slot3Hint needs a case for each of these stages; a stage listed only here would get the
// spotlight without a hint picture.
constexpr int SLOT3_TEACH_LEVELS[] = {5, 7, 9, 12, 14};

GameData* data() { return GameData::shareGameData(); }

struct TeachStep {
    const char* button;
    int tag;
    const char* hint;  // steps 3 pick theirs by level
};

// Step n uses row n - 1, so the order of the rows is fixed. The tag must be that of the named
// button, or gateOpen would refuse the very button under the spotlight. Step 5 has no hint
// picture.
constexpr TeachStep kSteps[] = {
    {"Button_3", ChooseLevelLayer::BUTTON_SLOT1_TAG, "4.png"},
    {"Button_5", ChooseLevelLayer::BUTTON_SLOT2_TAG, "3.png"},
    {"Button_4", ChooseLevelLayer::BUTTON_SLOT3_TAG, nullptr},
    {"Button_1", ChooseLevelLayer::BUTTON_CHOOSE_ALL_TAG, "11.png"},
    {"Button_0", ChooseLevelLayer::BUTTON_START_TAG, nullptr},
};

const char* slot3Hint(int stage) {
    switch (stage) {
    case 5:
        return "5.png";
    case 7:
        return "6.png";
    case 9:
        return "7.png";
    case 12:
        return "8.png";
    case 14:
        return "9.png";
    default:
        return nullptr;
    }
}

// One circle of radius 40 for every spotlight, made on first use.
const std::vector<engine::Vec2>& spotCircle() {
    static std::vector<engine::Vec2> points(SPOT_POINTS);
    const float a = 0.0062831854f;
    for (int i = 0; i < SPOT_POINTS; ++i) {
        // Point 0 lies at (40, 0) and point 250, a quarter turn on, at about (0, 40). Point 999
        // stops one step short of the start, and the polygon's closing edge joins the two.
        points[i] = engine::Vec2(ChooseLevelLayer::SPOT_RADIUS * std::cos(i * a),
                                 ChooseLevelLayer::SPOT_RADIUS * std::sin(i * a));
    }
    return points;
}

const engine::Color4F& white() {
    static const engine::Color4F colour(1, 1, 1, 1);
    return colour;
}

int currentStage() { return data()->getGameStage(); }

}  // namespace

// --- touches ---------------------------------------------------------------------

void ChooseLevelLayer::touchEvent(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    // Once the window is finished, touches end here and the base class does not see them.
    if (!button || isFinished()) return;
    engine::log("ChooseLevelLayer::teachLayer = %d", data()->getTeachIndex());
    if (type == TouchEventType::BEGAN) {
        const engine::Size& size = button->getContentSize();
        engine::Vec2 centre =
            button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::log("m_buttonX=%f m_buttonY=%f", static_cast<double>(centre.x),
                    static_cast<double>(centre.y));
    }
    PopupLayer::touchEvent(sender, type);
}

void ChooseLevelLayer::onButton(Widget* button) {
    const int tag = button->getTag();
    // Tested before the tremble is stopped, so a button locked by the tutorial keeps its motion
    // and does nothing.
    if (!gateOpen(tag)) return;
    CommonUseAction::buttonTrembleActionForever(button, false);
    switch (tag) {
    case BUTTON_CLOSE_TAG:
        if (!getUI() || !beginFinalStep()) return;
        // Leaving a start step that cannot be paid ends the tutorial.
        if (stuckAtStart()) data()->setTeachIndex(0);
        closeWithAnimation([this] { closeWindow(); });
        break;
    case BUTTON_START_TAG:
        // Energy is only checked here; startGame does not take any.
        if (data()->getEnergy() >= 1) {
            startGame();
        } else {
            openEnergyOffer();
        }
        break;
    case BUTTON_CHOOSE_ALL_TAG:
        chooseAllPressed();
        break;
    case BUTTON_SLOT1_TAG:
        slot1Pressed();
        break;
    case BUTTON_SLOT2_TAG:
        slot2Pressed();
        break;
    case BUTTON_SLOT3_TAG:
        slot3Pressed();
        break;
    default:
        break;
    }
}

void ChooseLevelLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*) {
    engine::log("ChooseLevelLayer::onKeyReleased     keyCode=%d", static_cast<int>(code));
    // Read once at the top, because the same answer lets the key past the tutorial check and later
    // decides whether the step is reset.
    bool stuck = stuckAtStart();
    if (teachStep() != 0 && !stuck) {
        engine::log("1");
        return;
    }
    // With an offer or a gift pack on top, the back key must not close the window beneath it.
    // These checks come before the test of the key code, so any released key can log 1, 2 or 3.
    if (getChildByTag(CHOOSE_LEVEL_LAYER_ENERGY_TAG)) {
        engine::log("2");
        return;
    }
    if (getChildByTag(CHOOSE_LEVEL_LAYER_SPREE_TAG)) {
        engine::log("3");
        return;
    }
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    if (!getUI() || !beginFinalStep()) return;
    if (stuck) data()->setTeachIndex(0);
    closeWithAnimation([this] { closeWindow(); });
}

void ChooseLevelLayer::chooseAllPressed() {
    // Must come before the setViewEquip calls, since a slot without stock opens the gift pack of
    // this type.
    spreeType = OFFER_SPREE_EQUIP_ALL;
    int stage = currentStage();
    bool freeOfCharge = false;
    if (isSlot3TeachLevel(stage)) {
        // On these stages slot3Pressed has left the hand and the hint pointing at this button;
        // they go once it is pressed.
        if (engine::Node* overlay = getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG)) {
            overlay->removeChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG);
            overlay->removeChildByTag(CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG);
        }
    } else if (stage == 3 || stage == 4) {
        // Only the move to step 5 depends on the tutorial. The choice is free on stages 3 and 4 at
        // any step.
        if (teachStep() == 4) alphaLayer(5);
        freeOfCharge = true;
    }
    // A slot chosen earlier is skipped and keeps its own pay flag. A free choice passes false, so
    // it needs no stock and opens no gift pack.
    if (!isEquip1) setViewEquip1(!freeOfCharge);
    if (!isEquip2) setViewEquip2(!freeOfCharge);
    if (!isEquip3) setViewEquip3(!freeOfCharge);
}

void ChooseLevelLayer::slot1Pressed() {
    spreeType = OFFER_SPREE_EQUIP_1;
    // The step and the stage must both match for the free choice. Stage 3 runs through steps 1, 4
    // and 5, stage 4 through 2, 4 and 5; at other times the slot is paid from stock.
    if (teachStep() == 1 && currentStage() == 3) {
        if (!isEquip1) setViewEquip1(false);
        alphaLayer(4);
    } else if (!isEquip1) {
        setViewEquip1(true);
    }
}

void ChooseLevelLayer::slot2Pressed() {
    spreeType = OFFER_SPREE_EQUIP_2;
    if (teachStep() == 2 && currentStage() == 4) {
        if (!isEquip2) setViewEquip2(false);
        alphaLayer(4);
    } else if (!isEquip2) {
        setViewEquip2(true);
    }
}

void ChooseLevelLayer::slot3Pressed() {
    // Every press sets spreeType anew, so a slot without a pack of its own does not keep the type
    // left by another button.
    switch (slot3Prop()) {
    case PROP_CHUIZI:
    case PROP_HUOYAN:
        spreeType = OFFER_SPREE_EQUIP_3_CHUIZI;
        break;
    case PROP_MOBANG:
        spreeType = OFFER_SPREE_EQUIP_3_MOBANG;
        break;
    case PROP_SHANDIAN:
        spreeType = OFFER_SPREE_EQUIP_3_SHANDIAN;
        break;
    case PROP_MIAOZHUN:
        spreeType = OFFER_SPREE_EQUIP_3_MIAOZHUN;
        break;
    case PROP_CAIHONG:
        spreeType = OFFER_SPREE_EQUIP_3_CAIHONG;
        break;
    default:
        spreeType = 0;
        break;
    }
    if (teachStep() == 3 && isSlot3TeachLevel(currentStage())) {
        if (!isEquip3) setViewEquip3(false);
        // The pointer stays on choose-all, without darkening and without a gate.
        alphaLayer(4);
        // alphaLayer has just stored step 4, so the reset has to follow it. At 0, gateOpen lets
        // every button act, and choosing all is paid from stock again.
        data()->setTeachIndex(0);
        if (engine::Node* overlay = getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG)) {
            overlay->removeChildByTag(CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG);
        }
    } else if (!isEquip3) {
        setViewEquip3(true);
    }
}

// --- gates -------------------------------------------------------------------------

int ChooseLevelLayer::teachStep() {
    int step = data()->getTeachIndex();
    // A board step left over from a level belongs to no button here.
    return step >= 1 && step <= 5 ? step : 0;
}

bool ChooseLevelLayer::stuckAtStart() { return teachStep() == 5 && data()->getEnergy() < 1; }

// At step 2 only the slot 2 button passes. Close passes without a tutorial, or at step 5 when
// there is no energy to start with; otherwise the player could neither start nor leave.
bool ChooseLevelLayer::gateOpen(int tag) const {
    int step = teachStep();
    if (step == 0) return true;
    if (tag == BUTTON_CLOSE_TAG) return stuckAtStart();
    return kSteps[step - 1].tag == tag;
}

int ChooseLevelLayer::teachStepOfLevel(int stage) {
    if (stage == 3) return 1;
    if (stage == 4) return 2;
    return isSlot3TeachLevel(stage) ? 3 : 0;
}

bool ChooseLevelLayer::isSlot3TeachLevel(int stage) {
    for (int level : SLOT3_TEACH_LEVELS) {
        if (stage == level) return true;
    }
    return false;
}

void ChooseLevelLayer::startTeach() {
    int stage = currentStage();
    // Stars are stored by level index, one below the stage: stage 5 reads index 4, and stage 1 or
    // lower reads index 0. The stage comes from GameData because levelIndex is still -1 until
    // initId runs.
    int stars = data()->getMapLvStarNum(stage > 1 ? stage - 1 : 0);
    engine::log("ChooseLevelLayer: curStage=%d xingNum=%d", stage, stars);
    // A level that already has stars is not taught again.
    if (stars != 0) return;
    if (int step = teachStepOfLevel(stage)) alphaLayer(step);
}

// --- the spotlight -----------------------------------------------------------------

engine::Vec2 ChooseLevelLayer::restingWorldPosition(engine::Node* button) const {
    // The pop-in scales the layout from 0.1: the spot goes where the button
    // will stand, not where it stands at this frame.
    Widget* ui = getUI();
    // The layout is set to full size just for the conversion and then put back within the same
    // call, so the pop-in goes on undisturbed. At scale 0.1, a button 100 units from the layout's
    // origin would come out only 10 units away.
    float scaleX = ui->getScaleX();
    float scaleY = ui->getScaleY();
    ui->setScaleX(1);
    ui->setScaleY(1);
    // The button's position is relative to its parent, so the parent has to convert it.
    engine::Vec2 spot = button->getParent()->convertToWorldSpace(button->getPosition());
    ui->setScaleX(scaleX);
    ui->setScaleY(scaleY);
    return spot;
}

// Makes the step current and builds its overlay anew: darkness with a hole over the button, a hand
// and, for some steps, a hint. The old overlay goes first, so there is one at most. A step outside
// 1 to 5 only stores the number and clears the overlay.
void ChooseLevelLayer::alphaLayer(int step) {
    engine::log("ChooseLevelLayer::alphaLayer(%d)", step);
    data()->setTeachIndex(step);
    if (getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG)) removeChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG);
    if (step < 1 || step > 5) return;
    const TeachStep& teach = kSteps[step - 1];
    engine::Node* overlay = engine::Node::create();
    addChild(overlay, TEACH_Z, CHOOSE_LEVEL_LAYER_TEACH_TAG);

    Widget* button = findWidget(teach.button);
    if (!button) return;
    engine::Vec2 spot = restingWorldPosition(button);
    if (step == 1) {
        engine::log("x=%f, y=%f", static_cast<double>(spot.x), static_cast<double>(spot.y));
    }

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ClippingNode* mask = engine::ClippingNode::create();
    // Inverted, the mask draws the dark layer everywhere except inside the stencil's circle.
    mask->setInverted(true);
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, DARK_OPACITY),
                                                          visible.width, visible.height);
    if (dark) mask->addChild(dark);
    engine::DrawNode* hole = engine::DrawNode::create();
    hole->drawPolygon(spotCircle(), white(), 0, white());
    hole->setPosition(spot);
    // The hole starts with a radius of 200, 5 times 40, and closes to 40 around the button in 0.3
    // seconds.
    hole->setScale(SPOT_START_SCALE);
    hole->runAction(engine::ScaleTo::create(SPOT_SHRINK_SECONDS, 1));
    mask->setStencil(hole);
    overlay->addChild(mask, 0, CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG);

    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(HEART_ARMATURE_FILE);
    if (engine::Armature* hand = engine::Armature::create("bubble")) {
        hand->getAnimation()->play("hand");
        hand->setPosition(engine::Vec2(spot.x + 30, spot.y + 30));
        // Mask, hand and hint share z 0, so the order of adding decides: the hand and the hint lie
        // above the darkness.
        overlay->addChild(hand, 0, CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG);
    }

    const char* hint = step == 3 ? slot3Hint(currentStage()) : teach.hint;
    if (!hint) return;
    if (engine::Sprite* picture = engine::Sprite::create(hint)) {
        // Steps 1 and 2 put the picture 20 to the right of the spot, later ones 40 to the left.
        // For a spot at (300, 200) that gives (320, 330) at step 1 and (260, 330) at step 4.
        float dx = step <= 2 ? 20 : -40;
        picture->setPosition(engine::Vec2(spot.x + dx, spot.y + 130));
        overlay->addChild(picture, 0, CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG);
    }
}
