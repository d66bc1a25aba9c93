/*
 * Builds a bubble as a glow-picture sprite with tagged child pictures and armatures, then moves it
 * and changes its look frame by frame. initWithType sets the radius, type and fields before
 * addSprite attaches the children; later methods find a child by its tag and do nothing when it is
 * absent. cycle picks the motion from m_state: a shot goes through ShotFlight, a falling bubble
 * through cycleDown. Both read and write m_vx and m_vy, which also set the angle of the flame, so
 * velocity has to be in place before the flame is turned.
 */
#include "board/PaopaoBig.h"

#include "board/model/ShotFlight.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"

namespace {

constexpr const char* GLOW_PICTURE = "paopaoGuang.png";
constexpr const char* CAIHONG_PICTURE = "paopaoCaihong.png";
// Read only by preloadRes. A file left out of this list still works, because addSprite registers
// its file when it builds the armature, but that load then happens during play.
constexpr const char* ARMATURE_FILES[] = {CLOUD_FILE,    BIRD_FILE, HEIDONG_FILE,
                                          SHANDIAN_FILE, CAT_FILE,  HUOYAN_FILE};
constexpr int CLOUD_AWAY_SOUND = 10;
// Quick repeated butterfly hits come within this many milliseconds.
constexpr std::uint32_t QUICK_HIT_MS = 100;
// Falling bubbles never rise faster than this.
constexpr float MAX_RISE_SPEED = 10;
// Distance kept from the side walls, and the ceiling line below the top edge.
constexpr float WALL_MARGIN = ShotFlight::WALL_MARGIN;
constexpr float CEILING_MARGIN = ShotFlight::CEILING_MARGIN;

// Registers the file right before its armature is made, so a bubble can be
// built whether or not the level preloaded it. Null (logged by the engine)
// when the armature cannot be made.
engine::Armature* makeArmature(const char* file, const char* name) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    return engine::Armature::create(name);
}

// Null both when no child has the tag and when the child with that tag is not an armature, so
// callers need a single test.
engine::Armature* childArmature(engine::Node* parent, int tag) {
    return dynamic_cast<engine::Armature*>(parent->getChildByTag(tag));
}

}  // namespace

