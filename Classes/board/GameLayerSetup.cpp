// The level layer's set-up: resources, the level's counters, scenery, HUD,
// launcher stand, and the start of play.

#include "board/GameLayer.h"
#include "board/HuDie.h"
#include "board/PaopaoBig.h"
#include "board/PaopaoSmall.h"
#include "board/Score.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "level/AddBubbleMenuLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameUI.h"
#include "level/GameWinLayer.h"
#include "level/TeachLayer.h"
#include "shell/CSVFile.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"
#include "shell/Tool.h"

namespace {

// The armature files a level reads when it is built.
constexpr const char* LEVEL_ARMATURE_FILES[] = {BUBBLE_FILE, PANGDING_FILE, HUOLONG_FILE, CAT_FILE,
                                                BIRD_FILE};
// Files the level's play reads when it first needs them (a burst, a gift, the
// butterfly a match lets out, the won window's fireworks).
constexpr const char* PLAY_ARMATURE_FILES[] = {BURST_FILE, GIFT_FILE, HuDie::ARMATURE_FILE,
                                               GameWinLayer::FIREWORK_FILE};
// Where the jars armature stands; its bones are in its own space.
const engine::Vec2 JARS_POSITION(240, 80);
// initData fills m_hudieTypeArray with the slot numbers 1 to this count, so slots start at 1, not
// 0.
constexpr int HUDIE_SLOT_COUNT = 6;
// The jars armature has to carry bones named "hit1" up to this number; addMap logs a missing one
// and carries on without it.
constexpr int PEG_COUNT = 6;
constexpr int JAR_COUNT = 5;
// startGame gives the free rainbow bubble at this level and the free fire bubble at
// LEVEL_FIRE_START. Both are level numbers counted from 1, like m_stageNum.
constexpr int LEVEL_RAINBOW_START = 9;
constexpr int LEVEL_FIRE_START = 14;

// An armature of the "bubble" file at `position`, playing `animation` when
// one is named; null when it cannot be made (the engine logs why).
engine::Armature* makeBubbleArmature(const engine::Vec2& position, const char* animation) {
    engine::Armature* armature = engine::Armature::create("bubble");
    if (!armature) return nullptr;
    armature->setPosition(position);
    // A null name leaves the armature without any animation started, which is how addMapKuangre
    // asks for its two scenery pieces.
    if (animation) armature->getAnimation()->play(animation);
    return armature;
}

// The scenery of level `stage` (1 to MAP_LV_MAX).
const char* backgroundPicture(int stage) {
    // Level numbers start at 1 and the table's indices at 0, so level 1 reads index 0. A stage
    // below 1 would ask for a negative index, which is why preloadRes checks the range before it
    // calls this. Any background other than 2, 3 or 4 falls back to the first picture.
    const int background = GameData::shareGameData()->getBackIndexID(stage - 1);
    if (background == 2) return "mission02.png";
    if (background == 3) return "mission03.png";
    if (background == 4) return "mission04.png";
    return "mission01.png";
}

}  // namespace

// Adds the files with the blocking call, so they are in the store before the scenery is made.
// makeBubbleArmature depends on this, since it creates its armature by name and does not add a
// file itself.
void GameLayer::loadRes() {
    auto* store = engine::ArmatureDataManager::getInstance();
    for (const char* file : LEVEL_ARMATURE_FILES) store->addArmatureFileInfo(file);
}

