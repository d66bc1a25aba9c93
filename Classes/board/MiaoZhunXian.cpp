/*
 * Draws the aiming line as a stream of small dots running from the launcher along the aim. The
 * dots are kept in one list, farthest first and nearest last, and adding, turning and hiding them
 * all depend on that order. addPaopaoSmall lays the line out, cycle then moves it and feeds in new
 * dots, and setRotateMiaozhunxian swings the existing dots to a new angle. With the aiming prop in
 * use the line is longer and is mirrored at the side walls.
 */
#include "board/MiaoZhunXian.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "shell/GameData.h"
#include "shell/Tool.h"

namespace {

const engine::Vec2 kLauncher(READY_PAOPAO_X, READY_PAOPAO_Y);

}  // namespace

MiaoZhunXian* MiaoZhunXian::create() {
    auto* line = new MiaoZhunXian();
    if (!line->init()) {
        line->release();
        return nullptr;
    }
    line->autorelease();
    return line;
}

MiaoZhunXian::~MiaoZhunXian() = default;

bool MiaoZhunXian::init() {
    if (!engine::Node::init()) return false;
    m_winSize = engine::Director::getInstance()->getWinSize();
    engine::Texture2D* bubble = engine::TextureCache::getInstance()->addImage("paopaoHong.png");
    if (bubble != nullptr) {
        m_paopaoRadius = bubble->getContentSize().width / 2;
    } else {
        engine::log("MiaoZhunXian: paopaoHong.png missing; the walls stand at the window edges");
    }
    // Read once, so the length and the folding of this line stay fixed even if the prop's state
    // changes later.
    m_isMiaoZhun = GameData::shareGameData()->getIsUseProp_MiaoZhun();
    m_paopaoNum = m_isMiaoZhun ? DOT_NUM_MIAOZHUN : DOT_NUM;
    return true;
}

// New dots go to the back of the list, the end nearest the launcher. If no dot can be made,
// neither the list nor the scene changes.
PaopaoSmall* MiaoZhunXian::makeDot(float vx, float vy, const engine::Vec2& position) {
    PaopaoSmall* dot = PaopaoSmall::initWithType(m_paopaoType);
    if (dot == nullptr) return nullptr;
    dot->m_vx = vx;
    dot->m_vy = vy;
    dot->m_gravity = 0;
    dot->setPosition(position);
    addChild(dot);
    m_xiaopaopaoArray.emplace_back(dot);
    return dot;
}

void MiaoZhunXian::foldAtWalls(PaopaoSmall* dot) const {
    const float left = m_paopaoRadius + WALL_MARGIN;
    const float right = m_winSize.width - m_paopaoRadius - WALL_MARGIN;
    const float x = dot->getPositionX();
    float wall;
    if (x < left) {
        wall = left;
    } else if (x > right) {
        wall = right;
    } else {
        return;
    }
    // Mirrors the dot at the wall: with the wall at 600, a dot at 630 moves to 570 and its
    // sideways speed is reversed. It reflects only once, so a dot must not lie further beyond one
    // wall than the distance to the other.
    dot->setPositionX(2 * wall - x);
    dot->m_vx = -dot->m_vx;
}

void MiaoZhunXian::addPaopaoSmall(int type, float angle) {
    m_paopaoType = static_cast<Paopao_Type>(type);
    const double radians = angle * DEGREES_TO_RADIANS;
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    const int speed = getDotSpeed();
    for (int i = 0; i < m_paopaoNum; ++i) {
        const double along = static_cast<double>(m_space) * i;
        makeDot(static_cast<float>(speed * cosA), static_cast<float>(speed * sinA),
                engine::Vec2(static_cast<float>(kLauncher.x + along * cosA),
                             static_cast<float>(kLauncher.y + along * sinA)));
    }
    // The dots were made from the launcher outwards, so the list is turned round to put the
    // farthest first. This reverses the whole list and therefore expects it to have been empty
    // before the call.
    std::reverse(m_xiaopaopaoArray.begin(), m_xiaopaopaoArray.end());
    if (m_isMiaoZhun) {
        for (const auto& dot : m_xiaopaopaoArray) foldAtWalls(dot.get());
    }
}

