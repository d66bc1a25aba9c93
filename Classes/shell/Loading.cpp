/*
 * Loads the pictures of the next scene behind an animation, then switches to that scene. init
 * frees unused textures, starts the animation, queues the picture list chosen by SceneManager's
 * targetSceneID, and schedules checkLoading. Each finished picture raises imageIndex through
 * loadingCallBack, and checkLoading compares it with imageTotal until the switch is due. The two
 * counters are the only link between the asynchronous requests and the scene change.
 */
#include "shell/Loading.h"

#include <iterator>

#include "board/GameLayer.h"
#include "common/SceneManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"

namespace {

// 91 requests of 90 files: "ui_exit.png" stands twice.
const char* const BIGMAP_PICTURES[] = {
    "stage_01.png",      "stage_02.png",     "stage_03.png",     "stage_11.png",
    "stage_12.png",      "stage_13.png",     "stage_21.png",     "stage_22.png",
    "stage_23.png",      "stage_star01.png", "stage_star02.png", "stage_star03.png",
    "stage_ui00.png",    "stage_ui01.png",   "stage_ui02.png",   "stage_ui03.png",
    "stage_ui04.png",    "ui_num.png",       "bubble0.png",      "bubble1.png",
    "bubble2.png",       "bubble3.png",      "top_add00.png",    "top_add01.png",
    "top_ban00.png",     "top_ban01.png",    "top_bg01.png",     "top_hp.png",
    "top_money.png",     "ui_score01.png",   "ui_score02.png",   "but_aim.png",
    "but_aim1.png",      "but_bag.png",      "but_bag1.png",     "but_egg.png",
    "but_egg1.png",      "but_gift.png",     "but_gift1.png",    "but_numbg.png",
    "but_shop.png",      "but_shop1.png",    "but_tre.png",      "but_tre1.png",
    "top_bg00.png",      "fla0.png",         "font_baobei.png",  "font_guanka.png",
    "font_jingling.png", "font_mubiao.png",  "font_paopao.png",  "item_add.png",
    "item_numbg.png",    "item00_.png",      "item00.png",       "item01_.png",
    "item01.png",        "item02_.png",      "item02.png",       "item03_.png",
    "item03.png",        "item04_.png",      "item04.png",       "item05_.png",
    "item05.png",        "item06.png",       "ready_00.png",     "ready_01.png",
    "ready_pic.png",     "stinger_bg.png",   "ti_ch.png",        "ti_cz.png",
    "ti_hy.png",         "ti_jw.png",        "ti_mb.png",        "ti_mz.png",
    "ti_yb.png",         "ui_dise.png",      "ui_exit.png",      "ui_fit.png",
    "ui_itemban.png",    "ui_kaishi.png",    "ui_score05.png",   "ui_starbg.png",
    "ui_starbg1.png",    "ui_starn.png",     "ui_stary.png",     "item_01.png",
    "ui_exit.png",       "ui_get02.png",     "y_15.png",
};

// 113 requests of 102 files.
const char* const GAME_PICTURES[] = {
    "bubble0.png",
    "bubble1.png",
    "bubble2.png",
    "bubble3.png",
    "pangding0.png",
    "pangding1.png",
    "pangding2.png",
    "huolong0.png",
    "cat0.png",
    "ui_score01.png",
    "ui_score03.png",
    "ui_sus.png",
    "up_banner.png",
    "up_kcat.png",
    "up_kpet.png",
    "up_kstar.png",
    "up_line.png",
    "up_scoreban00.png",
    "up_scoreban01.png",
    "up_star00.png",
    "up_star04.png",
    "item_add.png",
    "item_numbg.png",
    "item00_.png",
    "item00.png",
    "item01_.png",
    "item01.png",
    "item02_.png",
    "item02.png",
    "item03_.png",
    "item03.png",
    "item04_.png",
    "item04.png",
    "item05_.png",
    "item05.png",
    "ui_down00.png",
    "ui_fit.png",
    "ui_score01.png",
    "J1.png",
    "J2.png",
    "J3.png",
    "J4.png",
    "J5.png",
    "J6.png",
    "J7.png",
    "J8.png",
    "J9.png",
    "J10.png",
    "J11.png",
    "J12.png",
    "J13.png",
    "J14.png",
    "J15.png",
    "J16.png",
    "J17.png",
    "J18.png",
    "teach_bg.png",
    "ui_kaishi.png",
    "ui_kaishi1.png",
    "Z1.png",
    "Z2.png",
    "Z3.png",
    "Z4.png",
    "Z5.png",
    "Z6.png",
    "Z7.png",
    "Z8.png",
    "Z9.png",
    "Z10.png",
    "Z11.png",
    "Z12.png",
    "Z13.png",
    "Z14.png",
    "Z15.png",
    "Z16.png",
    "Z17.png",
    "Z18.png",
    "back_win.png",
    "backer.png",
    "char_lo.png",
    "char_st.png",
    "light_.png",
    "shengli_char.png",
    "shengli_huolong.png",
    "ss_bg.png",
    "stinger_bg.png",
    "ui_char1.png",
    "ui_char2.png",
    "ui_cont.png",
    "ui_exit.png",
    "ui_score03.png",
    "ui_starn.png",
    "ui_stary.png",
    "win_lo.png",
    "win_st.png",
    "back_fail.png",
    "backer.png",
    "fail_1.png",
    "fail_2.png",
    "fail_3.png",
    "light_.png",
    "ss_bg.png",
    "stinger_bg.png",
    "ui_char1.png",
    "ui_char2.png",
    "ui_chongshi.png",
    "ui_exit.png",
    "ui_score03.png",
    "ui_starn.png",
    "zhanbai_char.png",
    "zhanbai_qq.png",
    "bubble010.png",
    "paopaobaozha0.png",
};

// The distance between the two pointers is the number of entries, so a list can grow or shrink
// without a length kept beside it.
constexpr int countOf(const char* const* begin, const char* const* end) {
    return static_cast<int>(end - begin);
}

}  // namespace

