// The colour detonator: the highlight of the colour under the finger, the
// release that queues every on-screen bubble of that colour, and the chain
// of lightning that blows them up one after another.

#include <cmath>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/model/ColourDetonator.h"
#include "engine/actions/ScaleTo.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr int YINBAOQI_POINTS = 50;
constexpr int YINBAOQI_LINK_SOUND = 14;
constexpr float HIGHLIGHT_SECONDS = 0.2f;
constexpr float HIGHLIGHT_SCALE = 1.2f;
// Degrees from radians the way the aim does it.
constexpr float DEGREES_PER_HALF_TURN = 180;
constexpr float HALF_TURN_RADIANS = 3.14f;

// Empty cells are null on the board, so the sweeps below can pass each cell without a test of
// their own.
void scaleTo(PaopaoBig* bubble, float scale) {
    if (bubble) bubble->runAction(engine::ScaleTo::create(HIGHLIGHT_SECONDS, scale));
}

}  // namespace

// The remembered row and column index the board unchecked, so they must name a board cell before
// the first call. The remembered type alone tells whether a colour has been chosen.
void GameLayer::useYinbaoqi(engine::Vec2 point) {
    const float radius = cellDiameter() / 2;
    const engine::Vec2 remembered = getActuralPoint(m_yinbaoqiRow, m_yinbaoqiCol);
    // Still over the remembered cell: nothing changes, unless the cell no longer
    // holds the remembered colour (nothing chosen yet, or emptied and refilled).
    PaopaoBig* rememberedBubble = m_paopaoBoard[m_yinbaoqiRow][m_yinbaoqiCol];
    const int rememberedNow = rememberedBubble ? rememberedBubble->getType() : Paopao_Kong;
    // Leaving early while the finger rests on the same cell keeps the scale actions from being
    // started again on each call. An empty cell counts as Paopao_Kong, so resting on a remembered
    // empty cell ends here too.
    if (rememberedNow == m_yinbaoqiType &&
        Tool::isPointInCircle(point.x, point.y, remembered.x, remembered.y, radius)) {
        return;
    }
    BoardCell found;
    // Off the cells, the remembered colour and its highlight stay, so a release there still sets
    // off the colour last chosen.
    if (!findCellUnderPoint(point, found)) return;
    PaopaoBig* bubble = m_paopaoBoard[found.row][found.col];

    // Over an empty cell the whole board shrinks back, and over another colour only the old one
    // does. Moving to a different bubble of the same colour shrinks nothing, so the highlight does
    // not flicker.
    if (rememberedBubble) {
        if (!bubble) {
            for (auto& row : m_paopaoBoard) {
                for (PaopaoBig* each : row) scaleTo(each, 1.0f);
            }
        } else if (bubble->getType() != m_yinbaoqiType) {
            for (auto& row : m_paopaoBoard) {
                for (PaopaoBig* each : row) {
                    if (each && each->getType() == m_yinbaoqiType) scaleTo(each, 1.0f);
                }
            }
        }
    }
    // A type above TYPE_MAX is not enlarged, yet it is remembered below like the others;
    // moveYinbaoqi puts it to isChosen before queueing anything.
    if (bubble && bubble->getType() <= ColourDetonator::TYPE_MAX) {
        const int type = bubble->getType();
        for (auto& row : m_paopaoBoard) {
            for (PaopaoBig* each : row) {
                if (each && each->getType() == type) scaleTo(each, HIGHLIGHT_SCALE);
            }
        }
    }
    // Row, column and type are replaced together, because the next call compares the type with
    // what that very cell holds by then.
    m_yinbaoqiRow = found.row;
    m_yinbaoqiCol = found.col;
    m_yinbaoqiType = bubble ? bubble->getType() : Paopao_Kong;
}