// A bubble made here gets no glow, no children and no radius: m_radius stays 0 and the type stays
// Paopao_Kong.
PaopaoBig* PaopaoBig::create() {
    auto* bubble = new PaopaoBig();
    if (!bubble->init()) {
        bubble->release();
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

PaopaoBig* PaopaoBig::initWithType(Paopao_Type type) {
    auto* bubble = new PaopaoBig();
    if (!bubble->initWithFile(GLOW_PICTURE)) {
        engine::log("PaopaoBig: cannot make a bubble of type %d without %s", static_cast<int>(type),
                    GLOW_PICTURE);
        // The new object starts with one reference, so a failed one is released by hand; a good
        // one passes that reference to the autorelease pool and the caller must retain or add it
        // to keep it.
        bubble->release();
        return nullptr;
    }
    bubble->autorelease();
    // Half the width of the glow texture, so a picture 60 wide gives a radius of 30. Scaling the
    // bubble later does not change it.
    bubble->m_radius = bubble->getTexture()->getContentSize().width / 2;
    bubble->setType(type);
    bubble->resetFields();
    const engine::Size size = bubble->getContentSize();
    // Children are placed in the bubble's own coordinates, where half the content size is the
    // centre wherever the bubble stands.
    bubble->addSprite(type, size.width / 2, size.height / 2);
    return bubble;
}

void PaopaoBig::resetFields() {
    m_row = 0;
    m_col = 0;
    m_state = 0;
    m_angle = 0;
    m_angleSpeed = 0;
    m_vx = 0;
    m_vy = 0;
    m_gravity = 0;
    m_heidongNum = 0;
    m_catFace = 0;
    m_bounceNum = 0;
    m_isOffDownArray = false;
    m_scoreLianji = 0;
    m_scoreLianji_kuangre = 0;
    m_collideHudieTime = 0;
    m_timeLast = 0;
    m_hasHitHudie = false;
    m_removeIndex = 0;
    m_isSame = false;
    m_isPass = false;
    m_isChange = false;
    m_isAddCaihongArray = false;
    m_isShandianBomb = false;
}

bool PaopaoBig::resetForFall() {
    // A RefPtr of the caller's and nothing else.
    if (getParent() || getReferenceCount() != 1) return false;
    const int code = static_cast<int>(m_type);
    const bool colour = code >= Paopao_Hong && code <= Paopao_Zi;
    // These are the types that reach the last branch of addSprite, less Paopao_Kong. A type given
    // its own branch there must be excluded here too, or a bubble with a different look would pass
    // as glow only.
    const bool glowOnly =
        code != Paopao_Kong && !colour && !(code >= Paopao_YunHong && code <= Paopao_YunZi) &&
        code != Paopao_Niao && code != Paopao_Heidong && code != Paopao_Shandian &&
        code != Paopao_Cat && code != Paopao_Caihong && code != Paopao_Huoyan;
    if (!colour && !glowOnly) return false;
    // Exactly what addSprite gave it: the colour and the glow, or the glow.
    const std::vector<engine::Node*>& children = getChildren();
    // A colour bubble whose blown-away cloud is still playing has three children and is refused
    // here, so the animation is not carried into the fall.
    if (children.size() != (colour ? 2u : 1u)) return false;
    for (engine::Node* child : children) {
        const int tag = child->getTag();
        if (tag != PAOPAO_CHILD_GLOW_TAG && !(colour && tag == PAOPAO_CHILD_COLOR_TAG)) {
            return false;
        }
    }
    // Writing starts only after the last test, which is what keeps a refused bubble unchanged. The
    // type and radius are left alone because the look kept here still matches them.
    resetFields();
    setScale(1.0f);
    if (engine::Node* picture = getChildByTag(PAOPAO_CHILD_COLOR_TAG)) picture->setRotation(0);
    return true;
}

void PaopaoBig::addSprite(Paopao_Type type, float x, float y) {
    const engine::Vec2 centre(x, y);
    auto place = [&](engine::Sprite* sprite, int z, int tag) {
        // A picture that fails to load is skipped, and the bubble keeps its remaining children.
        if (!sprite) return;
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(centre);
        addChild(sprite, z, tag);
    };
    auto addPicture = [&](const std::string& picture, int z, int tag) {
        place(engine::Sprite::create(picture), z, tag);
    };
    // The bubble is made of the glow picture: its glow needs no look-up.
    auto addGlow = [&] {
        place(engine::Sprite::createWithTexture(getTexture()), 2, PAOPAO_CHILD_GLOW_TAG);
    };
    auto addArmature = [&](const char* file, const char* name, const char* animation, int z,
                           int tag, bool centred) -> engine::Armature* {
        engine::Armature* armature = makeArmature(file, name);
        if (!armature) return nullptr;
        // The flame is the one armature added with centred false: it keeps the anchor it was
        // created with, and setHuoYanRotate turns it.
        if (centred) armature->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        armature->setPosition(centre);
        armature->getAnimation()->play(animation);
        addChild(armature, z, tag);
        return armature;
    };

    const int code = static_cast<int>(type);
    if (code >= Paopao_Hong && code <= Paopao_Zi) {
        addPicture(getStringByType(type), 1, PAOPAO_CHILD_COLOR_TAG);
        addGlow();
    } else if (code >= Paopao_YunHong && code <= Paopao_YunZi) {
        addPicture(getStringByType(type), 1, PAOPAO_CHILD_COLOR_TAG);
        addGlow();
        // "yun1" twice as often as "yun2".
        const char* cloud = Tool::random(0, 3) < 2 ? "yun1" : "yun2";
        addArmature(CLOUD_FILE, "bubble02", cloud, 5, PAOPAO_CHILD_CLOUD_TAG, true);
    } else if (code == Paopao_Niao) {
        addArmature(BIRD_FILE, "xg_00", "xg_01", 3, PAOPAO_CHILD_BIRD_TAG, true);
    } else if (code == Paopao_Heidong) {
        addArmature(HEIDONG_FILE, "heidong", "heidong1", 9, PAOPAO_CHILD_HEIDONG_TAG, true);
    } else if (code == Paopao_Shandian) {
        addArmature(SHANDIAN_FILE, "shandian", "ele_ball", 8, PAOPAO_CHILD_SHANDIAN_TAG, true);
    } else if (code == Paopao_Cat) {
        addArmature(CAT_FILE, "cat", "catwait1", 4, PAOPAO_CHILD_CAT_TAG, true);
        // Matches the catwait1 animation just started, so a mood played later returns to this
        // face.
        m_catFace = 0;
    } else if (code == Paopao_Caihong) {
        addPicture(CAIHONG_PICTURE, 1, PAOPAO_CHILD_CAIHONG_TAG);
    } else if (code == Paopao_Huoyan) {
        addArmature(HUOYAN_FILE, "huoyan", "fire_ready", 7, PAOPAO_CHILD_HUOYAN_TAG, false);
    } else {
        // Also reached by Paopao_Kong and by any code without a branch above, so even those
        // bubbles show a glow.
        addGlow();
    }
}

void PaopaoBig::preloadRes() {
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : ARMATURE_FILES) armatures->addArmatureFileInfoAsync(file);
    auto* pictures = engine::TextureCache::getInstance();
    // Five colours are enough: getStringByType gives a clouded bubble the same picture as its
    // plain colour.
    for (Paopao_Type colour : {Paopao_Hong, Paopao_Huang, Paopao_Lan, Paopao_Lv, Paopao_Zi}) {
        pictures->addImageAsync(getStringByType(colour), nullptr);
    }
    for (const char* picture : {GLOW_PICTURE, CAIHONG_PICTURE}) {
        pictures->addImageAsync(picture, nullptr);
    }
}

std::string PaopaoBig::getStringByType(Paopao_Type type) {
    switch (type) {
    case Paopao_Huang:
    case Paopao_YunHuang:
        return "paopaoHuang.png";
    case Paopao_Lan:
    case Paopao_YunLan:
        return "paopaoLan.png";
    case Paopao_Lv:
    case Paopao_YunLv:
        return "paopaoLv.png";
    case Paopao_Zi:
    case Paopao_YunZi:
        return "paopaoZi.png";
    // Red and clouded red land here, and so does any type without a colour of its own; the result
    // is never empty.
    default:
        return "paopaoHong.png";
    }
}

void PaopaoBig::setTiemLast(std::uint32_t milliseconds) {
    m_timeLast = milliseconds;
    // A separate flag marks the first hit, so a stored time of 0 still counts as a real time.
    m_hasHitHudie = true;
}

void PaopaoBig::setPaopaoRowAndCol(int row, int col) {
    m_row = row;
    m_col = col;
}

void PaopaoBig::setPaopaoState(int state) { m_state = state; }

std::uint32_t PaopaoBig::getTimeNow() {
    return static_cast<std::uint32_t>(engine::Clock::nowMilliseconds());
}

bool PaopaoBig::isAddCollideHudieTime() {
    if (!m_hasHitHudie) return false;
    // Unsigned subtraction gives the right gap across a wrap: from 4294967290 to 20 is 26 ms,
    // which is quick. A clock set back 5 ms gives 4294967291, which is not. Ask before setTiemLast
    // stores the new hit, or the gap is measured from that same hit.
    const std::uint32_t elapsed = getTimeNow() - m_timeLast;
    return elapsed < QUICK_HIT_MS;
}

void PaopaoBig::cycle() {
    if (m_state == PAOPAO_STATE_DOWN) {
        cycleDown();
    } else if (m_state == PAOPAO_STATE_FASHE) {
        cycleFly();
    }
}

void PaopaoBig::cycleFly() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size = getContentSize();
    // Elsewhere the shot rides the ceiling line until it attaches.
    const bool wheel = GameData::shareGameData()->getGameMode() == GAME_MODE_WHEEL;
    // The step works on a copy of the position, velocity and bounce count, so each result has to
    // be written back below or the shot would not move or turn.
    ShotFlight flight{BoardPoint{getPositionX(), getPositionY()}, BoardPoint{m_vx, m_vy},
                      m_bounceNum};
    const bool wall = flight.step(
        ShotFlight::boundsFor(size.width, size.height, window.width, window.height, wheel));
    m_bounceNum = flight.bounces;
    // setHuoYanRotate reads both speed fields, so the new m_vx goes in before it and the new m_vy
    // after it. If one step turns (6, 8) into (-6, -8), the flame is angled for (-6, 8).
    m_vx = flight.velocity.x;
    // The flame turns with the wall's bounce, before a ceiling's.
    if (wall && getType() == Paopao_Huoyan) setHuoYanRotate();
    m_vy = flight.velocity.y;
    setPosition(flight.position.x, flight.position.y);
}