// The loading screen asks for these (and the bubbles' and the HUD's own)
// while it shows, so that the level's first frame finds them parsed and its
// pictures cached; one it could not add is read by loadRes.
void GameLayer::preloadRes() {
    auto* store = engine::ArmatureDataManager::getInstance();
    for (const char* file : LEVEL_ARMATURE_FILES) store->addArmatureFileInfoAsync(file);
    for (const char* file : PLAY_ARMATURE_FILES) store->addArmatureFileInfoAsync(file);
    PaopaoBig::preloadRes();
    PaopaoSmall::preloadRes();
    GameUI::preloadRes();
    Tool::preloadNumber_blue();
    GameData* data = GameData::shareGameData();
    auto* pictures = engine::TextureCache::getInstance();
    // The null callback means nobody waits for the picture: the request is only there to fill the
    // cache.
    pictures->addImageAsync(LAUNCHER_BASE_PICTURE, nullptr);
    // The wave picture is skipped in wheel mode, so that mode does not load a picture here that
    // the other modes ask for.
    if (data->getGameMode() != GAME_MODE_WHEEL) pictures->addImageAsync(WAVE_PICTURE, nullptr);
    const int stage = data->getGameStage();
    // A stage out of range is reported (and replaced) when the level is built.
    if (stage >= 1 && stage <= MAP_LV_MAX) {
        // Both calls turn the stage into a file name, so they stay inside the range check.
        CSVFile::preloadAsync(levelFileName(stage), LEVEL_FILE_SEPARATOR);
        pictures->addImageAsync(backgroundPicture(stage), nullptr);
    }
    // What the play opens over the board and would read in that frame: the
    // score's flying digits, the extra-bubbles menu, the won window, the lost
    // window, the tutorial card.
    pictures->addImageAsync(Score::DIGITS_PICTURE, nullptr);
    for (const char* layout :
         {AddBubbleMenuLayer::LAYOUT_FILE, GameWinLayer::LAYOUT_FILE, GameFailLayer::LAYOUT_FILE}) {
        engine::ui::LayoutReader::preloadAsync(layout);
    }
    if (hasTeachCard(stage)) engine::ui::LayoutReader::preloadAsync(TeachLayer::LAYOUT_FILE);
}

// Brings the layer and the shared GameData back to the start of a level. It needs m_stageNum to be
// set already, and it has to run before the other set-up steps: addMap appends to the arrays
// cleared here, addFaSheJia places the stand at m_fashejiaPos, and addUI reads the star marks
// computed below.
void GameLayer::initData() {
    m_xingxingArray.clear();
    m_paopaoRoleArray.clear();
    m_paopaoTheSameArray.clear();
    m_paopaoRemoveArray.clear();
    m_paopaoDownArray.clear();
    m_collideBoneArray.clear();
    m_downEffectPointArray.clear();
    m_paopaoTypeArray.clear();
    m_paopaoShandianArray.clear();
    m_paopaoHuoyanArray.clear();
    m_paopaoCaihongArray.clear();
    m_scroeArray.clear();
    m_hudieTypeArray.clear();
    m_hudieArray.clear();
    m_yanwuArray.clear();
    m_movePaopaoLayerCondition.clear();
    m_heidongSwallowArray.clear();
    for (int slot = 1; slot <= HUDIE_SLOT_COUNT; ++slot) m_hudieTypeArray.push_back(slot);

    GameData* data = GameData::shareGameData();
    // Index 0 stands for no tutorial step; initTeach puts back the same value when a spotlight
    // ends.
    data->setTeachIndex(0);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The launcher stands in the middle of the visible width at a fixed height: a width of 480
    // gives (240, 200).
    m_fashejiaPos = engine::Vec2(visible.width / 2, 200);
    m_fashejiaRadius = 100;

    // GameData is shared and outlives the layer, so the score, the combo counters and the frenzy
    // flag of the level played before would carry over if they were not reset here.
    data->setGameScore(0);
    data->setLianjiNum(0);
    data->setLianjiNum_kuangre(0);
    data->setLianxuNum(0);
    data->setisKuangre(false);
    data->setXingNum(0);

    const int index = m_stageNum - 1;
    // The level's bubble allowance. fashePaopao takes one off for each shot while the count is
    // above 0.
    data->setReadyPaopaoNum(data->getFashePaopaoNum(index));

    const float xing1 = LevelTables::getStageXing1(index);
    const float xing2 = LevelTables::getStageXing2(index);
    const float xing3 = LevelTables::getStageXing3(index);
    // The three-star score serves as the full length of the score bar, and the marks below are
    // percentages of it.
    data->setTotalScore(static_cast<int>(xing3));
    if (xing3 > 0) {
        // With star scores of 3000, 6000 and 12000 the marks become 25, 50 and 100. The third is
        // 100 whenever this branch runs; addUI divides all three by 100 to get positions along the
        // bar.
        data->setPerXing1(xing1 * 100 / xing3);
        data->setPerXing2(xing2 * 100 / xing3);
        data->setPerXing3(xing3 * 100 / xing3);
    } else {
        // No three-star score to divide by: the marks stay at 0 and scoring
        // leaves the stars alone.
        engine::log("GameLayer: level %d has no three-star score (%g); its star marks stay at 0",
                    m_stageNum, static_cast<double>(xing3));
        data->setPerXing1(0);
        data->setPerXing2(0);
        data->setPerXing3(0);
    }
    data->setIsXing1(false);
    data->setIsXing2(false);
    data->setIsXing3(false);

    m_isGameOverBaozha = false;
}