// Applies the release point first, so the colour fired is the one under the finger at that moment
// even if no earlier call saw it there. A release during a running chain appends to the same
// queue.
void GameLayer::moveYinbaoqi(engine::Vec2 point) {
    useYinbaoqi(point);
    int queued = 0;
    if (ColourDetonator::isChosen(m_yinbaoqiType) && m_paopaoLayer) {
        // Only bubbles below the window's top edge are in view.
        const float top = engine::Director::getInstance()->getWinSize().height;
        // Every bubble's picture is the same size: any one's radius serves.
        float radius = 0;
        // Takes the radius of the first bubble found; on an empty board it stays 0.
        for (const auto& row : m_paopaoBoard) {
            for (const PaopaoBig* each : row) {
                if (each && radius == 0) radius = each->m_radius;
            }
        }
        // The target list is complete before the loop below begins to take bubbles off the board,
        // so the removals do not disturb the iteration.
        const std::vector<BoardCell> targets = ColourDetonator::targets(
            boardGrid(), [this](int row, int col) { return actualBoardPoint(row, col); },
            m_yinbaoqiType, top, radius);
        for (const BoardCell& cell : targets) {
            // The board gives up the cell now, while a fresh bubble of the same colour takes its
            // place on screen until the chain reaches it. From here on the queue, not the board,
            // says what is left to blow up.
            removePaopaoFromPaopaoLayer(cell.row, cell.col);
            addGameDarkLayer(false);
            PaopaoBig* target = PaopaoBig::initWithType(m_yinbaoqiType);
            if (!target) continue;
            target->setPaopaoState(PAOPAO_STATE_STAY);
            target->setPaopaoRowAndCol(cell.row, cell.col);
            target->setPosition(getPointByRowAndCol(cell.row, cell.col));
            m_paopaoLayer->addChild(target);
            m_paopaoShandianArray.emplace_back(target);
            ++queued;
        }
    }
    // The first link goes off inside this call, so the queue is tested only afterwards. A queue of
    // one is already empty then and adds no scroll block; a queue of three has two left and holds
    // the bubble layer until its last link.
    playYinbaoqiAction();
    if (!m_paopaoShandianArray.empty()) {
        m_movePaopaoLayerCondition.emplace_back(engine::Node::create());
        ++m_yinbaoqiScrollBlocks;
    }
    // The dark layer goes once no more than one link is left. With two queued, one remains and it
    // goes here; with three, two remain and actionShandian_frame removes it one link later.
    if (queued > 0 && m_paopaoShandianArray.size() <= 1) removeChildIfShown(GAME_LAYER_DARK_TAG);
}