// The limits are tested before the move, so a bubble may end a frame slightly past one; the next
// frame pulls it back to the limit and reverses that speed before moving it again.
void PaopaoBig::cycleDown() {
    if (isCollideW()) m_vx = -m_vx;
    if (isCollideH()) m_vy = -m_vy;
    m_vy -= m_gravity;
    // Only upward speed is capped: 12 less a gravity of 1 is 11, which becomes 10. Downward speed
    // keeps growing.
    if (m_vy > MAX_RISE_SPEED) m_vy = MAX_RISE_SPEED;
    setPosition(getPositionX() + m_vx, getPositionY() + m_vy);
    // Only the colour picture turns while the glow stays still; a bubble without a colour child
    // skips the spin.
    if (engine::Node* colour = getChildByTag(PAOPAO_CHILD_COLOR_TAG)) {
        m_angle += m_angleSpeed;
        // One turn is taken off to keep the angle small: 358 plus 5 is 363, stored as 3.
        if (m_angle > 360) m_angle -= 360;
        colour->setRotation(m_angle);
    }
}

bool PaopaoBig::isCollideW() {
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    const float half = getContentSize().width / 2;
    // Both limits are for the centre, so the bubble's edge stops WALL_MARGIN short of the window's
    // side. A centre exactly on a limit is no hit, so a clamped bubble is not reversed again for
    // standing there.
    const float left = half + WALL_MARGIN;
    const float right = windowWidth - half - WALL_MARGIN;
    float x = getPositionX();
    bool hit = false;
    if (x < left) {
        x = left;
        hit = true;
    } else if (x > right) {
        x = right;
        hit = true;
    }
    setPosition(x, getPositionY());
    return hit;
}

