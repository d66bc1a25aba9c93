#pragma once

#include <vector>

#include "board/model/BoardTypes.h"
#include "engine/base/Ref.h"

// Numbers shared by the bubble board's classes and the windows that find the
// level layer's children.

// Bubble states (PaoPao::m_state). Only the flying and the falling states move.
enum PaopaoState : int {
    PAOPAO_STATE_STAY = 0,
    PAOPAO_STATE_LANDED = 1,
    PAOPAO_STATE_DOWN = 4,
    PAOPAO_STATE_READY = 5,
    PAOPAO_STATE_FASHE = 6,
};

// Pictures of the level's scenery: the launcher's stand and the wave under
// the top row.
constexpr const char* LAUNCHER_BASE_PICTURE = "fashejiaBotton.png";
constexpr const char* WAVE_PICTURE = "wave.png";

// Armature files the board's bubbles and effects are made of.
constexpr const char* BIRD_FILE = "xg_00.ExportJson";
constexpr const char* BUBBLE_FILE = "bubble.ExportJson";
constexpr const char* BURST_FILE = "paopaobaozha.ExportJson";
constexpr const char* CAT_FILE = "cat.ExportJson";
constexpr const char* CLOUD_FILE = "bubble02.ExportJson";
constexpr const char* GIFT_FILE = "gift.ExportJson";
constexpr const char* HEIDONG_FILE = "heidong.ExportJson";
constexpr const char* HUOLONG_FILE = "huolong.ExportJson";
constexpr const char* HUOYAN_FILE = "huoyan.ExportJson";
constexpr const char* PANGDING_FILE = "pangding.ExportJson";
constexpr const char* SHANDIAN_FILE = "shandian.ExportJson";

// Children of a bubble (PaopaoBig), found by these tags.
constexpr int PAOPAO_CHILD_COLOR_TAG = 1;
constexpr int PAOPAO_CHILD_GLOW_TAG = 2;
constexpr int PAOPAO_CHILD_CLOUD_TAG = 3;
constexpr int PAOPAO_CHILD_CLOUD_AWAY_TAG = 4;
constexpr int PAOPAO_CHILD_BIRD_TAG = 5;
constexpr int PAOPAO_CHILD_CAT_TAG = 6;
constexpr int PAOPAO_CHILD_CAIHONG_TAG = 7;
constexpr int PAOPAO_CHILD_HUOYAN_TAG = 8;
constexpr int PAOPAO_CHILD_SHANDIAN_TAG = 9;
constexpr int PAOPAO_CHILD_HEIDONG_TAG = 10;

// Children of the level layer (GameLayer): tags.
constexpr int GAME_LAYER_BACKGROUND_TAG = 1;
constexpr int GAME_LAYER_SPOTLIGHT_TAG = 2;
constexpr int GAME_LAYER_MASCOT_TAG = 3;
constexpr int GAME_LAYER_KUANGRE_SCENERY_TAG = 5;
constexpr int GAME_LAYER_KUANGRE_SCENERY_TOP_TAG = 6;
constexpr int GAME_LAYER_JARS_TAG = 7;
constexpr int GAME_LAYER_KUANGRE_JARS_TAG = 8;
constexpr int GAME_LAYER_JAR_TOPS_TAG = 9;
constexpr int GAME_LAYER_KUANGRE_JAR_TOPS_TAG = 10;
constexpr int GAME_LAYER_ZHUNXING_TAG = 11;
constexpr int GAME_LAYER_MIAOZHUNXIAN_TAG = 12;
constexpr int GAME_LAYER_READY_NUM_TAG = 13;
constexpr int GAME_LAYER_BURST_TAG = 14;
constexpr int GAME_LAYER_DARK_TAG = 15;
constexpr int GAME_LAYER_FINALE_BOMB_TAG = 16;
constexpr int GAME_LAYER_FINALE_LIGHTNING_TAG = 17;
constexpr int GAME_LAYER_XING_FLY_TAG = 18;
constexpr int GAME_LAYER_BIRD_FLY_TAG = 19;
constexpr int GAME_LAYER_CAT_FLY_TAG = 20;
constexpr int GAME_LAYER_CAIHONG_TAG = 24;
constexpr int GAME_LAYER_PAUSE_TAG = 25;
constexpr int GAME_LAYER_ADD_BUBBLE_TAG = 26;
constexpr int GAME_LAYER_ADD_BUBBLE_MENU_TAG = 27;
constexpr int GAME_LAYER_TEACH_TAG = 34;
// One marker per ring of a burst wave: this plus the ring.
constexpr int GAME_LAYER_BURST_RING_TAG_BASE = 10001;