// Builds the scenery from back to front and collects the bones that play needs later: pegs in
// m_collideBoneArray, jars in m_downEffectPointArray. Each picture or armature that cannot be made
// is left out and the rest still goes up, but without the jars there are no bones to collect, so
// the method ends early.
void GameLayer::addMap() {
    if (engine::Sprite* back = engine::Sprite::create(backgroundPicture(m_stageNum))) {
        back->setPosition(240, 400);
        addChild(back, GAME_LAYER_BACKGROUND_Z, GAME_LAYER_BACKGROUND_TAG);
    }

    // Added again right before use, so the mascot does not depend on loadRes having run first.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(PANGDING_FILE);
    if (engine::Armature* mascot = engine::Armature::create("pangding")) {
        mascot->setPosition(80, 150);
        mascot->setScale(0.6f);
        addChild(mascot, GAME_LAYER_MASCOT_Z, GAME_LAYER_MASCOT_TAG);
    }
    setHuolongAction(1);

    engine::Armature* jars = makeBubbleArmature(JARS_POSITION, "guanzidaiji");
    if (jars) addChild(jars, GAME_LAYER_JARS_Z, GAME_LAYER_JARS_TAG);
    // The jar tops are a second armature at the same spot with a z of their own, so that things
    // can be drawn between the jars and their upper rims.
    if (engine::Armature* tops = makeBubbleArmature(JARS_POSITION, "daijidingceng")) {
        addChild(tops, GAME_LAYER_JAR_TOPS_Z, GAME_LAYER_JAR_TOPS_TAG);
    }
    if (!jars) return;

    // Bone names count from 1. A missing bone is logged and skipped, so the array may be shorter
    // than PEG_COUNT and an index into it is not a reliable peg number.
    for (int peg = 1; peg <= PEG_COUNT; ++peg) {
        const std::string name = "hit" + std::to_string(peg);
        if (engine::Bone* bone = jars->getBone(name)) {
            m_collideBoneArray.emplace_back(bone);
        } else {
            engine::log("GameLayer: the jars have no peg %s", name.c_str());
        }
    }
    for (int jar = 1; jar <= JAR_COUNT; ++jar) {
        const std::string name = "guanzi" + std::to_string(jar);
        if (engine::Bone* bone = jars->getBone(name)) {
            m_downEffectPointArray.emplace_back(bone);
        } else {
            engine::log("GameLayer: the jars have no jar %s", name.c_str());
        }
    }
    // One puff of smoke per jar found. A jar whose smoke cannot be made is skipped, so
    // m_yanwuArray lines up with the jars by index only when all of them were made.
    for (const auto& jar : m_downEffectPointArray) {
        // The box is in the armature's own space, so the armature's position is added to get a
        // point in the layer. A box starting at x -180 with width 60 has its centre at -150, and
        // the smoke goes to x 90.
        const engine::Rect box = jar->getDisplayBoundingBox();
        const float centreX = box.origin.x + box.size.width / 2;
        engine::Armature* smoke =
            makeBubbleArmature(engine::Vec2(centreX + JARS_POSITION.x, JARS_POSITION.y), "yanwu0");
        if (!smoke) continue;
        addChild(smoke, GAME_LAYER_YANWU_Z);
        m_yanwuArray.emplace_back(smoke);
    }
}