// Tests the top only. With no lower limit, a falling bubble can leave through the bottom of the
// screen.
bool PaopaoBig::isCollideH() {
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    const float ceiling = windowHeight - getContentSize().height / 2 - CEILING_MARGIN;
    float y = getPositionY();
    bool hit = false;
    if (y > ceiling) {
        y = ceiling;
        hit = true;
    }
    setPosition(getPositionX(), y);
    return hit;
}

void PaopaoBig::removeYun() {
    engine::Node* cloud = getChildByTag(PAOPAO_CHILD_CLOUD_TAG);
    if (!cloud) return;
    // Copied out first, because removing the cloud may destroy it, and the replacement has to
    // stand in the same place.
    const engine::Vec2 position = cloud->getPosition();
    cloud->removeFromParent();

    engine::Armature* away = makeArmature(CLOUD_FILE, "bubble02");
    if (away) {
        away->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        away->setPosition(position);
        away->getAnimation()->play("paoyunsan");
        // The callback holds a bare pointer to this bubble and relies on the armature living as
        // its child.
        away->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType event,
                   const std::string& name) { removeArmature(armature, event, name); });
        addChild(away, 6, PAOPAO_CHILD_CLOUD_AWAY_TAG);
    }
    // Played even when the animation could not be made, but not when there was no cloud to remove.
    Music::sharedMusic()->soundPlay(CLOUD_AWAY_SOUND, false);
}

void PaopaoBig::removeArmature(engine::Armature* armature, engine::MovementEventType event,
                               const std::string&) {
    // Other movement events also arrive here; acting on them would cut the animation off before
    // its end.
    if (event != engine::MovementEventType::COMPLETE || !armature) return;
    armature->getAnimation()->stop();
    armature->removeFromParent();
}

void PaopaoBig::changeActionCat_xiaolian(int face) {
    engine::Armature* cat = childArmature(this, PAOPAO_CHILD_CAT_TAG);
    if (!cat) return;
    // Stored so that changeActionCat_biaoqing_back can restore it. A value other than 0 or 1 is
    // stored too, but leaves the current animation running.
    m_catFace = face;
    if (face == 0) {
        cat->getAnimation()->play("catwait1");
    } else if (face == 1) {
        cat->getAnimation()->play("catwait2");
    }
}

// Plays a mood over the waiting face without touching m_catFace. When the animation completes, the
// callback replays the stored face: a cat on face 1 that cries goes back to catwait2.
void PaopaoBig::changeActionCat_biaoqing(int mood) {
    engine::Armature* cat = childArmature(this, PAOPAO_CHILD_CAT_TAG);
    if (!cat) return;
    const char* animation = nullptr;
    if (mood == 0) {
        animation = "cathappy";
    } else if (mood == 1) {
        animation = "catcry";
    } else {
        // An unknown mood leaves both the running animation and its callback as they were.
        return;
    }
    cat->getAnimation()->play(animation);
    cat->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType event,
               const std::string& name) { changeActionCat_biaoqing_back(armature, event, name); });
}

void PaopaoBig::changeActionCat_biaoqing_back(engine::Armature*, engine::MovementEventType event,
                                              const std::string&) {
    if (event != engine::MovementEventType::COMPLETE) return;
    changeActionCat_xiaolian(m_catFace);
}

void PaopaoBig::setHuoYanRotate() {
    engine::Node* flame = getChildByTag(PAOPAO_CHILD_HUOYAN_TAG);
    if (!flame) return;
    // The vertical speed is passed first, then the horizontal one.
    flame->setRotation(Tool::getRotate(m_vy, m_vx));
}

// Call this once the shot's m_vx and m_vy are set, since the flame is angled from them straight
// away; cycleFly turns it again only after a side-wall hit.
void PaopaoBig::changeHuoyanFashe() {
    engine::Armature* flame = childArmature(this, PAOPAO_CHILD_HUOYAN_TAG);
    if (!flame) return;
    flame->getAnimation()->play("fire_fly");
    setHuoYanRotate();
}

// A stage other than 1 or 2 changes nothing. The caller passes the stage; m_heidongNum is not read
// here.
void PaopaoBig::setHeidongAction(int stage) {
    engine::Armature* hole = childArmature(this, PAOPAO_CHILD_HEIDONG_TAG);
    if (!hole) return;
    if (stage == 1) {
        hole->getAnimation()->play("heidong2");
    } else if (stage == 2) {
        hole->getAnimation()->play("heidong3");
    }
}
