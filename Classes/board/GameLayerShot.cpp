// The shot and the aim line that shows where it will go.

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/GameLayer.h"
#include "board/MiaoZhunXian.h"
#include "board/PaopaoBig.h"
#include "board/model/ShotFlight.h"
#include "engine/armature/Armature.h"
#include "engine/base/AffineTransform.h"
#include "level/AddBubbleMenuLayer.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr int SOUND_SHOT = 5;
constexpr int SOUND_SHOT_CAIHONG = 17;
constexpr int SOUND_SHOT_HUOYAN = 18;
// The top-up window shows while 1 to this many bubbles are left.
constexpr int ADD_BUBBLE_MENU_LEFT_MAX = 5;
// Dots and shots touch the field this much inside their pictures.
constexpr float TOUCH_INSET = 4;

}  // namespace

// Turns the ready bubble into the flying shot: clears the aiming aids, gives it its speed, hands
// it to m_paopaoRoleArray, lowers the count and calls for the launcher to be refilled. The new
// velocity is stored even when the shot is refused.
void GameLayer::fashePaopao(float angle) {
    const BoardPoint velocity = ShotFlight::velocityAt(angle);
    m_fasheVx = velocity.x;
    m_fasheVy = velocity.y;
    // One shot at a time: a new one is refused while a bubble is still in m_paopaoRoleArray or
    // when nothing is loaded.
    if (!m_readyPaopao || !m_paopaoRoleArray.empty()) return;

    if (engine::Node* star = getChildByTag(GAME_LAYER_ZHUNXING_TAG)) {
        if (auto* armature = dynamic_cast<engine::Armature*>(star)) {
            armature->getAnimation()->stop();
        }
        star->removeFromParent();
    }
    if (engine::Node* glow = getChildByTag(GAME_LAYER_CAIHONG_TAG)) glow->removeFromParent();

    PaopaoBig* shot = m_readyPaopao;
    shot->m_vx = m_fasheVx;
    shot->m_vy = m_fasheVy;
    GameData* data = GameData::shareGameData();
    Music* music = Music::sharedMusic();
    // A prop's in-use flag is cleared at the moment it is shot, since from then on it can no
    // longer be taken back out of the launcher.
    switch (shot->getType()) {
    case Paopao_Huoyan:
        shot->changeHuoyanFashe();
        data->setIsUseProp_PaopaoHuoYan(false);
        music->soundPlay(SOUND_SHOT_HUOYAN, false);
        // The fire ball's flight holds the board still until it ends.
        if (engine::Node* blocker = engine::Node::create()) {
            m_movePaopaoLayerCondition.emplace_back(blocker);
        }
        break;
    case Paopao_Caihong:
        data->setIsUseProp_PaopaoCaiHong(false);
        music->soundPlay(SOUND_SHOT_CAIHONG, false);
        break;
    default:
        music->soundPlay(SOUND_SHOT, false);
        break;
    }
    // Only a shot of the gift's own type uses up the gift; after that the launcher holds no free
    // prop.
    if (shot->getType() == m_freeLauncherProp) m_freeLauncherProp = Paopao_Kong;
    shot->setPaopaoState(PAOPAO_STATE_FASHE);
    m_paopaoRoleArray.emplace_back(shot);
    // The bubble now belongs to the flight, so the launcher lets go of it before
    // refreshReadyAndWait runs at the end.
    m_readyPaopao = nullptr;
    ++m_shotsLaunched;

    if (data->getReadyPaopaoNum() > 0) {
        refreshReadyPaopaoNum(-1);
        // Read again because the line above changed it. Going from 6 to 5 opens the menu; at 4
        // down to 1 it is found by its tag and not added twice; at 0 it is removed.
        const int left = data->getReadyPaopaoNum();
        if (left >= 1 && left <= ADD_BUBBLE_MENU_LEFT_MAX) {
            if (!getChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG)) {
                if (AddBubbleMenuLayer* menu = AddBubbleMenuLayer::createAddBubbleMenu()) {
                    addChild(menu, GAME_LAYER_ADD_BUBBLE_Z, GAME_LAYER_ADD_BUBBLE_MENU_TAG);
                }
            }
        } else if (left == 0) {
            removeChildByTag(GAME_LAYER_ADD_BUBBLE_MENU_TAG);
        }
    }
    refreshReadyAndWait();
}

// Starts a fresh aim line for the ready bubble and schedules its update. The old line and its
// update are removed first, so there is one line under the tag and one update under the key.
void GameLayer::miaozhunxianAdd(float angle) {
    if (!m_readyPaopao) return;
    miaozhunxianDelete();
    MiaoZhunXian* line = MiaoZhunXian::create();
    if (!line) {
        engine::log("GameLayer: the aim line cannot be made");
        return;
    }
    line->addPaopaoSmall(m_readyPaopao->getType(), angle);
    // With the line at the origin, its dots' own positions are also positions in the layer, which
    // miaozhunxianHide compares with the bubbles' centres.
    line->setPosition(0, 0);
    addChild(line, GAME_LAYER_MIAOZHUNXIAN_Z, GAME_LAYER_MIAOZHUNXIAN_TAG);
    schedule([this](float dt) { miaozhunxianUpdata(dt); }, MIAOZHUNXIAN_UPDATA_KEY);
}