// Adds the frenzy scenery when the level is built but keeps it invisible, so that showing it later
// needs no loading. Each piece has its own tag to be found by, and the frenzy jars share the
// normal jars' position and z so that they can stand in for them.
void GameLayer::addMapKuangre() {
    struct Scenery {
        engine::Vec2 position;
        const char* animation;
        int z;
        int tag;
    };
    const Scenery sceneries[] = {
        {engine::Vec2(240, 400), nullptr, GAME_LAYER_KUANGRE_SCENERY_Z,
         GAME_LAYER_KUANGRE_SCENERY_TAG},
        {engine::Vec2(240, 600), nullptr, GAME_LAYER_YANWU_Z, GAME_LAYER_KUANGRE_SCENERY_TOP_TAG},
        {JARS_POSITION, "guanzigaofen", GAME_LAYER_JARS_Z, GAME_LAYER_KUANGRE_JARS_TAG},
        {JARS_POSITION, "gaofendingceng", GAME_LAYER_JAR_TOPS_Z, GAME_LAYER_KUANGRE_JAR_TOPS_TAG},
    };
    for (const Scenery& scenery : sceneries) {
        engine::Armature* armature = makeBubbleArmature(scenery.position, scenery.animation);
        if (!armature) continue;
        armature->setVisible(false);
        addChild(armature, scenery.z, scenery.tag);
    }
}

// Makes the HUD and gives it its starting values. initData must have run first, because the star
// marks come from GameData. When the HUD cannot be made m_gameUI stays null, and code that uses it
// has to check, as addListener does.
void GameLayer::addUI() {
    m_gameUI = GameUI::createGameUI(this);
    if (!m_gameUI) {
        engine::log("GameLayer: the HUD could not be made; the level plays without it");
        return;
    }
    GameData* data = GameData::shareGameData();
    m_gameUI->setScoreCur(0);
    m_gameUI->setProgerssBar(0);
    // Marks are stored as percentages while the bar takes fractions: a mark of 25 is placed at
    // 0.25 of the bar's length, halfway up its height.
    m_gameUI->initXingXingPos(1, engine::Vec2(data->getPerXing1() / 100.0f, 0.5f));
    m_gameUI->initXingXingPos(2, engine::Vec2(data->getPerXing2() / 100.0f, 0.5f));
    m_gameUI->initXingXingPos(3, engine::Vec2(data->getPerXing3() / 100.0f, 0.5f));
    m_gameUI->setXingXingShowIndex(0);
    m_gameUI->setModeSign(data->getGameMode());
    m_gameUI->setPassStageStep(0);
    m_gameUI->setPassStageGoal(0);
    addChild(m_gameUI, GAME_LAYER_UI_Z);
}

void GameLayer::addFaSheJia() {
    // An empty sprite that only groups the base and the arrow. It keeps its position at the
    // origin, so both children can be placed with layer coordinates.
    engine::Sprite* stand = engine::Sprite::create();
    if (stand) {
        if (engine::Sprite* base = engine::Sprite::create(LAUNCHER_BASE_PICTURE)) {
            base->setPosition(m_fashejiaPos);
            stand->addChild(base);
        }
        if (engine::Armature* arrow = makeBubbleArmature(m_fashejiaPos, "jiantou")) {
            stand->addChild(arrow);
        }
        addChild(stand, GAME_LAYER_FASHEJIA_Z);
    }
    // The argument is a change to the count, not a new count: 0 leaves the number as initData set
    // it, where startGame passes 1 and fashePaopao passes -1. It runs even when the stand could
    // not be made.
    refreshReadyPaopaoNum(0);
}

