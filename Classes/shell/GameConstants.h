#pragma once

// Numbers shared by the game state, the level tables and their readers.

// Levels are numbered 1 to MAP_LV_MAX; per-level keys and tables use level - 1.
constexpr int MAP_LV_MAX = 55;

// Kinds of egg items, counted under "reward0" to "reward11".
constexpr int OPEN_EGG_REWARD_NUM_MAX = 12;
// Largest count of one egg item.
constexpr int EGG_REWARD_NUM_CAP = 99;

// Number of exchange recipes and of item pairs in each.
constexpr int EXCHANGE_RECIPE_NUM = 6;
constexpr int EXCHANGE_RECIPE_PAIRS = 6;

enum GameMode {
    GAME_MODE_STAR = 0,
    GAME_MODE_PET = 1,
    GAME_MODE_WHEEL = 2,
};

enum PropType {
    PROP_NONE = -1,
    PROP_CHUIZI = 0,
    PROP_MOBANG = 1,
    PROP_SHANDIAN = 2,
    PROP_MIAOZHUN = 3,
    PROP_CAIHONG = 4,
    PROP_HUOYAN = 5,
    PROP_FIVE_PAOPAO = 6,
};

// How the prize egg was opened.
enum EggEntryType {
    EGG_FROM_MENU = 1,
    EGG_FROM_WIN = 2,
};

// How the prize wheel was opened.
enum LotteryEntryType {
    LOTTERY_FROM_MAP = 1,
    LOTTERY_FROM_MENU = 2,
    LOTTERY_FROM_WIN = 3,
};