// Children of the level layer: z-orders.
constexpr int GAME_LAYER_BACKGROUND_Z = 1;
constexpr int GAME_LAYER_KUANGRE_SCENERY_Z = 2;
constexpr int GAME_LAYER_MASCOT_Z = 3;
constexpr int GAME_LAYER_JARS_Z = 4;
constexpr int GAME_LAYER_HUDIE_Z = 5;
constexpr int GAME_LAYER_FASHEJIA_Z = 6;
constexpr int GAME_LAYER_READY_NUM_Z = 7;
constexpr int GAME_LAYER_ZHUNXING_Z = 8;
constexpr int GAME_LAYER_MIAOZHUNXIAN_Z = 9;
constexpr int GAME_LAYER_PAOPAO_Z = 11;
constexpr int GAME_LAYER_CAT_Z = 12;
constexpr int GAME_LAYER_START_Z = 14;
constexpr int GAME_LAYER_FIVE_PAOPAO_Z = 15;
constexpr int GAME_LAYER_SCORE_Z = 16;
constexpr int GAME_LAYER_SHANDIAN_Z = 17;
constexpr int GAME_LAYER_YANWU_Z = 18;
constexpr int GAME_LAYER_JAR_TOPS_Z = 19;
constexpr int GAME_LAYER_EXPLOSION_Z = 22;
constexpr int GAME_LAYER_DARK_Z = 23;
constexpr int GAME_LAYER_CHUIZI_Z = 24;
constexpr int GAME_LAYER_MOBANG_Z = 25;
constexpr int GAME_LAYER_YINBAOQI_Z = 26;
constexpr int GAME_LAYER_CAIHONG_EFFECT_Z = 27;
constexpr int GAME_LAYER_HUOYAN_TRAIL_Z = 28;
constexpr int GAME_LAYER_HUOYAN_READY_Z = 29;
constexpr int GAME_LAYER_HUOYAN_BOMB_Z = 30;
constexpr int GAME_LAYER_FINALE_LIGHTNING_Z = 31;
constexpr int GAME_LAYER_UI_Z = 32;
constexpr int GAME_LAYER_ADD_BUBBLE_Z = 33;
constexpr int GAME_LAYER_PAUSE_Z = 34;
constexpr int GAME_LAYER_EGG_ITEM_Z = 35;
constexpr int GAME_LAYER_XING_FLY_Z = 36;
constexpr int GAME_LAYER_BIRD_FLY_Z = 37;
constexpr int GAME_LAYER_CAT_FLY_Z = 38;
constexpr int GAME_LAYER_SCORE_STAR_Z = 39;
constexpr int GAME_LAYER_OFFER_Z = 40;
constexpr int GAME_LAYER_TEACH_Z = 41;
constexpr int GAME_LAYER_RESULT_Z = 43;

// Launcher points, fixed design coordinates.
constexpr float READY_PAOPAO_X = 235;
constexpr float READY_PAOPAO_Y = 235;
constexpr float WAIT_PAOPAO_X = 281;
constexpr float WAIT_PAOPAO_Y = 183;
constexpr float WAIT_PAOPAO_SCALE = 0.8f;

// The level layer's lists: ordered, each entry retained while listed.
template <typename T>
using RefArray = std::vector<engine::RefPtr<T>>;