void MiaoZhunXian::cycle() {
    m_frameNum += 1;
    if (m_frameNum % m_interval != 0) {
        for (const auto& dot : m_xiaopaopaoArray) {
            dot->cycle();
            if (m_isMiaoZhun) foldAtWalls(dot.get());
        }
        return;
    }
    // Taking the last entry of an empty list would be undefined, and without a dot there is no
    // heading to copy.
    if (m_xiaopaopaoArray.empty()) {
        engine::log("MiaoZhunXian: no dot to follow; the stream stays empty");
        return;
    }
    // Every tenth frame nothing moves and a new dot leaves the launcher with
    // the heading of the nearest one.
    const PaopaoSmall* nearest = m_xiaopaopaoArray.back().get();
    makeDot(nearest->m_vx, nearest->m_vy, kLauncher);
    // The front dot is the oldest and farthest, so dropping it keeps the line at m_paopaoNum dots
    // while the stream moves on.
    if (static_cast<int>(m_xiaopaopaoArray.size()) > m_paopaoNum) {
        m_xiaopaopaoArray.front()->removeFromParent();
        m_xiaopaopaoArray.erase(m_xiaopaopaoArray.begin());
    }
}

void MiaoZhunXian::setRotateMiaozhunxian(float angle) {
    const std::size_t count = m_xiaopaopaoArray.size();
    if (count < 2) {
        engine::log("MiaoZhunXian: %d dots cannot give the line's slope", static_cast<int>(count));
        return;
    }
    // The slope of the line as it stands, from the second-nearest dot: it is
    // never folded and, at a valid aim, it stands above the launcher.
    const engine::Vec2 guide = m_xiaopaopaoArray[count - 2]->getPosition();
    const float rise = guide.y - kLauncher.y;
    if (rise == 0) {
        engine::log("MiaoZhunXian: the line lies level with the launcher; not turned");
        return;
    }
    // Sideways distance per unit of height, so a vertical line gives 0 and not a division by zero.
    const float slope = (guide.x - kLauncher.x) / rise;

    const double radians = angle * DEGREES_TO_RADIANS;
    const double cosA = std::cos(radians);
    const double sinA = std::sin(radians);
    const int speed = getDotSpeed();
    for (const auto& dot : m_xiaopaopaoArray) {
        const float dy = dot->getPositionY() - kLauncher.y;
        const float dx = slope * dy;
        // Folding changes only x, so a dot's distance along the straight line can be recovered
        // from its height. With the guide 30 right and 40 up the slope is 0.75; a dot 80 up has dx
        // 60 and distance 100, and an angle of 90 puts it 100 straight above the launcher.
        const double distance = Tool::getDistance(0, 0, dx, dy);
        dot->m_vx = static_cast<float>(speed * cosA);
        dot->m_vy = static_cast<float>(speed * sinA);
        dot->m_gravity = 0;
        dot->setPosition(static_cast<float>(kLauncher.x + distance * cosA),
                         static_cast<float>(kLauncher.y + distance * sinA));
    }
    // The loop above laid the dots out straight and gave them unreflected speeds, so those beyond
    // a wall must be folded afresh.
    if (m_isMiaoZhun) {
        for (const auto& dot : m_xiaopaopaoArray) foldAtWalls(dot.get());
    }
}

int MiaoZhunXian::showUpToFirstTouch(const std::function<bool(const engine::Vec2&)>& touchesField) {
    // Searches from the launcher outwards, so the first hit is where a shot would first touch.
    // With ten dots and a hit at index 6, dots 6 to 9 are shown and 0 to 5 hidden.
    for (int i = static_cast<int>(m_xiaopaopaoArray.size()) - 1; i >= 0; --i) {
        if (!touchesField(m_xiaopaopaoArray[i]->getPosition())) continue;
        for (int j = 0; j < static_cast<int>(m_xiaopaopaoArray.size()); ++j) {
            m_xiaopaopaoArray[j]->setVisible(j >= i);
        }
        return i;
    }
    // Nothing was touched, and the dots keep whatever visibility they had, including any hidden by
    // an earlier call.
    return -1;
}