void GameLayer::addListener() {
    if (m_gameUI) m_gameUI->setIsTouch(true);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    if (!listener) return;
    // Claims every touch without hiding it from the listeners below.
    listener->setSwallowTouches(false);
    // Each callback holds a plain pointer to this layer, so the listener must not be called after
    // the layer is gone. The result of onTouchBegan decides whether the moves and the end of that
    // touch are delivered.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

// Loads the launcher first and only then lets touches in and starts the frame update, so that both
// find the ready and the waiting bubble in place. It needs the finished board, because the bubble
// types come from getExistingType.
void GameLayer::startGame() {
    GameData* data = GameData::shareGameData();
    const int stage = m_stageNum;
    // Star counts are indexed from 0, so level 9 reads index 8.
    const int stars = data->getMapLvStarNum(stage - 1);

    // The gift is for players who have no star on the level yet: level 9 with 0 stars starts with
    // the rainbow bubble, while level 9 with 1 star starts with an ordinary one.
    if ((stage == LEVEL_RAINBOW_START || stage == LEVEL_FIRE_START) && stars < 1) {
        // The level's free prop bubble, loaded as a bought one is: it counts
        // one bubble more while loaded and carries its in-use flag (and the
        // rainbow its glow), so the HUD's cancel finds what it expects.
        addZhunXing(getExistingType());
        refreshReadyPaopaoNum(1);
        // Remembers that the loaded prop was a gift. fashePaopao sets this back to Paopao_Kong
        // when a bubble of the same type is shot.
        m_freeLauncherProp = stage == LEVEL_RAINBOW_START ? Paopao_Caihong : Paopao_Huoyan;
        if (stage == LEVEL_RAINBOW_START) {
            data->setIsUseProp_PaopaoCaiHong(true);
            // At most one glow may carry this tag: fashePaopao removes a single child by it, so a
            // second glow would stay on screen after the shot.
            if (!getChildByTag(GAME_LAYER_CAIHONG_TAG)) {
                engine::Armature* glow =
                    makeBubbleArmature(engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y), "caihong");
                if (glow) addChild(glow, GAME_LAYER_PAOPAO_Z, GAME_LAYER_CAIHONG_TAG);
            }
            m_readyPaopao = addLauncherPaopao(Paopao_Caihong, READY_PAOPAO_X, READY_PAOPAO_Y, 1,
                                              PAOPAO_STATE_READY);
        } else {
            data->setIsUseProp_PaopaoHuoYan(true);
            m_readyPaopao = addLauncherPaopao(Paopao_Huoyan, READY_PAOPAO_X, READY_PAOPAO_Y, 1,
                                              PAOPAO_STATE_READY, GAME_LAYER_HUOYAN_READY_Z);
        }
    } else {
        initReadyPaoPao();
    }
    initWaitPaoPao();

    addListener();
    if (GameUI* hud = GameUI::shareGameUI()) hud->addListener();
    schedule([this](float dt) { updataAll(dt); }, UPDATA_ALL_KEY);
}

void GameLayer::initReadyPaoPao() {
    const int type = getExistingType();
    // The aim star gets the same type as the bubble, so the type is picked once and used for both.
    addZhunXing(type);
    m_readyPaopao = addLauncherPaopao(type, READY_PAOPAO_X, READY_PAOPAO_Y, 1, PAOPAO_STATE_READY);
}

void GameLayer::initWaitPaoPao() {
    const int type = getExistingType();
    // The waiting bubble is drawn at its own scale and in the STAY state, which tells it apart
    // from the full-size ready bubble.
    m_waitPaopao =
        addLauncherPaopao(type, WAIT_PAOPAO_X, WAIT_PAOPAO_Y, WAIT_PAOPAO_SCALE, PAOPAO_STATE_STAY);
}

// Makes one bubble and adds it to the layer. It returns null when none can be made, and the
// callers store that as it is: with a null m_readyPaopao, fashePaopao and miaozhunxianAdd return
// early.
PaopaoBig* GameLayer::addLauncherPaopao(int type, float x, float y, float scale, int state, int z) {
    PaopaoBig* bubble = getKnownTypePaopao(type);
    if (!bubble) return nullptr;
    bubble->setPaopaoState(state);
    bubble->setScale(scale);
    bubble->setPosition(x, y);
    addChild(bubble, z);
    return bubble;
}