// The list is static and stays owned here; callers only read it. count is written without a check,
// so it must point to an int.
const char* const* Loading::bigMapPictures(int* count) {
    *count = countOf(std::begin(BIGMAP_PICTURES), std::end(BIGMAP_PICTURES));
    return BIGMAP_PICTURES;
}

const char* const* Loading::gamePictures(int* count) {
    *count = countOf(std::begin(GAME_PICTURES), std::end(GAME_PICTURES));
    return GAME_PICTURES;
}

Loading* Loading::createLoading() {
    Loading* layer = new Loading();
    return engine::finishCreate(layer, layer->init());
}

bool Loading::init() {
    if (!engine::Layer::init()) return false;
    // Freeing comes before queueing. Done afterwards, it could throw out pictures that were just
    // loaded and that nothing uses yet.
    removeRes();
    playAction();
    loadRes();
    // The name is the key for stopping the check: checkLoading unschedules itself with the same
    // string, so both must change together.
    schedule([this](float dt) { checkLoading(dt); }, "Loading::checkLoading");
    return true;
}

void Loading::removeRes() {
    engine::log("删除资源");
    // Textures still in use stay in the cache; only those without a user go.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void Loading::playAction() {
    // The armature data has to be registered before an armature can be created from it by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("pangding.ExportJson");
    engine::Armature* armature = engine::Armature::create("pangding");
    // A missing animation is not an error for the layer: init goes on and the pictures are still
    // loaded.
    if (!armature) {
        engine::log("Loading: no loading animation; the screen loads without it");
        return;
    }
    armature->getAnimation()->play("load");
    // With the anchor in the middle, the position below sets the centre of the animation, not its
    // corner.
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    armature->setPosition(engine::Vec2(240, 400));
    addChild(armature, 0);
}

void Loading::loadRes() {
    engine::log(
        "===============================Loading::loadRes()"
        "=========================================");
    // Reset before anything is queued, so that reports are counted from zero.
    imageIndex = 0;
    int target = SceneManager::shareSceneManager()->targetSceneID;
    if (target == SCENE_ID_BIGMAP) {
        // The total is a constant apart from the list itself. Whoever edits BIGMAP_PICTURES must
        // keep the two in step: with a total above the number of reports, checkLoading would wait
        // for ever; with one below it, the scene would change before the last pictures are in. The
        // same goes for the game list and GAME_IMAGE_TOTAL.
        imageTotal = BIGMAP_IMAGE_TOTAL;
        loadBigMapRes();
    } else if (target == SCENE_ID_GAME) {
        imageTotal = GAME_IMAGE_TOTAL;
        loadGameRes();
    } else {
        // Other scenes queue nothing, and imageTotal keeps the value it had.
        engine::log("Loading: no picture list for scene %d", target);
    }
}

void Loading::loadBigMapRes() {
    engine::log("Loading::loadBigMapRes");
    int count = 0;
    const char* const* names = bigMapPictures(&count);
    queuePictures(names, count);
}

void Loading::loadGameRes() {
    engine::log("Loading::loadGameRes");
    int count = 0;
    const char* const* names = gamePictures(&count);
    // The counted pictures are queued first; preloadRes follows and its work does not raise
    // imageIndex here.
    queuePictures(names, count);
    // Behind the counted pictures: what the level reads besides them.
    GameLayer::preloadRes();
}

// The cache holds this layer weakly: a report that comes after the loading
// screen is gone does not reach it.
void Loading::queuePictures(const char* const* names, int count) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // One request for each entry, repeats included. The totals count requests and not files, so
    // removing a duplicate name also changes the number to wait for.
    for (int i = 0; i < count; ++i) {
        // The callback ignores the texture it is given: a report moves the count on whatever it
        // brings.
        cache->addImageAsync(
            names[i], [this](engine::Texture2D*) { loadingCallBack(); }, this);
    }
}

void Loading::loadingCallBack() {
    // Counts reports only, in whatever order they come; which picture has finished is not
    // recorded.
    ++imageIndex;
    engine::log("2 需求图片总数imageTotal=%d,  当前图片数量imageIndex=%d", imageTotal, imageIndex);
}

void Loading::checkLoading(float) {
    // With a total of 91, a count of 90 returns here and 91 goes on. A count above the total also
    // passes, so an extra report does no harm.
    if (switched_ || imageIndex < imageTotal) return;
    // Set before the scene change, so a further call of this method cannot start a second switch.
    switched_ = true;
    unschedule("Loading::checkLoading");
    SceneManager* manager = SceneManager::shareSceneManager();
    // The target is read again now, not remembered from loadRes; a change made in between would
    // decide where the game goes, though the pictures loaded were those of the earlier target.
    manager->changeScene(manager->targetSceneID);
}