// Blows up the front of the queue and prepares the next link. The chain then runs on frame events:
// the spark calls actionBaoZha_frame, which draws the lightning, whose event reaches
// actionShandian_frame, which calls this method again. If a spark cannot be made, the last branch
// below makes that call directly, so the queue still empties.
void GameLayer::playYinbaoqiAction() {
    if (m_paopaoShandianArray.empty()) return;
    GameData* data = GameData::shareGameData();
    // Held while it is taken off: the queue and the bubble layer let go of it.
    engine::RefPtr<PaopaoBig> first = m_paopaoShandianArray.front();
    const engine::Vec2 start = m_paopaoLayer
                                   ? m_paopaoLayer->convertToWorldSpace(first->getPosition())
                                   : first->getPosition();
    // The two lightning points travel through GameData, because actionBaoZha_frame runs later and
    // gets neither bubble as an argument.
    data->setShandianPointStart(start);
    checkPaopaoYunwu(first->m_row, first->m_col);
    const bool starTop = data->getGameMode() == GAME_MODE_STAR && first->m_row == 0;
    // Settled before the erase below, while a size of 1 still means that first is the only one.
    const bool last = m_paopaoShandianArray.size() == 1;

    engine::Armature* link = nullptr;
    if (!last) {
        Music::sharedMusic()->soundPlay(YINBAOQI_LINK_SOUND, false);
        PaopaoBig* next = m_paopaoShandianArray[1].get();
        data->setShandianPointOver(m_paopaoLayer
                                       ? m_paopaoLayer->convertToWorldSpace(next->getPosition())
                                       : next->getPosition());
    }
    link = addEffectArmature(nullptr, "pangding", "link", start, GAME_LAYER_YINBAOQI_Z);
    // The last spark gets no frame callback, as there is no next bubble to draw lightning to.
    if (link && !last) {
        link->getAnimation()->setFrameEventCallFunc(
            [this](engine::Bone* bone, const std::string& name, int origin, int current) {
                actionBaoZha_frame(bone, name, origin, current);
            });
    }
    if (starTop) addXingxing(first->m_col);
    updataGameScore(YINBAOQI_POINTS, start);
    first->removeFromParent();
    m_paopaoShandianArray.erase(m_paopaoShandianArray.begin());

    if (last) {
        // The highlight enlarged the colour on the whole board, but only bubbles in view were
        // queued. Those left over are still larger than 1 and shrink back here.
        for (auto& row : m_paopaoBoard) {
            for (PaopaoBig* each : row) {
                if (each && each->getScale() > 1.0f) scaleTo(each, 1.0f);
            }
        }
        // Every chain that ran on this queue ends with it.
        for (; m_yinbaoqiScrollBlocks > 0; --m_yinbaoqiScrollBlocks) {
            // One entry is taken off for each one moveYinbaoqi added. The test covers a list that
            // other code has emptied in the meantime.
            if (!m_movePaopaoLayerCondition.empty()) {
                m_movePaopaoLayerCondition.erase(m_movePaopaoLayerCondition.begin());
            }
        }
        // Run once, after the last link, so that bubbles left hanging fall when the whole queue is
        // gone and not in the middle of the chain.
        resetAllPass();
        checkDownPaopao();
        downPaopao();
    } else if (!link) {
        // Without the spark there is no frame event to go on with: next link at once.
        actionShandian_frame(nullptr, "num7", 0, 0);
    }
}

void GameLayer::actionBaoZha_frame(engine::Bone*, const std::string& name, int, int) {
    if (name != "num11") return;
    GameData* data = GameData::shareGameData();
    const engine::Vec2 start = data->getShandianPointStart();
    const engine::Vec2 over = data->getShandianPointOver();
    const float angle = std::atan2(over.y - start.y, over.x - start.x);
    // The sign flips because atan2 counts anticlockwise and setRotation clockwise. From (100, 100)
    // to (100, 200) the angle is about 1.57, which gives a rotation of about -90, so the line
    // points straight up.
    const float rotation = -angle * DEGREES_PER_HALF_TURN / HALF_TURN_RADIANS;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The length is set as a share of the visible width: points 320 apart on a width of 640 give a
    // scale of 0.5.
    const float scaleX = Tool::getDistance(start.x, start.y, over.x, over.y) / width;

    engine::Armature* line =
        addEffectArmature(nullptr, "pangding", "linkline1", start, GAME_LAYER_YINBAOQI_Z);
    // Without the line no "num7" event will ever come, so the handler is called by hand to keep
    // the chain going.
    if (!line) {
        actionShandian_frame(nullptr, "num7", 0, 0);
        return;
    }
    line->setRotation(rotation);
    line->setScaleX(scaleX);
    line->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            actionShandian_frame(bone, event, origin, current);
        });
}

void GameLayer::actionShandian_frame(engine::Bone*, const std::string& name, int, int) {
    // The queue may have run out before a late event arrives; then there is nothing to go on with.
    if (name != "num7" || m_paopaoShandianArray.empty()) return;
    playYinbaoqiAction();
    // Tested after the call above has taken one link off, so a size of 1 means that only the last
    // bubble is still to come.
    if (m_paopaoShandianArray.size() == 1) removeChildIfShown(GAME_LAYER_DARK_TAG);
}