void GameLayer::miaozhunxianReset(float angle) {
    if (auto* line = dynamic_cast<MiaoZhunXian*>(getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG))) {
        line->setRotateMiaozhunxian(angle);
    }
}

// The line and its scheduled update go together. Without a line there is nothing to unschedule, so
// calling this twice does no harm.
void GameLayer::miaozhunxianDelete() {
    engine::Node* line = getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG);
    if (!line) return;
    unschedule(MIAOZHUNXIAN_UPDATA_KEY);
    line->removeFromParent();
}

void GameLayer::miaozhunxianUpdata(float) {
    auto* line = dynamic_cast<MiaoZhunXian*>(getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG));
    if (!line) return;
    // The dots move first and are tested afterwards, so what is hidden matches the positions drawn
    // in this frame.
    line->cycle();
    miaozhunxianHide();
}

// Cuts the aim line off at the first bubble it meets. It takes the box around all dots, collects
// the occupied cells close to that box, and then tests each dot only against those centres, which
// keeps the work small enough for every frame.
void GameLayer::miaozhunxianHide() {
    auto* line = dynamic_cast<MiaoZhunXian*>(getChildByTag(GAME_LAYER_MIAOZHUNXIAN_TAG));
    if (!line) return;
    // With a cell diameter of 48 the radius is 20 and the reach 40, so two neighbours whose
    // pictures just meet do not yet count as touching.
    const float radius = cellDiameter() / 2 - TOUCH_INSET;
    // Two circles of this radius touch only when both offsets are within
    // reach (the test squares the sum, so its sign does not matter).
    const float reach = std::fabs(radius + radius);
    const RefArray<PaopaoSmall>& dots = line->getXiaopaopaoArray();
    if (dots.empty()) return;
    engine::Vec2 low = dots.front()->getPosition();
    engine::Vec2 high = low;
    for (const auto& dot : dots) {
        const engine::Vec2 p = dot->getPosition();
        low = engine::Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = engine::Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // The occupied cells' centres near the dots, found once for every dot;
    // the bubble layer's transform is the same for every cell.
    const bool onLayer = m_paopaoLayer != nullptr;
    // Cell centres are in the bubble layer's space and have to be brought into the dots' space.
    // Without that layer they are used as they are.
    const engine::AffineTransform toWorld =
        onLayer ? m_paopaoLayer->getNodeToWorldTransform() : engine::AffineTransform();
    const CellGeometry geometry = cellGeometry();
    // Unless the board turns, a row's cells share one height, lower the
    // further down: only the rows near the dots are looked at.
    const bool levelRows = !onLayer || toWorld.b == 0;
    const bool rowsGoDown = !onLayer || toWorld.d > 0;
    std::vector<engine::Vec2> centres;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        if (levelRows) {
            // Column 0 stands for the whole row, which is valid only because levelRows says the
            // height is the same across it.
            const engine::Vec2 point = geometry.centre(row, 0);
            const float y = onLayer ? toWorld.apply(point).y : point.y;
            // With the lowest dot at y 500 and a reach of 40, a row at 450 is out of range, and so
            // is each row below it, so the search ends. A row too far above the highest dot is
            // only skipped, because later rows may come into range.
            if (low.y - y > reach && rowsGoDown) break;
            if (y - high.y > reach || low.y - y > reach) continue;
        }
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (!m_paopaoBoard[row][col]) continue;
            const engine::Vec2 point = geometry.centre(row, col);
            const engine::Vec2 centre = onLayer ? toWorld.apply(point) : point;
            // Tests the single cell against the box in both directions; when the rows are not
            // level, this is the only filter on height.
            if (centre.y - high.y > reach || low.y - centre.y > reach ||
                centre.x - high.x > reach || low.x - centre.x > reach) {
                continue;
            }
            centres.push_back(centre);
        }
    }
    // Nothing is near enough to touch, so the dots stay as cycle left them.
    if (centres.empty()) return;
    line->showUpToFirstTouch([&](const engine::Vec2& dot) {
        for (const engine::Vec2& centre : centres) {
            // A cheap test on each axis first, so that the circle test runs only for pairs that
            // could touch.
            if (std::fabs(centre.x - dot.x) > reach || std::fabs(centre.y - dot.y) > reach) {
                continue;
            }
            if (Tool::isCircleCollision(centre, radius, dot, radius)) return true;
        }
        return false;
    });
}
